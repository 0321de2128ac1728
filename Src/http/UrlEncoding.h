#pragma once

#include <QString>

namespace Quillax {

class TStringList;

/// For a name or value of a query or form: a space becomes "+", and every UTF-8 byte but A-Z a-z 0-9 - . _ ~ "%XX".
QString UrlEncode(const QString& text);

/// Undoes `UrlEncode`. A "%" without two hexadecimal digits stays.
QString UrlDecode(const QString& text);

/// Name=value lines as a query or form: "a=1&b=x+y".
QString EncodeParameters(const TStringList& parameters);

/// Percent-encodes only the bytes that may not stand in a request line. An existing "%XX" is left alone.
QString EscapeRequestTarget(const QString& target);

/// Each "%XX" as its byte, and the rest as UTF-8.
QByteArray PercentDecode(const QString& text);

} // namespace Quillax
