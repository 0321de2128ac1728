/*
 * Judges a script by its tokens alone, and answers no as soon as one of them might change
 * something.
 */
#include "Core/Scripting/JavaScript/Backend/ReadOnly.h"

#include "Core/Scripting/JavaScript/Backend/Lexer.h"

#include <QStringList>

namespace Quillax::JavaScript {
namespace {

bool OnlyReads(const TToken& token)
{
    static const QStringList declarations{"var", "let", "const"};
    static const QStringList changes{"{", "=>", "++", "--"};
    switch (token.Kind) {
    case TToken::TKind::Name:
        // The lexer gives var, let and const as names. A name with an escape could spell one of
        // them, so it is turned down too.
        return !declarations.contains(token.Text) && !token.Text.contains(u'\\');
    case TToken::TKind::Keyword:
        return token.Text == u"typeof";
    case TToken::TKind::Literal:
        return !token.Text.startsWith(u'`');
    default:
        return !token.IsAssignment() && !changes.contains(token.Text);
    }
}

} // namespace

bool LeavesScopeAlone(QStringView text, const std::function<bool(const QString&)>& isHostName)
{
    static const QStringList harmlessMethods{"indexOf", "includes",  "startsWith",  "endsWith",    "charAt",
                                             "substr",  "substring", "toLowerCase", "toUpperCase", "trim"};
    TToken previous, beforePrevious;
    for (const TToken& token : Tokenize(text)) {
        if (!OnlyReads(token))
            return false;
        // A parenthesis that only groups is passed over. In `s.trim()` the name follows a dot and
        // must be a harmless method; in `f(x)` it must be the system's. A result that is called at
        // once, as in `f(x)(y)`, has no name and fails.
        if (token.Is(u"(") && (previous.EndsOperand || previous.IsDot())) {
            const QString callee = previous.Text.toString();
            if (previous.Kind != TToken::TKind::Name ||
                !(beforePrevious.IsDot() ? harmlessMethods.contains(callee) : isHostName(callee)))
                return false;
        }
        beforePrevious = std::exchange(previous, token);
    }
    return true;
}

} // namespace Quillax::JavaScript
