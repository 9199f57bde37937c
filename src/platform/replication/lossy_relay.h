// A bad connection on demand: a local port that stands in for a host, and loses, delays and reorders the datagrams
// that it passes to and fro.
#pragma once

#include <map>

#include "platform/common/random.h"
#include "platform/replication/net_settings.h"
#include "platform/replication/udp_socket.h"

namespace gloam {

class LossyRelay {
public:
    LossyRelay(const ENetAddress& host, const NetSettings& settings);

    // What the client dials in place of the host.
    ENetAddress Address() const { return LocalAddress(true, socket_.Port()); }
    void Pump();

private:
    UdpSocket socket_;
    ENetAddress host_;
    ENetAddress client_{};
    NetImpairment impairment_;
    RandomSource random_;
    std::multimap<double, UdpSocket::Datagram> held_;  // by the time it is due
};

}  // namespace gloam
