#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Bytes as text, after RFC 4648: upper-case digits, "=" padding, one line. The decoders pass over white space, do
// without the padding, and give nothing for any other text.

namespace Quillax {

QString EncodeBase16(QByteArrayView bytes);
QString EncodeBase32(QByteArrayView bytes);
QString EncodeBase64(QByteArrayView bytes);

std::optional<QByteArray> DecodeBase16(QStringView text);
std::optional<QByteArray> DecodeBase32(QStringView text);
std::optional<QByteArray> DecodeBase64(QStringView text);

} // namespace Quillax
