#pragma once

#include "Core/Interfaces/ApplicationInstance.h"

namespace Quillax {

QUILLAX_EXCEPTION(ExportIOException, Exception);
/// The export was asked to stop before its file was written.
QUILLAX_EXCEPTION(EExportStopped, ExportIOException);

/// Turns an XML export of the log into a page, through a style sheet.
class TJQLogTransformer : public TObject {
public:
    /// Writes `request.FileName`. Every failure is an `ExportIOException`.
    bool Transform(const TLogExportRequest& request, const QString& xmlFileName) const;
};

using IJQLogTransformer = TJQLogTransformer;

TRef<IJQLogTransformer> CreateLogTransformer();

} // namespace Quillax
