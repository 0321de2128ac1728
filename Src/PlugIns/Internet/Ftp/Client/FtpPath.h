#pragma once

#include <QByteArray>
#include <QString>

namespace Quillax {

/// A name or path as the server gets it. Text goes as UTF-8; a name taken from a listing goes back byte for byte, so
/// that names that are not UTF-8 still reach their files.
struct TFtpPath {
    QByteArray Bytes;

    TFtpPath() = default;
    TFtpPath(const QString& text) : Bytes(text.toUtf8()) {}
    TFtpPath(const char* text) : Bytes(text) {}
    explicit TFtpPath(QByteArray bytes) : Bytes(std::move(bytes)) {}

    bool IsEmpty() const { return Bytes.isEmpty(); }
    /// For logs.
    QString Text() const { return QString::fromUtf8(Bytes); }
};

} // namespace Quillax
