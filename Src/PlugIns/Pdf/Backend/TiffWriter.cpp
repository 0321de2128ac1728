// libtiff writes into memory of ours through its client procedures, so no file name reaches it.

#include "PlugIns/Pdf/Backend/RasterWriters.h"

#include "Platform/Base/Exception.h"

#include <tiffio.h>

#include <cstring>
#include <vector>

namespace Quillax {

// libtiff holds a raw pointer to this struct as its client handle, so it has to stay at one
// address until `Handle` is closed. `Bytes` is the file so far and `At` the position that reads,
// writes and seeks share.
struct TTiffWriter::TFile {
    QByteArray Bytes;
    toff_t At = 0;
    TIFF* Handle = nullptr;
};

namespace {

TTiffWriter::TFile& FileOf(thandle_t handle)
{
    return *static_cast<TTiffWriter::TFile*>(handle);
}

// Needed although the file is opened for writing: to link a further page, libtiff reads back the
// directories that it has already written. A read at or past the end gives 0 bytes.
tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size)
{
    auto& file = FileOf(handle);
    const tmsize_t available =
        std::max<tmsize_t>(0, std::min<tmsize_t>(size, tmsize_t(file.Bytes.size()) - tmsize_t(file.At)));
    std::memcpy(buffer, file.Bytes.constData() + file.At, std::size_t(available));
    file.At += toff_t(available);
    return available;
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t size)
{
    auto& file = FileOf(handle);
    // Grows the file when the write passes its end and otherwise overwrites in place. With 8 bytes
    // held, 100 bytes written at 8 make it 108 long, while 4 bytes written at 4 leave it at 8.
    const auto end = qsizetype(file.At) + qsizetype(size);
    if (end > file.Bytes.size())
        file.Bytes.resize(end);
    std::memcpy(file.Bytes.data() + file.At, buffer, std::size_t(size));
    file.At = toff_t(end);
    return size;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto& file = FileOf(handle);
    // `toff_t` is unsigned, so a move backwards arrives as a huge offset and the addition wraps
    // round to the right place. Seeking never changes the size.
    const toff_t base = whence == SEEK_CUR ? file.At : whence == SEEK_END ? toff_t(file.Bytes.size()) : 0;
    file.At = base + offset;
    return file.At;
}

int CloseProc(thandle_t)
{
    // There is nothing to close: the bytes must outlive the handle for `Finish` to return them.
    return 0;
}

toff_t SizeProc(thandle_t handle)
{
    return toff_t(FileOf(handle).Bytes.size());
}

int MapProc(thandle_t, void**, toff_t*)
{
    // Zero tells libtiff that the file cannot be mapped, so it goes through `ReadProc` instead.
    return 0;
}

void UnmapProc(thandle_t, void*, toff_t) {}

} // namespace

TTiffWriter::TTiffWriter(int pageCount) : FFile(std::make_unique<TFile>()), FPageCount(pageCount)
{
    FFile->Handle = TIFFClientOpen("pages", "w", FFile.get(), ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                   MapProc, UnmapProc);
    if (!FFile->Handle)
        throw Exception("The TIFF file could not be started");
}

TTiffWriter::~TTiffWriter()
{
    if (FFile->Handle)
        TIFFClose(FFile->Handle);
}

void TTiffWriter::AddPage(const TRaster& raster)
{
    TIFF* tiff = FFile->Handle;
    // The tags belong to the current directory alone, so they are set again for every page.
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(tiff, TIFFTAG_PAGENUMBER, FPage, FPageCount);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, raster.Width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, raster.Height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // The compression comes before the predictor, because the predictor tag exists only once the
    // LZW codec is selected.
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(raster.DotsPerInch));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(raster.DotsPerInch));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    // Comes after the width, bits and samples, from which libtiff works out the bytes in a row.
    // With its usual target of 8192 bytes, a width of 1000 makes 3000 bytes a row and so 2 rows a
    // strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));

    std::vector<unsigned char> row(std::size_t(raster.Width) * 3);
    for (int y = 0; y < raster.Height; ++y) {
        // `Stride` may be longer than the pixels of a row, and the wide type keeps the product
        // from overflowing on large pages.
        const unsigned char* pixel = raster.Pixels + qsizetype(y) * raster.Stride;
        for (int x = 0; x < raster.Width; ++x, pixel += 4) {
            // The source has four bytes a pixel, blue first; they are turned round to RGB and the
            // fourth is dropped. The row is filled afresh for each line, as the predictor may
            // alter the buffer.
            row[std::size_t(x) * 3] = pixel[2];
            row[std::size_t(x) * 3 + 1] = pixel[1];
            row[std::size_t(x) * 3 + 2] = pixel[0];
        }
        if (TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) < 0)
            throw Exception("A page could not be written to the TIFF file");
    }
    if (!TIFFWriteDirectory(tiff))
        throw Exception("A page could not be written to the TIFF file");
    ++FPage;
}

QByteArray TTiffWriter::Finish()
{
    // Closing flushes what libtiff still holds into `Bytes`, so it has to come before the return.
    // The handle becomes null, which keeps the destructor from closing it again; no page can be
    // added afterwards.
    TIFFClose(std::exchange(FFile->Handle, nullptr));
    return FFile->Bytes;
}

} // namespace Quillax
