/*
 * Turns tokens into value nodes by recursive descent. ParseValue picks a method by the current
 * token, and the anchor and tag methods call ParseValue again for the content behind them. A
 * TPlace carries the parent, the owner's indentation and the tag downwards, while finished nodes
 * come back as results. FDepth and FDeepest track the nesting on the way, and FAnchors leads
 * aliases to nodes read earlier.
 */
#include "Platform/Base/Finally.h"
#include "Platform/Text/Format.h"
#include "yaml/Characters.h"
#include "yaml/Parser.h"

namespace Quillax {

using enum TYAMLTokenKind;

namespace {

/// Words such as "true", names and codes repeat; long texts rarely do.
constexpr qsizetype MostCharactersShared = 16;

} // namespace

TRef<TYAMLValue> TYAMLParser::ParseValue(const TPlace& place)
{
    // Stands before the increment so that FDepth also drops again when Reach throws.
    const TFinally leave([this] { --FDepth; });
    Reach(++FDepth);
    SkipNewlines();
    // A missing value still yields a null node that carries the tag, and the current token stays
    // unread for the outer collection.
    if (IsValueLeftOut(place))
        return Create<TYAMLValue>(place.Parent, TYAMLScalar(TYAMLValueType::vtNull, {}), place.Tag);
    switch (FCurrent.TokenKind) {
    case Value:
    case QuotedString:
    case Literal:
    case Folded:
        // AtKey holds only for plain and quoted text before a colon, so a literal or folded block
        // ends up in ParseScalar.
        return AtKey() ? ParseMapping(place) : ParseScalar(place);
    case SequenceItem:
    case SetItem:
        return ParseItems(place);
    case LBracket:
        return ParseFlowSequence(place);
    case LBrace:
        return ParseFlowMapping(place);
    case Anchor:
        return ParseAnchoredValue(place);
    case Alias:
        return ParseAlias();
    case Tag:
        return ParseTaggedValue(place);
    case RBracket:
        Fail(UnmatchedBracket);
    case RBrace:
        Fail(UnmatchedBrace);
    default:
        Fail(UnexpectedToken + NameOf(FCurrent.TokenKind));
    }
}

/// Whether what comes next belongs to an outer collection. A key's sequence may stand at the key's own indentation.
bool TYAMLParser::IsValueLeftOut(const TPlace& place)
{
    if (AtDocumentBoundary())
        return true;
    // The root has no owner, so only a document boundary can leave it out. Content deeper than its
    // owner belongs to it.
    if (!place.OwnerIndent || FCurrent.IndentLevel > *place.OwnerIndent)
        return false;
    // Under a mapping, "a:" followed by "- 1" at the same indentation gives a that sequence. Under
    // a sequence, the second dash is the next item and the first one is null.
    if (At(SequenceItem) || At(SetItem))
        return FCurrent.IndentLevel < *place.OwnerIndent || !Supports<TYAMLMapping>(place.Parent);
    // Only a key on a later line is a sibling: "a: 'b': c" is no mapping of two keys.
    if (AtKey() && !FCurrent.StartsLine)
        Fail("Mapping values are not allowed on the line of their key");
    // With "a:" above "b: 1" at one indentation, a becomes null. Text that is no key, such as the
    // 1 in "a: 1", is the value although its line is indented no deeper than the owner.
    return AtKey();
}

// Enforces the nesting limit and records the deepest level seen, from which ParseAnchoredValue
// works out heights.
void TYAMLParser::Reach(int depth)
{
    if (depth > YAMLMostNesting)
        Fail(YAMLNestingError);
    FDeepest = std::max(FDeepest, depth);
}

TRef<TYAMLValue> TYAMLParser::ParseScalar(const TPlace& place)
{
    // Must be read before the token is consumed. Only plain text gets a type from its spelling, so
    // true may be a boolean while "true" in quotes stays a string.
    const bool isPlain = At(Value);
    QString text = isPlain ? ReadPlainText(place) : NextToken().Value;
    if (text.size() <= MostCharactersShared)
        text = FShortTexts.Shared(text);
    const TYAMLValueType type = isPlain ? IsScalarValue(text, FOptions.JSONMode) : TYAMLValueType::vtString;
    if (isPlain && type == TYAMLValueType::vtString)
        CheckBareWord(text);
    const auto value = Create<TYAMLValue>(place.Parent, TYAMLScalar(type, text), place.Tag);
    TakeSameLineComment(*value);
    return value;
}

QString TYAMLParser::ReadPlainText(const TPlace& place)
{
    QString text = NextToken().Value;
    if (At(Value) && !place.Parent && !text.isEmpty() && (IsLetter(text[0]) || text[0] == u'_'))
        Fail(Format("Missing colon after key \"%s\"", text));
    // Successive plain tokens become one text, joined by single blanks.
    while (At(Value))
        text += ' ' + NextToken().Value;
    return text;
}

void TYAMLParser::CheckBareWord(const QString& text) const
{
    if (FOptions.JSONMode && Yaml::RadixOfPrefix(text) != 0)
        Fail(Format(
            "Invalid number format in JSON: \"%s\". JSON does not support hex, octal, or binary number literals.",
            text));
    if (FOptions.JSONMode && MatchText(text, {u"yes", u"no", u"on", u"off", u"truth", u"true", u"false", u"~", u""}))
        Fail(Format(
            "Invalid literal value in JSON: \"%s\". JSON only supports true, false, null, numbers, and quoted strings.",
            text));
    // Unlike the checks above, this one applies outside JSON mode too.
    if (text.startsWith(u'@') || Yaml::IsMostlySymbols(text))
        Fail(Format("Invalid characters in unquoted string: \"%s\"", text));
}

TRef<TYAMLValue> TYAMLParser::ParseAnchoredValue(const TPlace& place)
{
    const QString name = NextToken().Value;
    // Starts a fresh measurement at the anchor's own level, so that FDeepest covers this value
    // alone.
    const int outerDeepest = std::exchange(FDeepest, FDepth);
    const auto value = ParseValue(place);
    if (FAnchors.contains(name))
        Fail(Format("Anchor \"%s\" already defined", name));
    // The value itself sits at FDepth + 1. With FDepth 3, a scalar reaches 4 and gets height 0,
    // and a value reaching 6 gets height 2. Storing it only now means that an alias inside its own
    // value is undefined, so no cycle can arise.
    FAnchors[name] = {value, FDeepest - FDepth - 1};
    // Brings back the outer maximum, so that an enclosing anchor counts both this value and what
    // it had read before.
    Reach(outerDeepest);
    return value;
}

/// An alias counts with the depth of its value, so that no chain of them makes a tree too deep to walk.
TRef<TYAMLValue> TYAMLParser::ParseAlias()
{
    const QString name = NextToken().Value;
    // An unknown name gives a default TAnchor, whose Value is null.
    const TAnchor anchor = FAnchors.value(name);
    if (!anchor.Value)
        Fail(Format("Undefined alias \"%s\"", name));
    Reach(FDepth + anchor.Height);
    // This is the anchored node itself, not a copy, so a change made through one place shows in
    // the other.
    return anchor.Value;
}

/// A value that its tag cannot convert fails here, with the tag's reason and the place where the value ends.
TRef<TYAMLValue> TYAMLParser::ParseTaggedContent(const TPlace& place)
{
    try {
        return ParseValue(place);
    } catch (const EYAMLParseException&) {
        // Passed on unchanged, because Fail would replace its position with that of the current
        // token.
        throw;
    } catch (const Exception& error) {
        Fail(error.Message());
    }
}

TRef<TYAMLValue> TYAMLParser::ParseTaggedValue(TPlace place)
{
    const TYAMLToken token = NextToken();
    // Rebuilds the written form for ResolveTag: Prefix e with Value point gives "!e!point", and
    // Value point alone gives "!point".
    const QString handle = token.Value.startsWith(u'!') ? "" : token.Prefix.isEmpty() ? "!" : '!' + token.Prefix + '!';
    place.Tag = FDirectives.ResolveTag(handle + token.Value);
    const auto value = ParseTaggedContent(place);
    if (!SameText(place.Tag, u"!!set") || value->IsSet())
        return value;
    if (!value->IsCollection())
        Fail("Cannot apply !!set tag to scalar value");

    // Content read as a mapping or sequence is rebuilt as a set: a mapping gives its keys and
    // drops its values, a sequence gives its items as text.
    const auto set = Create<TYAMLSet>(place.Parent, place.Tag);
    for (int index = 0; index < value->GetCount(); ++index)
        set->AddValue(value->IsMapping() ? value->AsMapping()->GetKey(index) : value->GetNodes(index)->AsString());
    return set;
}

} // namespace Quillax
