#pragma once

// Renders the pages of one PDF document, one after the other, into the pixels that the picture formats write.

#include "PlugIns/Pdf/Backend/RasterWriters.h"

#include <QByteArray>

#include <memory>

namespace Quillax {

/// Keeps what the pages share from one page to the next: the loaded fonts, their rendered glyphs and the bitmap of the
/// page. A renderer made afresh for each page loads every font again and takes new memory for each page's pixels,
/// which the kernel then has to map and clear, and that took more time than drawing the page.
///
/// It draws with Poppler's core, whose global settings Poppler's C++ interface makes for its first open document and
/// drops with its last: a renderer lives only while the document of that interface that it was made for is open.
/// Renderers on several threads share nothing else, each with a document, fonts and a bitmap of its own.
class TPageRenderer {
public:
    /// Reads the document from the bytes `pdf`, which it holds for its life. Throws when they are no PDF document.
    TPageRenderer(const QByteArray& pdf, int dotsPerInch, TPixelLayout layout);
    ~TPageRenderer();
    TPageRenderer(const TPageRenderer&) = delete;
    TPageRenderer& operator=(const TPageRenderer&) = delete;

    /// Page `number`, counted from 1, on white; its pixels stay valid until the next call.
    TRaster Render(int number);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

} // namespace Quillax
