#pragma once

// The picture formats that rendered pages are written in.

#include <QByteArray>

#include <memory>

namespace Quillax {

/// A rendered page: rows from the top, four bytes a pixel in the order blue, green, red, alpha, on white.
struct TRaster {
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    const unsigned char* Pixels = nullptr;
    int DotsPerInch = 96;
};

/// 32 bits a pixel.
QByteArray WriteBmp(const TRaster& raster);
QByteArray WriteJpeg(const TRaster& raster);
/// A metafile that draws the page as one bitmap, in its size at the raster's resolution.
QByteArray WriteEmf(const TRaster& raster);

/// One TIFF file of several pages, each compressed with LZW.
class TTiffWriter {
public:
    explicit TTiffWriter(int pageCount);
    ~TTiffWriter();
    void AddPage(const TRaster& raster);
    QByteArray Finish();

    /// The bytes written so far, which libtiff also reads back.
    struct TFile;

private:
    std::unique_ptr<TFile> FFile;
    int FPageCount;
    int FPage = 0;
};

} // namespace Quillax
