#pragma once

#include <QString>

namespace Quillax {

/// Percent-encodes what may not stand in a URL; a valid "%XX" stays as it is.
QString EncodeUrl(const QString& url);

/// "http://ann:****@host/": the password of the user information hidden, wherever a URL stands in the text.
QString HideUrlPasswords(const QString& text);

/// The last component of a name that a server proposes, by either separator; empty when that is ".", "..", or
/// holds a control character or NUL, so that nothing lands outside the folder.
QString SafeFileName(const QString& proposed);

/// The path and query as the request line takes them: "/" when there is no path, and never the fragment.
QString UrlResource(const QString& url);

/// The last segment of the URL's path, decoded.
QString UrlDocument(const QString& url);

} // namespace Quillax
