#pragma once

#include <QString>

namespace Quillax {

class TUriImpl;

/// The server that a request goes to.
struct THttpOrigin {
    /// Raises `EHttpClientException` unless the URI is HTTP or HTTPS with a possible host and port.
    static THttpOrigin Of(const TUriImpl& uri);

    QString Scheme; ///< In lower case, as is the host.
    QString Host;
    int Port = 0;

    bool IsSecure() const { return Scheme == u"https"; }
    bool operator==(const THttpOrigin&) const = default;
};

/// A server and what to ask it for.
struct THttpLocation {
    THttpOrigin Origin;
    QString Target; ///< Path and query.

    /// With its unsafe bytes escaped.
    QString Url() const;
    /// Where a Location header leads from here. Raises `EHttpClientException` when it cannot be followed.
    THttpLocation Resolve(const QString& reference) const;
};

} // namespace Quillax
