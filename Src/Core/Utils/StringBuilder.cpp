/*
 * Edits one stored text in place. Each edit by index checks its range before it changes anything,
 * so a call that raises for its range leaves the text as it was. Replacing works on a copy of the
 * range, which then takes the place of the old one.
 */
#include "Core/Utils/StringBuilder.h"

#include "Core/Utils/Strings.h"
#include "Platform/Text/Format.h"

#include <algorithm>

namespace Quillax {
namespace {

void CheckRange(qsizetype start, qsizetype count, qsizetype length)
{
    // The sum is made in qsizetype, so two large int values do not overflow on 64-bit platforms. A
    // start equal to the length is valid with a count of 0.
    if (start < 0 || count < 0 || start + count > length)
        throw ArgumentOutOfRangeException(LibraryErrors::ArgumentOutOfRange);
}

} // namespace

StringBuilder& StringBuilder::Append(const QString& text, int startIndex, int count)
{
    CheckRange(startIndex, count, text.size());
    return Append(text.sliced(startIndex, count));
}

StringBuilder& StringBuilder::Append(QChar c, int repeatCount)
{
    return Insert(Length(), c, repeatCount);
}

StringBuilder& StringBuilder::Insert(int index, const QString& text, int repeatCount)
{
    CheckRange(index, 0, Length());
    // An index equal to the length appends, and a repeat count below 1 inserts nothing.
    FText.insert(index, text.repeated(repeatCount));
    return *this;
}

StringBuilder& StringBuilder::Remove(int startIndex, int length)
{
    CheckRange(startIndex, length, Length());
    FText.remove(startIndex, length);
    return *this;
}

QString StringBuilder::ToString(int startIndex, int length) const
{
    CheckRange(startIndex, length, Length());
    return FText.sliced(startIndex, length);
}

void StringBuilder::SetChars(int index, QChar c)
{
    CheckRange(index, 1, Length());
    FText[index] = c;
}

void StringBuilder::SetLength(int length)
{
    // An int can not exceed MaxCapacity, so only a negative length raises here.
    CheckRange(0, length, MaxCapacity);
    FText.resize(length, QChar());
}

void StringBuilder::Reverse()
{
    std::ranges::reverse(FText);
    // That turned the halves of each surrogate pair around too.
    for (qsizetype i = 1; i < FText.size(); ++i) {
        if (FText[i - 1].isLowSurrogate() && FText[i].isHighSurrogate()) {
            std::swap(FText[i - 1], FText[i]);
            // Steps over the mended pair; otherwise its low half could be swapped with a lone high
            // half that follows.
            ++i;
        }
    }
}

StringBuilder& StringBuilder::ReplaceInRange(const QString& old, const QString& replacement, int startIndex, int count,
                                             bool caseSensitive)
{
    // Only the range is searched, so an occurrence that crosses its border stays. Replacing X by
    // YY in the first two characters of aXbX gives aYYbX.
    const QString replaced = FastReplace(ToString(startIndex, count), old, replacement, caseSensitive);
    FText.replace(startIndex, count, replaced);
    return *this;
}

TQuillaxStringBuilder& TQuillaxStringBuilder::ReplaceNoCase(const QString& old, const QString& replacement)
{
    return ReplaceNoCase(old, replacement, 0, Length());
}

TQuillaxStringBuilder& TQuillaxStringBuilder::ReplaceNoCase(const QString& old, const QString& replacement,
                                                            int startIndex, int count)
{
    // A count of 0 returns before the checks, whatever the start index is.
    if (count == 0)
        return *this;
    if (startIndex < 0 || count < 0)
        throw ERangeError(Format(LibraryErrors::NegativeParameter, startIndex < 0 ? "StartIndex" : "Count"));
    // Subtracting avoids the overflow that startIndex + count could have. These checks come first
    // so that ERangeError is raised and not the exception of ToString.
    if (count > Length() - startIndex)
        throw ERangeError(Format(LibraryErrors::BufferExceeded, "StartIndex", startIndex, "Count", count));
    ReplaceInRange(old, replacement, startIndex, count, false);
    return *this;
}

} // namespace Quillax
