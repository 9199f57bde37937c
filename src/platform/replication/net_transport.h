// Connections over UDP that carry whole messages, each sealed and carried by a link of its own. Nothing here ever
// waits.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/replication/lossy_relay.h"
#include "platform/replication/net_delivery.h"
#include "platform/replication/net_ids.h"
#include "platform/replication/net_links.h"

namespace gloam {

class NetTransport {
public:
    struct Arrival {
        enum class Kind { connected, message, disconnected };
        Kind kind;
        NetPeer peer;
        Bytes message = {};
    };
    // Sees every datagram that is not a link's. Returns nothing to drop it, else the answer, which may be empty.
    using Responder = NetLinks::Responder;

    static constexpr size_t kLargestMessage = 1 << 20;

    // Both throw when no socket can be had. The keys must outlive the transport.
    static std::unique_ptr<NetTransport> Listen(const NetSettings& settings, const RoomKeys& keys, Responder responder);
    // Its one connection is NetPeer::host, whose room is at that address.
    static std::unique_ptr<NetTransport> Dial(const NetSettings& settings, const NetRoom& room,
                                              const ENetAddress& host);
    // Tells every peer, without waiting to be heard.
    ~NetTransport();

    uint16_t Port() const { return links_->Port(); }
    // Where the connection library listens, on the loopback interface.
    uint16_t LibraryPort() const { return host_->address.port; }
    bool HasPeers() const { return !peers_.empty() || dialling_; }
    // On the wire since the start, with the library's own headers, acknowledgements and resends, and the seals.
    uint64_t BytesSent() const { return links_->BytesSent(); }
    uint64_t BytesReceived() const { return links_->BytesReceived(); }
    // What the library put into its links, before they sealed it: what the wire would carry without them.
    uint64_t LibraryBytesSent() const { return host_->totalSentData; }
    NetLinks& Links() { return *links_; }
    NetPath PathOf(NetPeer peer) const;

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

    NetTransport(std::unique_ptr<NetLinks> links, size_t peerCount, const NetSettings& settings);
    static HostPtr Open(size_t peerCount);
    void Adopt(ENetPeer& connection, NetPeer peer);
    void DialOnceReady();
    // The library's hook for every datagram that it receives.
    static int TakeFromLink(ENetHost* host, ENetEvent* event);
    void HearHandshake(const ENetAddress& from, ByteSpan datagram);
    void Take(const ENetEvent& event);
    std::span<ENetPeer* const> Connections();
    void KeepResendsFrequent();
    void KeepLaterResendsFrequent();

    std::unique_ptr<NetLinks> links_;
    HostPtr host_;
    float timeoutSeconds_;
    std::unique_ptr<LossyRelay> relay_;
    std::map<NetPeer, ENetPeer*> peers_;
    std::vector<ENetPeer*> connections_;  // kept for its room
    std::deque<Arrival> arrivals_;
    NetPeer lastPeer_ = NetPeer::host;
    // A guest's connection starts once its link is ready, so that the library's time for it is spent on it alone.
    bool dialling_ = false;
};

}  // namespace gloam
