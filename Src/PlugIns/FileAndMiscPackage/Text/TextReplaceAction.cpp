/*
 * Replaces text in one file, in place or into a new file. Execute resolves the paths, EditFile
 * decides where the result goes, and Edit first expands variables in the text and then searches
 * it, line by line or with one regular expression over the whole. Scripts may change or veto what
 * is put in. FReplaced ties the steps together: it holds the search to the DoRepeat limit, helps
 * decide whether an in-place edit yields new content, and feeds the minimum check in Execute.
 */
#include "PlugIns/FileAndMiscPackage/Text/TextReplaceAction.h"

#include "Core/Utils/RegEx/RegEx.h"
#include "Platform/Files/TextFile.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Text/TextEditor.h"

namespace Quillax {

namespace {

/// Beyond either end of the line counts too. A tab does not.
bool IsWordSeparatorAt(const QString& line, qsizetype index)
{
    // A hyphen is not in the list, so "cat" is no whole word in "cat-like": the start of the line
    // counts, but index 3 does not.
    return index < 0 || index >= line.size() || QStringView(u" \"'(),./:;[]\\").contains(line[index]);
}

} // namespace

void TTextReplaceAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.text.replace").ActionName("Text Replace (Deprecated)");
    type.Help(1290, "Plugins/TextReplace.html").Group("Replace Options");
    type.Property("Filename", &Self::Filename)
        .Caption("Filename")
        .Required("Filename", "A filename has not been specified");
    type.Property("SearchText", &Self::SearchText).Caption("Search Text");
    type.Property("ReplaceText", &Self::ReplaceText).Caption("Replace Text");
    type.Property("DoRepeat", &Self::DoRepeat).Caption("Repeat Replace?");
    type.Property("DoReplaceText", &Self::DoReplaceText).Caption("Replace Explicit Text?");
    type.Property("DoReplaceVariables", &Self::DoReplaceVariables).Caption("Replace Variables?");
    type.Property("CaseSensitive", &Self::CaseSensitive).Caption("Case Sensitive");
    type.Property("NewFileName", &Self::NewFileName).Caption("NewFilename");
    type.Property("WholeWordsOnly", &Self::WholeWordsOnly).Caption("Replace whole words only");
    type.Property("MatchRegularExpression", &Self::MatchRegularExpression);
    type.Property("FailOnFewReplacements", &Self::FailOnFewReplacements);
    type.Property("FailMinimumCount", &Self::FailMinimumCount);
    type.Property("WriteBOM", &Self::WriteBOM);
}

void TTextReplaceAction::AddActionScripts()
{
    Inherited::AddActionScripts();
    // The names must match those that OfferReplacement and ProcessLine pass; the var parameters
    // are the ones they read back.
    AddScript("OnFindText", "Action, Count, FoundText, var ReplaceText, var DoReplace");
    AddScript("OnProcessLine", "Action, var LineText");
}

bool TTextReplaceAction::Execute()
{
    const TPath file = Expand("FileName", Filename).Value;
    const QString newFile = Expand("NewFileName", NewFileName).Value;
    if (!newFile.isEmpty() && IsBlank(newFile))
        return Fail("NewFileName is empty");
    if (!FileExists(file))
        return Fail("File does not exist: " + file.Shown());

    try {
        EditFile(file, newFile);
    } catch (const EFailAction&) {
        // Passed on unchanged, so that a script's failure does not get the "Error: " text of the
        // general handler.
        throw;
    } catch (const std::exception& error) {
        return Fail("Error: " + MessageOf(error));
    }

    if (DoReplaceVariables)
        LogInfo("Variables replaced in file : " + file.Shown());
    if (DoReplaceText)
        LogInfo(Format("%d matches found, %d replaced in file : ", FFound, FReplaced) + file.Shown());
    // EditFile is done by now, so any result has been saved even when the action fails here.
    if (FailOnFewReplacements && FReplaced < FailMinimumCount)
        return Fail(Format("Failing because less than %d replacements were made.", FailMinimumCount));
    return true;
}

/// The source stays as it is where the result goes to a new file. Otherwise it is edited by its lock's rules.
void TTextReplaceAction::EditFile(const TPath& source, const QString& newFile)
{
    if (!newFile.isEmpty()) {
        TTextFile file = TTextFile::Load(source);
        Edit(file);
        return file.Save(newFile);
    }
    TTextFile::EditCallingOut(source, [&](TTextFile& file) -> std::optional<QByteArray> {
        // Must come first, since it sets FReplaced. With no replacement and no variable expansion,
        // no new content is handed back.
        Edit(file);
        if (FReplaced > 0 || DoReplaceVariables)
            return file.ToBytes();
        return std::nullopt;
    });
}

void TTextReplaceAction::Edit(TTextFile& file)
{
    // Reset here, so that the counts belong to this one run over the text.
    FFound = FReplaced = 0;
    const QString lineBreak = file.LineBreak();
    if (DoReplaceVariables) {
        // An expression ends at a null character.
        QStringList pieces = file.Text.split(QChar());
        for (QString& piece : pieces)
            piece = ExpandExpression(piece);
        file.Text = pieces.join(QChar());
    }
    if (DoReplaceText) {
        FSearch = Expand("SearchText", SearchText).Value;
        FReplacement = Expand("ReplaceText", AdjustLineBreaks(ReplaceText, lineBreak)).Value;
        MatchRegularExpression ? ReplaceMatches(file) : ReplaceInLines(file);
    }
}

// Takes the text out of the file and puts it back line by line, each with its own break, so mixed
// line breaks survive and no match can span two lines. With an OnProcessLine script, a line that
// holds a match goes to it whole, and OnFindText is not raised. Once the limit is reached, the
// remaining lines are copied.
void TTextReplaceAction::ReplaceInLines(TTextFile& file)
{
    const bool scriptTakesLines = HasScriptEvent("OnProcessLine");
    for (const TTextLine& line : SplitKeepingBreaks(std::exchange(file.Text, {}))) {
        const qsizetype first = MayReplaceMore() ? FindInLine(line.Text, 0) : -1;
        if (first < 0)
            file.Text += line.Text;
        else
            file.Text += scriptTakesLines ? ProcessLine(line.Text) : ReplaceInLine(line.Text, first);
        file.Text += line.Break;
    }
}

QString TTextReplaceAction::ReplaceInLine(const QString& line, qsizetype first)
{
    TTextEditor editor(line);
    // The search goes on behind each match, so matches do not overlap: "aa" in "aaaa" is found at
    // 0 and 2. The script's count starts from 0 here, but from 1 in ReplaceMatches.
    for (qsizetype at = first; at >= 0 && MayReplaceMore(); at = FindInLine(line, at + FSearch.size()))
        OfferReplacement(editor, at, FSearch, FFound++);
    return editor.Result();
}

// Counts a line once however many matches it holds, and as replaced only if the script changed it,
// so DoRepeat limits changed lines here.
QString TTextReplaceAction::ProcessLine(const QString& line)
{
    ++FFound;
    const TScriptRun run = RunOrFail("OnProcessLine", {{"LineText", line}});
    const QString result = run.Succeeded() ? run["LineText"].ToString() : line;
    if (result != line)
        ++FReplaced;
    return result;
}

/// The next occurrence that counts, or -1.
qsizetype TTextReplaceAction::FindInLine(const QString& line, qsizetype from) const
{
    // An empty search text would be found at every position with length 0, and the loop in
    // ReplaceInLine would not move on.
    if (FSearch.isEmpty())
        return -1;
    const auto cases = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto isWord = [&](qsizetype at) {
        return IsWordSeparatorAt(line, at - 1) && IsWordSeparatorAt(line, at + FSearch.size());
    };
    qsizetype at = line.indexOf(FSearch, from, cases);
    // Steps on by one character, so that an overlapping candidate is not missed. For "cat" in
    // "concat cat", the hit at 3 follows an "n" and is dropped; the next, at 7, lies between a
    // space and the end of the line.
    while (at >= 0 && WholeWordsOnly && !isWord(at))
        at = line.indexOf(FSearch, at + 1, cases);
    return at;
}

/// This form always ignores case, and makes the file UTF-8.
void TTextReplaceAction::ReplaceMatches(TTextFile& file)
{
    TTextEditor editor(file.Text);
    try {
        // Runs over the whole text, so a match may span lines. WholeWordsOnly plays no part in
        // this form.
        const TRegularExpression expression(FSearch, {RegExOption::IgnoreCase, RegExOption::MultiLine});
        TMatch match = FSearch.isEmpty() ? TMatch() : expression.Match(file.Text);
        for (; match.Success && MayReplaceMore(); match = match.NextMatch())
            OfferReplacement(editor, match.Index - 1, match.Value, ++FFound);
    } catch (const EFailAction&) {
        throw;
    } catch (const std::exception& error) {
        throw Exception("An error occurred matching the regular expression : " + CRLF + MessageOf(error));
    }
    file = {editor.Result(), TEncoding::Utf8, WriteBOM};
}

/// Replaces one occurrence, unless the script vetoes it.
void TTextReplaceAction::OfferReplacement(TTextEditor& editor, qsizetype start, const QString& foundText, int count)
{
    const TScriptRun run =
        RunOrFail(u"OnFindText"_s,
                  {{"Count", count}, {"FoundText", foundText}, {"ReplaceText", FReplacement}, {"DoReplace", true}});
    // A vetoed match returns before FReplaced goes up, so it counts as found but does not use up
    // DoRepeat.
    if (run.Succeeded() && !run["DoReplace"].ToBool())
        return;
    editor.Replace(start, foundText.size(), run.Succeeded() ? run["ReplaceText"].ToString() : FReplacement);
    ++FReplaced;
}

TScriptRun TTextReplaceAction::RunOrFail(const QString& event, std::initializer_list<TScriptArgument> arguments)
{
    TScriptRun run = RunScriptEvent(event, arguments);
    if (run.Failed())
        throw EFailAction(QString()); // The script's error has been logged.
    return run;
}

} // namespace Quillax
