#pragma once

#include "Platform/Text/Text.h"

#include <QStringView>

#include <algorithm>

namespace Quillax {

/// Whether `text` is `lower`, which is in lower case already, but for the case of its ASCII letters; a character beyond
/// ASCII matches none. In line, since a reader compares each word and name that it reads so.
inline bool SameAsLowerText(QStringView text, QStringView lower)
{
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](QChar c, QChar folded) {
               return c.unicode() < 0x80 && LowerCase(c.unicode()) == folded.unicode();
           });
}

/// Whether `text` starts with `lowerPrefix` in the same way.
inline bool StartsWithLowerText(QStringView text, QStringView lowerPrefix)
{
    return text.size() >= lowerPrefix.size() && SameAsLowerText(text.first(lowerPrefix.size()), lowerPrefix);
}

} // namespace Quillax
