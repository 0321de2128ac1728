#pragma once

#include "Platform/Storage/IniFile.h"

namespace Quillax {

/// The platform's INI file already reads values and lists of any length.
using TQuillaxIniFile = TIniFile;

} // namespace Quillax
