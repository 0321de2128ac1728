/*
 * Splits a script's text into tokens in one forward pass, as views into the text, which must
 * outlive them. Each round skips blanks and comments, marks the start and picks a reader by the
 * first character. Where that is not enough, as for a "/" or a "}", the previous token or the
 * stack of open braces decides.
 */
#include "Core/Scripting/JavaScript/Backend/Lexer.h"

#include "Platform/Text/Text.h"

namespace Quillax::JavaScript {
namespace {

using TKind = TToken::TKind;

bool IsOneOf(QStringView text, std::initializer_list<QStringView> choices)
{
    return std::ranges::find(choices, text) != choices.end();
}

bool OpensCondition(QStringView word)
{
    return IsOneOf(word, {u"if", u"while", u"for", u"with"});
}

/// The reserved words that an operand may follow.
bool IsKeyword(QStringView word)
{
    return OpensCondition(word) ||
           IsOneOf(word, {u"return", u"typeof", u"instanceof", u"in", u"new", u"delete", u"void", u"throw", u"case",
                          u"do", u"else", u"yield", u"await", u"import"});
}

bool IsNamePart(QChar c)
{
    return IsLetter(c) || IsDigit(c) || QStringView(u"_$#\\").contains(c) || (c.unicode() > 127 && !c.isSpace());
}

class TLexer {
public:
    explicit TLexer(QStringView text) : FText(text) {}

    std::vector<TToken> Run()
    {
        while (SkipBlanksAndComments()) {
            FStart = FAt;
            ReadToken();
        }
        return std::move(FTokens);
    }

private:
    QChar Peek(qsizetype ahead = 0) const { return FAt + ahead < FText.size() ? FText[FAt + ahead] : QChar(); }
    bool AtEnd() const { return FAt >= FText.size(); }
    bool LooksAt(QStringView text) const { return !AtEnd() && FText.mid(FAt).startsWith(text); }
    QStringView Lexeme() const { return FText.mid(FStart, FAt - FStart); }
    // The default token, given before the first, ends no operand: a "/" that opens the text may
    // start a regular expression.
    TToken Previous() const { return FTokens.empty() ? TToken() : FTokens.back(); }
    void Add(TKind kind, bool endsOperand) { FTokens.push_back({kind, Lexeme(), endsOperand}); }

    template <class TPredicate>
    void SkipWhile(TPredicate holds)
    {
        while (!AtEnd() && holds(Peek()))
            ++FAt;
    }

    bool SkipBlanksAndComments()
    {
        for (;;) {
            SkipWhile([](QChar c) { return c.isSpace() || c == QChar::ByteOrderMark; });
            if (LooksAt(u"//")) {
                SkipWhile(std::not_fn(IsLineBreak));
            } else if (LooksAt(u"/*")) {
                const qsizetype end = FText.indexOf(u"*/", FAt + 2);
                FAt = end < 0 ? FText.size() : end + 2;
            } else {
                return !AtEnd();
            }
        }
    }

    void ReadToken()
    {
        const QChar c = Peek();
        if (IsDigit(c) || (c == u'.' && IsDigit(Peek(1))))
            ReadNumber();
        else if (IsNamePart(c))
            ReadName();
        else if (c == u'"' || c == u'\'')
            ReadString();
        else if (c == u'`' || (c == u'}' && !FBraceIsTemplate.empty() && FBraceIsTemplate.back()))
            ReadTemplatePart();
        else if (c != u'/' || Previous().EndsOperand || !TryReadRegularExpression())
            ReadPunctuator();
    }

    void ReadNumber()
    {
        SkipWhile(IsDigit);
        if (Peek() == u'.')
            ++FAt;
        // Takes in exponents, hexadecimal digits and suffixes: 0x1F is "0" and then "x1F". In
        // `1..toString` the second dot is left over and reads a member.
        SkipWhile(IsNamePart);
        Add(TKind::Literal, true);
    }

    void ReadName()
    {
        SkipWhile(IsNamePart);
        // Behind a dot a reserved word is a plain member name, so the slash in `a.in / 2` divides.
        const bool isKeyword = !Previous().IsDot() && IsKeyword(Lexeme());
        Add(isKeyword ? TKind::Keyword : TKind::Name, !isKeyword);
    }

    /// Passes one character, or an escape.
    void Step() { FAt += Peek() == u'\\' ? 2 : 1; }

    void ReadString()
    {
        const QChar quote = FText[FAt++];
        while (!AtEnd() && Peek() != quote)
            Step();
        // Without a closing quote this goes beyond the end. AtEnd allows for that, and Lexeme is
        // cut where the text ends.
        ++FAt;
        Add(TKind::Literal, true);
    }

    /// From "`" or "}" to the next "`" or "${".
    void ReadTemplatePart()
    {
        if (FText[FAt++] == u'}')
            FBraceIsTemplate.pop_back();
        while (!AtEnd() && Peek() != u'`' && !LooksAt(u"${"))
            Step();
        const bool opensCode = LooksAt(u"${");
        FAt += opensCode ? 2 : 1;
        if (opensCode)
            FBraceIsTemplate.push_back(true);
        // `a${b}c` in backquotes gives three tokens, split after "${" and before "}". Only the
        // last can end an operand; after the first, a slash starts a regular expression.
        Add(TKind::Literal, !opensCode);
    }

    bool TryReadRegularExpression()
    {
        bool inClass = false;
        for (++FAt; !AtEnd() && !IsLineBreak(Peek()); Step()) {
            // Within brackets a slash is an ordinary character: /[/]x/g is one token.
            inClass = Peek() == u'[' || (inClass && Peek() != u']');
            if (Peek() == u'/' && !inClass) {
                ++FAt;
                SkipWhile(IsNamePart);
                Add(TKind::Literal, true);
                return true;
            }
        }
        // A line break or the end came first, so the slash is read again as a punctuator.
        FAt = FStart;
        return false;
    }

    qsizetype PunctuatorLength() const
    {
        // These are tried before the pairs with "=" below, or "===" would come out as "==" and
        // "=". What is in neither, such as "&&", becomes single characters.
        for (const QStringView known :
             {u">>>=", u"...", u"===", u"!==", u"**=", u"<<=", u">>=", u"&&=", u"||=", u"?\?=", u"=>", u"++", u"--"})
            if (LooksAt(known))
                return known.size();
        // In `a?.5:1` the question mark is a conditional's and .5 is a number.
        if (LooksAt(u"?.") && !IsDigit(Peek(2)))
            return 2;
        return Peek(1) == u'=' && QStringView(u"=!<>+-*/%&|^").contains(Peek()) ? 2 : 1;
    }

    void ReadPunctuator()
    {
        // Has to be read before Add, which makes the new token the previous one. It tells the
        // division in `a++ / b` from what follows a prefix "++".
        const bool afterOperand = Previous().EndsOperand;
        FAt += PunctuatorLength();
        const QStringView text = Lexeme();
        Add(TKind::Punctuator, text == u"]" || (afterOperand && IsOneOf(text, {u"++", u"--"})));
        if (text == u"(")
            FOpenParentheses.push_back(int(FTokens.size()) - 1);
        else if (text == u")" && !FOpenParentheses.empty())
            CloseParenthesis();
        else if (text == u"{")
            FBraceIsTemplate.push_back(false);
        else if (text == u"}" && !FBraceIsTemplate.empty())
            FBraceIsTemplate.pop_back();
    }

    // The ")" was added as one that ends no operand, which is corrected here. After `f(x)` a slash
    // divides; after `if (x)` a statement follows, so a slash starts a regular expression.
    void CloseParenthesis()
    {
        const int opener = FOpenParentheses.back();
        FOpenParentheses.pop_back();
        const TToken before = opener > 0 ? FTokens[opener - 1] : TToken();
        FTokens.back().Opener = opener;
        FTokens.back().EndsOperand = before.Kind != TKind::Keyword || !OpensCondition(before.Text);
    }

    const QStringView FText;
    qsizetype FStart = 0;
    qsizetype FAt = 0;
    std::vector<TToken> FTokens;
    std::vector<int> FOpenParentheses;
    // One entry for each open brace, true if "${" opened it. Thus the "}" of an object inside a
    // template's code does not resume the template.
    std::vector<bool> FBraceIsTemplate;
};

} // namespace

bool TToken::IsAssignment() const
{
    return Kind == TKind::Punctuator && Text.endsWith(u'=') &&
           !IsOneOf(Text, {u"==", u"===", u"!=", u"!==", u"<=", u">="});
}

bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

std::vector<TToken> Tokenize(QStringView text)
{
    return TLexer(text).Run();
}

} // namespace Quillax::JavaScript
