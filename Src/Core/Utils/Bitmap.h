#pragma once

#include "Platform/Base/Exception.h"

namespace Quillax {

QUILLAX_EXCEPTION(EInvalidGraphic, Exception);

/// A picture, kept as the bytes of its BMP file so that a run needs no graphics library. Pages hand `Bytes()` to Qt.
class TBitmap {
public:
    /// The empty picture, 0 by 0.
    TBitmap() = default;
    /// No bytes give the empty picture. Raises `EInvalidGraphic` for what is no whole BMP file.
    static TBitmap FromBytes(const QByteArray& bytes);
    /// A white picture.
    static TBitmap Blank(int width, int height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool IsEmpty() const { return FWidth == 0 || FHeight == 0; }
    const QByteArray& Bytes() const { return FBytes; }
    bool operator==(const TBitmap&) const = default;

private:
    QByteArray FBytes;
    int FWidth = 0;
    int FHeight = 0;
};

/// Pictures in option and definition files: two upper-case hexadecimal digits for each byte.
class TBitmapUtils {
public:
    static QString GetBitmapAsString(const TBitmap& bitmap);
    /// Raises `EInvalidGraphic`, leaving `bitmap` as it was.
    static void SetBitmapFromString(const QString& text, TBitmap& bitmap);
};

} // namespace Quillax
