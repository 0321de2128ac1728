#pragma once

// Places in a text. Offsets count UTF-16 units from 1, an end is the offset after the last unit, and -1 means "not
// set".

#include <QString>

namespace Quillax {

/// A place in a text. Comparisons look at the line and the character, not at the offset.
class TTextPosition {
public:
    constexpr TTextPosition() = default;
    constexpr TTextPosition(int offset, int line, int character) : FOffset(offset), FLine(line), FCharacter(character)
    {}
    static constexpr TTextPosition Empty() { return {}; }
    static constexpr TTextPosition Zero() { return {0, 0, 0}; }
    /// The earlier of the two; the first on a tie.
    static TTextPosition First(TTextPosition a, TTextPosition b) { return a.CompareTo(b) >= 0 ? a : b; }
    /// The later of the two; the second on a tie.
    static TTextPosition Last(TTextPosition a, TTextPosition b) { return a.CompareTo(b) >= 0 ? b : a; }

    int GetOffset() const { return FOffset; }
    int GetLine() const { return FLine; }
    int GetCharacter() const { return FCharacter; }
    bool GetIsEmpty() const { return FLine == -1; }

    /// Mind the sign: 1 when this position comes before the other, -1 when it comes after.
    int CompareTo(TTextPosition other) const;
    bool IsEqualTo(TTextPosition other) const { return CompareTo(other) == 0; }
    QString ToString() const;

private:
    int FOffset = -1;
    int FLine = -1;
    int FCharacter = -1;
};

/// A pair of offsets, in either order. With an end of -1 the range has only a start.
class TTextRange {
public:
    constexpr TTextRange() = default;
    constexpr explicit TTextRange(int startOffset) : FStartOffset(startOffset) {}
    constexpr TTextRange(int startOffset, int endOffset)
        : FStartOffset(startOffset), FEndOffset(endOffset), FIsNormalised(startOffset < endOffset)
    {}
    static TTextRange FromSpan(int startOffset, int length) { return {startOffset, startOffset + length}; }
    static TTextRange Union(TTextRange a, TTextRange b);

    int GetStartOffset() const { return FStartOffset; }
    int GetEndOffset() const { return FEndOffset; }
    int GetFirstOffset() const { return qMin(FStartOffset, FEndOffset); }
    int GetLastOffset() const { return qMax(FStartOffset, FEndOffset); }
    /// Negative when the end lies before the start.
    int GetLength() const { return FEndOffset == -1 ? 0 : FEndOffset - FStartOffset; }
    int GetAbsoluteLength() const { return qAbs(GetLength()); }
    bool GetIsZeroLength() const { return GetLength() == 0; }
    bool GetIsNormalised() const { return FIsNormalised; }

    /// Puts the smaller offset first.
    void Normalise();
    TTextRange NormalisedTextRange() const { return {GetFirstOffset(), GetLastOffset()}; }

    bool BordersOn(int offset) const { return offset == FStartOffset || offset == FEndOffset; }
    bool BordersOn(TTextRange other) const;
    /// Both ends count as inside.
    bool Contains(int offset) const { return FEndOffset == -1 ? offset == FStartOffset : IntersectsWith(offset); }
    bool IntersectsWith(int offset) const { return GetFirstOffset() <= offset && offset <= GetLastOffset(); }
    bool IntersectsWith(TTextRange other) const;
    bool OverlapsWith(TTextRange other) const { return IntersectsWith(other); }
    /// 1 when this range starts before the other, -1 when it starts after.
    int CompareTo(TTextRange other) const;
    bool IsEqualTo(TTextRange other) const;
    QString ToString() const;

private:
    int FStartOffset = -1;
    int FEndOffset = -1;
    bool FIsNormalised = false;
};

/// A pair of positions, in either order.
class TTextPositionRange {
public:
    constexpr TTextPositionRange() = default;
    constexpr explicit TTextPositionRange(TTextPosition position) : FStartPosition(position), FEndPosition(position) {}
    constexpr TTextPositionRange(TTextPosition start, TTextPosition end) : FStartPosition(start), FEndPosition(end) {}
    /// From the start of the first to the end of the second.
    static TTextPositionRange Union(const TTextPositionRange& first, const TTextPositionRange& second);

    TTextPosition GetStartPosition() const { return FStartPosition; }
    TTextPosition GetEndPosition() const { return FEndPosition; }
    void SetStartPosition(TTextPosition position) { *this = {position, FEndPosition}; }
    void SetEndPosition(TTextPosition position) { *this = {FStartPosition, position}; }
    TTextRange GetTextRange() const { return {FStartPosition.GetOffset(), FEndPosition.GetOffset()}; }

    bool GetIsEmpty() const { return FStartPosition.GetIsEmpty() && FEndPosition.GetIsEmpty(); }
    bool GetIsZeroLength() const { return FStartPosition.IsEqualTo(FEndPosition); }
    bool GetIsNormalised() const { return FIsNormalised; }
    int GetLines() const { return qAbs(FEndPosition.GetLine() - FStartPosition.GetLine()); }
    int GetLength() const { return GetTextRange().GetAbsoluteLength(); }
    bool Contains(int offset) const { return GetTextRange().Contains(offset); }

    /// Puts the earlier position first.
    void Normalise();
    TTextPositionRange NormalisedTextPositionRange() const;
    QString ToString() const;

private:
    TTextPosition FStartPosition;
    TTextPosition FEndPosition;
    bool FIsNormalised = false;
};

using ITextPosition = TTextPosition;
using ITextRange = TTextRange;
using ITextPositionRange = TTextPositionRange;

} // namespace Quillax
