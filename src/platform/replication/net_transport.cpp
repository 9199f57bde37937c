#include "platform/replication/net_transport.h"

#include <enet/time.h>

#include "platform/common/format.h"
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
// The library waits a round trip and four times its variance before it sends a reliable message again, and twice as
// long at each further try. The first wait is kept to this share of the timeout, and every later one to the second.
constexpr uint32_t kVarianceWeight = 4;
constexpr double kFirstResendShare = 1.0 / 8;
constexpr double kLongestResendShare = 1.0 / 4;

// The library's interception callback has no room for a context.
NetTransport* polling = nullptr;

NetPeer PeerOf(const ENetPeer& connection) {
    return NetPeer(reinterpret_cast<uintptr_t>(connection.data));
}

}  // namespace

NetTransport::HostPtr NetTransport::Open(const ENetAddress& address, size_t peerCount) {
    static const bool initialized = enet_initialize() == 0;
    return {initialized ? enet_host_create(&address, peerCount, kChannelCount, 0, 0) : nullptr, &enet_host_destroy};
}

NetTransport::NetTransport(HostPtr host, const NetSettings& settings)
    : host_(std::move(host)), timeoutSeconds_(settings.timeoutSeconds) {
    host_->maximumPacketSize = kLargestMessage;
    host_->maximumWaitingData = kMostWaitingBytes;
}

std::unique_ptr<NetTransport> NetTransport::Listen(const NetSettings& settings, Responder responder) {
    for (int offset = 0; offset < NetSettings::kPortCount; ++offset) {
        HostPtr host = Open(LocalAddress(settings.loopbackOnly, settings.firstPort + offset), kMostConnections);
        if (!host) continue;
        host->intercept = &Intercept;
        std::unique_ptr<NetTransport> transport(new NetTransport(std::move(host), settings));
        transport->responder_ = std::move(responder);
        return transport;
    }
    throw std::runtime_error(Format("No free UDP port from {0} on", settings.firstPort));
}

std::unique_ptr<NetTransport> NetTransport::Dial(const NetSettings& settings, const ENetAddress& address) {
    if (settings.loopbackOnly && !IsLoopback(address)) throw std::runtime_error("Only this machine can be reached");
    HostPtr host = Open(LocalAddress(settings.loopbackOnly, ENET_PORT_ANY), 1);
    if (!host) throw std::runtime_error("Cannot open a UDP socket");
    std::unique_ptr<NetTransport> transport(new NetTransport(std::move(host), settings));
    const bool impaired = settings.impairment.IsActive();
    const ENetAddress dialled = impaired ? transport->relay_.emplace(address, settings).Address() : address;
    ENetPeer* connection = enet_host_connect(transport->host_.get(), &dialled, kChannelCount, wire::kProtocol);
    if (!connection) throw std::runtime_error("Cannot open a connection");
    transport->Adopt(*connection, NetPeer::host);
    return transport;
}

NetTransport::~NetTransport() {
    Flush();
    for (const auto& [peer, connection] : peers_) enet_peer_disconnect_now(connection, 0);
}

void NetTransport::Adopt(ENetPeer& connection, NetPeer peer) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): ENet keeps a peer's own data as a pointer
    connection.data = reinterpret_cast<void*>(static_cast<uintptr_t>(peer));
    const auto timeout = static_cast<uint32_t>(timeoutSeconds_ * 1000);
    enet_peer_timeout(&connection, 0, timeout, timeout);
    peers_[peer] = &connection;
}

int NetTransport::Intercept(ENetHost* host, ENetEvent*) {
    const std::optional<Bytes> answer = polling->responder_({host->receivedData, host->receivedDataLength});
    if (answer && !answer->empty()) SendDatagram(host->socket, host->receivedAddress, *answer);
    return answer.has_value();
}

void NetTransport::Poll() {
    if (relay_) relay_->Pump();
    polling = this;
    ENetEvent event;
    while (arrivals_.size() < kMostArrivals && enet_host_service(host_.get(), &event, 0) > 0) {
        Take(event);
        KeepResendsFrequent();
    }
    KeepResendsFrequent();
    KeepLaterResendsFrequent();
    polling = nullptr;
}

// A process that was held up for seconds, as by a floor that loads on a slow machine, takes in acknowledgements that
// waited for it, and the library counts their delay as the link's round trip. It would then wait seconds before each
// resend, so that a datagram or two lost on a bad connection used up the timeout and dropped a peer that was there.
void NetTransport::KeepResendsFrequent() {
    const auto longest = static_cast<uint32_t>(timeoutSeconds_ * 1000 * kFirstResendShare);
    for (const auto& [peer, connection] : peers_) {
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
    for (const auto& [peer, connection] : peers_) {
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
        // By default the library drops unreliable messages whenever the round trip wavers.
        enet_peer_throttle_configure(&connection, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE,
                                     0);
        arrivals_.push_back({Arrival::Kind::connected, PeerOf(connection)});
    } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        const ENetPacket& packet = *event.packet;
        arrivals_.push_back(
            {Arrival::Kind::message, PeerOf(connection), {packet.data, packet.data + packet.dataLength}});
        enet_packet_destroy(event.packet);
    } else if (peers_.erase(PeerOf(connection)) > 0) {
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
    if (relay_) relay_->Pump();
}

void NetTransport::Close(NetPeer peer) {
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
    for (const auto& [peer, connection] : std::map(peers_)) Close(peer);
}

}  // namespace gloam
