/*
 * Builds mappings, sequences and sets from the lexer's tokens, in block and in flow style. Each
 * method opens its collection, then has ParseValue read every value with that collection as the
 * parent, which is how nesting comes about. Block collections end where the indentation or the
 * kind of token no longer fits; flow collections end at their closer, which CloseFlow takes.
 */
#include "Platform/Text/Format.h"
#include "yaml/Parser.h"

namespace Quillax {

using enum TYAMLTokenKind;

/// Makes a collection, which takes the comments that stood before it.
template <class T>
TRef<T> TYAMLParser::Open(const TPlace& place)
{
    // Comments at document level are not given to a root collection but stay pending. The exchange
    // empties the list, so no later collection gets the same comments.
    const auto collection = Create<T>(place.Parent, place.Tag);
    if (!FPendingComments.isEmpty() && (place.Parent || !FIsDocumentLevel)) {
        collection->Comments = std::exchange(FPendingComments, {});
        FIsDocumentLevel = false;
    }
    return collection;
}

TYAMLToken TYAMLParser::ReadKey()
{
    if (FOptions.JSONMode && At(Value))
        Fail("Object keys must be quoted strings in JSON");
    TYAMLToken key = NextToken();
    SkipNewlines();
    ExpectToken(Colon);
    return key;
}

TRef<TYAMLValue> TYAMLParser::ParseMapping(const TPlace& place)
{
    const auto mapping = Open<TYAMLMapping>(place);
    // The first key sets the indentation. A key further left ends the mapping and stays the
    // current token for an enclosing one.
    for (const int indent = FCurrent.IndentLevel; FCurrent.IndentLevel >= indent && AtKey(); SkipNewlines()) {
        // Tested before ReadKey, while the key is still the current token.
        if (FOptions.DuplicateKeyBehavior == TYAMLDuplicateKeyBehavior::dkError && mapping->ContainsKey(FCurrent.Value))
            Fail(Format("duplicated mapping key : \"%s\"", FCurrent.Value));
        const TYAMLToken key = ReadKey();
        const auto value = ParseValue({mapping.get(), key.IndentLevel});
        // A plain << merges and never becomes a key here; a quoted one is a key like others.
        if (key.Value != u"<<" || key.TokenKind == QuotedString)
            mapping->AddOrSetValue(FKeys.Shared(key.Value), value);
        else if (value->IsMapping())
            mapping->MergeMapping(*value->AsMapping());
    }
    return mapping;
}

/// A block sequence or a block set.
TRef<TYAMLValue> TYAMLParser::ParseItems(const TPlace& place)
{
    const TYAMLTokenKind indicator = FCurrent.TokenKind;
    if (indicator == SetItem && Peek().TokenKind == NewLine)
        Fail("complex keys in non flow format are not currently supported");
    const auto items = indicator == SetItem ? Open<TYAMLSet>(place) : Open<TYAMLSequence>(place);
    // The level is compared before MatchToken takes the indicator. In "- - a" followed by "- b",
    // the inner sequence has level 2, so it leaves the second line's dash, at level 0, to the
    // outer one.
    for (const int indent = FCurrent.IndentLevel; FCurrent.IndentLevel == indent && MatchToken(indicator);
         SkipNewlines())
        items->AddValue(ParseValue({items.get(), indent}));
    return items;
}

TRef<TYAMLValue> TYAMLParser::ParseFlowSequence(const TPlace& place)
{
    const auto sequence = Open<TYAMLSequence>(place);
    ExpectToken(LBracket);
    SkipNewlines();
    // Tested here because ParseFlowItems would report a leading comma as consecutive commas.
    if (FOptions.JSONMode && At(Comma))
        Fail("Missing array element: array cannot start with comma in JSON");
    // The loop in ParseFlowItems reads at least one item, so an empty sequence must not enter it.
    if (!At(RBracket))
        ParseFlowItems(*sequence);
    if (!At(RBracket))
        Fail(At(End) ? "Unexpected end of file in flow sequence (missing \"]\")"
                     : "Expected \",\" or \"]\" in flow sequence");
    CloseFlow(*sequence, place);
    return sequence;
}

void TYAMLParser::ParseFlowItems(TYAMLSequence& sequence)
{
    do {
        SkipNewlines();
        if (FOptions.JSONMode && AtKey())
            Fail("Invalid syntax: object key-value pairs are not allowed in JSON arrays");
        if (FOptions.JSONMode && At(Comma))
            Fail("Missing array element: consecutive commas are not allowed in JSON");
        if (FOptions.JSONMode && At(RBracket))
            Fail("Missing array element: trailing comma is not allowed in JSON");
        sequence.AddValue(ParseValue({&sequence}));
        SkipNewlines();
    } while (MatchToken(Comma));
}

/// There is no merge key here, and a repeated key always replaces the earlier one.
TRef<TYAMLValue> TYAMLParser::ParseFlowMapping(const TPlace& place)
{
    const auto mapping = Open<TYAMLMapping>(place);
    ExpectToken(LBrace);
    SkipNewlines();
    // After a comma the loop always goes round again, so a closing brace there meets the test for
    // a key instead of ending the mapping.
    for (bool more = !At(RBrace); more; more = MatchToken(Comma)) {
        SkipNewlines();
        if (!AtText())
            Fail(At(End) ? "Unexpected end of file in flow mapping (expected key)" : "Expected key in flow mapping");
        const QString key = FKeys.Shared(ReadKey().Value);
        mapping->AddOrSetValue(key, ParseValue({mapping.get()}));
        SkipNewlines();
    }
    if (!At(RBrace))
        Fail("Expected \",\" or \"}\" in flow mapping");
    CloseFlow(*mapping, place);
    return mapping;
}

/// Takes the closing bracket or brace. After the root's, the line has to end.
void TYAMLParser::CloseFlow(TYAMLCollection& collection, const TPlace& place)
{
    const TYAMLTokenKind closer = NextToken().TokenKind;
    // Taken before the tests below, so that a comment after the closer does not count as
    // unexpected.
    TakeSameLineComment(collection);
    if (place.Parent || At(End) || At(NewLine))
        return;
    // "[1]]" gets the message for an unmatched bracket, while "[1]}" falls through to the
    // unexpected token.
    if (At(closer))
        Fail(closer == RBracket ? UnmatchedBracket : UnmatchedBrace);
    const QString after = closer == RBracket ? " after closing bracket" : " after closing brace";
    Fail(AtText()    ? "Unexpected text" + after
         : At(Comma) ? "Unexpected comma" + after
                     : "Unexpected token" + after + ": " + NameOf(FCurrent.TokenKind));
}

} // namespace Quillax
