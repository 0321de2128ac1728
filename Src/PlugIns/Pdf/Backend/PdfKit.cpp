// The back end's one object.

#include "PlugIns/Pdf/Backend/Merge.h"
#include "PlugIns/Pdf/Backend/PdfDocument.h"
#include "PlugIns/Pdf/Backend/RichTextToPdf.h"
#include "PlugIns/Pdf/Backend/TextStamp.h"

namespace Quillax {

namespace {

// Holds no state: each call goes straight to a free function of the back end, and results and
// exceptions come back unchanged.
class TPdfKit : public IPdfKit {
public:
    QByteArray Merge(const std::vector<QByteArray>& files, const TMergeOptions& options, const TPdfWork& work) override
    {
        return MergePdfFiles(files, options, work);
    }

    // The one call without a `TPdfWork`, so no stop can be asked of it here.
    QByteArray InsertText(const QByteArray& pdf, const TTextPlacement& text) override { return StampText(pdf, text); }

    QByteArray RichTextToPdf(const QByteArray& rtf, const TPdfWork& work) override
    {
        return ConvertRichTextToPdf(rtf, work);
    }

    // The caller owns the document through the returned pointer.
    std::unique_ptr<IPdfDocument> Open(const QByteArray& pdf, const TPdfWork& work) override
    {
        return OpenPdfDocument(pdf, work);
    }
};

} // namespace

QUILLAX_EXPORT_COMPANION(IPdfKit, TPdfKit);

} // namespace Quillax
