#pragma once

// The picture formats that rendered pages are written in.

#include <QByteArray>

#include <memory>

namespace Quillax {

/// How a pixel lies in memory.
enum class TPixelLayout {
    /// Four bytes: blue, green, red and alpha, which the BMP, EMF and TIFF writers take.
    Bgra,
    /// Three bytes: red, green, blue. A JPEG file keeps no more, and a page drawn in three bytes a pixel takes less
    /// time.
    Rgb,
};

/// A rendered page on white: rows from the top. The JPEG writer takes either layout, the other writers `Bgra` only.
struct TRaster {
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    const unsigned char* Pixels = nullptr;
    int DotsPerInch = 96;
    TPixelLayout Layout = TPixelLayout::Bgra;
};

/// 32 bits a pixel.
QByteArray WriteBmp(const TRaster& raster);
/// A metafile that draws the page as one bitmap, in its size at the raster's resolution.
QByteArray WriteEmf(const TRaster& raster);

/// JPEG files of quality 90, one a page, made with one compressor and one buffer for all of them; of either layout.
class TJpegWriter {
public:
    TJpegWriter();
    ~TJpegWriter();
    TJpegWriter(const TJpegWriter&) = delete;
    TJpegWriter& operator=(const TJpegWriter&) = delete;
    QByteArray Write(const TRaster& raster);

private:
    void* FCompressor;
    /// Large enough for the largest page so far, and then serves every page.
    unsigned char* FBuffer = nullptr;
    unsigned long FCapacity = 0;
};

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
