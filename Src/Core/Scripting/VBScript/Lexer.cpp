/*
 * Cuts a script's text into tokens and turns literals into values. Each round of Run skips blanks
 * and comments, notes where the token starts and lets Read move FOffset past it, so the token's
 * text is what lies between FStart and FOffset. SkipLineBreak is the one place that counts lines,
 * and the positions of tokens and errors depend on it. ParseNumber finds the type of a number for
 * the lexer and needs no lexer state itself.
 */
#include "Core/Scripting/VBScript/Lexer.h"

#include "Core/Scripting/VBScript/Conversions.h"
#include "Platform/Text/Numbers.h"

#include <cmath>
#include <limits>

namespace Quillax::VBScript {
namespace {

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool IsOctalDigit(QChar c)
{
    return c >= u'0' && c <= u'7';
}

bool IsHexDigit(QChar c)
{
    return IsDigit(c) || (c.toLower() >= u'a' && c.toLower() <= u'f');
}

/// The type of a bit pattern. Without the suffix &, 16 bits are an Integer (&HFFFF is -1) but for &H8000, which is
/// the Long -32768, and more bits are a Long. With it, 32 bits are an Integer where they fit one (&HFFFFFFFD& is -3)
/// and else a Long (&HFFFF& is 65535).
std::optional<TVariant> ParseBitPattern(QStringView digits)
{
    const bool isLong = digits.endsWith(u'&');
    const bool isHex = StartsText(u"h", digits);
    // Drops the suffix and the radix letter, so "H1F&" leaves "1F". Without a letter the digits
    // are read as octal.
    digits = digits.chopped(isLong).mid(isHex || StartsText(u"o", digits));
    bool valid = false;
    // Fails when there are no digits, when one does not suit the base, or when the number needs
    // more than 32 bits.
    const unsigned bits = digits.toUInt(&valid, isHex ? 16 : 8);
    if (!valid)
        return std::nullopt;
    // The casts keep the bits and let the sign follow from them: &H80000000 is -2147483648.
    const int value = isLong || bits > 0xFFFF ? int(bits) : std::int16_t(bits);
    if (value == std::int16_t(value) && (isLong || bits != 0x8000))
        return TVariant(std::int16_t(value));
    return TVariant(value);
}

/// A decimal literal that no Double holds: 0 when it is too small, infinity when it is too large.
std::optional<TVariant> BeyondDouble(QStringView text)
{
    const qsizetype e = text.indexOf(u'e', 0, Qt::CaseInsensitive);
    bool valid = false;
    const qlonglong exponent = e < 0 ? 0 : text.mid(e + 1).toLongLong(&valid);
    // Only a number with an exponent can be judged here, and the exponent must itself fit 64 bits.
    if (e < 0 || !valid)
        return std::nullopt;
    const QStringView mantissa = text.first(e);
    const qsizetype point = mantissa.contains(u'.') ? mantissa.indexOf(u'.') : mantissa.size();
    const qsizetype first =
        std::ranges::find_if(mantissa, [](QChar c) { return c != u'0' && c != u'.'; }) - mantissa.begin();
    // Zero stays zero whatever its exponent, as in 0e999.
    if (first == mantissa.size())
        return 0.0;
    // The power of ten of the first significant digit.
    const qlonglong magnitude = exponent + (first < point ? point - first - 1 : point - first);
    // 12.5e400 has its point at 2 and its first digit at 0, so the power is 400 + 2 - 0 - 1 = 401
    // and the result infinity. For 0.05e-400 the point is at 1 and the digit at 3, which gives
    // -400 + 1 - 3 = -402 and so 0.
    return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// Good for one run, which moves the tokens out and leaves the offset at the end.
class TLexer {
public:
    explicit TLexer(QStringView text) : FText(text) {}

    std::vector<TToken> Run()
    {
        do {
            // Starts afresh, so that the value of an earlier literal does not stick to the next
            // token.
            FToken = {};
            FToken.FollowsBlank = SkipBlanksAndComments();
            // Taken after the skipping, which may have moved on to another line, and before Read,
            // which may do so too. Lines and columns count from 0.
            FToken.Position = {FLine, int(FOffset - FLineStart)};
            FStart = FOffset;
            FToken.Kind = Read();
            FToken.Text = FToken.Kind == TTokenKind::BracketedName ? Taken().mid(1).chopped(1) : Taken();
            FTokens.push_back(FToken);
        } while (FToken.Kind != TTokenKind::End);
        return std::move(FTokens);
    }

private:
    bool AtEnd() const { return FOffset >= FText.size(); }
    // Gives a null character past the end, so callers may look ahead without checking the length
    // first.
    QChar Peek(qsizetype ahead = 0) const { return FOffset + ahead < FText.size() ? FText[FOffset + ahead] : QChar(); }
    QStringView Taken() const { return FText.mid(FStart, FOffset - FStart); }
    bool FollowsDot() const { return !FTokens.empty() && FTokens.back().Text == u"."; }
    [[noreturn]] void Fail(TError error) const { RaiseSyntaxError(error, FToken.Position); }

    template <class TPredicate>
    bool SkipWhile(TPredicate predicate)
    {
        const qsizetype start = FOffset;
        while (!AtEnd() && predicate(Peek()))
            ++FOffset;
        return FOffset > start;
    }

    bool SkipBlanks()
    {
        // Line breaks are left alone because they become tokens that end a statement.
        return SkipWhile([](QChar c) { return c.isSpace() && !IsLineBreak(c); });
    }

    void SkipLineBreak()
    {
        // Must stand on a line break. A carriage return with a line feed after it counts as one.
        FOffset += Peek() == u'\r' && Peek(1) == u'\n' ? 2 : 1;
        FLineStart = FOffset;
        ++FLine;
    }

    /// A continued line joins what it separates, so that a member may start the next one.
    bool SkipBlanksAndComments()
    {
        bool blank = SkipBlanks();
        // No name starts with an underscore, so one that stands here can only continue the line.
        // Several continued lines may follow each other.
        while (Peek() == u'_') {
            // The position is for the error below. Run sets it again for the token itself.
            FToken.Position = {FLine, int(FOffset++ - FLineStart)};
            SkipBlanks();
            if (!IsLineBreak(Peek()))
                Fail(TError::InvalidCharacter);
            SkipLineBreak();
            SkipBlanks();
            // The parser ends a reference at a dot after a blank, so the blank is denied when the
            // next line starts with a dot.
            blank = Peek() != u'.';
        }
        // Rem counts only as a whole word: `Remark` is a name, and in `x.Rem` it is a member. The
        // comment stops before the line break, which still becomes a token.
        const bool isRem = StartsText(u"rem", FText.mid(FOffset)) && !IsNameCharacter(Peek(3)) && !FollowsDot();
        if (Peek() == u'\'' || isRem)
            SkipWhile([](QChar c) { return !IsLineBreak(c); });
        return blank;
    }

    TTokenKind Read()
    {
        const QChar c = Peek();
        if (AtEnd())
            return TTokenKind::End;
        if (IsLineBreak(c)) {
            SkipLineBreak();
            return TTokenKind::LineEnd;
        }
        if (c.isLetter()) {
            SkipWhile(IsNameCharacter);
            return TTokenKind::Word;
        }
        if (c == u'[') {
            ReadEnclosed(u']', TError::ExpectedCloseBracket);
            return TTokenKind::BracketedName;
        }
        // Must come before the symbols, since .5 and &HFF start with characters that are symbols
        // too.
        if (const auto value = ReadLiteral()) {
            FToken.Value = *value;
            return TTokenKind::Literal;
        }
        return ReadSymbol();
    }

    std::optional<TVariant> ReadLiteral()
    {
        const QChar c = Peek();
        if (c == u'"')
            return ReadString();
        if (c == u'#')
            return ReadDate();
        if (IsDigit(c) || (c == u'.' && IsDigit(Peek(1))))
            SkipDecimal();
        else if (c != u'&' || !SkipBitPattern())
            return std::nullopt;
        const auto number = ParseNumber(Taken());
        // A number that is too large is an error, but one that is too small has become 0 and
        // passes: 1e999 fails and 1e-999 does not.
        if (!number || (number->Type() == VT_R8 && std::isinf(number->ToDouble())))
            Fail(TError::InvalidNumber);
        return number;
    }

    QStringView ReadEnclosed(QChar closer, TError unclosed)
    {
        const qsizetype start = ++FOffset;
        SkipWhile([closer](QChar c) { return c != closer && !IsLineBreak(c); });
        // The error points to where the text breaks off, not to where it was opened.
        if (AtEnd() || Peek() != closer)
            RaiseSyntaxError(unclosed, {FLine, int(FOffset - FLineStart)});
        // Gives what lies between the two ends and steps past the closer.
        return FText.mid(start, FOffset++ - start);
    }

    QString ReadString()
    {
        QString text = ReadEnclosed(u'"', TError::UnterminatedString).toString();
        // A quote right after the closing one stands for a quote in the text, and the string goes
        // on: "a""b" gives a, a quote and b.
        while (Peek() == u'"')
            text.append(u'"').append(ReadEnclosed(u'"', TError::UnterminatedString));
        return text;
    }

    TDateTime ReadDate()
    {
        // The month comes first in a date literal, so #1/2/2000# is 2 January.
        const auto date = ParseDate(ReadEnclosed(u'#', TError::Syntax).toString(), TDateOrder::MonthFirst);
        if (!date)
            Fail(TError::Syntax);
        return *date;
    }

    void SkipDecimal()
    {
        SkipWhile(IsDigit);
        if (Peek() == u'.') {
            ++FOffset;
            SkipWhile(IsDigit);
        }
        // The e belongs to the number only with a digit after it or after its sign. Otherwise it
        // is left for the next token, so 1ex is 1 and then ex.
        const int sign = Peek(1) == u'+' || Peek(1) == u'-';
        if (Peek().toLower() == u'e' && IsDigit(Peek(1 + sign))) {
            FOffset += 1 + sign;
            SkipWhile(IsDigit);
        }
    }

    bool SkipBitPattern()
    {
        const QChar radix = Peek(1).toLower();
        const auto isDigit = radix == u'h' ? IsHexDigit : IsOctalDigit;
        // Without a digit after the radix letter the & is an operator, as in `x &Other`, and
        // nothing has been skipped yet.
        if ((radix != u'h' && radix != u'o') || !isDigit(Peek(2)))
            return false;
        FOffset += 2;
        SkipWhile(isDigit);
        FOffset += Peek() == u'&';
        return true;
    }

    TTokenKind ReadSymbol()
    {
        // Pairs are tried first, or <= would become two tokens.
        if (MatchText(FText.mid(FOffset, 2), {u"<>", u"<=", u">=", u"=<", u"=>", u"><"}))
            FOffset += 2;
        else if (QStringView(u"+-*/\\^&=<>(),.:").contains(Peek()))
            ++FOffset;
        else
            Fail(TError::InvalidCharacter);
        return TTokenKind::Symbol;
    }

    QStringView FText;
    qsizetype FOffset = 0;
    qsizetype FStart = 0;
    qsizetype FLineStart = 0;
    int FLine = 0;
    TToken FToken;
    std::vector<TToken> FTokens;
};

} // namespace

std::vector<TToken> Tokenize(QStringView text)
{
    return TLexer(text).Run();
}

std::optional<TVariant> ParseNumber(QStringView text)
{
    if (text.startsWith(u'&'))
        return ParseBitPattern(text.mid(1));
    bool isInteger = false;
    const int integer = text.toInt(&isInteger);
    // An Integer where 16 bits hold the value, otherwise a Long: 40000 would turn into -25536 in
    // 16 bits. From 2147483648 on, toInt fails and the number becomes a Double.
    if (isInteger)
        return integer == std::int16_t(integer) ? TVariant(std::int16_t(integer)) : TVariant(integer);
    if (const auto number = TryStrToFloat(text))
        return *number;
    return BeyondDouble(text);
}

} // namespace Quillax::VBScript
