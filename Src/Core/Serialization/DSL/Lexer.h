#pragma once

#include "Core/Lumexa/Parsing/BaseLexer.h"
#include "Core/Serialization/DSL/Types.h"

namespace Quillax {

using TDSLToken = TToken<TDSLTokenKind>;

/// Cuts a project text into tokens. Any text will do: what it does not know is part of a word, and a null character
/// is the end.
class TDSLLexer final : public TBaseLexer<TDSLTokenKind> {
public:
    using TBaseLexer::TBaseLexer;

    bool IsNewLineToken(TDSLTokenKind kind) const override { return kind == TDSLTokenKind::tkLineEnd; }
    TDSLTokenKind GetEndTokenID() const override { return TDSLTokenKind::tkEOF; }
    TDSLToken Next() override;
    TDSLToken PeekNext() override;

    /// Reads whole lines up to the one that begins with "endscript", each without `indent` - 1 leading blanks.
    QString ReadScript(int indent);

private:
    TDSLToken ScanWord();
    TDSLToken ScanQuotedText();
    TDSLToken ScanLineEnd(char16_t first);

    /// Inside a script a double quote is an ordinary character.
    bool FReadingScript = false;
};

using IDSLLexer = TDSLLexer;

} // namespace Quillax
