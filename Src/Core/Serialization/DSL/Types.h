#pragma once

// The vocabulary of the version-5 text format:
//
//     project
//     begin
//       name = "Nightly release"
//       project.globalscript
//       begin
//         script >
//         beginscript
//           var answer = 42;
//         endscript
//       end
//     end

#include "Platform/Base/Enum.h"

namespace Quillax {

QUILLAX_ENUM(TDSLTokenKind, tkProject, tkDoubleQuote, tkEquals, tkText, tkQuotedText, tkBegin, tkBeginScript, tkEnd,
             tkEndScript, tkWhiteSpace, tkLineEnd, tkGreaterThan, tkPlus, tkEOF, tkUnknown);
using TDSLTokenKinds = TSet<TDSLTokenKind>;

inline const TDSLTokenKinds DSLKeywords{TDSLTokenKind::tkProject, TDSLTokenKind::tkBegin, TDSLTokenKind::tkBeginScript,
                                        TDSLTokenKind::tkEnd, TDSLTokenKind::tkEndScript};

enum class TDSLParserErrorType {
    ExpectedProject,
    ExpectedBegin,
    ExpectedScriptBegin,
    ExpectedEnd,
    ExpectedScriptEnd,
    ExpectedEquals,
    ExpectedLineEnd,
    ExpectedEqualsOrGreaterThanOrLineEnd,
    ExpectedText,
    ExpectedPropertyName,
    ProjectClassNotFound
};

enum class TDSLASTNodeType { atProject };

/// The blanks by which members stand deeper than their object, and script lines deeper than "beginscript".
constexpr int DSLIndentStep = 2;

/// `tkText` for a word that is no keyword. Case does not matter.
TDSLTokenKind GetKeyword(QStringView word, bool allowProject);

/// Puts a backslash in front of each backslash, double quote, "+", "=" and ">".
QString EscapeString(QString text);
/// Undoes that one character after the other, so a hand-written `\\+` also gives "+".
QString UnEscapeString(QStringView text);

} // namespace Quillax
