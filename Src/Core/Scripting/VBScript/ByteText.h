#pragma once

#include "Platform/Values/Variant.h"

namespace Quillax::VBScript {

/// A text as the language keeps it: a run of bytes, two to a character, so that it may end in half a character.
/// Len and the other functions see the whole characters; `&` and the functions whose names end in B see the bytes.
struct TByteText {
    /// The bytes of a text value; any other value has the bytes of its text.
    static TByteText Of(const TVariant& value);
    static TByteText FromBytes(QByteArrayView bytes);

    qsizetype ByteCount() const { return Characters.size() * 2 + OddByte.has_value(); }
    /// Two halves make one character.
    void Append(const TByteText& more);
    QByteArray Bytes() const;
    /// -1, 0 or 1 as the bytes compare, one by one and then by count: how texts compare once either ends in half a
    /// character.
    int CompareBytes(const TByteText& other) const;
    TVariant ToVariant() &&;

    QString Characters;
    /// The byte after the characters, when their count is odd.
    std::optional<std::uint8_t> OddByte;
};

} // namespace Quillax::VBScript
