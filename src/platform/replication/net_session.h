// One run of the layer, from its start to the end of its shutdown: what a host and a client have in common.
//
// Any notice may lead game code to stop this session and start another. So whoever calls in keeps the session alive
// for the length of the call, and a stopped session does nothing more.
#pragma once

#include "platform/replication/net_transport.h"
#include "platform/replication/net_world.h"
#include "platform/scene/app.h"

namespace gloam {

class NetSession {
public:
    // Null while the layer is not running.
    static std::shared_ptr<NetSession> Current();

    explicit NetSession(const NetSettings& settings) : settings_(settings) {}
    NetSession(const NetSession&) = delete;
    virtual ~NetSession() = default;

    virtual bool IsHost() const = 0;
    bool IsStopped() const { return phase_ == Phase::stopped; }
    // Null unless connected.
    NetWorld* World() const { return IsStopped() ? nullptr : world_.get(); }
    NetRegistry& Registry() { return registry_; }
    NetRoomPtr Room() const { return room_; }

    void BeginFrame(float seconds);
    void EndFrame(float seconds);
    // Between frames: the transport alone.
    void Serve();
    void BeginShutdown();
    void Stop();
    void SendBytes(NetPeer peer, ByteSpan bytes);
    uint64_t BytesSent() const { return transport_ ? transport_->BytesSent() : 0; }
    uint64_t BytesReceived() const { return transport_ ? transport_->BytesReceived() : 0; }
    NetTransport* Transport() const { return transport_.get(); }
    NetPath PathTo(NetPeer peer) const { return transport_ ? transport_->PathOf(peer) : NetPath::none; }

protected:
    // Throws if the start fails.
    virtual void Open() = 0;
    // Once a frame while running: deadlines, and the list of rooms.
    virtual void Tend() = 0;
    virtual void OnConnected(NetPeer peer) = 0;
    virtual void OnDisconnected(NetPeer peer) = 0;
    virtual void OnMessage(NetPeer from, ByteSpan message) = 0;
    virtual void OnSceneLoaded() {}
    virtual void OnLeaving() {}

    template <class... Parameters, class... Args>
    void Notify(void (NetListener::*notice)(Parameters...), const Args&... args) {
        NetListener::Notify([&](NetListener& listener) {
            if (!IsStopped()) (listener.*notice)(args...);
        });
    }
    // Runs at the start of the next frame.
    void Later(std::function<void()> action) { later_.push_back(std::move(action)); }
    bool IsRunning() const { return phase_ == Phase::running; }
    void CreateWorld(NetPeer self);
    void Send(NetPeer peer, const NetWriter& message);
    void BeginSceneLoad(std::string_view scene);
    // Takes what any connected peer may send. False if the message is not that.
    [[nodiscard]] bool ReceiveGameMessage(NetPeer from, ByteSpan message);

    const NetSettings settings_;
    NetRegistry registry_ = NetRegistry::FromSchema();
    std::unique_ptr<NetTransport> transport_;
    std::unique_ptr<NetWorld> world_;
    NetRoomPtr room_;

private:
    enum class Phase { starting, running, leaving, stopped };

    void CompleteStart();
    void FinishSceneLoad();
    void ReceiveAll();
    void AnnounceShutdown();
    void WaitForPeersToGo();

    Phase phase_ = Phase::starting;
    std::vector<std::function<void()>> later_;
    std::vector<std::function<void()>> afterShutdown_;
    std::string loadingScene_;
    double leaveBy_ = 0;
    // Its connections are kept alive through long loads.
    App::Waiting waiting_;
};

}  // namespace gloam
