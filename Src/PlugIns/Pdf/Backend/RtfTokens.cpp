/*
 * Cuts a byte buffer into tokens by one forward pass, holding no copy of the text. `Next` looks at
 * one byte to choose a group mark, a run of text, or a backslash sequence, which it leaves to
 * `ControlWord` or `ControlSymbol`. `FAt` is the shared position: each method starts there and
 * leaves it just past what it took. `Binary` must be called right after the token that announces
 * raw bytes, before `Next` reads them as text.
 */
#include "PlugIns/Pdf/Backend/RtfTokens.h"

#include <algorithm>
#include <charconv>

namespace Quillax {

namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

TRtfToken TRtfTokens::Next()
{
    while (FAt < FText.size() && (FText[FAt] == '\r' || FText[FAt] == '\n'))
        ++FAt;
    if (FAt >= FText.size())
        return {};
    switch (FText[FAt]) {
    case '{':
        ++FAt;
        return {TRtfToken::GroupStart};
    case '}':
        ++FAt;
        return {TRtfToken::GroupEnd};
    case '\\':
        ++FAt;
        return FAt < FText.size() && IsLetter(FText[FAt]) ? ControlWord() : ControlSymbol();
    default: {
        const std::size_t start = FAt;
        // The run holds at least one byte, since breaks were skipped above and the other stops
        // have their own cases.
        const std::size_t end = FText.find_first_of("\\{}\r\n", start);
        FAt = end == std::string_view::npos ? FText.size() : end;
        return {TRtfToken::Text, {}, {}, FText.substr(start, FAt - start)};
    }
    }
}

TRtfToken TRtfTokens::ControlWord()
{
    const std::size_t start = FAt;
    while (FAt < FText.size() && IsLetter(FText[FAt]))
        ++FAt;
    TRtfToken token{TRtfToken::Word, FText.substr(start, FAt - start)};
    const std::size_t numberStart = FAt;
    if (FAt < FText.size() && FText[FAt] == '-')
        ++FAt;
    while (FAt < FText.size() && IsDigit(FText[FAt]))
        ++FAt;
    // A minus with no digit after it is given back: `\li-720` yields -720, but in `\b-x` the word
    // has no parameter and `-x` is read next as text.
    if (FAt > numberStart && IsDigit(FText[FAt - 1])) {
        long value = 0;
        // The value stays 0 when the digits overflow a long; the clamp keeps what is left within
        // an int, even when negated.
        std::from_chars(FText.data() + numberStart, FText.data() + FAt, value);
        token.Parameter = int(std::clamp<long>(value, -2147483647L, 2147483647L));
    } else {
        FAt = numberStart;
    }
    // A blank ends the word and belongs to it.
    if (FAt < FText.size() && FText[FAt] == ' ')
        ++FAt;
    return token;
}

TRtfToken TRtfTokens::ControlSymbol()
{
    if (FAt >= FText.size())
        return {};
    const std::size_t at = FAt++;
    if (FText[at] == '\'') {
        const int high = FAt < FText.size() ? HexValue(FText[FAt]) : -1;
        const int low = FAt + 1 < FText.size() ? HexValue(FText[FAt + 1]) : -1;
        // Only the quote has been consumed here, so whatever follows it is read again as ordinary
        // input.
        if (high < 0 || low < 0)
            return {TRtfToken::Symbol, FText.substr(at, 1)};
        FAt += 2;
        // The token's view points at this member, so it holds only until the next hex byte is
        // read: `e9` gives 14 * 16 + 9 = 233.
        FHexByte = char(high * 16 + low);
        return {TRtfToken::HexByte, {}, {}, std::string_view(&FHexByte, 1)};
    }
    // A backslash before a line break is a paragraph mark.
    if (FText[at] == '\r' || FText[at] == '\n')
        return {TRtfToken::Word, "par"};
    return {TRtfToken::Symbol, FText.substr(at, 1)};
}

TRtfToken TRtfTokens::Binary(int length)
{
    // A negative length reads nothing, and one beyond the end is cut to the bytes that remain.
    const std::size_t count = std::min(std::size_t(std::max(length, 0)), FText.size() - FAt);
    const std::size_t start = FAt;
    FAt += count;
    return {TRtfToken::Binary, {}, {}, FText.substr(start, count)};
}

} // namespace Quillax
