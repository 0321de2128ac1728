#pragma once

#include "Core/Lumexa/Parsing/BaseLexer.h"
#include "Core/Lumexa/Parsing/ParseResult.h"

#include <concepts>
#include <new>
#include <type_traits>
#include <utility>

namespace Quillax {

/// The base of a recursive-descent parser: it moves through the tokens and collects errors, and raises nothing itself.
template <class TKind, class TNodeType, class TErrorType>
class TBaseParser {
public:
    using TParseData = TParseResult<TNodeType, TErrorType>;

    virtual ~TBaseParser() = default;

    TParseData Parse(TTextReader reader)
    {
        const int start = reader.GetOffset();
        FParseData = {};
        FCurrentToken = FPrevToken = {};
        FStack.clear();
        FLexer = &StartLexer(std::move(reader));
        DoParse(FParseData);
        FParseData.Range = {start, FLexer->GetOffset()};
        return std::exchange(FParseData, {});
    }
    TParseData Parse(TTextReader reader, int line, int offset)
    {
        reader.SetOffset(offset);
        reader.SetLine(line);
        return Parse(std::move(reader));
    }
    TParseData Parse(const QString& text) { return Parse(TTextReader(text)); }

protected:
    /// A lexer over the text, which the parser keeps until the next parse.
    virtual TBaseLexer<TKind>& StartLexer(TTextReader reader) = 0;
    /// The grammar. There is no current token until it calls `AdvanceToNext`.
    virtual void DoParse(TParseData& parseData) = 0;
    virtual QString GetErrorString(TErrorType errorType, const QString& tokenText, const QString& extra) const = 0;

    TBaseLexer<TKind>& Lexer() const { return *FLexer; }
    const TToken<TKind>& CurrentToken() const { return FCurrentToken; }
    const TToken<TKind>& PrevToken() const { return FPrevToken; }
    TKind GetPrevTokenKind() const { return FPrevToken.Exists() ? FPrevToken.GetTokenKind() : FLexer->GetEndTokenID(); }
    TToken<TKind> LookAheadToken() const { return FLexer->PeekNext(); }
    /// Whether the current token is of the kind.
    bool Expect(TKind kind) const { return FCurrentToken.IsTokenKind(kind); }
    bool IsAtEnd() const { return FLexer->IsAtEnd(); }
    bool IsAtStart() const { return FLexer->IsAtStart(); }
    QString TokenString(const TToken<TKind>& token) const { return token.ToString(); }

    const TToken<TKind>& AdvanceToNext()
    {
        FPrevToken = FCurrentToken;
        // Made where it is kept: a copy of a token just made read it back in other pieces than it was written in,
        // which the processor cannot pass on from its stores, once for each token of a project.
        static_assert(std::is_trivially_destructible_v<TToken<TKind>>);
        return *::new (static_cast<void*>(&FCurrentToken)) TToken<TKind>(FLexer->Next());
    }
    /// Skips until the upcoming token is of the kind; false when the text ends first.
    bool AdvanceToNext(TKind kind)
    {
        while (!IsAtEnd()) {
            if (FLexer->PeekNextID() == kind)
                return true;
            FCurrentToken = FLexer->Next();
        }
        return false;
    }
    /// Advances when the current token is of the kind.
    bool AdvanceToNextIf(TKind kind) { return AdvanceWhen(Expect(kind)); }
    /// Advances when the kind of the upcoming token passes the test.
    bool AdvanceToNextIf(std::predicate<TKind> auto test) { return AdvanceWhen(test(FLexer->PeekNextID())); }

    /// Remembers the current token, for `Pop` to go back to or `Drop` to forget. The previous token is not kept.
    void Push()
    {
        FStack.push_back(FCurrentToken);
        FLexer->Push();
    }
    void Pop()
    {
        FLexer->Pop();
        if (FStack.empty())
            return;
        FCurrentToken = FStack.back();
        FStack.pop_back();
    }
    void Drop()
    {
        FLexer->Drop();
        if (!FStack.empty())
            FStack.pop_back();
    }

    /// Reports an error at the current token.
    void ReportError(TErrorType errorType, const QString& extra = {})
    {
        ReportError(errorType, FCurrentToken.GetStartPosition(), FLexer->TextPosition(),
                    FCurrentToken.ToDisplayString(), extra);
    }
    /// An error that starts inside the last one is dropped: it would only be a consequence.
    void ReportError(TErrorType errorType, TTextPosition start, TTextPosition end, const QString& tokenText,
                     const QString& extra)
    {
        auto& errors = FParseData.Errors;
        if (!errors.empty() && errors.back().TextPositionRange.GetEndPosition().GetOffset() > start.GetOffset())
            return;
        const QString description =
            DescribeParseError(GetErrorString(errorType, tokenText, extra), FLexer->GetContent(),
                               FPrevToken.GetTextRange(), FCurrentToken.GetTextRange());
        errors.push_back({description, {start, end}, errorType});
    }

private:
    bool AdvanceWhen(bool condition)
    {
        if (condition)
            AdvanceToNext();
        return condition;
    }

    TParseData FParseData;
    TBaseLexer<TKind>* FLexer = nullptr;
    TToken<TKind> FCurrentToken;
    TToken<TKind> FPrevToken;
    std::vector<TToken<TKind>> FStack;
};

} // namespace Quillax
