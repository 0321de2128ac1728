#include "Core/Utils/TypeConversions.h"

#include "Platform/Base/Exception.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

constexpr int SetMembers = 32;

} // namespace

QString BooleanToString(bool value)
{
    return BoolToStr(value);
}

QString BooleanToText(bool value)
{
    return BoolToStr(value);
}

bool StringToBoolean(QStringView text)
{
    return SameText(text, u"TRUE");
}

QString BooleanToPlusMinus(bool value)
{
    return value ? "+" : "-";
}

QString CharToHex(QChar character)
{
    return IntToHex(character.unicode(), 2);
}

QChar HexToChar(const QString& text)
{
    const auto code = text.size() == 2 ? TryStrToInt('$' + text) : std::nullopt;
    if (!code)
        throw EConvertError("Bad format of HexStr : " + text);
    return QChar(*code);
}

QString TSetUtils::SetToStringJQ(const TEnumInfo& element, std::uint64_t bits)
{
    QStringList names;
    for (int ordinal = 0; ordinal < std::min(element.Count(), SetMembers); ++ordinal)
        if (bits >> ordinal & 1)
            names.append(element.NameOf(ordinal));
    return '[' + names.join(',') + ']';
}

std::uint64_t TSetUtils::StringToSetJQ(const TEnumInfo& element, QStringView text)
{
    while (text.startsWith('[') || text.startsWith(' '))
        text = text.mid(1);
    std::uint64_t bits = 0;
    for (const QString& name : text.toString().replace(']', ' ').replace(',', ' ').split(' ', Qt::SkipEmptyParts)) {
        const auto ordinal = element.OrdinalOf(name);
        if (!ordinal)
            throw Exception("Invalid Enum Value!");
        if (*ordinal < SetMembers)
            bits |= std::uint64_t{1} << *ordinal;
    }
    return bits;
}

} // namespace Quillax
