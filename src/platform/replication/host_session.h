// The session of a host: it opens a room, lets clients in, and leads them from scene to scene.
//
// A client joins in three messages: the host's challenge, its sealed request, and the host's welcome or refusal.
#pragma once

#include "platform/replication/join_seal.h"
#include "platform/replication/net_session.h"
#include "platform/replication/room_advert.h"

namespace gloam {

class HostSession final : public NetSession {
public:
    using NetSession::NetSession;

    bool IsHost() const override { return true; }
    void CreateRoom(NetTokenPtr token, int maxConnections);
    void UpdateRoom();
    void Accept(NetPeer peer);
    void Refuse(NetPeer peer);
    void Drop(NetPeer peer);
    void LoadScene(const std::string& scene);

private:
    struct Applicant {
        Bytes challenge;
        double deadline;
        bool hasAsked = false;
    };

    void Open() override;
    void Tend() override;
    void OnConnected(NetPeer peer) override;
    void OnDisconnected(NetPeer peer) override;
    void OnMessage(NetPeer from, ByteSpan message) override;
    void OnLeaving() override { advert_.Withdraw(); }

    bool IsMember(NetPeer peer) const;
    bool HasAsked(NetPeer peer) const;
    bool IsFull() const { return room_->connections >= room_->maxConnections; }
    bool ReadJoinRequest(NetPeer from, NetReader& in);
    bool ReadSceneLoaded(NetPeer from, NetReader& in);
    void Welcome(NetPeer peer);
    void SendScene(NetPeer peer);
    void PublishRoom();
    void TendRelay();

    // Made when the host opens, before it can be reached or asked for a room.
    const RoomKeys& Keys() const;

    std::optional<RoomKeys> keys_;
    RoomAdvert advert_;
    std::map<NetPeer, Applicant> applicants_;
    // The relay's ticket for the room, once the back-end has answered; asked for again when the relay refuses it.
    std::shared_ptr<std::optional<RelayTicket>> relayTicket_ = std::make_shared<std::optional<RelayTicket>>();
    struct RelayRequest {
        bool answered = true;
        bool failed = false;
        bool warned = false;
    };
    std::shared_ptr<RelayRequest> relayRequest_ = std::make_shared<RelayRequest>();
    bool hasAskedRelay_ = false;
    double askRelayAt_ = 0;
    int scene_ = -1;
    uint32_t sceneLoads_ = 0;  // tells the answer to this load from that to an earlier one
};

}  // namespace gloam
