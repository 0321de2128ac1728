#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Quillax {

/// A small picture, kept as the bytes of its PNG or BMP file for a studio to draw.
struct TIcon {
    QByteArray Bytes;
    int Width = 0;
    int Height = 0;

    /// Nothing when the bytes are neither.
    static std::optional<TIcon> FromBytes(const QByteArray& bytes);
    /// The file `Icons/<package>/<NAME>.png`, else `.bmp`, of the installation. `package` may be its file's path.
    static std::optional<TIcon> FromResource(const QString& package, const QString& name);

    /// Only such pictures stand for action types and options.
    bool IsSmall() const { return Width == 16 && Height == 16; }
};

} // namespace Quillax
