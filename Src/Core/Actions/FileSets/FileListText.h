#pragma once

#include "Core/Interfaces/FileSets.h"

#include <span>

namespace Quillax {

/// The lines that list files in the log, broken by CRLF: each path, shown as `ShownEscaped` shows it, with ", Size:"
/// and ", Date:" and their values where asked. A long list is made by several threads at once, each a slice of it
/// straight into the one text.
QString FileListText(std::span<const TFileRec> files, bool withDateAndSize);

} // namespace Quillax
