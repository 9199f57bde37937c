// Connections over UDP that carry whole messages. Nothing here ever waits.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "platform/replication/lossy_relay.h"
#include "platform/replication/net_delivery.h"
#include "platform/replication/net_ids.h"

namespace gloam {

class NetTransport {
public:
    struct Arrival {
        enum class Kind { connected, message, disconnected };
        Kind kind;
        NetPeer peer;
        Bytes message = {};
    };
    // Sees every datagram first. Returns nothing to leave it to the connections, else the answer, which may be empty.
    using Responder = std::function<std::optional<Bytes>(ByteSpan datagram)>;

    static constexpr size_t kLargestMessage = 1 << 20;

    // Both throw when no socket can be had.
    static std::unique_ptr<NetTransport> Listen(const NetSettings& settings, Responder responder);
    // Its one connection is NetPeer::host.
    static std::unique_ptr<NetTransport> Dial(const NetSettings& settings, const ENetAddress& host);
    // Tells every peer, without waiting to be heard.
    ~NetTransport();

    uint16_t Port() const { return host_->address.port; }
    bool HasPeers() const { return !peers_.empty(); }
    // On the wire since the start, with the library's own headers, acknowledgements and resends.
    uint64_t BytesSent() const { return host_->totalSentData; }
    uint64_t BytesReceived() const { return host_->totalReceivedData; }

    // How long a reliable message to this peer waits before it is first sent again; 0 for a peer that is gone.
    double ResendSeconds(NetPeer peer) const;

    // Takes in what has come; Next() then hands it out in order.
    void Poll();
    std::optional<Arrival> Next();
    // Does nothing for a peer that is gone.
    void Send(NetPeer peer, NetDelivery delivery, ByteSpan message);
    void Flush();
    // Closes once all that was sent has arrived.
    void Close(NetPeer peer);
    void CloseAll();

private:
    using HostPtr = std::unique_ptr<ENetHost, decltype(&enet_host_destroy)>;

    NetTransport(HostPtr host, const NetSettings& settings);
    static HostPtr Open(const ENetAddress& address, size_t peerCount);
    static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent* event);
    void Adopt(ENetPeer& connection, NetPeer peer);
    void Take(const ENetEvent& event);
    void KeepResendsFrequent();
    void KeepLaterResendsFrequent();

    HostPtr host_;
    float timeoutSeconds_;
    Responder responder_;
    std::optional<LossyRelay> relay_;
    std::map<NetPeer, ENetPeer*> peers_;
    std::deque<Arrival> arrivals_;
    NetPeer lastPeer_ = NetPeer::host;
};

}  // namespace gloam
