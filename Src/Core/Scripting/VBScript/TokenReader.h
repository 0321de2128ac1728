#pragma once

#include "Core/Scripting/VBScript/Errors.h"
#include "Core/Scripting/VBScript/Lexer.h"

namespace Quillax::VBScript {

/// The parser's place in the tokens. Keywords and symbols are asked for by their text.
class TTokenReader {
public:
    explicit TTokenReader(QStringView text) : FTokens(Tokenize(text)) {}

    const TToken& Current(std::size_t ahead = 0) const { return FTokens[std::min(Index + ahead, FTokens.size() - 1)]; }
    const TToken& Take() { return FTokens[Index + 1 < FTokens.size() ? Index++ : Index]; }

    bool At(QStringView text, std::size_t ahead = 0) const;
    bool Accept(QStringView text);
    void Expect(QStringView text, TError otherwise);

    bool AtLineEnd() const { return Current().Kind == TTokenKind::LineEnd || Current().Kind == TTokenKind::End; }
    bool AtStatementEnd() const { return AtLineEnd() || At(u":") || At(u"Else") || At(u"End"); }
    void SkipSeparators();

    /// A word that is not reserved, or anything in brackets.
    bool AtName() const;
    QString TakeName();
    /// After a dot even a keyword is a name.
    QString TakeMemberName();

    [[noreturn]] void Fail(TError error) const { RaiseSyntaxError(error, Current().Position); }

    /// Counts levels of nesting while it lives, so that no text can exhaust the stack.
    class TNesting {
    public:
        explicit TNesting(TTokenReader& reader) : FReader(reader), FOuterDepth(reader.FDepth) { Deepen(); }
        TNesting(const TNesting&) = delete;
        ~TNesting() { FReader.FDepth = FOuterDepth; }
        void Deepen();

    private:
        TTokenReader& FReader;
        int FOuterDepth;
    };

    std::size_t Index = 0;

private:
    std::vector<TToken> FTokens;
    int FDepth = 0;
};

} // namespace Quillax::VBScript
