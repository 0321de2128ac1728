/*
 * Cuts the text into tokens, one for each call of NextToken, with state kept between the calls. A
 * new line first has its indentation measured against a stack of levels, then ReadToken picks the
 * kind of token from the next characters. Open brackets switch the indentation off. Only a deeper
 * line makes an Indent token; a shallower one shows just in the IndentLevel of its tokens.
 */
#include "yaml/Lexer.h"

#include "yaml/Characters.h"
#include "yaml/Options.h"

namespace Quillax {

using enum TYAMLTokenKind;
using namespace Yaml;

/// The base level, and one for each level of nesting.
constexpr std::size_t MostIndentLevels = YAMLMostNesting + 1;

void TYAMLLexer::Fail(const QString& message) const
{
    throw EYAMLParseException(message, FReader.Line(), FReader.Column());
}

TYAMLToken TYAMLLexer::NextToken()
{
    // An Indent is returned only after blanks were read, so the next call finds a column past 1
    // and goes on to the line's first token.
    if (FReader.Column() == 1 && StartLine())
        return {.TokenKind = Indent, .Line = FReader.Line(), .Column = 1, .IndentLevel = FIndentLevel};
    if (FJSONMode && InFlow())
        SkipLineBreaksInFlow();
    FReader.ReadWhile([](QChar c) { return c <= u' ' && !IsLineBreak(c); });
    TYAMLToken token{
        .Line = FReader.Line(), .Column = FReader.Column(), .IndentLevel = FIndentLevel, .StartsLine = FAtLineStart};
    // The kind is still the default, End.
    if (FReader.IsEOF())
        return token;
    token.TokenKind = ReadToken(token);
    // An anchor or tag after a dash keeps the flag, so in "- &a -" the last dash can still start
    // an item at the end of its line.
    FAfterDash =
        token.TokenKind == SequenceItem || (FAfterDash && (token.TokenKind == Anchor || token.TokenKind == Tag));
    FAtLineStart = false;
    return token;
}

/// Between brackets a JSON line break is a blank, so it need not make a token, but what starts a line still knows it.
void TYAMLLexer::SkipLineBreaksInFlow()
{
    // At the end of the text Current gives 0, which also passes as a blank, so IsEOF has to stop
    // the loop.
    while (FReader.Current() <= u' ' && !FReader.IsEOF())
        if (IsLineBreak(FReader.Read())) {
            FAtLineStart = true;
            FInValueContext = false;
        }
}

/// Answers whether the line is indented deeper than those before. Between brackets indentation means nothing.
bool TYAMLLexer::StartLine()
{
    FAtLineStart = true;
    FInValueContext = false;
    if (InFlow())
        return false;
    // A tab gets this far only in JSON mode, where it counts as two: a tab and a space make level
    // 3.
    for (FIndentLevel = 0; IsWhitespace(FReader.Current()); FIndentLevel += FReader.Read() == u'\t' ? 2 : 1)
        if (FReader.Current() == u'\t' && !FJSONMode)
            Fail("Tabs are not allowed for indentation in YAML");
    if (FIndentLevel > FIndentStack.back()) {
        if (FIndentStack.size() == MostIndentLevels)
            Fail(YAMLNestingError);
        FIndentStack.push_back(FIndentLevel);
        return true;
    }
    // The 0 at the bottom is never popped, since no level is below it.
    while (FIndentLevel < FIndentStack.back())
        FIndentStack.pop_back();
    return false;
}

TYAMLTokenKind TYAMLLexer::ReadToken(TYAMLToken& token)
{
    const auto as = [&token](TYAMLTokenKind kind, QString text) {
        token.Value = std::move(text);
        return kind;
    };
    // Kept from before anything is read, so that "---" and "..." can still be told apart once
    // Accept has moved past them.
    const QChar c = FReader.Current();
    if (FReader.AcceptLineBreak())
        return NewLine;
    if (IsAnyOf(c, u",:[]{}"))
        return ReadPunctuation(FReader.Read(), token.IndentLevel);
    if (IsItemIndicator()) {
        StartItem(token);
        return c == u'-' ? SequenceItem : SetItem;
    }
    if (FReader.Accept(u"---") || FReader.Accept(u"...")) {
        FOwnerIndent = -1;
        return c == u'-' ? DocStart : DocEnd;
    }
    switch (c.unicode()) {
    case u'"':
        return as(QuotedString, ReadDoubleQuotedString());
    case u'\'':
        return as(QuotedString, ReadSingleQuotedString());
    case u'|':
    case u'>':
        return as(c == u'|' ? Literal : Folded, ReadBlockScalar());
    case u'#':
        return as(Comment, TrimLeft(FReader.ReadRestOfLine().mid(1).toString()));
    case u'%':
        return as(Directive, FReader.ReadRestOfLine().toString());
    case u'&':
        return as(Anchor, ReadName("Invalid anchor name"));
    case u'*':
        return as(Alias, ReadName("Invalid alias name"));
    case u'!':
        ReadTag(token);
        return Tag;
    default:
        return as(Value, FJSONMode ? ReadJSONScalar() : ReadPlainScalar());
    }
}

TYAMLTokenKind TYAMLLexer::ReadPunctuation(QChar c, int indentLevel)
{
    FInValueContext = c == u':';
    // A closer takes off the innermost bracket whatever its kind; the parser is what compares the
    // kinds.
    if (c == u':')
        FOwnerIndent = indentLevel;
    else if (IsAnyOf(c, u"[{"))
        FBrackets += c;
    else if (c != u',')
        FBrackets.chop(1);
    // The kinds stand in the order of the characters below: "]" is at index 3, which gives
    // RBracket. Change both together.
    constexpr TYAMLTokenKind kinds[] = {Comma, Colon, LBracket, RBracket, LBrace, RBrace};
    return kinds[QStringView(u",:[]{}").indexOf(c)];
}

/// A dash at the end of a line is one only where no key or value stands before it.
bool TYAMLLexer::IsItemIndicator() const
{
    const QChar next = FReader.Peek();
    if (FReader.Current() == u'?')
        return IsSeparator(next) && !next.isNull();
    return FReader.Current() == u'-' &&
           (IsWhitespace(next) || (IsSeparator(next) && !InFlow() && (FAtLineStart || FAfterDash)));
}

void TYAMLLexer::StartItem(TYAMLToken& token)
{
    // In "  - a: 1" the dash is in column 3, so the item has level 2, and its content, from column
    // 5, gets level 4. A key indented by four on the next line thus lines up with "a".
    FOwnerIndent = token.IndentLevel = token.Column - 1;
    FReader.Read();
    FReader.ReadWhile(IsWhitespace);
    FIndentLevel = FReader.Column() - 1;
}

void TYAMLLexer::ReadTag(TYAMLToken& token)
{
    if (FReader.Peek() == u'<') {
        token.Value = FReader.ReadUntil(u">\r\n").toString();
        token.Value += FReader.Accept(u">") ? ">" : "";
    } else if (FReader.Accept(u"!!")) {
        token.Value = "!!" + FReader.ReadWhile(IsIdentifierChar).toString();
    } else {
        token.Value = ReadName("Invalid tag name");
        // "!e!point" gives the prefix "e" and the value "point": the second "!" is the mark that
        // the second ReadName skips. "!point" has no prefix.
        if (FReader.Current() == u'!')
            token.Prefix = std::exchange(token.Value, ReadName("Invalid tag name"));
    }
}

/// The name after the current character, which is its mark.
QString TYAMLLexer::ReadName(const char* otherwise)
{
    FReader.Read();
    const QStringView name = FReader.ReadWhile(IsIdentifierChar);
    if (name.isEmpty())
        Fail(otherwise);
    return name.toString();
}

} // namespace Quillax
