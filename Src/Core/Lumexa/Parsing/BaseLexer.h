#pragma once

#include "Core/Lumexa/Parsing/TextReader.h"
#include "Core/Lumexa/Parsing/Token.h"
#include "Platform/Base/Finally.h"

namespace Quillax {

/// Numbers tokens, works out their positions and offers look-ahead. A lexer's `Next` reads the characters of one token
/// from `Reader()` and then calls `CreateToken`.
template <class TKind>
class TBaseLexer {
public:
    explicit TBaseLexer(TTextReader reader) : FReader(std::move(reader)) { Reset(); }
    explicit TBaseLexer(const QString& text) : TBaseLexer(TTextReader(text)) {}
    virtual ~TBaseLexer() = default;

    virtual bool IsNewLineToken(TKind kind) const = 0;
    virtual TKind GetEndTokenID() const = 0;
    virtual TToken<TKind> Next() = 0;

    /// The token that `Next` will give. A lexer with state of its own overrides this to keep that state too.
    virtual TToken<TKind> PeekNext()
    {
        const TFinally rewind([this, state = FState, offset = FReader.GetOffset(), line = FReader.GetLine()] {
            FState = state;
            FReader.SetOffset(offset);
            FReader.SetLine(line);
        });
        return Next();
    }
    TKind PeekNextID() { return PeekNext().GetTokenKind(); }

    int GetOffset() const { return FReader.GetOffset(); }
    int GetCurrentLine() const { return FState.CurrentLine; }
    int GetCurrentChar() const { return GetOffset() - FState.CurrentLineStartOffset; }
    TTextPosition TextPosition() const { return {GetOffset(), GetCurrentLine(), GetCurrentChar()}; }
    bool IsAtEnd() const { return FReader.GetIsAtEnd(); }
    bool IsAtStart() const { return FReader.GetIsAtStart(); }
    const QString& GetContent() const { return FReader.GetContent(); }
    QString SubString(int start, int length) const { return FReader.SubString(start, length); }

    void Reset()
    {
        FReader.SetOffset(1);
        FState = {};
    }

    /// Remembers the place, for `Pop` to go back to or `Drop` to forget.
    void Push()
    {
        FStack.push_back(FState);
        FReader.Push();
    }
    void Pop()
    {
        if (FStack.empty())
            return;
        FState = FStack.back();
        FStack.pop_back();
        FReader.Pop();
    }
    void Drop()
    {
        if (FStack.empty())
            return;
        FStack.pop_back();
        FReader.Drop();
    }

protected:
    TTextReader& Reader() { return FReader; }

    /// The token of everything read since the last one. `displayString` must be a literal.
    TToken<TKind> CreateToken(TKind kind, bool isLineEnd = false, const char* displayString = "")
    {
        const int offset = GetOffset();
        const TTextPosition start(FState.TokenStartOffset, FState.TokenLine,
                                  FState.TokenStartOffset - FState.TokenLineStartOffset + 1);
        if (isLineEnd) {
            ++FState.CurrentLine;
            FState.TokenLineStartOffset = offset;
        }
        const TTextPosition end(offset, FState.CurrentLine, isLineEnd ? 1 : GetCurrentChar());
        FState.TokenStartOffset = offset;
        FState.TokenLine = FState.CurrentLine;
        return {FState.TokenIndex++, {start, end}, kind, FReader.GetOrigin(), displayString};
    }

    /// Leaves the first character out of the next token.
    void IncTokenStart() { ++FState.TokenStartOffset; }

    /// Passes over characters as if they had been read as tokens, which must hold no line end: the next token starts
    /// at `offset`.
    void SkipTo(int offset)
    {
        FReader.SetOffset(offset);
        FState.TokenStartOffset = offset;
        ++FState.TokenIndex;
    }

    void IncLine()
    {
        ++FState.CurrentLine;
        FState.CurrentLineStartOffset = GetOffset();
    }

private:
    struct TLexerState {
        int TokenIndex = 1;
        int TokenStartOffset = 1;
        int TokenLine = 1;
        int TokenLineStartOffset = 1;
        int CurrentLine = 1;
        /// End characters are counted from here. Only `IncLine` moves it.
        int CurrentLineStartOffset = 1;
    };

    TTextReader FReader;
    TLexerState FState;
    std::vector<TLexerState> FStack;
};

template <class TKind>
using ILexer = TBaseLexer<TKind>;

} // namespace Quillax
