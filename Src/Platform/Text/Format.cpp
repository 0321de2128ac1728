#include "Platform/Text/Format.h"

#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Numbers.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace Quillax {
namespace {

using TKind = TFormatArg::TKind;

/// Formats come from users too: a larger width or precision is taken for a mistake, not allocated.
constexpr int LargestNumber = 1'000'000;

/// The text being made, on the stack: it is allocated once, at its final size.
class TPieces {
public:
    TPieces& operator+=(QStringView text)
    {
        FBuffer.append(text.utf16(), text.size());
        return *this;
    }
    TPieces& operator+=(QChar character)
    {
        FBuffer.append(character.unicode());
        return *this;
    }
    qsizetype size() const { return FBuffer.size(); }
    void InsertBlanks(qsizetype position, qsizetype count) { FBuffer.insert(FBuffer.begin() + position, count, u' '); }
    QString ToString() const { return QString(reinterpret_cast<const QChar*>(FBuffer.constData()), FBuffer.size()); }

private:
    QVarLengthArray<char16_t, 256> FBuffer;
};

class TFormatter {
public:
    TFormatter(QStringView format, std::span<const TFormatArg> arguments) : FFormat(format), FArguments(arguments) {}

    QString Run()
    {
        for (qsizetype percent; (percent = NextPercent()) >= 0;) {
            FResult += FFormat.sliced(FPosition, percent - FPosition);
            FPosition = percent + 1;
            if (Take(u'%'))
                FResult += u'%';
            else if (FPosition < FFormat.size())
                AppendSpecifier();
        }
        FResult += FFormat.sliced(FPosition);
        return FResult.ToString();
    }

private:
    [[noreturn]] void Fail(const char* text = LibraryErrors::InvalidFormat) const
    {
        throw EConvertError(Format(text, FFormat));
    }

    /// Formats are short: a plain loop finds the next specifier faster than a search does.
    qsizetype NextPercent() const
    {
        for (qsizetype index = FPosition; index < FFormat.size(); ++index)
            if (FFormat[index] == u'%')
                return index;
        return -1;
    }

    bool Take(char16_t c)
    {
        const bool found = FPosition < FFormat.size() && FFormat[FPosition] == c;
        FPosition += found;
        return found;
    }

    const TFormatArg& NextArgument()
    {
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
        std::int64_t number = 0;
        if (Take(u'*'))
            number = IntegerOf(NextArgument());
        else
            while (FPosition < FFormat.size() && IsDigit(FFormat[FPosition]) && number <= LargestNumber)
                number = number * 10 + FFormat[FPosition++].digitValue();
        if (number < -LargestNumber || number > LargestNumber)
            Fail();
        return int(number);
    }

    void AppendSpecifier()
    {
        bool leftAligned = Take(u'-');
        int width = ReadNumber();
        if (!leftAligned && Take(u':')) {
            FNext = std::size_t(width);
            leftAligned = Take(u'-');
            width = ReadNumber();
        }
        const int precision = Take(u'.') ? ReadNumber() : -1;
        if (FPosition == FFormat.size())
            Fail();
        const char16_t letter = LowerCase(FFormat[FPosition++].unicode());

        const qsizetype start = FResult.size();
        AppendValue(letter, precision);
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
        if (argument.Kind == TKind::Text)
            FResult += argument.Text.left(precision);
        else if (argument.Kind == TKind::Utf8)
            FResult += QString::fromUtf8(argument.Utf8).left(precision);
        else if (argument.Kind == TKind::Character)
            FResult += QChar(char16_t(argument.Integer));
        else
            Fail();
    }

    void AppendInteger(const TFormatArg& argument, char16_t letter, int precision)
    {
        auto bits = std::uint64_t(IntegerOf(argument));
        if (letter == u'd' && argument.Kind == TKind::Signed && argument.Integer < 0) {
            FResult += u'-';
            bits = 0 - bits;
        } else if (argument.Size < 8) {
            bits = std::uint32_t(bits);
        }
        FResult += letter == u'x' ? IntToHex(bits, precision) : QString::number(bits).rightJustified(precision, u'0');
    }

    void AppendFloat(const TFormatArg& argument, char16_t letter, int precision)
    {
        if (argument.Kind != TKind::Float)
            Fail();
        if (letter == u'e')
            FResult += FloatToScientific(argument.Float, precision < 0 ? 15 : precision);
        else if (letter == u'g')
            FResult += FloatToStr(argument.Float, precision < 0 ? 15 : precision);
        else
            FResult += FloatToFixed(argument.Float, precision < 0 ? 2 : precision, letter != u'f');
    }

    QStringView FFormat;
    std::span<const TFormatArg> FArguments;
    qsizetype FPosition = 0;
    std::size_t FNext = 0;
    TPieces FResult;
};

} // namespace

QString FormatArgs(QStringView format, std::span<const TFormatArg> arguments)
{
    return TFormatter(format, arguments).Run();
}

QString FormatArgs(const char* format, std::span<const TFormatArg> arguments)
{
    // Nearly every format is a short ASCII literal: widened on the stack, it needs no text of its own.
    constexpr std::size_t Inline = 256;
    const std::size_t length = std::strlen(format);
    const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (length > Inline || !std::all_of(format, format + length, isAscii))
        return FormatArgs(QStringView(QString::fromUtf8(format)), arguments);
    std::array<char16_t, Inline> wide;
    std::copy(format, format + length, wide.begin());
    return FormatArgs(QStringView(wide.data(), qsizetype(length)), arguments);
}

} // namespace Quillax
