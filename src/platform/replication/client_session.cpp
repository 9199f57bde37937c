/*
 * Takes a client from a list of rooms to membership of one, then follows that room's host. Join
 * dials the host and fills attempt_, and while attempt_ is set OnMessage hands what arrives to
 * ReceiveWhileJoining: a challenge is answered with the sealed request, and a welcome creates the
 * world. Clearing attempt_ switches OnMessage over to room changes, scene loads and game messages.
 * Tend ends an attempt whose deadline has passed, and a failed or refused attempt leaves the
 * finder in place for another Join.
 */
#include "platform/replication/client_session.h"

#include "platform/replication/join_seal.h"
#include "platform/scene/scene.h"

namespace gloam {

void ClientSession::Open() {
    finder_.emplace(settings_, registry_);
}

// Empty before Open and again after the welcome, which closes the finder.
std::vector<NetRoomPtr> ClientSession::Rooms() const {
    return finder_ ? finder_->Rooms() : std::vector<NetRoomPtr>();
}

void ClientSession::RefreshRooms() {
    if (finder_) finder_->Refresh();
}

void ClientSession::Tend() {
    if (attempt_ && transport_ && *attempt_->ticket) {
        transport_->Links().UseRelay((*attempt_->ticket)->relay, (*attempt_->ticket)->ticket);
        // Empties the slot but keeps it, so that one granted ticket is handed to the links once.
        attempt_->ticket->reset();
    }
    if (attempt_ && transport_) {
        // The deadline only ever moves later here. With a timeout of 10, an attempt begun at 100
        // ends at 110, but traffic heard at 104 moves that to 114.
        attempt_->deadline = std::max(attempt_->deadline, transport_->Links().HeardAt() + settings_.timeoutSeconds);
    }
    if (attempt_ && NetNow() > attempt_->deadline) EndAttempt(&NetListener::OnJoinFailed);
    if (finder_ && finder_->Update()) Notify(&NetListener::OnRoomListUpdated, Rooms());
}

void ClientSession::Join(const NetRoom& room, const NetTokenPtr& token) {
    if (world_) return;
    try {
        const std::optional<ENetAddress> address = ParseAddress(room.address, room.port);
        if (!address || !IsRunning()) throw std::runtime_error("no way to reach it");
        NetWriter request;
        wire::WriteToken(request, token, registry_);
        transport_ = NetTransport::Dial(settings_, room, *address);
        // Set only after the dial, which may throw. Each attempt gets a ticket slot of its own, so
        // a late answer to an earlier request lands in a slot that is no longer read.
        attempt_ = {room, request.Data(), NetNow() + settings_.timeoutSeconds};
        AskForRelay();
    } catch (const std::exception& failure) {
        Log::Warning("Cannot join the room: {0}", failure.what());
        Later([this] { Notify(&NetListener::OnJoinFailed); });
    }
}

// A room from the back-end's directory can also be reached through its relay, should the routers on the way let no
// datagram through straight.
void ClientSession::AskForRelay() {
    if (attempt_->room.local || attempt_->room.relay.empty() || !RoomDirectory::IsAvailable()) return;
    // The callbacks hold the slot and not the session, so they may run after either the attempt or
    // the session is gone. Tend picks the ticket up.
    RoomDirectory::RequestRelayTicket(
        attempt_->room.id, [ticket = attempt_->ticket](const RelayTicket& granted) { *ticket = granted; },
        [](const ServiceError& error) {
            Log::Warning("The room cannot be reached through the relay: {0}", error.Report());
        });
}

void ClientSession::EndAttempt(void (NetListener::*notice)()) {
    // Attempt and transport go before the notice, so that whatever answers it finds no join under
    // way.
    attempt_.reset();
    transport_.reset();
    Notify(notice);
}

// On a slow link the handshake, the challenge and the welcome take seconds each, and a join that the host is still
// answering is not cut short.
void ClientSession::HeardDuringAttempt() {
    if (attempt_) attempt_->deadline = NetNow() + settings_.timeoutSeconds;
}

void ClientSession::OnConnected(NetPeer) {
    HeardDuringAttempt();
}

void ClientSession::OnDisconnected(NetPeer) {
    // Losing the host before the welcome is a failed join and leaves the session open; after it,
    // the session ends.
    if (attempt_) return EndAttempt(&NetListener::OnJoinFailed);
    Notify(&NetListener::OnDisconnected, NetPeer::host);
    BeginShutdown();
}

void ClientSession::OnMessage(NetPeer, ByteSpan message) {
    NetReader in(message);
    if (attempt_) {
        HeardDuringAttempt();
        return ReceiveWhileJoining(in);
    }
    const wire::Message kind{in.ReadByte()};
    // ReceiveGameMessage gets the whole message, with the kind byte that the reader here has
    // already passed.
    const bool sound = kind == wire::Message::roomChanged ? ReadRoomChanged(in)
                       : kind == wire::Message::loadScene ? ReadLoadScene(in)
                                                          : ReceiveGameMessage(NetPeer::host, message);
    if (sound) return;
    Log::Warning("Leaving the host: it sent a message of kind {0} that breaks the protocol", kind);
    OnDisconnected(NetPeer::host);
}

void ClientSession::ReceiveWhileJoining(NetReader& in) {
    bool sound = false;
    switch (wire::Message{in.ReadByte()}) {
        case wire::Message::challenge: sound = ReadChallenge(in); break;
        case wire::Message::welcome: sound = ReadWelcome(in); break;
        case wire::Message::refusal: return EndAttempt(&NetListener::OnJoinRefused);
        case wire::Message::states: return;  // overtook the welcome, and will come again
        default: break;
    }
    if (!sound) EndAttempt(&NetListener::OnJoinFailed);
}

bool ClientSession::ReadChallenge(NetReader& in) {
    if (!attempt_) return false;
    // The host opens the request with the challenge that it kept for this peer, so the request
    // cannot be sealed before the challenge arrives.
    const std::optional<Bytes> sealed = SealJoinRequest(attempt_->request, in.ReadBlock(), attempt_->room.publicKey);
    if (!sealed) return false;
    NetWriter out = wire::Begin(wire::Message::joinRequest);
    out.WriteBlock(*sealed);
    Send(NetPeer::host, out);
    return true;
}

bool ClientSession::ReadWelcome(NetReader& in) {
    const NetPeer self{in.ReadCount()};
    NetRoom room = wire::ReadRoom(in, registry_);
    // Checked before anything changes, so a bad welcome leaves the attempt for the caller to end.
    if (in.Failed() || self <= NetPeer::host || !attempt_) return false;
    // The address that was dialled replaces the one in the host's description.
    room.address = attempt_->room.address;
    room_ = std::make_shared<NetRoom>(std::move(room));
    attempt_.reset();
    finder_.reset();
    CreateWorld(self);
    world_->Wire().AddPeer(NetPeer::host);
    Notify(&NetListener::OnConnected, NetPeer::host);
    Notify(&NetListener::OnRoomJoined, room_);
    return true;
}

bool ClientSession::ReadRoomChanged(NetReader& in) {
    NetRoom room = wire::ReadRoom(in, registry_);
    if (in.Failed()) return false;
    // The room is then overwritten in place, so those who already hold the pointer see the new
    // values.
    room.address = room_->address;
    *room_ = std::move(room);
    Notify(&NetListener::OnJoinedRoomChanged, room_);
    return true;
}

bool ClientSession::ReadLoadScene(NetReader& in) {
    const std::string_view scene = registry_.scenes.NameOf(static_cast<int>(in.ReadCount()));
    // Echoed by OnSceneLoaded, so that the host can tell an answer to its latest load from one to
    // an earlier load.
    sceneLoad_ = in.ReadCount();
    if (in.Failed() || scene.empty() || !Scene::Exists(scene)) return false;
    BeginSceneLoad(scene);
    return true;
}

void ClientSession::OnSceneLoaded() {
    NetWriter out = wire::Begin(wire::Message::sceneLoaded);
    out.WriteCount(sceneLoad_);
    Send(NetPeer::host, out);
}

}  // namespace gloam
