/*
 * Splits an enumeration's source text into names, each name's position being its ordinal: "A, B,"
 * gives A 0 and B 1, the trailing comma adding nothing.
 */
#include "Platform/Base/Enum.h"

namespace Quillax {

TEnumInfo::TEnumInfo(const char* name, const char* valueNames)
    : FName(QString::fromLatin1(name)),
      FValueNames(QString::fromLatin1(valueNames).remove(u' ').split(u',', Qt::SkipEmptyParts))
{}

std::optional<int> TEnumInfo::OrdinalOf(QStringView valueName) const
{
    for (int ordinal = 0; ordinal < Count(); ++ordinal)
        if (valueName.compare(FValueNames[ordinal], Qt::CaseInsensitive) == 0)
            return ordinal;
    return std::nullopt;
}

} // namespace Quillax
