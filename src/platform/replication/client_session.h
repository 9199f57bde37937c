// The session of a client: it lists rooms until it joins one, and ends when it loses that room's host.
#pragma once

#include "platform/replication/net_session.h"
#include "platform/replication/room_finder.h"

namespace gloam {

class ClientSession final : public NetSession {
public:
    using NetSession::NetSession;

    bool IsHost() const override { return false; }
    std::vector<NetRoomPtr> Rooms() const;
    void RefreshRooms();
    // Gives up an attempt that is still under way. An attempt fails once the host has been silent for the timeout.
    void Join(const NetRoom& room, const NetTokenPtr& token);

private:
    struct Attempt {
        NetRoom room;
        Bytes request;
        double deadline;
        // Filled in by the back-end's answer, which may come after the attempt is over.
        std::shared_ptr<std::optional<RelayTicket>> ticket = std::make_shared<std::optional<RelayTicket>>();
    };

    void Open() override;
    void Tend() override;
    void OnConnected(NetPeer) override;
    void OnDisconnected(NetPeer) override;
    void OnMessage(NetPeer, ByteSpan message) override;
    void OnSceneLoaded() override;

    void ReceiveWhileJoining(NetReader& in);
    bool ReadChallenge(NetReader& in);
    bool ReadWelcome(NetReader& in);
    bool ReadRoomChanged(NetReader& in);
    bool ReadLoadScene(NetReader& in);
    void EndAttempt(void (NetListener::*notice)());
    void HeardDuringAttempt();
    void AskForRelay();

    std::optional<RoomFinder> finder_;
    std::optional<Attempt> attempt_;
    uint32_t sceneLoad_ = 0;
};

}  // namespace gloam
