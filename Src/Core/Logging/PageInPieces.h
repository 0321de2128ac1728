#pragma once

#include "Platform/Base/Exception.h"
#include "Platform/Xml/Xsl.h"

#include <functional>

namespace Quillax {

/// Makes the page of an XML export of the log a row at a time, through a style sheet that takes its pieces (the
/// installed ones do), so that a long log needs no more memory than its largest row. The page is the one that the
/// whole document would give. False, with nothing written, for a file that is not laid out as an export: the caller
/// then transforms it whole. Raises `Exception` when the output cannot be written, and `EExportStopped`, with the
/// output left as it was, once `isStopped` answers true.
bool WritePageInPieces(const TXslTemplate& stylesheet, const TXslParameters& parameters, const QString& xmlFileName,
                       const QString& outputFileName, const std::function<bool()>& isStopped = {});

} // namespace Quillax
