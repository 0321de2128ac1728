#include "PlugIns/Pdf/Backend/PdfDocument.h"

#include "Platform/Base/Exception.h"
#include "PlugIns/Pdf/Backend/DocumentWriters.h"
#include "PlugIns/Pdf/Backend/PageRenderer.h"
#include "PlugIns/Pdf/Backend/RasterWriters.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

namespace Quillax {

namespace {

constexpr int RenderDotsPerInch = 96;

/// While it lives, what Poppler would print on standard error goes to the work that this thread runs, as warnings.
/// Poppler has one place for its messages in the whole process, so the thread tells whose they are.
class TPopplerMessages {
public:
    explicit TPopplerMessages(const TPdfWork& work) : TPopplerMessages(&work) {}
    /// Silences Poppler while it reads a document again that it has already said its say about.
    explicit TPopplerMessages(std::nullptr_t) : TPopplerMessages(static_cast<const TPdfWork*>(nullptr)) {}
    ~TPopplerMessages() { Current = FPrevious; }
    TPopplerMessages(const TPopplerMessages&) = delete;
    TPopplerMessages& operator=(const TPopplerMessages&) = delete;

private:
    explicit TPopplerMessages(const TPdfWork* work) : FPrevious(std::exchange(Current, work))
    {
        static const bool installed = (poppler::set_debug_error_function(&Forward, nullptr), true);
        (void)installed;
    }

    static void Forward(const std::string& text, void*)
    {
        if (Current)
            Current->Warn(QString::fromStdString(text).trimmed());
    }

    static inline thread_local const TPdfWork* Current = nullptr;
    const TPdfWork* FPrevious;
};

std::unique_ptr<poppler::page> PageOf(poppler::document& document, int number)
{
    std::unique_ptr<poppler::page> page(document.create_page(number - 1));
    if (!page)
        throw Exception(QString("Page %1 could not be read").arg(number));
    return page;
}

/// The formats written from the pages' text.
class TTextConversion : public IPdfConversion {
public:
    TTextConversion(poppler::document& document, TPDFOutputType type, const TPdfWork& work)
        : FDocument(document), FType(type), FWork(work)
    {}

    std::optional<QByteArray> AddPage(int page) override
    {
        const TPopplerMessages messages(FWork);
        FPages.push_back(ReadPageText(*PageOf(FDocument, page)));
        return {};
    }

    std::optional<QByteArray> Finish() override
    {
        switch (FType) {
        case TPDFOutputType::otHTML:
            return WriteHtml(FPages, false);
        case TPDFOutputType::otXHTML:
            return WriteHtml(FPages, true);
        case TPDFOutputType::otRTF:
            return WriteRtf(FPages);
        case TPDFOutputType::otExcel:
            return WriteExcel(FPages);
        default:
            return WriteText(FPages);
        }
    }

private:
    poppler::document& FDocument;
    TPDFOutputType FType;
    const TPdfWork& FWork;
    std::vector<TPageText> FPages;
};

/// The picture formats: each page is rendered, then given back as a file of its own or added to the one TIFF file.
class TRasterConversion : public IPdfConversion {
public:
    TRasterConversion(const QByteArray& pdf, int pageCount, TPDFOutputType type, const TPdfWork& work)
        : FType(type), FWork(work), FRenderer(OpenQuietly(pdf, LayoutFor(type)))
    {
        if (FType == TPDFOutputType::otTIFF)
            FTiff = std::make_unique<TTiffWriter>(pageCount);
        if (FType == TPDFOutputType::otJPEG)
            FJpeg = std::make_unique<TJpegWriter>();
    }

    std::optional<QByteArray> AddPage(int number) override
    {
        const TPopplerMessages messages(FWork);
        const TRaster raster = FRenderer.Render(number);
        switch (FType) {
        case TPDFOutputType::otTIFF:
            FTiff->AddPage(raster);
            return {};
        case TPDFOutputType::otJPEG:
            return FJpeg->Write(raster);
        case TPDFOutputType::otEMF:
            return WriteEmf(raster);
        default:
            return WriteBmp(raster);
        }
    }

    std::optional<QByteArray> Finish() override
    {
        if (FTiff)
            return FTiff->Finish();
        return {};
    }

private:
    /// The document was read once already, and what Poppler had to say about it then was told.
    static TPageRenderer OpenQuietly(const QByteArray& pdf, TPixelLayout layout)
    {
        const TPopplerMessages quiet(nullptr);
        return TPageRenderer(pdf, RenderDotsPerInch, layout);
    }

    static TPixelLayout LayoutFor(TPDFOutputType type)
    {
        return type == TPDFOutputType::otJPEG ? TPixelLayout::Rgb : TPixelLayout::Bgra;
    }

    TPDFOutputType FType;
    const TPdfWork& FWork;
    TPageRenderer FRenderer;
    std::unique_ptr<TTiffWriter> FTiff;
    std::unique_ptr<TJpegWriter> FJpeg;
};

class TPopplerDocument : public IPdfDocument {
public:
    TPopplerDocument(const QByteArray& pdf, const TPdfWork& work) : FBytes(pdf), FWork(work)
    {
        const TPopplerMessages messages(FWork);
        FDocument.reset(poppler::document::load_from_raw_data(FBytes.constData(), int(FBytes.size())));
        if (!FDocument)
            throw Exception("The file is no PDF document that can be read");
        if (FDocument->is_locked())
            throw Exception("The PDF document is protected by a password");
    }

    int PageCount() const override { return FDocument->pages(); }

    std::unique_ptr<IPdfConversion> Convert(TPDFOutputType type) override
    {
        switch (type) {
        case TPDFOutputType::otBMP:
        case TPDFOutputType::otEMF:
        case TPDFOutputType::otJPEG:
        case TPDFOutputType::otTIFF:
            return std::make_unique<TRasterConversion>(FBytes, FDocument->pages(), type, FWork);
        case TPDFOutputType::otUnknown:
            throw Exception("Unknown output type");
        default:
            return std::make_unique<TTextConversion>(*FDocument, type, FWork);
        }
    }

private:
    /// Poppler reads from these bytes for as long as the document lives.
    QByteArray FBytes;
    TPdfWork FWork;
    std::unique_ptr<poppler::document> FDocument;
};

} // namespace

std::unique_ptr<IPdfDocument> OpenPdfDocument(const QByteArray& pdf, const TPdfWork& work)
{
    return std::make_unique<TPopplerDocument>(pdf, work);
}

} // namespace Quillax
