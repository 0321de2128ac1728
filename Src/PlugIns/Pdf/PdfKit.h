#pragma once

// The PDF libraries, which live in a back end. It takes and gives bytes, never file names, so that paths stay with
// our file layer. Failures raise `Exception` with the libraries' own messages.

#include "Platform/Base/Enum.h"
#include "Platform/Base/Exception.h"
#include "Platform/System/Backend.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quillax {

QUILLAX_ENUM(TPDFOutputType, otUnknown, otHTML, otBMP, otEMF, otExcel, otJPEG, otRTF, otText, otTIFF, otXHTML);

struct TMergeOptions {
    bool IncludeOutlines = false;
    bool IncludeFormFields = false;
    bool RenameLikeNameFields = false;
};

/// Text to lay out and place on pages.
struct TTextPlacement {
    /// Rich text in the simple HTML that `QTextDocument` reads.
    QString Html;
    /// Numbers from 1.
    std::vector<int> Pages;
    /// Points from the top left of the page as it is displayed, its rotation applied.
    double X = 0;
    double Y = 0;
};

/// What a piece of work tells and asks of its action while it runs, from whichever thread runs it.
struct TPdfWork {
    /// The libraries' own complaints, which are no failure.
    std::function<void(const QString&)> Warn = [](const QString&) {};
    /// True once the work is to end: it then raises `Exception` at its next page or record.
    std::function<bool()> IsStopped = [] { return false; };

    void ThrowIfStopped() const
    {
        if (IsStopped())
            throw Exception("Stopped.");
    }
};

/// One conversion of a loaded document, a page at a time.
class IPdfConversion {
public:
    virtual ~IPdfConversion() = default;
    /// A number from 1. Gives the page's own file in the formats that have one a page.
    virtual std::optional<QByteArray> AddPage(int page) = 0;
    /// Gives the one file of the formats that hold all the pages.
    virtual std::optional<QByteArray> Finish() = 0;
};

class IPdfDocument {
public:
    virtual ~IPdfDocument() = default;
    virtual int PageCount() const = 0;
    /// For any type but `otUnknown`.
    virtual std::unique_ptr<IPdfConversion> Convert(TPDFOutputType type) = 0;
};

class IPdfKit {
public:
    virtual ~IPdfKit() = default;

    /// The pages of all the files in their order.
    virtual QByteArray Merge(const std::vector<QByteArray>& files, const TMergeOptions& options,
                             const TPdfWork& work) = 0;
    virtual QByteArray InsertText(const QByteArray& pdf, const TTextPlacement& text) = 0;
    /// Lays the text out on as many pages as it needs, of the size and with the margins that it asks for; where it
    /// asks for none, in a box of 7 by 8 inches, an inch from the left and the top of Letter pages.
    virtual QByteArray RichTextToPdf(const QByteArray& rtf, const TPdfWork& work) = 0;
    /// The document keeps `work` for its conversions.
    virtual std::unique_ptr<IPdfDocument> Open(const QByteArray& pdf, const TPdfWork& work) = 0;
};

inline IPdfKit& PdfKit()
{
    return LoadBackend<IPdfKit>("Pdf");
}

} // namespace Quillax
