#include "Platform/Network/NetDelivery.h"

// The kernel's own layout of `tcp_info`, which the C library's lacks the byte counts of; it must not meet
// <netinet/tcp.h> in one file.
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>

namespace Quillax {

namespace {
/// The kernel's state of a connection whose end the peer has acknowledged and whose peer has not ended its side;
/// <netinet/tcp.h> names it, which cannot be included here.
constexpr std::uint8_t FinWait2 = 5;
} // namespace

std::optional<TNetDelivery> DeliveryOf(int socket)
{
    tcp_info info{};
    socklen_t length = sizeof info;
    if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return std::nullopt;
    // A system older than the byte counts fills in less.
    if (length < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked)
        return std::nullopt;
    TNetDelivery delivery;
    delivery.Acknowledged = info.tcpi_bytes_acked;
    delivery.SinceLastAck = TMilliseconds(info.tcpi_last_ack_recv);
    delivery.PeerHoldsItAll = info.tcpi_state == FinWait2;
    return delivery;
}

} // namespace Quillax
