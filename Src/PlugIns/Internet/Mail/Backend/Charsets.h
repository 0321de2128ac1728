#pragma once

#include <QByteArray>
#include <QString>

namespace Quillax {

/// The text in the character set of that label. Raises `ECharsetError` when glibc has no converter for it or the text
/// holds a character that it lacks. "iso-8859-8-i" is written as ISO-8859-8, whose bytes it shares.
QByteArray EncodeInCharset(const QString& text, const QString& label);
/// The label that a header encoder can convert to.
QString ConvertibleCharset(const QString& label);

} // namespace Quillax
