#pragma once

#include "Core/Interfaces/Forward.h"
#include "Platform/Base/Enum.h"

namespace Quillax {

QUILLAX_ENUM(TJQSetVariableModifier, smNone, smTrim, smTrimLeft, smTrimRight, smIncludeTrailingBackSlash,
             smExcludeTrailingBackSlash, smExtractFileName, smExtractFilePath, smExtractFileDrive, smExtractFileExt,
             smShortFileName, smAddQuotes, smAddDoubleQuotes, smStripQuotes, smIncrement, smDeincrement, smLowerCase,
             smUpperCase, smEncrypt, smDecrypt, smRemoveFileExt);

/// The modified text. The action logs what was done, and supplies the cipher.
QString ApplyModifier(TJQAction& action, TJQSetVariableModifier modifier, const QString& text);

} // namespace Quillax
