/*
 * Each Pump() drains the socket, drops datagrams or queues them by the time they are due, then
 * sends on the due ones, so nothing moves between calls.
 */
#include "platform/replication/lossy_relay.h"

namespace gloam {

LossyRelay::LossyRelay(const ENetAddress& host, const NetSettings& settings)
    : socket_(settings.loopbackOnly), host_(host), impairment_(settings.impairment), random_(socket_.Port()) {}

void LossyRelay::Pump() {
    const double now = NetNow();
    while (std::optional<UdpSocket::Datagram> datagram = socket_.Receive()) {
        const bool fromHost = datagram->address.host == host_.host && datagram->address.port == host_.port;
        // Noted even if this datagram is then lost. The latest sender other than the host gets the
        // host's later replies.
        if (!fromHost) client_ = datagram->address;
        if (random_.Value() < impairment_.loss) continue;
        datagram->address = fromHost ? client_ : host_;
        held_.emplace(now + impairment_.delaySeconds + impairment_.jitterSeconds * random_.Value(), *datagram);
    }
    for (; !held_.empty() && held_.begin()->first <= now; held_.erase(held_.begin())) {
        socket_.Send(held_.begin()->second.address, held_.begin()->second.data);
    }
}

}  // namespace gloam
