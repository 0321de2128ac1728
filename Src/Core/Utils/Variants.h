#pragma once

#include <QString>

namespace Quillax {

class TVariant;

/// 0 for Null, otherwise the variant's own conversion.
int VarToInt(const TVariant& value);

class TVariantUtils {
public:
    static bool VarIsEmptyOrNull(const TVariant& value);
    /// The name that users know a type code by: "Integer", "String". Its array and by-reference bits are ignored.
    static QString VarTypeName(int typeCode);
    static bool VarCanConvertToString(const TVariant& value);
};

} // namespace Quillax
