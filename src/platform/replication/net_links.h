// The datagrams beneath a transport's connections. Each connection is one link: every datagram on it is sealed with
// the link's own keys, and it runs straight to the peer or through the back-end's relay.
//
// The connection library listens on the loopback interface alone and hears only what a link opened for it: each link
// has a loopback socket of its own, which stands for the peer, so the library's datagrams to that address are the
// link's to seal and send on.
//
// A guest joins in four steps, all outside the library: its hello with a fresh public key, the host's cookie, which
// only an address that receives can have, and the hello again with the cookie. Only then does the host spend anything
// on the guest: it makes the link, with keys from the guest's key, the room's, and a salt of the host's that is new
// for the link, and welcomes the guest with the salt under a tag that only the room's host can make. The guest takes
// the path of the first welcome that bears that tag, so a hello recorded and sent again opens a link that no
// recording of the guest's datagrams opens, and an answer from a stranger that poses as the host leads nowhere.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/replication/datagram_seal.h"
#include "platform/replication/join_seal.h"
#include "platform/replication/net_path.h"
#include "platform/replication/net_room.h"
#include "platform/replication/net_settings.h"
#include "platform/replication/udp_socket.h"
#include "platform/services/relay_wire.h"

namespace gloam {

class NetLinks {
public:
    // Sees the datagrams that are not the links' own. Returns nothing to drop one, else the answer, which may be empty.
    using Responder = std::function<std::optional<Bytes>(ByteSpan datagram)>;

    // What was turned away, by kind. Nothing is logged per datagram.
    struct Dropped {
        uint64_t unsealed = 0;  // failed to open, or a repeat
        uint64_t strangers = 0;
        uint64_t malformed = 0;
    };

    // Binds the first free port of the settings' range. Throws when none is free.
    static std::unique_ptr<NetLinks> ForHost(const NetSettings& settings, const RoomKeys& keys, Responder responder);
    // One link, to the room's host at `address`. Throws when no socket can be had.
    static std::unique_ptr<NetLinks> ForGuest(const NetSettings& settings, const NetRoom& room,
                                              const ENetAddress& address);
    ~NetLinks();

    uint16_t Port() const { return socket_->Port(); }
    // As the relay sees this peer, once it has said.
    std::optional<uint16_t> PublicPort() const;
    // "host:port"; a name is looked up in the background.
    void UseRelay(const std::string& endpoint, Bytes ticket);
    // True when the relay has refused the ticket it was given, until another is given; and for a host, shortly
    // before it joins the relay again, since its ticket may have run out by then.
    bool WantsTicket() const;

    // The library's own socket, which alone may speak for it.
    void AttachLibrary(const ENetAddress& address) { library_ = address; }
    // Whether a datagram that reached the library's socket came from a link. What did not is counted as a stranger's:
    // another process on this machine can send to that socket, and it has sealed nothing.
    bool SpeaksForPeer(const ENetAddress& from);
    // Where the library sends to reach the host; only a guest's.
    ENetAddress HostLinkAddress() const;
    // A guest's link carries the library's datagrams once the host has welcomed it on one path.
    bool IsReady() const { return chosen_.has_value(); }

    // From the network to the library, and back. Neither waits.
    void Receive();
    void Send();
    // Hellos, punches, the relay's upkeep, and links that were given up.
    void Tend();
    // The library has closed the connection that runs on this link.
    void Forget(const ENetAddress& linkAddress);
    NetPath PathOf(const ENetAddress& linkAddress) const;

    // When the host last answered a guest, on any path; 0 before it has.
    double HeardAt() const { return heardAt_; }
    size_t LinkCount() const { return links_.size(); }
    uint64_t BytesSent() const { return bytesSent_; }
    uint64_t DatagramsSent() const { return datagramsSent_; }
    uint64_t BytesReceived() const { return bytesReceived_; }
    const Dropped& Drops() const { return dropped_; }

private:
    struct Route {
        bool relayed = false;
        ENetAddress address{};  // straight: the peer's
        uint16_t id = 0;        // relayed: the peer's at the relay

        bool operator==(const Route& other) const;
    };
    struct Link {
        UdpSocket socket{true};
        std::optional<DatagramSeal> seal;
        Route route;
        Bytes guestKey;
        double heard = 0;
        // A guest's: the host has welcomed it, and the library's datagrams no longer wait.
        bool confirmed = false;
        // A host's: a datagram of the guest's has opened on it.
        bool opened = false;
        // A host's, sent again for every hello that comes on the link.
        Bytes welcome;
        std::deque<Bytes> held;
    };
    // A guest's: the host's cookie for one path.
    struct Offer {
        Route route;
        Bytes cookie;
    };
    struct Punch {
        ENetAddress to;
        double until;
    };
    struct Lookup;
    enum class RelayState { none, resolving, joining, joined, refused };

    NetLinks(const NetSettings& settings, std::unique_ptr<UdpSocket> socket);

    void Take(const ENetAddress& from, ByteSpan datagram);
    void TakeFromRelay(ByteSpan datagram);
    void TakeDelivered(ByteSpan datagram);
    void TakePayload(const Route& route, ByteSpan datagram);
    void TakeHello(const Route& route, ByteSpan datagram);
    void TakeCookie(const Route& route, ByteSpan datagram);
    void TakeWelcome(const Route& route, ByteSpan datagram);
    void TakeSealed(const Route& route, ByteSpan datagram);
    void SendOn(const Route& route, ByteSpan datagram);
    void SendHello(const Route& route);
    // Tagged and numbered for the relay.
    Bytes ToRelay(relay::Kind kind, uint16_t id, ByteSpan payload);
    void TendRelay(double now);
    void TendGuest(double now);
    Bytes Cookie(const Route& route, ByteSpan guestKey, int64_t period) const;
    Link* LinkOn(const Route& route);
    const Link* LinkAt(const ENetAddress& linkAddress) const;
    bool IsRelay(const ENetAddress& address) const;

    const NetSettings settings_;
    std::unique_ptr<UdpSocket> socket_;
    ENetAddress library_{};
    std::vector<std::unique_ptr<Link>> links_;
    uint64_t bytesSent_ = 0;
    uint64_t datagramsSent_ = 0;
    uint64_t bytesReceived_ = 0;
    Dropped dropped_;

    // A host's.
    const RoomKeys* roomKeys_ = nullptr;
    Responder responder_;
    Bytes cookieKey_;
    std::vector<Punch> punches_;
    double punchAt_ = 0;

    // A guest's.
    bool isGuest_ = false;
    bool nearby_ = false;                       // the room was found on the local network alone
    std::optional<ENetAddress> nearbyAddress_;  // where a listed room answered on the local network
    Bytes guestPublic_;
    Bytes guestSecret_;
    // What the guest and the room agreed, from which the host's salt makes the link's keys.
    SessionKeys agreed_;
    std::vector<ENetAddress> hostAddresses_;
    std::vector<Offer> offers_;
    std::optional<Route> chosen_;
    bool heardDirectly_ = false;
    double heardAt_ = 0;
    double startedAt_ = 0;
    double helloAt_ = 0;

    // The relay.
    RelayState relayState_ = RelayState::none;
    std::shared_ptr<Lookup> lookup_;
    ENetAddress relay_{};
    Bytes ticket_;
    Bytes relayCookie_;
    // Drawn for each ticket and sent in every join: a cookie counts only when it comes back with it.
    Bytes relayNonce_;
    Bytes relayKey_;             // the relay's for this peer alone, for the tags on what it sends there
    uint64_t relayNumber_ = 0;   // of the last datagram sent there
    ReplayWindow relayNumbers_;  // of what the relay gave this peer
    std::optional<relay::Address> publicAddress_;
    double relayAt_ = 0;
    int relayRefusals_ = 0;
    double rejoinAt_ = 0;
};

}  // namespace gloam
