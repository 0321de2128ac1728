#pragma once

#include <QString>

namespace Quillax {

/// Percent-encodes what may not stand in a URL; a valid "%XX" stays as it is.
QString EncodeUrl(const QString& url);

/// "http://ann:****@host/": the password of the user information hidden, wherever a URL stands in the text.
QString HideUrlPasswords(const QString& text);

/// The path and query as the request line takes them: "/" when there is no path, and never the fragment.
QString UrlResource(const QString& url);

/// The last segment of the URL's path, decoded.
QString UrlDocument(const QString& url);
/// The name to save the URL's document under: what follows the last "/" or "\" of the decoded segment, or empty
/// when that is no name that may be joined to a folder.
QString UrlFileName(const QString& url);

} // namespace Quillax
