#pragma once

#include "Core/Scripting/ActiveScript.h"

namespace Quillax::VBScript {

enum class TTokenKind { End, LineEnd, Word, BracketedName, Literal, Symbol };

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    QStringView Text;
    TVariant Value; ///< Of a literal.
    TScriptPosition Position;
    /// Inside With, `Call a .b` passes `.b` while `a.b` is a member.
    bool FollowsBlank = false;
};

/// The tokens of a text, without comments and continued line ends; the last is `End`. They point into the text.
std::vector<TToken> Tokenize(QStringView text);

/// The value of a number as a literal or a text spells it (12, 1.5e3, &HFF, &O17), in the narrowest fitting type.
std::optional<TVariant> ParseNumber(QStringView text);

} // namespace Quillax::VBScript
