#pragma once

#include "Platform/Base/Enum.h"

namespace Quillax {

/// "True" or "False".
QString BooleanToString(bool value);
QString BooleanToText(bool value);
/// True for "true" in any case, and for nothing else.
bool StringToBoolean(QStringView text);
QString BooleanToPlusMinus(bool value);

/// At least two upper-case digits.
QString CharToHex(QChar character);
/// Raises unless the text is two hexadecimal digits.
QChar HexToChar(const QString& text);

/// Sets as "[a,b]". Only the first 32 values of an enumeration take part.
class TSetUtils {
public:
    static QString SetToStringJQ(const TEnumInfo& element, std::uint64_t bits);
    /// Raises "Invalid Enum Value!" for a name that is no value.
    static std::uint64_t StringToSetJQ(const TEnumInfo& element, QStringView text);

    template <class TEnum>
    static QString SetToStringJQ(TSet<TEnum> set)
    {
        return SetToStringJQ(EnumInfo<TEnum>(), set.Bits());
    }
    template <class TEnum>
    static TSet<TEnum> StringToSetJQ(QStringView text)
    {
        return TSet<TEnum>::FromBits(StringToSetJQ(EnumInfo<TEnum>(), text));
    }
};

} // namespace Quillax
