#pragma once

#include "Core/Lumexa/Parsing/ASTNode.h"

namespace Quillax {

template <class TErrorType>
struct TParseError {
    /// The whole message, with its excerpt of the text.
    QString ErrorDescription;
    TTextPositionRange TextPositionRange;
    TErrorType ErrorType;
};

/// What a parse gives: the tree as far as it was built, and the errors in the order of the text.
template <class TNodeType, class TErrorType>
struct TParseResult {
    TTextRange Range;
    std::unique_ptr<TASTNodeBase<TNodeType>> AST;
    std::vector<TParseError<TErrorType>> Errors;

    bool GetHasErrors() const { return !Errors.empty(); }
};

/// A parser's message with an excerpt of about 50 characters of `text`, in which a caret stands between the previous
/// and the current token. A range that starts at -1 stands for no token.
QString DescribeParseError(const QString& message, QStringView text, TTextRange previous, TTextRange current);

} // namespace Quillax
