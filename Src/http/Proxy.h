#pragma once

#include "http/Location.h"

namespace Quillax {

/// The proxy for a server, or nothing for a direct connection.
///
/// `proxyUrl` is one proxy, or a list such as "http=a:80;https=b:80". `bypass` lists the hosts that go around it: names
/// with wildcards and perhaps a scheme or port, and "<local>" for those without a dot.
///
/// Without `proxyUrl` the environment decides: http_proxy, https_proxy, all_proxy and no_proxy. Its proxy never gets a
/// link-local address, where clouds serve a machine its own credentials.
QString ProxyFor(const THttpOrigin& origin, const QString& proxyUrl, const QString& bypass);

} // namespace Quillax
