#include "PlugIns/Pdf/Backend/PageRenderer.h"

#include "Platform/Base/Exception.h"

#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <Stream.h>
#include <splash/SplashBitmap.h>

#include <algorithm>

namespace Quillax {

namespace {

/// Rows start at multiples of four bytes.
constexpr int RowPadding = 4;

/// The byte that Poppler's four-byte layout leaves unused is always full, as an opaque alpha.
SplashColorMode ColorMode(TPixelLayout layout)
{
    return layout == TPixelLayout::Rgb ? splashModeRGB8 : splashModeXBGR8;
}

/// Poppler draws a page whose bitmap it cannot allocate, larger than it can count in bytes or than memory allows, into
/// one white pixel. A side of a page that measures 1.5 pixels or more is never drawn as one, as Poppler rounds.
bool IsStandIn(const SplashBitmap& bitmap, PDFDoc& document, int number, int dotsPerInch)
{
    const double pixelsPerPoint = dotsPerInch / 72.0;
    return bitmap.getWidth() == 1 && bitmap.getHeight() == 1 &&
           std::max(document.getPageCropWidth(number), document.getPageCropHeight(number)) * pixelsPerPoint >= 1.5;
}

} // namespace

struct TPageRenderer::TState {
    TState(const QByteArray& pdf, int dotsPerInch, TPixelLayout layout)
        : Bytes(pdf), Document(new MemStream(Bytes.constData(), 0, Bytes.size(), Object(objNull))),
          Output(ColorMode(layout), RowPadding, false, White, true), DotsPerInch(dotsPerInch), Layout(layout)
    {
        if (!Document.isOk())
            throw Exception("The file is no PDF document that can be read");
        Output.setFontAntialias(true);
        Output.setVectorAntialias(true);
        Output.setFreeTypeHinting(false, false);
        Output.startDoc(&Document);
    }

    /// Poppler reads from these bytes for as long as the document lives.
    QByteArray Bytes;
    PDFDoc Document;
    SplashColor White{255, 255, 255};
    SplashOutputDev Output;
    int DotsPerInch;
    TPixelLayout Layout;
};

TPageRenderer::TPageRenderer(const QByteArray& pdf, int dotsPerInch, TPixelLayout layout)
    : FState(std::make_unique<TState>(pdf, dotsPerInch, layout))
{}

TPageRenderer::~TPageRenderer() = default;

TRaster TPageRenderer::Render(int number)
{
    TState& state = *FState;
    // Poppler draws nothing for a page that it cannot find, and the bitmap would still hold the page before.
    if (number < 1 || number > state.Document.getNumPages() || !state.Document.getPage(number))
        throw Exception(QString("Page %1 could not be read").arg(number));
    // The crop box, unrotated beyond the page's own rotation, as the pages were always drawn.
    constexpr bool useMediaBox = false, crop = true, printing = false;
    state.Document.displayPageSlice(&state.Output, number, state.DotsPerInch, state.DotsPerInch, 0, useMediaBox, crop,
                                    printing, -1, -1, -1, -1);
    SplashBitmap* const bitmap = state.Output.getBitmap();
    if (!bitmap || !bitmap->getDataPtr())
        throw Exception(QString("Page %1 could not be rendered").arg(number));
    if (IsStandIn(*bitmap, state.Document, number, state.DotsPerInch))
        throw Exception(QString("Page %1 is too large to be rendered").arg(number));
    return TRaster{bitmap->getWidth(),   bitmap->getHeight(), bitmap->getRowSize(),
                   bitmap->getDataPtr(), state.DotsPerInch,   state.Layout};
}

} // namespace Quillax
