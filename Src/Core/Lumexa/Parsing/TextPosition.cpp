/*
 * Orders, joins and normalises places and ranges. The comparisons share one helper whose sign is
 * the reverse of the usual, and normalising a position range relies on that sign. Offset ranges
 * are mostly judged by their smaller and larger offset, so a reversed range compares like its
 * ordered twin; `BordersOn` takes the ends as they stand.
 */
#include "Core/Lumexa/Parsing/TextPosition.h"

#include <utility>

namespace Quillax {

namespace {

template <class T>
int OneIfEarlier(const T& first, const T& second)
{
    if (first == second)
        return 0;
    return first < second ? 1 : -1;
}

} // namespace

int TTextPosition::CompareTo(TTextPosition other) const
{
    return OneIfEarlier(std::pair(FLine, FCharacter), std::pair(other.FLine, other.FCharacter));
}

QString TTextPosition::ToString() const
{
    return QString("( Char :%1, Line:%2, Offset:%3) ").arg(FCharacter).arg(FLine).arg(FOffset);
}

TTextRange TTextRange::Union(TTextRange a, TTextRange b)
{
    // (3,5) and (9,7) give (3,9), with the gap between them included.
    return {qMin(a.GetFirstOffset(), b.GetFirstOffset()), qMax(a.GetLastOffset(), b.GetLastOffset())};
}

void TTextRange::Normalise()
{
    *this = NormalisedTextRange();
    // The constructor sets the flag only when the start is below the end, so a range such as (4,4)
    // needs it set here.
    FIsNormalised = true;
}

bool TTextRange::BordersOn(TTextRange other) const
{
    return other.FStartOffset == FEndOffset || other.FEndOffset == FStartOffset;
}

bool TTextRange::IntersectsWith(TTextRange other) const
{
    // (1,4) and (4,9) intersect through the offset 4, although they share no character.
    return GetFirstOffset() <= other.GetLastOffset() && other.GetFirstOffset() <= GetLastOffset();
}

int TTextRange::CompareTo(TTextRange other) const
{
    return OneIfEarlier(GetFirstOffset(), other.GetFirstOffset());
}

bool TTextRange::IsEqualTo(TTextRange other) const
{
    return GetFirstOffset() == other.GetFirstOffset() && GetLastOffset() == other.GetLastOffset();
}

QString TTextRange::ToString() const
{
    return QString("(%1,%2)").arg(FStartOffset).arg(FEndOffset);
}

TTextPositionRange TTextPositionRange::Union(const TTextPositionRange& first, const TTextPositionRange& second)
{
    // The two ranges are not compared with each other, so the earlier one has to be passed first.
    return {first.NormalisedTextPositionRange().FStartPosition, second.NormalisedTextPositionRange().FEndPosition};
}

void TTextPositionRange::Normalise()
{
    if (FStartPosition.CompareTo(FEndPosition) < 0)
        std::swap(FStartPosition, FEndPosition);
    FIsNormalised = true;
}

TTextPositionRange TTextPositionRange::NormalisedTextPositionRange() const
{
    TTextPositionRange range = *this;
    range.Normalise();
    return range;
}

QString TTextPositionRange::ToString() const
{
    return "[" + FStartPosition.ToString() + "," + FEndPosition.ToString() + ")";
}

} // namespace Quillax
