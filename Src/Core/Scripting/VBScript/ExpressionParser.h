#pragma once

#include "Core/Scripting/VBScript/Syntax.h"
#include "Core/Scripting/VBScript/TokenReader.h"

namespace Quillax::VBScript {

class TExpressionParser : public TTokenReader {
public:
    using TTokenReader::TTokenReader;

    TExpression Expression() { return Operation(0); }
    /// Expressions with commas between them.
    std::vector<TExpression> ExpressionList();
    /// A name and the members and indexes that follow it. It ends early at the token `stop`.
    TExpression Reference(std::size_t stop = SIZE_MAX);
    /// A statement that is a call without the Call keyword, whose target starts at the token `start` and has just
    /// been read as `reference`.
    TExpression BareCall(std::size_t start, TExpression reference);

private:
    TExpression Operation(std::size_t level);
    TExpression Operand(std::size_t level);
    TExpression Primary();
    /// Makes `callee` a call with the arguments that follow, of which any may be left out.
    TExpression Arguments(TExpression callee);

    /// Where the parentheses of the last reference's last index opened.
    std::size_t FLastIndex = 0;
};

} // namespace Quillax::VBScript
