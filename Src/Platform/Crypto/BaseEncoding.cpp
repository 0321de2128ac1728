/*
 * Converts bytes to base 16, 32 and 64 text and back by shifting bits through one small buffer.
 * One class does the work for three constant tables, which differ in their digits, the bits that a
 * digit carries and the length of a padded group. The public functions only pick the table, and
 * nothing in it changes after construction, so threads can share it.
 */
#include "Platform/Crypto/BaseEncoding.h"

#include <array>
#include <string_view>

namespace Quillax {

namespace {

class TAlphabet {
public:
    /// Each digit carries `bits` bits, and a text is padded to whole groups of digits.
    constexpr TAlphabet(std::string_view digits, int bits, int group) : FDigits(digits), FBits(bits), FGroup(group)
    {
        // A value of -1 marks a character that is no digit, on which Decode gives up.
        FValues.fill(-1);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            FValues[digits[i]] = std::int8_t(i);
            // Where the lower-case letters are digits of their own, they come later and overwrite this.
            if (digits[i] >= 'A' && digits[i] <= 'Z')
                FValues[digits[i] - 'A' + 'a'] = std::int8_t(i);
        }
    }

    QString Encode(QByteArrayView bytes) const
    {
        QString text;
        text.reserve(bytes.size() * 8 / FBits + FGroup);
        // Bits already written stay above the low `count` ones and in time fall off the top, which
        // is harmless for an unsigned value.
        unsigned pending = 0;
        int count = 0;
        for (const char byte : bytes) {
            pending = pending << 8 | std::uint8_t(byte);
            for (count += 8; count >= FBits; count -= FBits)
                text += Digit(pending >> (count - FBits));
        }
        // The last bits are filled up with zeros on the right. In base 64 the byte 0x4D gives 0x4D
        // >> 2 = 19, "T", and leaves 2 bits; shifted left by 4 these give 16, "Q", and the padding
        // makes it "TQ==".
        if (count > 0)
            text += Digit(pending << (FBits - count));
        while (text.size() % FGroup != 0)
            text += '=';
        return text;
    }

    std::optional<QByteArray> Decode(QStringView text) const
    {
        QByteArray bytes;
        unsigned pending = 0;
        int count = 0;
        bool padded = false;
        for (const QChar character : text) {
            if (character.isSpace())
                continue;
            if (character == '=') {
                padded = true;
                continue;
            }
            const int value = character.unicode() < FValues.size() ? FValues[character.unicode()] : -1;
            // Once a "=" was seen, only more of them or white space may follow.
            if (value < 0 || padded)
                return std::nullopt;
            pending = pending << FBits | value;
            if ((count += FBits) >= 8)
                bytes += char(pending >> (count -= 8));
        }
        // A whole digit left over means that the last one added no byte: a single base 64 digit
        // leaves 6 bits, while two leave 12 - 8 = 4 and pass. Padding after digits that end on a
        // whole byte is refused too, as in "TWFu=".
        const bool digitLeftOver = count >= FBits;
        if (digitLeftOver || (padded && count == 0))
            return std::nullopt;
        return bytes;
    }

private:
    // The number of digits is a power of two, so the remainder keeps just the low bits and drops
    // the stale ones above.
    QChar Digit(unsigned value) const { return QChar::fromLatin1(FDigits[value % FDigits.size()]); }

    std::string_view FDigits;
    int FBits;
    int FGroup;
    std::array<std::int8_t, 128> FValues{};
};

constexpr TAlphabet Base16("0123456789ABCDEF", 4, 2);
constexpr TAlphabet Base32("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567", 5, 8);
constexpr TAlphabet Base64("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", 6, 4);

} // namespace

QString EncodeBase16(QByteArrayView bytes)
{
    return Base16.Encode(bytes);
}

std::optional<QByteArray> DecodeBase16(QStringView text)
{
    return Base16.Decode(text);
}

QString EncodeBase32(QByteArrayView bytes)
{
    return Base32.Encode(bytes);
}

std::optional<QByteArray> DecodeBase32(QStringView text)
{
    return Base32.Decode(text);
}

QString EncodeBase64(QByteArrayView bytes)
{
    return Base64.Encode(bytes);
}

std::optional<QByteArray> DecodeBase64(QStringView text)
{
    return Base64.Decode(text);
}

} // namespace Quillax
