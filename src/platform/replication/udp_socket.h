// Plain datagrams, for what goes on outside a connection.
#pragma once

#include <enet/enet.h>

#include <optional>

#include "platform/common/bytes.h"

namespace gloam {

// Seconds on the machine's clock. Other peers live in real time even when this one's frames are simulated.
double NetNow();

// The address to bind: the loopback interface or all of them.
ENetAddress LocalAddress(bool loopbackOnly, uint16_t port);
// Only numeric IPv4 addresses: resolving a name would stall the frame.
std::optional<ENetAddress> ParseAddress(const std::string& address, uint16_t port);
std::string AddressText(const ENetAddress& address);
bool IsLoopback(const ENetAddress& address);
// On this machine, or in a range that only a local network uses.
bool IsPrivate(const ENetAddress& address);
inline bool SameAddress(const ENetAddress& a, const ENetAddress& b) {
    return a.host == b.host && a.port == b.port;
}
void SendDatagram(ENetSocket socket, const ENetAddress& to, ByteSpan data);

class UdpSocket {
public:
    struct Datagram {
        ENetAddress address;
        Bytes data;
    };

    // Binds that port, or any free one. Throws if it cannot.
    explicit UdpSocket(bool loopbackOnly, uint16_t port = ENET_PORT_ANY);
    UdpSocket(const UdpSocket&) = delete;
    ~UdpSocket();

    uint16_t Port() const;
    ENetAddress Address() const;
    void Send(const ENetAddress& to, ByteSpan data) { SendDatagram(socket_, to, data); }
    // Never waits; nothing when no datagram is waiting. One that is empty, or longer than any peer sends, comes as a
    // datagram with no data, for the caller to drop, so that it holds up none of those behind it.
    std::optional<Datagram> Receive();

private:
    ENetSocket socket_;
};

}  // namespace gloam
