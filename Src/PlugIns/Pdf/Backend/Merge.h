/*
 * Declares the merge of PDF files, taken in list order.
 */
#pragma once

#include "PlugIns/Pdf/PdfKit.h"

namespace Quillax {

QByteArray MergePdfFiles(const std::vector<QByteArray>& files, const TMergeOptions& options, const TPdfWork& work);

} // namespace Quillax
