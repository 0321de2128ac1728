#pragma once

// The forms that a name takes to fit a tree of an image: cut to the tree's length, or marked with a number to tell it
// apart from another. A file keeps its extension, and the one dot before it, in both: a reader that goes by the
// extension still sees the file's type.

#include <QString>

#include <algorithm>
#include <type_traits>

namespace Quillax {

/// The extension of a name, with its dot; none where the only dot leads the name.
template <class TText>
TText ExtensionOf(const TText& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 ? name.mid(dot) : TText();
}

/// `stem` cut to `length` where it is longer, without the dots that it would then end in: one dot comes before the
/// extension.
template <class TText>
TText CutStem(const TText& stem, qsizetype length)
{
    if (stem.size() <= length)
        return stem;
    TText cut = stem.left(std::max<qsizetype>(length, 0));
    if constexpr (std::is_same_v<TText, QString>) {
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
    }
    while (cut.size() > 1 && cut.endsWith('.'))
        cut.chop(1);
    return cut;
}

/// A file's name within `limit` characters: the stem gives way to the extension, unless the extension alone leaves
/// no room for a stem.
template <class TText>
TText CutKeepingExtension(const TText& name, qsizetype limit)
{
    if (name.size() <= limit)
        return name;
    const TText extension = ExtensionOf(name);
    if (extension.size() >= limit)
        return CutStem(name, limit);
    return CutStem(name.left(name.size() - extension.size()), limit - extension.size()) + extension;
}

/// A mark and a number before the extension, within `limit` characters; at the end where the extension leaves no
/// room for them.
template <class TText>
TText Numbered(const TText& name, qsizetype limit, const char* mark, int number)
{
    const TText suffix = TText(mark) + TText::number(number);
    TText extension = ExtensionOf(name);
    if (extension.size() + suffix.size() >= limit)
        extension = TText();
    return CutStem(name.left(name.size() - extension.size()), limit - extension.size() - suffix.size()) + suffix +
           extension;
}

} // namespace Quillax
