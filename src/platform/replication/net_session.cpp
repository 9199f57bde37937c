/*
 * Moves a session through starting, running, leaving and stopped. The first BeginFrame opens it;
 * later ones poll the transport, hand arrivals to the handlers of the derived class and step the
 * world, and EndFrame flushes what the frame produced. BeginShutdown closes the connections and
 * lets later frames wait for the peers, while Stop ends the session at once. Handlers and notices
 * can change the phase, so it is tested again between steps.
 */
#include "platform/replication/net_session.h"

#include "platform/scene/scene.h"

namespace gloam {
namespace {

constexpr double kLongestFarewellSeconds = 2;

}  // namespace

void NetSession::BeginFrame(float seconds) {
    if (phase_ == Phase::starting) return CompleteStart();
    if (transport_) transport_->Poll();
    if (phase_ == Phase::leaving) return WaitForPeersToGo();

    // The list is taken first, so an action queued by one of these waits for the next frame. If
    // one ends the session, the rest are dropped.
    for (const auto& action : std::exchange(later_, {})) {
        if (IsRunning()) action();
    }
    FinishSceneLoad();
    ReceiveAll();
    if (IsRunning()) Tend();
    if (IsRunning() && world_) world_->BeginFrame(seconds);
}

void NetSession::EndFrame(float seconds) {
    if (IsRunning() && world_) world_->EndFrame(seconds);
    if (transport_) transport_->Flush();
}

void NetSession::Serve() {
    if (!transport_) return;
    transport_->Poll();
    transport_->Flush();
}

void NetSession::CompleteStart() {
    try {
        Open();
    } catch (const std::exception& failure) {
        Log::Warning("Cannot start networking: {0}", failure.what());
        phase_ = Phase::stopped;
        // The phase is already stopped, and the member Notify would stay silent, so the static one
        // is called.
        return NetListener::Notify(&NetListener::OnStartFailed);
    }
    phase_ = Phase::running;
    Notify(&NetListener::OnStartDone);
}

// Messages wait while a scene loads: the entities that they create belong to the new scene.
void NetSession::ReceiveAll() {
    using Kind = NetTransport::Arrival::Kind;
    while (IsRunning() && transport_ && loadingScene_.empty()) {
        const std::optional<NetTransport::Arrival> arrival = transport_->Next();
        if (!arrival) return;
        switch (arrival->kind) {
            case Kind::connected: OnConnected(arrival->peer); break;
            case Kind::message: OnMessage(arrival->peer, arrival->message); break;
            case Kind::disconnected: OnDisconnected(arrival->peer); break;
        }
    }
}

bool NetSession::ReceiveGameMessage(NetPeer from, ByteSpan message) {
    NetReader in(message);
    if (wire::Message{in.ReadByte()} != wire::Message::bytes) return world_->Wire().Receive(from, message);
    const Bytes bytes = in.ReadBlock();
    if (!in.Failed()) Notify(&NetListener::OnBytesReceived, from, bytes);
    return !in.Failed();
}

void NetSession::CreateWorld(NetPeer self) {
    world_ = std::make_unique<NetWorld>(self, registry_, [this](NetPeer peer, NetDelivery delivery, ByteSpan message) {
        // Stop drops the transport before it closes the world, so whatever the world sends while
        // closing is discarded here.
        if (transport_) transport_->Send(peer, delivery, message);
    });
}

void NetSession::Send(NetPeer peer, const NetWriter& message) {
    if (transport_) transport_->Send(peer, NetDelivery::reliable, message.Data());
}

void NetSession::SendBytes(NetPeer peer, ByteSpan bytes) {
    if (!World() || !Contains(world_->Wire().Peers(), peer)) return;
    NetWriter out = wire::Begin(wire::Message::bytes);
    out.WriteBlock(bytes);
    if (out.Data().size() > NetTransport::kLargestMessage) throw std::length_error("Too many bytes for one message");
    world_->Wire().Announce();
    Send(peer, out);
}

void NetSession::BeginSceneLoad(std::string_view scene) {
    loadingScene_ = scene;
    Scene::Load(scene);
}

void NetSession::FinishSceneLoad() {
    if (!IsRunning() || loadingScene_.empty() || Scene::IsLoadPending()) return;
    // Cleared before the handlers run, so that one of them can begin another load, which holds
    // messages back again.
    const std::string scene = std::exchange(loadingScene_, {});
    OnSceneLoaded();
    Notify(&NetListener::OnLocalSceneLoaded, scene);
}

void NetSession::AnnounceShutdown() {
    // Set before any notice, so that a listener calling BeginShutdown or Stop does not cause a
    // second announcement.
    phase_ = Phase::leaving;
    leaveBy_ = NetNow() + kLongestFarewellSeconds;
    OnLeaving();
    const NetListener::WhenDone whenDone = [this](std::function<void()> action) {
        afterShutdown_.push_back(std::move(action));
    };
    Notify(&NetListener::OnShutdownBegin, whenDone);
}

void NetSession::BeginShutdown() {
    if (phase_ >= Phase::leaving) return;
    AnnounceShutdown();
    if (transport_) transport_->CloseAll();
}

void NetSession::WaitForPeersToGo() {
    // A peer that does not answer cannot hold this up: a shutdown begun at 100 s stops in the
    // first frame after 102 s, or sooner once no peers are left.
    if (!transport_ || !transport_->HasPeers() || NetNow() > leaveBy_) Stop();
}

void NetSession::Stop() {
    if (phase_ < Phase::leaving) AnnounceShutdown();
    // A listener may have called Stop during the announcement; that inner call has then done
    // everything below.
    if (IsStopped()) return;
    phase_ = Phase::stopped;
    transport_.reset();
    if (world_) world_->Close();
    for (const auto& action : std::exchange(afterShutdown_, {})) {
        try {
            action();
        } catch (const std::exception& failure) {
            Log::Error("An action after the network's shutdown failed: {0}", failure.what());
        }
    }
}

}  // namespace gloam
