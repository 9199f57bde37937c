/*
 * Runs the host's side of a room: it advertises the room, admits guests and keeps its members on
 * the same scene. A connected peer first stands in applicants_ with a challenge and a deadline;
 * its sealed request is opened and put to the listeners, and Accept or Refuse settles it. Accept
 * moves the peer out of applicants_ and onto the world's wire, whose peers are the members, and
 * OnMessage allows each group different messages. A peer that breaks the protocol is closed and
 * removed. Changes in membership go through PublishRoom, which updates both the advert and the
 * members.
 */
#include "platform/replication/host_session.h"

#include <stdexcept>

#include "platform/scene/scene.h"

namespace gloam {
namespace {

constexpr double kRelayRetrySeconds = 10;

}  // namespace

void HostSession::Open() {
    // The keys must exist first, since the transport is given them as it starts to listen.
    keys_.emplace();
    transport_ =
        NetTransport::Listen(settings_, *keys_, [this](ByteSpan datagram) { return advert_.Answer(datagram); });
    CreateWorld(NetPeer::host);
}

const RoomKeys& HostSession::Keys() const {
    if (!keys_) throw std::logic_error("The room's keys are used before the host opens.");
    return *keys_;
}

void HostSession::CreateRoom(NetTokenPtr token, int maxConnections) {
    const NetToken* const held = token.get();
    // A room may go without a token, but a token whose type the registry does not know could not
    // be written into the room's description.
    const bool encodable = !held || registry_.TokenKind(typeid(*held)) >= 0;
    if (!IsRunning() || room_ || !encodable) return Later([this] { Notify(&NetListener::OnRoomCreationFailed); });
    room_ = std::make_shared<NetRoom>(NetRoom{.id = NewRoomId(),
                                              .token = std::move(token),
                                              .maxConnections = maxConnections,
                                              .port = transport_->Port(),
                                              .publicKey = Keys().PublicKey()});
    UpdateRoom();
}

void HostSession::UpdateRoom() {
    if (!room_) return;
    PublishRoom();
    Later([this] { Notify(&NetListener::OnRoomCreatedOrUpdated, room_); });
}

void HostSession::PublishRoom() {
    if (!IsRunning()) return;
    const std::vector<NetPeer> clients = world_->Wire().Peers();
    // The host counts as a connection: three clients make 4.
    room_->connections = Count(clients) + 1;
    NetWriter description;
    wire::WriteRoom(description, *room_, registry_);
    // The advert and the members get the same encoded description.
    advert_.Publish(*room_, description.Data());

    NetWriter out = wire::Begin(wire::Message::roomChanged);
    out.Append(description);
    for (const NetPeer client : clients) Send(client, out);
}

void HostSession::Tend() {
    advert_.Tend();
    TendRelay();
    // Walks a copy, because Drop erases from applicants_. The deadline is set once, at connection,
    // so it also limits how long the game may take to accept or refuse.
    for (const auto& [peer, applicant] : std::map(applicants_)) {
        if (NetNow() > applicant.deadline) Drop(peer);
    }
}

// Once the room is in the directory, its host asks for a place at the back-end's relay, which tells it how its router
// shows it to the world: guests try that first, straight, and fall back on the relay.
void HostSession::TendRelay() {
    NetLinks& links = transport_->Links();
    if (const std::optional<uint16_t> port = links.PublicPort()) advert_.UsePublicPort(*port);
    if (*relayTicket_) {
        links.UseRelay((*relayTicket_)->relay, (*relayTicket_)->ticket);
        relayTicket_->reset();
    }
    RelayRequest& request = *relayRequest_;
    // A ticket is wanted at first, after a failure, and whenever the links ask for one.
    const bool due = !hasAskedRelay_ || request.failed || links.WantsTicket();
    // One request at a time, and at least 10 seconds between them: asked at 100 and failed at 101,
    // the next goes out at 110.
    if (!room_ || !advert_.IsListed() || !request.answered || !due || NetNow() < askRelayAt_) return;
    hasAskedRelay_ = true;
    askRelayAt_ = NetNow() + kRelayRetrySeconds;
    request.answered = request.failed = false;
    // The callbacks share the ticket and request records and do not touch the session, so an
    // answer may come after it has ended.
    RoomDirectory::RequestRelayTicket(
        room_->id,
        [ticket = relayTicket_, relayRequest_ = relayRequest_](const RelayTicket& granted) {
            *ticket = granted;
            relayRequest_->answered = true;
        },
        [relayRequest_ = relayRequest_](const ServiceError& error) {
            // Marked as answered too, or the failure would block the retry.
            relayRequest_->answered = relayRequest_->failed = true;
            // Retries go on, but only the first failure is logged.
            if (std::exchange(relayRequest_->warned, true)) return;
            Log::Warning("The room has no place at the relay: {0}", error.Report());
        });
}

bool HostSession::IsMember(NetPeer peer) const {
    return Contains(world_->Wire().Peers(), peer);
}

bool HostSession::HasAsked(NetPeer peer) const {
    const auto found = applicants_.find(peer);
    // True only between a peer's request and the answer to it, so a second Accept or Refuse does
    // nothing.
    return IsRunning() && found != applicants_.end() && found->second.hasAsked;
}

void HostSession::OnConnected(NetPeer peer) {
    // Without a room, or with a full one, the peer is closed before it gets a challenge.
    if (!room_ || IsFull()) return transport_->Close(peer);
    const Applicant& applicant = applicants_[peer] = {NewChallenge(), NetNow() + settings_.timeoutSeconds};
    NetWriter out = wire::Begin(wire::Message::challenge);
    out.WriteBlock(applicant.challenge);
    Send(peer, out);
}

void HostSession::OnDisconnected(NetPeer peer) {
    applicants_.erase(peer);
    // May run more than once for a peer, from Drop and from the transport; once it is no member,
    // nothing further is told.
    if (!IsMember(peer)) return;
    world_->Wire().RemovePeer(peer);
    PublishRoom();
    Notify(&NetListener::OnDisconnected, peer);
}

// The peer leaves the game at the next frame, whether or not it ever agrees to close.
void HostSession::Drop(NetPeer peer) {
    if (!IsRunning()) return;
    // Erased at once, so whatever an applicant still sends is ignored by OnMessage.
    applicants_.erase(peer);
    transport_->Close(peer);
    Later([this, peer] { OnDisconnected(peer); });
}

void HostSession::OnMessage(NetPeer from, ByteSpan message) {
    const bool isApplicant = applicants_.contains(from);
    if (!isApplicant && !IsMember(from)) return;
    NetReader in(message);
    const wire::Message kind{in.ReadByte()};
    bool sound = false;
    if (isApplicant) {
        // The one message an applicant may send; any other kind drops it.
        sound = kind == wire::Message::joinRequest && ReadJoinRequest(from, in);
    } else {
        sound = kind == wire::Message::sceneLoaded ? ReadSceneLoaded(from, in) : ReceiveGameMessage(from, message);
    }
    // Handling the message may have told listeners, so the session is checked again before its
    // transport is used.
    if (sound || !IsRunning()) return;
    Log::Warning("Dropping peer {0}: it sent a message of kind {1} that breaks the protocol", from, kind);
    transport_->Close(from);
    OnDisconnected(from);
}

bool HostSession::ReadJoinRequest(NetPeer from, NetReader& in) {
    Applicant& applicant = applicants_.at(from);
    const std::optional<Bytes> request = Keys().Open(in.ReadBlock(), applicant.challenge);
    // A second request from the same peer breaks the protocol. The mark is set before the notice,
    // so a listener may call Accept or Refuse from within it; the applicant is not used
    // afterwards, as both erase it.
    if (!request || std::exchange(applicant.hasAsked, true)) return false;
    NetReader opened(*request);
    const NetTokenPtr token = wire::ReadToken(opened, registry_);
    if (opened.Failed()) return false;
    Notify(&NetListener::OnJoinRequest, from, token);
    return true;
}

void HostSession::Accept(NetPeer peer) {
    if (!HasAsked(peer)) return;
    // Asked again, since the room may have filled after this peer connected.
    if (IsFull()) return Drop(peer);
    // From here on its messages are judged as a member's, which Welcome makes it.
    applicants_.erase(peer);
    Welcome(peer);
    Notify(&NetListener::OnConnected, peer);
}

// The scene goes before the entities that stand in it.
void HostSession::Welcome(NetPeer peer) {
    // Raised by hand because the welcome is written before the peer is on the wire. With one
    // client the count goes from 2 to 3, and PublishRoom then reaches the same 3 from the peers.
    ++room_->connections;
    NetWriter out = wire::Begin(wire::Message::welcome);
    out.WriteCount(static_cast<uint32_t>(peer));
    wire::WriteRoom(out, *room_, registry_);
    Send(peer, out);
    // Negative while no scene has been loaded in the session.
    if (scene_ >= 0) SendScene(peer);
    world_->Wire().AddPeer(peer);
    PublishRoom();
}

void HostSession::Refuse(NetPeer peer) {
    if (!HasAsked(peer)) return;
    // Sent before Drop closes the connection; it is what makes the guest report a refusal rather
    // than a failed join.
    Send(peer, wire::Begin(wire::Message::refusal));
    Drop(peer);
}

void HostSession::LoadScene(const std::string& scene) {
    const int index = registry_.scenes.IdOf(scene);
    if (index < 0 || !Scene::Exists(scene)) return Log::Error("The scene {0} cannot be loaded in a session", scene);
    if (!IsRunning()) return;
    scene_ = index;
    // Numbers the loads, so that two loads of the same scene can be told apart.
    ++sceneLoads_;
    world_->Wire().Announce();
    for (const NetPeer client : world_->Wire().Peers()) SendScene(client);
    BeginSceneLoad(scene);
}

void HostSession::SendScene(NetPeer peer) {
    NetWriter out = wire::Begin(wire::Message::loadScene);
    out.WriteCount(scene_);
    out.WriteCount(sceneLoads_);
    Send(peer, out);
}

bool HostSession::ReadSceneLoaded(NetPeer from, NetReader& in) {
    const uint32_t load = in.ReadCount();
    // After 4 loads, an answer of 0 or 5 breaks the protocol, 4 is told to the listeners, and 1 to
    // 3 are late answers to earlier loads, accepted without a notice.
    if (load == 0 || load > sceneLoads_) return false;
    if (load == sceneLoads_) Notify(&NetListener::OnRemoteSceneLoaded, from);
    return true;
}

}  // namespace gloam
