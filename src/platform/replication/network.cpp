/*
 * Gives the game one static door to the session that ReplicationSystem holds and drives in each
 * frame. Calls reach it mostly through NetSession::Current(), which hides a stopped session, and
 * narrow it to a host, a client or a world where they need one. Where that is lacking, queries
 * give an empty value, requests do nothing or report a failure, and Instantiate() and Attach()
 * throw. Start() puts a new session into the system's field, where it stays until another start or
 * the quit.
 */
#include "platform/replication/network.h"

#include "platform/replication/client_session.h"
#include "platform/replication/host_session.h"
#include "platform/scene/app.h"
#include "platform/scene/scene.h"
#include "platform/scene/system.h"

namespace gloam {
namespace {

class ReplicationSystem : public System {
public:
    std::shared_ptr<NetSession> session;

    void BeginFrame() override {
        // The local share keeps the session alive through the call, even if game code run by it
        // starts another one and so replaces the field.
        if (const auto current = NetSession::Current()) current->BeginFrame(Time::RealDelta());
    }
    void AfterLateFrame() override {
        if (const auto current = NetSession::Current()) current->EndFrame(Time::RealDelta());
    }
    void ServeMeanwhile() override { Network::Serve(); }
    // The actions after a shutdown may start another session.
    void OnQuit() override {
        Network::ShutdownNow();
        session.reset();
    }
};

template <class Session>
std::shared_ptr<Session> CurrentAs() {
    return std::dynamic_pointer_cast<Session>(NetSession::Current());
}

// Null unless connected. It keeps the session alive while it is held.
std::shared_ptr<NetWorld> CurrentWorld() {
    const std::shared_ptr<NetSession> session = NetSession::Current();
    // Shares the session's count but points at its world, so a caller cannot be left with a world
    // whose session was destroyed.
    return session && session->World() ? std::shared_ptr<NetWorld>(session, session->World()) : nullptr;
}

std::shared_ptr<NetWorld> RequireWorld() {
    if (!Network::IsConnected()) throw std::logic_error("No session is connected");
    return CurrentWorld();
}

// The loop is there because a listener told of the shutdown may start a session itself. The new
// session is stored before OnStartBegin goes out, so a listener that asks for it then finds the
// new one.
template <class Session>
void Start() {
    while (Network::IsRunning()) Network::ShutdownNow();
    NetSettings settings = NetSettings::Current();
    // Changes the copy taken above, so the shared settings keep their own value. A headless
    // process stays on loopback unless apart is set: headless true and apart false give true, and
    // a value that was already true stays true.
    settings.loopbackOnly |= App::Options().headless && !settings.apart;
    SystemOf<ReplicationSystem>().session = std::make_shared<Session>(settings);
    NetListener::Notify(&NetListener::OnStartBegin);
}

}  // namespace

REGISTER_SYSTEM(ReplicationSystem, SystemOrder::kReplication);

NetSettings& NetSettings::Current() {
    static NetSettings settings;
    return settings;
}

std::shared_ptr<NetSession> NetSession::Current() {
    const ReplicationSystem* system = FindSystem<ReplicationSystem>();
    return system && system->session && !system->session->IsStopped() ? system->session : nullptr;
}

// These two are asked by every creature in every step, so they look without taking a share of the session.
bool Network::IsRunning() {
    const ReplicationSystem* system = FindSystem<ReplicationSystem>();
    return system && system->session && !system->session->IsStopped();
}

bool Network::IsConnected() {
    const ReplicationSystem* system = FindSystem<ReplicationSystem>();
    return system && system->session && system->session->World();
}

bool Network::IsHost() {
    // Goes by the kind of session, not by its being connected: a host that is still starting
    // already counts, and a stopped one no longer does.
    return CurrentAs<HostSession>() != nullptr;
}

bool Network::IsClient() {
    return CurrentAs<ClientSession>() != nullptr;
}

NetPeer Network::Self() {
    const auto world = CurrentWorld();
    return world ? world->Wire().Self() : NetPeer::none;
}

std::vector<NetPeer> Network::Connections() {
    const auto world = CurrentWorld();
    return world ? world->Wire().Peers() : std::vector<NetPeer>();
}

void Network::StartHost() {
    Start<HostSession>();
}

void Network::StartClient() {
    Start<ClientSession>();
}

void Network::Shutdown() {
    if (const auto session = NetSession::Current()) session->BeginShutdown();
}

void Network::ShutdownNow() {
    if (const auto session = NetSession::Current()) session->Stop();
}

void Network::Serve() {
    if (const auto session = NetSession::Current()) session->Serve();
}

void Network::RegisterToken(const std::type_info& type, NetTokenPtr (*factory)()) {
    // The type goes into the registry of the running session, so a call made before a start is
    // lost.
    if (const auto session = NetSession::Current()) session->Registry().AddToken(type, factory);
}

NetRoomPtr Network::CurrentRoom() {
    const auto session = NetSession::Current();
    return session ? session->Room() : nullptr;
}

void Network::CreateRoom(NetTokenPtr token, int maxConnections) {
    // A client, or a process without a session, gets the failure notice instead.
    if (const auto host = CurrentAs<HostSession>()) return host->CreateRoom(std::move(token), maxConnections);
    NetListener::Notify(&NetListener::OnRoomCreationFailed);
}

void Network::UpdateRoom() {
    if (const auto host = CurrentAs<HostSession>()) host->UpdateRoom();
}

std::vector<NetRoomPtr> Network::Rooms() {
    const auto client = CurrentAs<ClientSession>();
    return client ? client->Rooms() : std::vector<NetRoomPtr>();
}

void Network::RefreshRooms() {
    if (const auto client = CurrentAs<ClientSession>()) client->RefreshRooms();
}

void Network::JoinRoom(const NetRoomPtr& room, NetTokenPtr token) {
    if (const auto client = CurrentAs<ClientSession>(); client && room) return client->Join(*room, token);
    NetListener::Notify(&NetListener::OnJoinFailed);
}

void Network::Accept(NetPeer peer) {
    if (const auto host = CurrentAs<HostSession>()) host->Accept(peer);
}

void Network::Refuse(NetPeer peer) {
    if (const auto host = CurrentAs<HostSession>()) host->Refuse(peer);
}

void Network::Disconnect(NetPeer peer) {
    if (const auto host = CurrentAs<HostSession>()) host->Drop(peer);
}

void Network::LoadScene(const std::string& scene) {
    if (const auto host = CurrentAs<HostSession>()) return host->LoadScene(scene);
    Log::Error("Only a host can load the scene {0} for the session", scene);
}

void Network::SendBytes(NetPeer peer, const Bytes& bytes) {
    if (const auto session = NetSession::Current()) session->SendBytes(peer, bytes);
}

uint64_t Network::BytesSent() {
    const auto session = NetSession::Current();
    return session ? session->BytesSent() : 0;
}

NetPath Network::PathTo(NetPeer peer) {
    const std::shared_ptr<NetSession> session = NetSession::Current();
    return session ? session->PathTo(peer) : NetPath::none;
}

uint64_t Network::BytesReceived() {
    const auto session = NetSession::Current();
    return session ? session->BytesReceived() : 0;
}

Ref<SceneObject> Network::Instantiate(Ref<SceneObject> source, Vec3 position, float angle) {
    return RequireWorld()->Instantiate(source, position, angle);
}

void Network::Attach(Ref<SceneObject> object) {
    RequireWorld()->Attach(object);
}

void Network::Destroy(Ref<SceneObject> object) {
    const Ref<NetEntity> entity = object ? object->GetComponent<NetEntity>() : nullptr;
    // An object that is not on the wire goes straight to the scene's own Destroy(). The qualified
    // name matters: a plain Destroy() would be this method again.
    if (!entity || !entity->IsAttached() || !IsConnected()) return gloam::Destroy(object);
    if (entity->IsOwner()) CurrentWorld()->Doom(entity->Id());
}

void Network::DestroyAfter(Ref<SceneObject> object, float seconds) {
    const Ref<NetEntity> entity = object ? object->GetComponent<NetEntity>() : nullptr;
    if (!entity) return gloam::Destroy(object, seconds);
    // This Destroy() is Network's own, so who owns the entity, and whether a session is connected,
    // is settled when the time is up and not now.
    entity->After(seconds, [object] { Destroy(object); });
}

std::vector<Ref<NetEntity>> Network::Entities() {
    const auto world = CurrentWorld();
    return world ? world->Entities() : std::vector<Ref<NetEntity>>();
}

Ref<NetEntity> Network::FindEntity(NetId id) {
    const auto world = CurrentWorld();
    return world ? world->Find(id) : nullptr;
}

// Raise() works on a copy, so the event may be reused or destroyed as soon as this returns. False
// means that there was no world and nothing was sent; an event without valid targets makes Raise()
// throw.
bool NetEvent::Send() const {
    const auto world = CurrentWorld();
    if (world) world->Wire().Raise(*this);
    return world != nullptr;
}

}  // namespace gloam
