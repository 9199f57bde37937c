#include "platform/replication/net_transport.h"

#include <enet/time.h>

#include "platform/common/format.h"
#include "platform/common/log.h"
#include "platform/common/scope_exit.h"
#include "platform/replication/net_codec.h"

namespace gloam {
namespace {

// The stream has a channel of its own, so that a resent message does not hold it up.
constexpr uint8_t kOrderedChannel = 0;
constexpr uint8_t kStreamChannel = 1;
constexpr size_t kChannelCount = 2;
constexpr size_t kMostConnections = 32;  // those still asking to join included
constexpr size_t kMostWaitingBytes = 8 << 20;
constexpr size_t kMostArrivals = 8192;
// A seal, and the relay's header.
constexpr size_t kLinkOverhead = 1 + DatagramSeal::kOverhead + relay::kDataHeaderBytes;
// The library waits a round trip and four times its variance before it sends a reliable message again, and twice as
// long at each further try. The first wait is kept to this share of the timeout, and every later one to the second.
constexpr uint32_t kVarianceWeight = 4;
constexpr double kFirstResendShare = 1.0 / 8;
constexpr double kLongestResendShare = 1.0 / 4;

NetPeer PeerOf(const ENetPeer& connection) {
    return NetPeer(reinterpret_cast<uintptr_t>(connection.data));
}

// A welcome asked for again by the guest's own datagrams goes no more often than this.
constexpr double kWelcomeAgainSeconds = 0.1;

// The transport whose library is taking in datagrams on this thread; the library's hook for what it receives has no
// room for it.
thread_local NetTransport* receiving = nullptr;

// Whether a datagram of the library's opens with its welcome, the host's answer to a request to connect, which the
// host sends again until it hears that it arrived. Neither side asks the library to compress or to check sums.
bool OpensWithWelcome(ByteSpan datagram) {
    if (datagram.size() < sizeof(uint16_t)) return false;
    const auto peerWord = static_cast<uint16_t>(datagram[0] << 8 | datagram[1]);
    if ((peerWord & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0) return false;
    const size_t at = (peerWord & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader)
                                                                            : offsetof(ENetProtocolHeader, sentTime);
    return datagram.size() > at && (datagram[at] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_VERIFY_CONNECT;
}

ENetOutgoingCommand* WelcomeOf(ENetPeer& connection) {
    ENetList& sent = connection.sentReliableCommands;
    for (ENetListIterator node = enet_list_begin(&sent); node != enet_list_end(&sent); node = enet_list_next(node)) {
        auto& command = *reinterpret_cast<ENetOutgoingCommand*>(node);
        if ((command.command.header.command & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_VERIFY_CONNECT) {
            return &command;
        }
    }
    return nullptr;
}

}  // namespace

// Only what came from one of the links reaches the library: anything else on its loopback port was sealed by nobody.
int NetTransport::TakeFromLink(ENetHost* host, ENetEvent* /*event*/) {
    if (!receiving || !receiving->links_->SpeaksForPeer(host->receivedAddress)) return 1;
    receiving->HearHandshake(host->receivedAddress, {host->receivedData, host->receivedDataLength});
    return 0;
}

// The last step of a handshake is the guest's acknowledgement of the host's welcome. Until it comes, the host keeps
// sending the welcome and drops whatever else the guest sends, unanswered, while the guest, which has been welcomed,
// counts the silence of a connected host. On a poor link the acknowledgement may be lost at try after try, and both
// would give up a partner that is there. So each takes the other's word for a sign of life: the guest the welcome sent
// again, and the host any datagram of the guest's, which can only come once the guest has its welcome, and which the
// host answers by sending the welcome again at once.
void NetTransport::HearHandshake(const ENetAddress& from, ByteSpan datagram) {
    for (ENetPeer* connection = host_->peers; connection < &host_->peers[host_->peerCount]; ++connection) {
        if (!SameAddress(connection->address, from)) continue;
        if (connection->state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) {
            connection->earliestTimeout = 0;
            // None is on the way when the library is about to send it again anyway.
            ENetOutgoingCommand* const welcome = WelcomeOf(*connection);
            if (!welcome) continue;
            const uint32_t waited = ENET_TIME_DIFFERENCE(host_->serviceTime, welcome->sentTime);
            if (waited < static_cast<uint32_t>(kWelcomeAgainSeconds * 1000)) continue;
            // Due now, and sent again by the library before this turn of it ends.
            welcome->roundTripTimeout = std::min(welcome->roundTripTimeout, waited);
            connection->nextTimeout = host_->serviceTime;
        } else if (connection->state == ENET_PEER_STATE_CONNECTED && OpensWithWelcome(datagram)) {
            connection->earliestTimeout = 0;
        }
    }
}

// The library listens on the loopback interface alone, where only the links reach it.
NetTransport::HostPtr NetTransport::Open(size_t peerCount) {
    static const bool initialized = enet_initialize() == 0;
    const ENetAddress address = LocalAddress(true, ENET_PORT_ANY);
    return {initialized ? enet_host_create(&address, peerCount, kChannelCount, 0, 0) : nullptr, &enet_host_destroy};
}

NetTransport::NetTransport(std::unique_ptr<NetLinks> links, size_t peerCount, const NetSettings& settings)
    : links_(std::move(links)), host_(Open(peerCount)), timeoutSeconds_(settings.timeoutSeconds) {
    if (!host_) throw std::runtime_error("Cannot open a UDP socket");
    host_->maximumPacketSize = kLargestMessage;
    host_->maximumWaitingData = kMostWaitingBytes;
    // What a link adds must still fit in a datagram that no router splits.
    host_->mtu = ENET_HOST_DEFAULT_MTU - kLinkOverhead;
    host_->intercept = TakeFromLink;
    links_->AttachLibrary(host_->address);
}

std::unique_ptr<NetTransport> NetTransport::Listen(const NetSettings& settings, const RoomKeys& keys,
                                                   Responder responder) {
    return std::unique_ptr<NetTransport>(
        new NetTransport(NetLinks::ForHost(settings, keys, std::move(responder)), kMostConnections, settings));
}

std::unique_ptr<NetTransport> NetTransport::Dial(const NetSettings& settings, const NetRoom& room,
                                                 const ENetAddress& address) {
    if (settings.loopbackOnly && !IsLoopback(address)) throw std::runtime_error("Only this machine can be reached");
    std::unique_ptr<LossyRelay> relay;
    if (settings.impairment.IsActive()) relay = std::make_unique<LossyRelay>(address, settings);
    const ENetAddress dialled = relay ? relay->Address() : address;
    std::unique_ptr<NetTransport> transport(new NetTransport(NetLinks::ForGuest(settings, room, dialled), 1, settings));
    transport->relay_ = std::move(relay);
    transport->dialling_ = true;
    return transport;
}

void NetTransport::DialOnceReady() {
    if (!dialling_ || !links_->IsReady()) return;
    dialling_ = false;
    const ENetAddress link = links_->HostLinkAddress();
    ENetPeer* connection = enet_host_connect(host_.get(), &link, kChannelCount, wire::kProtocol);
    if (!connection) {
        Log::Warning("Cannot open a connection");
        return arrivals_.push_back({Arrival::Kind::disconnected, NetPeer::host});
    }
    Adopt(*connection, NetPeer::host);
}

NetTransport::~NetTransport() {
    Flush();
    for (const auto& [peer, connection] : peers_) enet_peer_disconnect_now(connection, 0);
    links_->Send();
    if (relay_) relay_->Pump();
}

void NetTransport::Adopt(ENetPeer& connection, NetPeer peer) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): ENet keeps a peer's own data as a pointer
    connection.data = reinterpret_cast<void*>(static_cast<uintptr_t>(peer));
    const auto timeout = static_cast<uint32_t>(timeoutSeconds_ * 1000);
    enet_peer_timeout(&connection, 0, timeout, timeout);
    peers_[peer] = &connection;
}

void NetTransport::Poll() {
    if (relay_) relay_->Pump();
    links_->Receive();
    DialOnceReady();
    ENetEvent event;
    {
        receiving = this;
        const ScopeExit done([] { receiving = nullptr; });
        while (arrivals_.size() < kMostArrivals && enet_host_service(host_.get(), &event, 0) > 0) {
            Take(event);
            KeepResendsFrequent();
        }
    }
    KeepResendsFrequent();
    KeepLaterResendsFrequent();
    links_->Send();
    links_->Tend();
}

// Those that have connected or are asking to, and, on a host, those that it has welcomed and waits to hear from. A
// host gives those up, too, once they have been silent for the timeout.
std::span<ENetPeer* const> NetTransport::Connections() {
    connections_.clear();
    for (const auto& [peer, connection] : peers_) connections_.push_back(connection);
    for (ENetPeer* connection = host_->peers; connection < &host_->peers[host_->peerCount]; ++connection) {
        if (connection->state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) continue;
        const auto timeout = static_cast<uint32_t>(timeoutSeconds_ * 1000);
        if (connection->timeoutMaximum != timeout) enet_peer_timeout(connection, 0, timeout, timeout);
        connections_.push_back(connection);
    }
    return connections_;
}

NetPath NetTransport::PathOf(NetPeer peer) const {
    const auto found = peers_.find(peer);
    return found == peers_.end() ? NetPath::none : links_->PathOf(found->second->address);
}

// A process that was held up for seconds, as by a floor that loads on a slow machine, takes in acknowledgements that
// waited for it, and the library counts their delay as the link's round trip. It would then wait seconds before each
// resend, so that a datagram or two lost on a bad connection used up the timeout and dropped a peer that was there.
void NetTransport::KeepResendsFrequent() {
    const auto longest = static_cast<uint32_t>(timeoutSeconds_ * 1000 * kFirstResendShare);
    for (ENetPeer* connection : Connections()) {
        if (connection->roundTripTime + kVarianceWeight * connection->roundTripTimeVariance <= longest) continue;
        connection->roundTripTime = std::min(connection->roundTripTime, longest / 2);
        connection->roundTripTimeVariance = (longest - connection->roundTripTime) / kVarianceWeight;
    }
}

// The library gives a peer up once one message has waited for the timeout since it was last sent, however much else
// the peer acknowledges meanwhile. Its waits double at each try, so the timeout held four tries only, and on a link
// whose round trip is longer than the first wait, as a poor mobile link's, one message lost at each of them ended the
// session for both peers. With no wait longer than a quarter of the timeout, the timeout counts the silence since the
// peer last acknowledged anything, and a message lost again and again holds the ordered channel up for seconds only.
void NetTransport::KeepLaterResendsFrequent() {
    const auto longest = static_cast<uint32_t>(timeoutSeconds_ * 1000 * kLongestResendShare);
    for (ENetPeer* connection : Connections()) {
        // Those on the way and those that wait to be sent again; an unreliable message has no wait.
        for (ENetList* list : {&connection->sentReliableCommands, &connection->outgoingCommands}) {
            for (ENetListIterator node = enet_list_begin(list); node != enet_list_end(list);
                 node = enet_list_next(node)) {
                auto& command = *reinterpret_cast<ENetOutgoingCommand*>(node);
                command.roundTripTimeout = std::min(command.roundTripTimeout, longest);
            }
        }
        // The library looks at its messages again only once the first of them that it knew of was due.
        ENetList& sent = connection->sentReliableCommands;
        for (ENetListIterator node = enet_list_begin(&sent); node != enet_list_end(&sent);
             node = enet_list_next(node)) {
            const auto& command = *reinterpret_cast<const ENetOutgoingCommand*>(node);
            const uint32_t due = command.sentTime + command.roundTripTimeout;
            if (ENET_TIME_LESS(due, connection->nextTimeout)) connection->nextTimeout = due;
        }
    }
}

double NetTransport::ResendSeconds(NetPeer peer) const {
    const auto found = peers_.find(peer);
    if (found == peers_.end()) return 0;
    const ENetPeer& connection = *found->second;
    return (connection.roundTripTime + kVarianceWeight * connection.roundTripTimeVariance) / 1000.0;
}

void NetTransport::Take(const ENetEvent& event) {
    ENetPeer& connection = *event.peer;
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
        if (PeerOf(connection) == NetPeer::none) {
            if (event.data != wire::kProtocol) return enet_peer_disconnect_now(&connection, 0);
            lastPeer_ = NetPeer(static_cast<uint32_t>(lastPeer_) + 1);
            Adopt(connection, lastPeer_);
        }
        // The library counts a peer's silence from the first message of its that went unanswered, and the welcome
        // answers the handshake without clearing that count; so a handshake that had to be sent again, on a slow or
        // lossy link, would leave the new connection to end at the first resend of its first message.
        connection.earliestTimeout = 0;
        // By default the library drops unreliable messages whenever the round trip wavers.
        enet_peer_throttle_configure(&connection, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE,
                                     0);
        arrivals_.push_back({Arrival::Kind::connected, PeerOf(connection)});
    } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        const ENetPacket& packet = *event.packet;
        arrivals_.push_back(
            {Arrival::Kind::message, PeerOf(connection), {packet.data, packet.data + packet.dataLength}});
        enet_packet_destroy(event.packet);
    } else {
        links_->Forget(connection.address);
        if (peers_.erase(PeerOf(connection)) == 0) return;
        arrivals_.push_back({Arrival::Kind::disconnected, PeerOf(connection)});
        connection.data = nullptr;
    }
}

std::optional<NetTransport::Arrival> NetTransport::Next() {
    if (arrivals_.empty()) return std::nullopt;
    Arrival arrival = std::move(arrivals_.front());
    arrivals_.pop_front();
    return arrival;
}

void NetTransport::Send(NetPeer peer, NetDelivery delivery, ByteSpan message) {
    const auto found = peers_.find(peer);
    if (found == peers_.end()) return;
    const uint32_t flags =
        delivery == NetDelivery::reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet = enet_packet_create(message.data(), message.size(), flags);
    const uint8_t channel = delivery == NetDelivery::stream ? kStreamChannel : kOrderedChannel;
    if (packet && enet_peer_send(found->second, channel, packet) != 0) enet_packet_destroy(packet);
}

void NetTransport::Flush() {
    enet_host_flush(host_.get());
    links_->Send();
    if (relay_) relay_->Pump();
}

void NetTransport::Close(NetPeer peer) {
    if (peer == NetPeer::host) dialling_ = false;
    const auto found = peers_.find(peer);
    if (found == peers_.end()) return;
    ENetPeer& connection = *found->second;
    enet_peer_disconnect_later(&connection, 0);
    // A connection that was still being made ends on the spot, with no event to say so.
    if (connection.state != ENET_PEER_STATE_DISCONNECTED) return;
    connection.data = nullptr;
    peers_.erase(found);
}

void NetTransport::CloseAll() {
    dialling_ = false;
    for (const auto& [peer, connection] : std::map(peers_)) Close(peer);
}

}  // namespace gloam
