#pragma once

#include "Platform/Base/Enum.h"
#include "Platform/Text/Encoding.h"

namespace Quillax {

/// The encodings that an action can write a text file in. Projects hold the last name as it is spelt here.
QUILLAX_ENUM(TEncodingType, ANSI, UTF8, UTF16, UFT16BE);

constexpr TEncoding EncodingOf(TEncodingType type)
{
    switch (type) {
    case TEncodingType::UTF8:
        return TEncoding::Utf8;
    case TEncodingType::UTF16:
        return TEncoding::Utf16LE;
    case TEncodingType::UFT16BE:
        return TEncoding::Utf16BE;
    default:
        return TEncoding::Ansi;
    }
}

} // namespace Quillax
