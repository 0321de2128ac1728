#pragma once

// Socket addresses as text, for logs, for FTP's PORT and PASV, and for telling who connected.

#include <QString>

namespace Quillax {

struct TSocketAddress {
    QString Address; ///< Numeric; an IPv4 address mapped into IPv6 is given in its IPv4 form.
    int Port = 0;
};

TSocketAddress PeerAddressOf(int socket);
TSocketAddress LocalAddressOf(int socket);
/// "[::1]" without its brackets, as the resolver takes it.
QString BareHost(const QString& host);

} // namespace Quillax
