/*
 * Gives scripts a regular expression object that tests, lists and replaces matches. Its three
 * methods rest on Find, which compiles the pattern from the current properties and returns the
 * spans of the match and its groups, as positions in the text. Execute turns those spans into
 * match objects inside a collection, while Replace copies the text between them and puts a
 * substituted text or a function's answer in their place. A span with a negative start marks a
 * group that took no part in the match.
 */
#include "Core/Scripting/VBScript/Library/RegExp.h"

#include "Core/Scripting/VBScript/Conversions.h"
#include "Core/Scripting/VBScript/ScriptObject.h"
#include "Platform/Reflection/ClassBuilder.h"
#include "Platform/Text/Pattern.h"

namespace Quillax::VBScript {
namespace {

/// The whole match, then its groups.
using TGroups = std::vector<TTextSpan>;

/// The matches of a search, or the groups of a match.
class TCollection : public TScriptObject, public IEnumVariants {
    QUILLAX_CLASS(TCollection, TObject);

public:
    explicit TCollection(const char* typeName) : FTypeName(typeName) {}

    QString TypeName() const override { return FTypeName; }
    TNext NewEnum() override
    {
        // The enumerator holds a reference to the collection, so a loop can outlive the script's
        // last variable for it. Each enumerator counts for itself, which lets loops over one
        // collection nest.
        return [self = RefTo(this), index = std::size_t{0}]() mutable {
            return index < self->Items.size() ? std::optional(self->Items[index++]) : std::nullopt;
        };
    }

    // Filled by the code that creates the collection; scripts get just the read access that
    // Describe declares.
    std::vector<TVariant> Items;

private:
    TVariant Item(int index) const
    {
        // Items count from 0, so an index equal to Count is already an error.
        if (index < 0 || index >= std::ssize(Items))
            Raise(TError::InvalidCall);
        return Items[index];
    }

    // The pointer alone is kept, so the name must outlive the collection; the creators here pass
    // literals.
    const char* FTypeName;
};

void TCollection::Describe(TClassBuilder<Self>& type)
{
    type.DefaultProperty("Item").Indexed("Item", &Self::Item);
    type.Property("Count", [](const Self& self) { return int(self.Items.size()); });
}

class TMatch : public TScriptObject {
    QUILLAX_CLASS(TMatch, TObject);

public:
    // Needs at least the span of the whole match in `groups`. The collection of groups exists
    // before the body fills it, because its initializer runs first.
    TMatch(const QString& text, const TGroups& groups)
        : FValue(text.mid(groups[0].Start, groups[0].Length)), FFirstIndex(int(groups[0].Start))
    {
        // A group that took no part still adds an Empty item, so that group n of the pattern is
        // always item n - 1.
        for (const TTextSpan& group : std::span(groups).subspan(1))
            FSubMatches->Items.push_back(group.Start < 0 ? TVariant() : text.mid(group.Start, group.Length));
    }

    QString TypeName() const override { return "IMatch2"; }

private:
    const QString FValue;
    const int FFirstIndex;
    const TRef<TCollection> FSubMatches = Create<TCollection>("ISubMatches");
};

void TMatch::Describe(TClassBuilder<Self>& type)
{
    type.DefaultProperty("Value").Property("Value", &Self::FValue);
    type.Property("FirstIndex", &Self::FFirstIndex);
    type.Property("Length", [](const Self& self) { return int(self.FValue.size()); });
    type.Property("SubMatches", &Self::FSubMatches);
}

/// What the start of `rest`, which follows a "$", stands for, and how long it is; nothing for a plain "$".
std::optional<std::pair<QStringView, int>> Substitution(QStringView rest, QStringView text, const TGroups& groups)
{
    // A group that took no part is replaced by nothing, and its sign still counts as used.
    const auto groupText = [&](std::size_t group) {
        return groups[group].Start < 0 ? QStringView() : text.mid(groups[group].Start, groups[group].Length);
    };
    // Two digits are tried before one. With a single group, "$12" is no group 12, so it gives
    // group 1 and the "2" stays as text. "$0" names no group and falls through.
    for (const int digits : {2, 1})
        if (const uint group = rest.size() >= digits && IsDigit(rest[digits - 1]) ? rest.first(digits).toUInt() : 0;
            group > 0 && group < groups.size())
            return {{groupText(group), digits}};
    // The texts stand in the order of the signs below: a dollar, the whole match, what precedes it
    // and what follows it.
    const QStringView named[] = {u"$", groupText(0), text.first(groups[0].Start), text.mid(groups[0].End())};
    const int index = IndexText(rest.left(1), {u"$", u"&", u"`", u"'"});
    return index < 0 ? std::nullopt : std::optional(std::pair(named[index], 1));
}

QString Substitute(QStringView replacement, QStringView text, const TGroups& groups)
{
    QString result;
    for (qsizetype index = 0; index < replacement.size(); ++index) {
        const auto found =
            replacement[index] == u'$' ? Substitution(replacement.mid(index + 1), text, groups) : std::nullopt;
        result += found ? found->first : replacement.mid(index, 1);
        // Skips what the substitution used, and the loop then steps over the "$" itself. In "a$1b"
        // the index goes from 1 to 2 here and to 3, the "b", in the loop.
        index += found ? found->second : 0;
    }
    return result;
}

class TRegExp : public TScriptObject {
    QUILLAX_CLASS(TRegExp, TObject);

public:
    QString TypeName() const override { return "IRegExp2"; }

private:
    TRef<const TPattern> Compile() const;
    std::vector<TGroups> Find(const QString& text, bool all) const;
    TRef<TCollection> Execute(const QString& text) const;
    /// The replacement is a text with $1 and the like, or a function that is given the match.
    QString Replace(const QString& text, const TVariant& replacement) const;

    // The properties are plain values, read afresh by each search, so a change by the script holds
    // from the next call on.
    QString FPattern;
    bool FGlobal = false;
    bool FIgnoreCase = false;
    bool FMultiLine = false;
};

void TRegExp::Describe(TClassBuilder<Self>& type)
{
    type.Property("Pattern", &Self::FPattern);
    type.Property("Global", &Self::FGlobal);
    type.Property("IgnoreCase", &Self::FIgnoreCase);
    type.Property("MultiLine", &Self::FMultiLine);
    type.Method("Test", [](const Self& self, const QString& text) { return !self.Find(text, false).empty(); },
                {"text"});
    type.Method("Execute", &Self::Execute, {"text"});
    type.Method("Replace", &Self::Replace, {"text", "replacement"});
}

TRef<const TPattern> TRegExp::Compile() const
try {
    return TPattern::Compile(FPattern, {.IgnoreCase = FIgnoreCase, .MultiLine = FMultiLine, .ForScript = true});
} catch (const ERegularExpressionError&) {
    // Scripts see a bad pattern as a script error, raised when the pattern is used and not when it
    // is assigned.
    Raise(TError::RegularExpressionSyntax);
}

std::vector<TGroups> TRegExp::Find(const QString& text, bool all) const
{
    const auto pattern = Compile();
    // The spans found in this copy are later applied to the text as it was given, so the two must
    // agree in length and positions.
    const QString subject = WellFormed(text);
    std::vector<TGroups> matches;
    // The end of the text is itself a valid start, since an empty match can stand there. Unless
    // all matches are wanted, the loop ends after the first.
    for (qsizetype from = 0; from <= subject.size() && (all || matches.empty());) {
        TGroups groups = pattern->Search(subject, from);
        if (groups.empty())
            break;
        // Gives the list one entry for each group of the pattern plus the whole match, which the
        // users of the list go through in order.
        groups.resize(pattern->GroupCount() + 1);
        // After an empty match the search moves on by one, or it would find the same place for
        // ever. "x*" in "ab" matches emptily at 0, 1 and 2 and then stops.
        from = groups[0].End() + (groups[0].Length == 0);
        matches.push_back(std::move(groups));
    }
    return matches;
}

TRef<TCollection> TRegExp::Execute(const QString& text) const
{
    const auto matches = Create<TCollection>("IMatchCollection2");
    for (const TGroups& groups : Find(text, FGlobal))
        matches->Items.emplace_back(Create<TMatch>(text, groups));
    return matches;
}

QString AskFunction(const TVariant& function, const QString& text, const TGroups& groups)
{
    std::vector<TVariant> arguments;
    for (const TTextSpan& group : groups)
        arguments.push_back(group.Start < 0 ? TVariant() : text.mid(group.Start, group.Length));
    // The position, counted from 0, and the whole text follow the groups. For "(b)" in "abc" the
    // function gets "b", "b", 1 and "abc".
    arguments.insert(arguments.end(), {int(groups[0].Start), text});
    return ToText(CallMember(function, {}, DISPATCH_METHOD, arguments));
}

/// A Boolean is its number here: True is "-1".
QString ReplacementText(const TVariant& replacement)
{
    return replacement.Type() == VT_BOOL ? QString::number(replacement.ToBool() ? -1 : 0) : ToText(replacement);
}

QString TRegExp::Replace(const QString& text, const TVariant& replacement) const
{
    QString result;
    qsizetype done = 0;
    for (const TGroups& groups : Find(text, FGlobal)) {
        result += QStringView(text).mid(done, groups[0].Start - done);
        // An object is called as a function for every match, and its answer goes in as it is,
        // without a look for "$" signs.
        result += replacement.IsObject() ? AskFunction(replacement, text, groups)
                                         : Substitute(ReplacementText(replacement), text, groups);
        CheckTextLength(result.size());
        done = groups[0].End();
    }
    // Adds what follows the last match. Replacing "-" by "+" in "a-b-c" gives "a+b-c", or "a+b+c"
    // where Global is set, and without a match the text comes back whole.
    return result + text.mid(done);
}

} // namespace

TVariant NewRegExp()
{
    return Create<TRegExp>();
}

} // namespace Quillax::VBScript
