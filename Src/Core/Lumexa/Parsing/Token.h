#pragma once

#include "Core/Lumexa/Parsing/TextPosition.h"

namespace Quillax {

/// A stretch of a lexed text and its kind. It copies no characters, so it is good only while its lexer lives.
template <class TKind>
class TToken {
public:
    /// No token: empty, with the index 0.
    TToken() = default;
    TToken(int index, const TTextPositionRange& range, TKind kind, const char16_t* text, const char* displayString)
        : FString(text), FDisplayString(displayString), FRange(range), FTokenIndex(index), FTokenKind(kind)
    {}

    bool Exists() const { return FTokenIndex != 0; }
    int GetTokenIndex() const { return FTokenIndex; }
    TKind GetTokenKind() const { return FTokenKind; }
    bool IsTokenKind(TKind kind) const { return FTokenKind == kind; }

    const TTextPositionRange& GetTextPositionRange() const { return FRange; }
    TTextRange GetTextRange() const { return FRange.GetTextRange(); }
    TTextPosition GetStartPosition() const { return FRange.GetStartPosition(); }
    TTextPosition GetEndPosition() const { return FRange.GetEndPosition(); }
    int GetStartOffset() const { return GetStartPosition().GetOffset(); }
    int GetEndOffset() const { return GetEndPosition().GetOffset(); }
    int GetStartLine() const { return GetStartPosition().GetLine(); }
    int GetStartChar() const { return GetStartPosition().GetCharacter(); }
    int GetLength() const { return qMax(0, GetEndOffset() - GetStartOffset()); }

    QStringView GetValue() const
    {
        return GetLength() > 0 ? QStringView(FString + GetStartOffset() - 1, GetLength()) : QStringView();
    }
    QString ToString() const { return GetValue().toString(); }
    /// What messages call the token: "EOF", or its value when it has no name.
    QString ToDisplayString() const { return *FDisplayString ? QString(FDisplayString) : ToString(); }

private:
    const char16_t* FString = nullptr;
    const char* FDisplayString = "";
    TTextPositionRange FRange;
    int FTokenIndex = 0;
    TKind FTokenKind{};
};

template <class TKind>
using IToken = TToken<TKind>;

} // namespace Quillax
