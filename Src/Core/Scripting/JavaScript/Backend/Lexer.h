#pragma once

#include <QString>

#include <vector>

namespace Quillax::JavaScript {

struct TToken {
    /// A literal is a number, a string, a regular expression or the end of a template.
    enum class TKind { Name, Keyword, Literal, Punctuator };

    TKind Kind = TKind::Punctuator;
    QStringView Text;
    /// Whether an expression may end with it, so that a "(" after it calls and a "/" divides.
    bool EndsOperand = false;
    /// For a ")", the index of its "("; else -1.
    int Opener = -1;

    bool Is(QStringView punctuator) const { return Kind == TKind::Punctuator && Text == punctuator; }
    bool IsDot() const { return Is(u".") || Is(u"?."); }
    bool IsAssignment() const;
};

bool IsLineBreak(QChar c);

/// Tells code from comments and literals, and no more. It takes any text: finding errors is for the compiler.
std::vector<TToken> Tokenize(QStringView text);

} // namespace Quillax::JavaScript
