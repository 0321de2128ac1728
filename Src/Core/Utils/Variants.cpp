#include "Core/Utils/Variants.h"

#include "Platform/Values/Variant.h"

namespace Quillax {

int VarToInt(const TVariant& value)
{
    return value.IsNull() ? 0 : value.ToInt32();
}

bool TVariantUtils::VarIsEmptyOrNull(const TVariant& value)
{
    return value.IsEmptyOrNull();
}

QString TVariantUtils::VarTypeName(int typeCode)
{
    static constexpr const char* names[] = {"Integer",  "Integer",  "Integer", "Integer", "Single",  "Double",
                                            "Currency", "Date",     "String",  "Object",  "Error",   "Boolean",
                                            "Variant",  "Variant",  "Double",  "Integer", "Integer", "Byte",
                                            "Word",     "Cardinal", "Int64"};
    const std::size_t code = typeCode & 0xFFF;
    if (code < std::size(names))
        return names[code];
    return code == 256 || code == 258 ? "String" : "OleVariant";
}

bool TVariantUtils::VarCanConvertToString(const TVariant& value)
{
    if (value.Type() != VT_DISPATCH)
        return value.Type() != VT_UNKNOWN && !value.IsArray();
    try {
        value.ToString();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace Quillax
