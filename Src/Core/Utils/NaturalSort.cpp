/*
 * Compares two names chunk by chunk, a chunk being a run of digits or of non-digits, so that
 * numbers are ordered by value. The first pair of chunks that differs decides, and what is left
 * over counts only when none does.
 */
#include "Core/Utils/NaturalSort.h"

#include "Platform/Text/Text.h"

namespace Quillax {

namespace {

/// Takes the run of digits, or of non-digits, off the front of a text that is not empty.
QStringView TakeChunk(QStringView& text)
{
    qsizetype length = 1;
    while (length < text.size() && IsDigit(text[length]) == IsDigit(text.front()))
        ++length;
    const QStringView chunk = text.first(length);
    text = text.sliced(length);
    return chunk;
}

QStringView SignificantDigits(QStringView number)
{
    while (number.startsWith('0'))
        number = number.sliced(1);
    return number;
}

int CompareNumbers(QStringView left, QStringView right)
{
    const QStringView leftDigits = SignificantDigits(left);
    const QStringView rightDigits = SignificantDigits(right);
    // Without leading zeros the longer number is the larger, so no conversion can overflow: "10"
    // against "9" gives 2 - 1 = 1.
    if (leftDigits.size() != rightDigits.size())
        return int(leftDigits.size() - rightDigits.size());
    if (const int order = leftDigits.compare(rightDigits))
        return order;
    // More leading zeros come first.
    return int(right.size() - left.size());
}

int CompareChunks(QStringView left, QStringView right)
{
    const bool numeric = IsDigit(left.front());
    if (numeric != IsDigit(right.front()))
        return numeric ? -1 : 1;
    return numeric ? CompareNumbers(left, right) : CompareText(left, right);
}

} // namespace

int XPSortCompareStrings(QStringView left, QStringView right)
{
    while (!left.isEmpty() && !right.isEmpty())
        if (const int order = CompareChunks(TakeChunk(left), TakeChunk(right)))
            return order;
    // "a1b" against "a1" leaves "b" on the left only, which gives 0 - 1 = -1.
    return int(left.isEmpty()) - int(right.isEmpty());
}

} // namespace Quillax
