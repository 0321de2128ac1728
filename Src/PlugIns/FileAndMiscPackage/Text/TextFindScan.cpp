// How Text Find / Replace goes through one text.

#include "PlugIns/FileAndMiscPackage/Text/TextFindAction.h"

#include "Core/Utils/RegEx/RegEx.h"
#include "Platform/Files/TextFile.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/Secrets.h"
#include "PlugIns/FileAndMiscPackage/Text/TextEditor.h"

#include <chrono>

namespace Quillax {

// State of one pass over one text. SearchInsideSourceString fills the first four fields by
// position, so they must keep this order; the other two start at their defaults.
struct TJQTextFindAction::TScan {
    TTextEditor Editor;
    qsizetype Length = 0;
    QString LineBreak; ///< For those that are typed in the replacement.
    bool HasScripts = false;
    std::optional<QString> Replacement = {};
    int LastPercent = -1;
};

bool TJQTextFindAction::SearchInsideSourceString(QString& text)
{
    using enum RegExOption;
    const TRegularExpression expression(GetExpressionToMatch(),
                                        CaseSensitive ? RegExOptions{MultiLine} : RegExOptions{MultiLine, IgnoreCase});
    const auto start = std::chrono::steady_clock::now();
    const TMatch first = expression.Match(text);
    LogInfo(Format("Match took :%d", (std::chrono::steady_clock::now() - start) / TMilliseconds(1)));

    TScan scan{TTextEditor(text), text.size(), UseVariable ? CRLF : LineBreakOf(text),
               HasScriptEvent("OnFindText") || HasScriptEvent("OnMatchGroup")};
    try {
        WalkMatches(scan, first);
    } catch (const EFindReplaceException&) {
        // A script cut short by a stop can look like a failed one, so the stop is raised first and
        // wins over the script's error.
        RaiseIfTerminated();
        throw; // A script failed, and has told the log why.
    } catch (const std::exception& error) {
        RaiseIfTerminated(); // Which also cuts a script short.
        throw EFindReplaceException((MatchRegExpr ? "A syntax error occurred parsing the Regular Expression : "
                                                  : "An internal error occurred parsing the input string : ") +
                                    MessageOf(error));
    }
    // Reached only when nothing was thrown, so a failed pass leaves the caller's text as it was.
    text = scan.Editor.Result();
    return scan.Editor.HasReplaced();
}

QString TJQTextFindAction::GetExpressionToMatch()
{
    const TExpandedText search =
        ExpandOrRaise(SearchString, "Could not expand search string : ", "Search string is blank");
    // The pattern is built twice: from the masked text for the log, and from the real one for the
    // search. Escaping may alter the mask too, so its plain form is put back before logging.
    QString shown = PatternFor(search.Masked);
    if (search.Masked != search.Value)
        shown.replace(RegEx::Escape(SecretMask, MatchWildcards), SecretMask);
    LogInfo("Expression to Match is : " + shown);
    return PatternFor(search.Value);
}

// A regular expression is returned as typed, without the word and line settings. In other searches
// each CRLF also matches a bare \n: "ab", CRLF, "cd" with WholeWords and without CaseSensitive
// gives (?i)\bab\r?\ncd\b. WholeWords wins where WholeLinesOnly is set too.
QString TJQTextFindAction::PatternFor(const QString& searchText) const
{
    if (MatchRegExpr)
        return searchText;
    QStringList lines = searchText.split(CRLF);
    for (QString& line : lines)
        line = RegEx::Escape(line, MatchWildcards);
    QString pattern = lines.join("\\r?\\n");
    if (WholeWords)
        pattern = "\\b" + pattern + "\\b";
    else if (WholeLinesOnly)
        pattern = '^' + pattern + '$';
    return CaseSensitive ? pattern : "(?i)" + pattern;
}

void TJQTextFindAction::WalkMatches(TScan& scan, TMatch match)
{
    while (match.Success && !IsTerminated()) {
        ReportPosition(scan, match);
        ++FMatchCount;
        // The next match is fetched before this one is processed, since mtLastOnly knows the last
        // match only by the lack of a next one. Skipped matches still count: of three, only the
        // third is processed, after the count has risen by three.
        TMatch next = MatchType == TMatchType::mtFirstOnly ? TMatch() : match.NextMatch();
        if (MatchType != TMatchType::mtLastOnly || !next.Success)
            ProcessMatch(scan, match);
        match = std::move(next);
    }
}

void TJQTextFindAction::ReportPosition(TScan& scan, const TMatch& match)
{
    const int percent = int(100LL * match.Index / scan.Length);
    // LastPercent starts at -1, so the first match sends progress at once, and later ones only
    // when the percentage changes. With a file set nothing is sent from here.
    if (!UseFileSet && std::exchange(scan.LastPercent, percent) != percent)
        SendProgress(Format("Found %d matches", FMatchCount), percent);
}

void TJQTextFindAction::ProcessMatch(TScan& scan, const TMatch& match)
{
    QString replacement;
    if (Replaces()) {
        // Only a script can change, between two matches, what the text expands to.
        if (!scan.Replacement || scan.HasScripts)
            scan.Replacement = GetReplacementString(scan.LineBreak);
        replacement = Substitute ? match.Isolated().Expand(*scan.Replacement) : *scan.Replacement;
    }
    if (scan.HasScripts) {
        OnFoundText(match, replacement);
        if (MatchRegExpr)
            OnMatchGroups(match);
    }
    // Index counts from 1 and the editor from 0. The positions are those of the text before any
    // replacement.
    if (Replaces())
        scan.Editor.Replace(match.Index - 1, match.Length, replacement);
}

// Line breaks are adjusted before the expansion, so those inside variable values stay as they are.
// The escaping comes last and so covers variable values too: without MatchRegExpr, "<$0>" becomes
// "<\$0>".
QString TJQTextFindAction::GetReplacementString(const QString& lineBreak) const
{
    QString text = AdjustLineBreaks(ReplacementText, lineBreak);
    if (ExpandVarsWhenReplacing)
        text = ExpandOrRaise(text, "Could not expand replacement string: ").Value;
    // Wildcards offer their own groups only, and not the whole match.
    if (Substitute && !MatchRegExpr)
        for (const QString& form : {u"$0"_s, u"$&"_s, u"${0}"_s, u"${&}"_s})
            text.replace(form, u'\\' + form);
    return text;
}

void TJQTextFindAction::OnFoundText(const TMatch& match, QString& replacement)
{
    const TScriptRun run = RunScriptEvent("OnFindText", {{"Count", FMatchCount},
                                                         {"FoundText", match.Value},
                                                         {"ReplaceText", replacement},
                                                         {"Offset", match.Index - 1}});
    if (run.Failed())
        throw EFindReplaceException("OnFindText failed.");
    if (run.Succeeded())
        replacement = run["ReplaceText"].ToString();
}

// GroupIndex starts from 0 for each match, while MatchIndex is the number that OnFindText gets as
// Count.
void TJQTextFindAction::OnMatchGroups(const TMatch& match)
{
    int index = 0;
    for (const TGroup& group : match.Groups()) {
        const TScriptRun run = RunScriptEvent(
            "OnMatchGroup", {{"Text", group.Value}, {"MatchIndex", FMatchCount}, {"GroupIndex", index++}});
        if (run.Failed())
            throw EFindReplaceException("OnMatchGroup failed.");
    }
}

} // namespace Quillax
