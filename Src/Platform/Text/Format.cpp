/*
 * Fills the specifiers of a format with typed arguments in a single pass from left to right. The
 * formatter copies plain stretches to a growing buffer, and at each percent sign either takes a
 * short way for bare text or reads index, alignment, width, precision and letter. The value is
 * appended first and its padding put in afterwards, when its length is known. The position in the
 * format and the number of the next argument are shared by the reading methods, so the order in
 * which they are called decides which argument each one gets. Errors leave as `EConvertError`,
 * whose message is itself made by `Format`.
 */
#include "Platform/Text/Format.h"

#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Numbers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Quillax {
namespace {

using TKind = TFormatArg::TKind;

/// Formats come from users too: a larger width or precision is taken for a mistake, not allocated.
constexpr int LargestNumber = 1'000'000;

/// The text being made, on the stack as long as it fits there: it is allocated once, at its final size.
class TPieces {
public:
    TPieces() = default;
    // `FData` may point into the object's own `FInline`, so a copied member would point into the
    // other object.
    TPieces(const TPieces&) = delete;
    TPieces& operator=(const TPieces&) = delete;

    template <class TChar>
    void Append(const TChar* text, qsizetype count)
    {
        // An empty view may have no data at all, and memcpy takes no null pointer even for nothing.
        if (count == 0)
            return;
        char16_t* out = Room(count);
        if constexpr (sizeof(TChar) == sizeof(char16_t))
            std::memcpy(out, text, std::size_t(count) * sizeof(char16_t));
        else
            for (qsizetype index = 0; index < count; ++index)
                out[index] = char16_t(static_cast<unsigned char>(text[index]));
    }
    void Append(QStringView text) { Append(text.utf16(), text.size()); }
    void Append(QChar character) { *Room(1) = character.unicode(); }
    qsizetype size() const { return FSize; }
    void InsertBlanks(qsizetype position, qsizetype count)
    {
        // `Room` may move the text, so `at` is worked out only after it. It has also added `count`
        // to `FSize`, which is why the length of the tail takes it off again. Three blanks at
        // position 2 of "ab12" move two units and give "ab   12".
        Room(count);
        char16_t* at = FData + position;
        std::memmove(at + count, at, std::size_t(FSize - count - position) * sizeof(char16_t));
        std::fill(at, at + count, u' ');
    }
    QString ToString() const { return QString(reinterpret_cast<const QChar*>(FData), FSize); }

private:
    static constexpr qsizetype Inline = 256;

    /// Room at the end for `count` more units, which the caller fills.
    char16_t* Room(qsizetype count)
    {
        if (FSize + count > FCapacity)
            Grow(FSize + count);
        char16_t* out = FData + FSize;
        FSize += count;
        return out;
    }

    /// Rare, and kept apart so that `Room` stays small enough to be inlined.
    [[gnu::noinline]] void Grow(qsizetype needed)
    {
        // The old units are copied before `FHeap` is replaced, because `FData` may point into it.
        std::vector<char16_t> larger(std::size_t(std::max(needed, 2 * FCapacity)));
        std::copy(FData, FData + FSize, larger.begin());
        FHeap = std::move(larger);
        FData = FHeap.data();
        FCapacity = qsizetype(FHeap.size());
    }

    char16_t FInline[Inline];
    char16_t* FData = FInline;
    qsizetype FSize = 0;
    qsizetype FCapacity = Inline;
    std::vector<char16_t> FHeap;
};

/// Works on the format as it comes: UTF-16, or a literal of ASCII, which needs no widening first.
template <class TChar>
class TFormatter {
public:
    using TView = std::basic_string_view<TChar>;

    TFormatter(TView format, std::span<const TFormatArg> arguments) : FFormat(format), FArguments(arguments) {}

    QString Run()
    {
        for (qsizetype percent; (percent = NextPercent()) >= 0;) {
            AppendFormat(FPosition, percent - FPosition);
            FPosition = percent + 1;
            // "%%" gives one percent sign. A single one at the very end of the format gives
            // nothing, while a format that ends later within a specifier raises an error.
            if (Take(u'%'))
                FResult.Append(QChar(u'%'));
            else if (TakePlainText())
                AppendText(NextArgument(), -1);
            else if (FPosition < Size())
                AppendSpecifier();
        }
        AppendFormat(FPosition, Size() - FPosition);
        return FResult.ToString();
    }

private:
    [[noreturn]] void Fail(const char* text = LibraryErrors::InvalidFormat) const
    {
        // The format goes in as an argument, so the percent signs in it are not read again.
        throw EConvertError(Format(text, FormatText()));
    }

    QString FormatText() const
    {
        if constexpr (std::is_same_v<TChar, char>)
            return QString::fromLatin1(FFormat.data(), qsizetype(FFormat.size()));
        else
            return QStringView(FFormat.data(), qsizetype(FFormat.size())).toString();
    }

    qsizetype Size() const { return qsizetype(FFormat.size()); }
    char16_t At(qsizetype index) const { return char16_t(static_cast<std::make_unsigned_t<TChar>>(FFormat[index])); }
    void AppendFormat(qsizetype from, qsizetype count) { FResult.Append(FFormat.data() + from, count); }

    /// Formats are short: a plain loop finds the next specifier faster than a search does.
    qsizetype NextPercent() const
    {
        for (qsizetype index = FPosition; index < Size(); ++index)
            if (At(index) == u'%')
                return index;
        return -1;
    }

    bool Take(char16_t c)
    {
        const bool found = FPosition < Size() && At(FPosition) == c;
        FPosition += found;
        return found;
    }

    /// A text without width or precision, as most specifiers are.
    bool TakePlainText() { return Take(u's') || Take(u'S'); }

    const TFormatArg& NextArgument()
    {
        // An index may have set `FNext` to any number. A negative one, which only * can give,
        // wraps to a huge value and is caught here too.
        if (FNext >= FArguments.size())
            Fail(LibraryErrors::ArgumentMissing);
        return FArguments[FNext++];
    }

    std::int64_t IntegerOf(const TFormatArg& argument) const
    {
        if (argument.Kind != TKind::Signed && argument.Kind != TKind::Unsigned)
            Fail();
        return argument.Integer;
    }

    int ReadNumber()
    {
        // Without digits the number is 0, so "%.f" asks for no decimals. The loop stops once the
        // limit is passed, long before the sum could overflow, and the check below then refuses
        // it.
        std::int64_t number = 0;
        if (Take(u'*'))
            number = IntegerOf(NextArgument());
        else
            while (FPosition < Size() && IsDigit(QChar(At(FPosition))) && number <= LargestNumber)
                number = number * 10 + QChar(At(FPosition++)).digitValue();
        if (number < -LargestNumber || number > LargestNumber)
            Fail();
        return int(number);
    }

    void AppendSpecifier()
    {
        // The first number is a width unless a colon follows, which makes it an index: "%1:-8.3f"
        // takes argument 1, left-aligned in 8 places with three decimals. Later specifiers go on
        // from there, so a following "%s" takes argument 2. Numbers given by * are taken before
        // the value: "%*.*f" with 8, 2 and 3.14159 gives 3.14 after four blanks.
        bool leftAligned = Take(u'-');
        int width = ReadNumber();
        if (!leftAligned && Take(u':')) {
            FNext = std::size_t(width);
            leftAligned = Take(u'-');
            width = ReadNumber();
        }
        const int precision = Take(u'.') ? ReadNumber() : -1;
        if (FPosition == Size())
            Fail();
        const char16_t letter = LowerCase(At(FPosition++));

        const qsizetype start = FResult.size();
        AppendValue(letter, precision);
        // A value longer than the width is not cut. A negative width, which can come from *,
        // aligns left as "-" does.
        const qsizetype padding = std::abs(width) - (FResult.size() - start);
        if (padding > 0)
            FResult.InsertBlanks(leftAligned || width < 0 ? FResult.size() : start, padding);
    }

    void AppendValue(char16_t letter, int precision)
    {
        switch (letter) {
        case u's':
            return AppendText(NextArgument(), precision);
        case u'd':
        case u'u':
        case u'x':
            return AppendInteger(NextArgument(), letter, precision);
        case u'e':
        case u'f':
        case u'g':
        case u'n':
        case u'm':
            return AppendFloat(NextArgument(), letter, precision);
        default:
            Fail();
        }
    }

    void AppendText(const TFormatArg& argument, int precision)
    {
        // A negative precision makes `left` return the whole text. UTF-8 is decoded before it is
        // cut, so the precision counts UTF-16 units and not bytes. A single character ignores it.
        if (argument.Kind == TKind::Text)
            FResult.Append(argument.Text.left(precision));
        else if (argument.Kind == TKind::Utf8)
            FResult.Append(QString::fromUtf8(argument.Utf8).left(precision));
        else if (argument.Kind == TKind::Character)
            FResult.Append(QChar(char16_t(argument.Integer)));
        else
            Fail();
    }

    void AppendInteger(const TFormatArg& argument, char16_t letter, int precision)
    {
        auto bits = std::uint64_t(IntegerOf(argument));
        // The minus stands outside the precision: -7 with "%.4d" is -0007. Negating the unsigned
        // bits also gives the right size for the lowest 64-bit integer, which has no positive
        // counterpart.
        if (letter == u'd' && argument.Kind == TKind::Signed && argument.Integer < 0) {
            FResult.Append(QChar(u'-'));
            bits = 0 - bits;
        } else if (argument.Size < 8) {
            // Narrow arguments were widened with their sign, so the upper half is cleared: an int
            // of -1 gives FFFFFFFF with "%x" and 4294967295 with "%u".
            bits = std::uint32_t(bits);
        }
        FResult.Append(letter == u'x' ? IntToHex(bits, precision)
                                      : QString::number(bits).rightJustified(precision, u'0'));
    }

    void AppendFloat(const TFormatArg& argument, char16_t letter, int precision)
    {
        // Integers are not converted, so "%f" with an int raises an error. The precision means
        // significant digits for "e" and "g" but decimals for the other letters.
        if (argument.Kind != TKind::Float)
            Fail();
        if (letter == u'e')
            FResult.Append(FloatToScientific(argument.Float, precision < 0 ? 15 : precision));
        else if (letter == u'g')
            FResult.Append(FloatToStr(argument.Float, precision < 0 ? 15 : precision));
        else
            FResult.Append(FloatToFixed(argument.Float, precision < 0 ? 2 : precision, letter != u'f'));
    }

    TView FFormat;
    std::span<const TFormatArg> FArguments;
    qsizetype FPosition = 0;
    std::size_t FNext = 0;
    TPieces FResult;
};

} // namespace

QString FormatArgs(QStringView format, std::span<const TFormatArg> arguments)
{
    return TFormatter<char16_t>({format.utf16(), std::size_t(format.size())}, arguments).Run();
}

QString FormatArgs(const char* format, std::span<const TFormatArg> arguments)
{
    // Nearly every format is a literal of ASCII, which is read as it stands.
    const std::string_view text(format);
    const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    // The formatter reads each byte as one character, which holds only for ASCII; anything else is
    // widened first. The temporary string lives until the call returns, so the view of it stays
    // valid.
    if (!std::all_of(text.begin(), text.end(), isAscii))
        return FormatArgs(QStringView(QString::fromUtf8(format)), arguments);
    return TFormatter<char>(text, arguments).Run();
}

} // namespace Quillax
