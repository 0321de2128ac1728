/*
 * Checks the layers that turn a text into a syntax tree: the character reader, text ranges and
 * positions, the lexer, and the parser. Helpers flatten tokens and trees into one-line strings, so
 * that one comparison covers order, nesting and place. Offsets, lines and characters count from 1
 * in these strings, and -1 marks an end that was not set. The parser looks names up through a
 * resolver, which is built on a variable chain and a recursion guard that must both outlive it.
 */
#include "Core/Lumexa/Parser.h"

#include "Core/Variables/Chain.h"

namespace Quillax::Test {
namespace {

/// "value@line:character" for each token.
QString Tokens(const QString& text)
{
    QStringList tokens;
    TLumexaLexer lexer(text);
    for (bool atEnd = false; !atEnd;) {
        // Peeking must not consume: the token that follows has to carry the same index. The end
        // token is appended too, so even an empty text yields one entry.
        const auto peeked = lexer.PeekNext();
        const auto token = lexer.Next();
        EXPECT_EQ(peeked.GetTokenIndex(), token.GetTokenIndex());
        tokens.append(token.ToDisplayString() + QString("@%1:%2").arg(token.GetStartLine()).arg(token.GetStartChar()));
        atEnd = token.IsTokenKind(TTokenKind::tkEOF);
    }
    return tokens.join('|');
}

QString Position(const TTextPosition& position)
{
    return QString("%1:%2:%3").arg(position.GetOffset()).arg(position.GetLine()).arg(position.GetCharacter());
}

/// Each node's type, start and end: "Source 1:1:0-4:1:3(…)".
QString Positions(const TLumexaNode& node)
{
    QStringList children;
    for (const auto& child : node.GetChildNodes())
        children.append(Positions(*child));
    return EnumName(node.GetNodeType()) + ' ' + Position(node.GetStartTextPosition()) + '-' +
           Position(node.GetEndTextPosition()) + (children.isEmpty() ? QString() : '(' + children.join(", ") + ')');
}

// Shows nesting only, without positions: a node's own text, then its children in parentheses, and
// no parentheses for a leaf.
QString Shape(const TLumexaNode& node)
{
    QStringList children;
    for (const auto& child : node.GetChildNodes())
        children.append(Shape(*child));
    return node.ToString() + (children.isEmpty() ? QString() : "(" + children.join(", ") + ")");
}

} // namespace

TEST(TextReader, PeeksAndGoesBack)
{
    // The bytes are UTF-16 in little-endian order behind a byte order mark: a, carriage return,
    // line feed, b. The literal is split because the "a" would otherwise be read as another digit
    // of the hex escape. The length of 10 is given because the text contains zero bytes, at which
    // a plain C string would end.
    TTextReader reader = TTextReader::FromBytes(QByteArray("\xFF\xFE"
                                                           "a\0\r\0\n\0b\0",
                                                           10));
    EXPECT_EQ(reader.Peek(4), u'b');
    reader.Push();
    EXPECT_TRUE(reader.ReadTo(u'b'));
    EXPECT_EQ(reader.PeekReverse(), u'\n');
    EXPECT_EQ(reader.GetLine(), 2);
    EXPECT_TRUE(reader.GetIsAtEnd() && reader.Read() == 0);
    // PopAll goes back to the pushed position and empties the stack, so the Pop after it has
    // nothing left and returns false.
    EXPECT_TRUE(reader.PopAll() && !reader.Pop());
    EXPECT_EQ(reader.Current(), u'a');
    // SubString counts from 1 and clips: (4, 9) gives just the "b", while a start of 0 or one past
    // the end gives an empty string.
    EXPECT_EQ(reader.SubString(4, 9) + reader.SubString(0, 2) + reader.SubString(5, 1), "b");

    const TTextReader empty("");
    EXPECT_TRUE(empty.GetOffset() == -1 && !empty.GetIsAtEnd() && empty.Peek(3) == 0);
}

TEST(TextRanges, WorkInEitherOrder)
{
    const TTextRange backwards(7, 3);
    // The length keeps its sign, 3 - 7 = -4, while Contains, IsEqualTo and Union ignore the
    // direction: 7 to 3 joined with 9 to 5 gives 3 to 9.
    EXPECT_EQ(backwards.GetLength(), -4);
    EXPECT_TRUE(backwards.Contains(5) && backwards.IsEqualTo({3, 7}));
    EXPECT_TRUE(TTextRange(4).Contains(4) && !TTextRange(4).Contains(2));
    EXPECT_EQ(TTextRange::Union(backwards, {9, 5}).ToString(), "(3,9)");

    const TTextPosition early(2, 1, 2);
    const TTextPosition late(9, 2, 1);
    // The sign is the reverse of the usual comparison: 1 says here that the argument lies later.
    EXPECT_EQ(early.CompareTo(late), 1);
    EXPECT_EQ(TTextPositionRange(late, early).NormalisedTextPositionRange().ToString(),
              "[( Char :2, Line:1, Offset:2) ,( Char :1, Line:2, Offset:9) )");
}

TEST(Lexer, GivesEveryCharacterToOneToken)
{
    EXPECT_EQ(Tokens(""), "EOF@1:1");
    // An exclamation mark is a token of its own behind the percent sign, but stays part of the
    // word in a!b. Columns count characters, not bytes, so the Cyrillic letter takes one.
    EXPECT_EQ(Tokens("%!a!b.ж%"), "%@1:1|!@1:2|a!b@1:3|.@1:6|ж@1:7|%@1:8|EOF@1:9");
    EXPECT_EQ(Tokens("x \t y\r\n$\n\rz"), "x@1:1| @1:2|y@1:5|CRLF@1:6|$@2:1|CRLF@2:2|CRLF@3:1|z@4:1|EOF@4:2");
}

TEST(Parser, BuildsATreeThatCanBeSearchedByOffset)
{
    const TChain chain;
    // The variable needs no value, only a name that the resolver can find; the text below refers
    // to it in lower case.
    chain.Define("A", "");
    TVariableAntiRecursion guard;
    TLumexaResolver resolver(chain.Local, nullptr, guard);
    const auto parsed = TLumexaParser({}, &resolver).Parse("%% %Project.a.SubString(1,'2')%");

    ASSERT_FALSE(parsed.GetHasErrors());
    // The blank between the two references gets no node. The number and the quoted argument both
    // become literals.
    EXPECT_EQ(Shape(*parsed.AST), "Source(Escaped, VariableExpression \"A\"(VariableNamespace, VariableName, "
                                  "FunctionExpression(Parameter(Literal), Parameter(Literal))))");
    // Offset 13 is the "a" behind "%% %Project.". The plain search returns the innermost node
    // there, the typed one the variable expression around it.
    EXPECT_EQ(parsed.AST->FindNodeRecursive(13)->ToString(), "VariableName");
    EXPECT_EQ(parsed.AST->FindDescendant(13, TLumexaASTNodeType::VariableExpression)->GetDisplayText(),
              "Variable : a Scope    : Project");
    EXPECT_EQ(RaisedBy([&] { parsed.AST->Add(std::make_unique<TLiteralNode>("x")); }),
              "Only variable, object, or escapes can be added to the source node.");
    // Without a resolver no name can be looked up, so even a well-formed reference is reported as
    // unknown, in the error list and not as an exception.
    EXPECT_EQ(TLumexaParser({}, nullptr).Parse("%A%").Errors.at(0).ErrorType,
              TLumexaParserErrorType::UnknownVariableOrObject);
}

/// The parser passes over plain text quickly, and must place what follows it, and excerpt its errors, all the same.
TEST(Parser, PlacesReferencesAndErrorsAfterPlainTextExactly)
{
    const TChain chain;
    chain.Define("A", "");
    TVariableAntiRecursion guard;
    // Gives the tree with its positions, then the description and start of each error. A new
    // resolver serves each text, while the chain and the guard are shared.
    const auto outcome = [&](const QString& text) {
        TLumexaResolver resolver(chain.Local, nullptr, guard);
        const auto parsed = TLumexaParser({}, &resolver).Parse(text);
        QString result = Positions(*parsed.AST);
        for (const auto& error : parsed.Errors)
            result += " | " + error.ErrorDescription + ' ' + Position(error.TextPositionRange.GetStartPosition());
        return result;
    };
    // The percent sign is the 19th character, and the doubled blank must count as two. The source
    // node's end stays unset because parsing failed.
    EXPECT_EQ(
        outcome("plain  words here %"),
        "Source 1:1:0--1:-1:-1 | [Expression Error]: Empty Variable Reference. [plain  words here \u2038%] 19:1:19");
    EXPECT_EQ(outcome("a!!b c\r\nnext\tline %A% tail"),
              "Source 1:1:0-27:2:26(VariableExpression 19:2:11-22:2:21(VariableName 20:2:12-21:2:20))");
    EXPECT_EQ(outcome("!!! x!y %Nowhere% z"),
              "Source 1:1:0--1:-1:-1(VariableExpression 9:1:9-18:1:17(VariableName 10:1:10-17:1:16)) | [Expression "
              "Error]: Variable\\Object \"Nowhere\" does not exist! [!!! x!y %Nowhere\u2038% z] 10:1:10");
}

} // namespace Quillax::Test
