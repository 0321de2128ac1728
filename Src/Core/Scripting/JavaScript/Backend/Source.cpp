/*
 * Collects edits to the tokens of a script, applies them from left to right, and keeps them to
 * translate positions and messages back. Puts are rewritten first, since the pass over the members
 * must skip the names that they took. Each token is edited at most once, so edits never overlap.
 */
#include "Core/Scripting/JavaScript/Backend/Source.h"

#include "Core/Scripting/JavaScript/Backend/Lexer.h"
#include "Platform/Text/Text.h"

namespace Quillax::JavaScript {
namespace {

qsizetype StartOfLine(const QString& text, int line)
{
    qsizetype at = 0;
    for (; line > 0 && at < text.size(); ++at)
        if (IsLineBreak(text[at]) && !QStringView(text).mid(at).startsWith(CRLF))
            --line;
    return at;
}

} // namespace

class TSource::TPass {
public:
    // The tokens must point into FOriginal itself, because Replace subtracts its address to find
    // an offset.
    explicit TPass(TSource& source) : FSource(source), FTokens(Tokenize(source.FOriginal)) {}

    void RewritePuts()
    {
        for (int close = 0; close < Count(); ++close) {
            const int open = FTokens[close].Opener;
            if (open < 0 || !At(open - 1).EndsOperand || !At(close + 1).IsAssignment())
                continue;
            const bool isMember = IsMemberName(open - 1);
            if (isMember) {
                Replace(open - 1, PutMemberName);
                FPutNames.insert(open - 1);
            }
            // Without a member the name is empty: `Items("k") = v` becomes
            // `Items.$put("","k").value = v`. If there are no arguments, the comma is left at the
            // end, which JavaScript allows.
            Replace(open, isMember ? "(\"" + At(open - 1).Text.toString() + "\"," : '.' + PutMemberName + "(\"\",");
            Replace(close, u").value"_s);
        }
    }

    void RewriteMembers(TMemberUses& uses)
    {
        std::vector<int> members;
        std::unordered_set<QString> usedBothWays;
        for (int index = 0; index < Count(); ++index) {
            if (!IsMemberName(index) || FPutNames.contains(index) || At(index + 1).Is(u"="))
                continue;
            members.push_back(index);
            // The first use of a name is the one kept, even from an earlier text. If that one read
            // Count, a later text that only calls it is rewritten.
            const auto use = uses.emplace(At(index).Text.toString(), IsCalled(index)).first;
            if (use->second != IsCalled(index))
                usedBothWays.insert(use->first);
        }
        FSource.FNeedsUseFunction = !usedBothWays.empty();
        for (const int index : members) {
            const QString name = At(index).Text.toString();
            if (!usedBothWays.contains(name))
                continue;
            // A "?." stays, as `a?.[b]` needs it.
            if (At(index - 1).Is(u"."))
                Replace(index - 1, {});
            Replace(index, '[' + UseFunctionName + "(\"" + name + (IsCalled(index) ? "\",1)]" : "\",0)]"));
        }
    }

private:
    int Count() const { return int(FTokens.size()); }
    TToken At(int index) const { return index >= 0 && index < Count() ? FTokens[index] : TToken(); }
    bool IsCalled(int name) const { return At(name + 1).Is(u"(") || (At(name + 1).Is(u"?.") && At(name + 2).Is(u"(")); }

    /// Not the "target" of `new.target`, nor a private name.
    bool IsMemberName(int index) const
    {
        return At(index).Kind == TToken::TKind::Name && At(index - 1).IsDot() &&
               At(index - 2).Kind != TToken::TKind::Keyword && !At(index).Text.startsWith(u'#');
    }

    void Replace(int index, const QString& replacement)
    {
        const QStringView text = FTokens[index].Text;
        FSource.FEdits.push_back({text.data() - FSource.FOriginal.data(), text.size(), replacement});
    }

    TSource& FSource;
    const std::vector<TToken> FTokens;
    std::unordered_set<int> FPutNames;
};

TSource::TSource(const QString& original, TMemberUses& uses) : FOriginal(original)
{
    TPass pass(*this);
    pass.RewritePuts();
    pass.RewriteMembers(uses);

    std::ranges::sort(FEdits, {}, &TEdit::Start);
    qsizetype copied = 0;
    for (const TEdit& edit : FEdits) {
        FText += QStringView(FOriginal).mid(copied, edit.Start - copied);
        FText += edit.Replacement;
        copied = edit.Start + edit.Length;
    }
    FText += QStringView(FOriginal).mid(copied);
}

QString TSource::AsWritten(QString message) const
{
    for (const TEdit& edit : FEdits) {
        if (!edit.Replacement.startsWith(u'['))
            continue;
        const QString name = FOriginal.mid(edit.Start, edit.Length);
        // The form with "?." goes first; otherwise its bracket would turn into ".Count" and leave
        // two dots.
        message.replace("?." + edit.Replacement, "?." + name).replace(edit.Replacement, '.' + name);
    }
    return message;
}

TScriptPosition TSource::OriginalPosition(int line, std::optional<int> character) const
{
    const qsizetype lineStart = StartOfLine(FOriginal, line);
    qsizetype at = lineStart + character.value_or(0);
    while (!character && at < FOriginal.size() && (FOriginal[at] == u' ' || FOriginal[at] == u'\t'))
        ++at;
    // Edits are in order, so each finds `at` already corrected for those before it. When
    // `list.Count()` has become `list[$use("Count",1)]()`, the "(" at 21 goes to 22 for the lost
    // dot, then to 22 - 17 + 5 = 10. A position inside a replacement goes to its start.
    for (const TEdit& edit : FEdits)
        if (character && edit.Start >= lineStart && edit.Start <= at)
            at = at < edit.Start + edit.Replacement.size() ? edit.Start : at - edit.Replacement.size() + edit.Length;
    return {line, int(at - lineStart)};
}

} // namespace Quillax::JavaScript
