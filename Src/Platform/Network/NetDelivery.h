#pragma once

// What a peer's system has acknowledged of a TCP connection: the one sign that a slow peer is still taking bytes
// while full buffers drain and the writer has nothing to do.

#include "Platform/Threads/Clock.h"

#include <cstdint>
#include <optional>

namespace Quillax {

struct TNetDelivery {
    /// Bytes that the peer has acknowledged, counted at the socket: under TLS its records too.
    std::uint64_t Acknowledged = 0;
    /// Since the peer's last acknowledgement, which may also be one that takes no new byte.
    TMilliseconds SinceLastAck{0};
    /// This side has ended what it sends, and the peer has acknowledged all of it, the end too, but keeps its own side
    /// open: it is still at what its buffers hold.
    bool PeerHoldsItAll = false;
};

/// Nothing where the system does not tell, or `socket` is no TCP socket.
std::optional<TNetDelivery> DeliveryOf(int socket);

} // namespace Quillax
