// For tests with several peers: the host opens a room for two as soon as it has started and lets in whoever asks,
// and a client joins the first room that it finds.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "platform/replication/network.h"
#include "support/peer_test.h"

namespace gloam {

class OpenRoom : public GlobalEventListener {
public:
    void OnStartDone() override {
        if (Network::IsHost()) Network::CreateRoom({}, 2);
    }
    void OnJoinRequest(NetPeer peer, const NetTokenPtr&) override { Network::Accept(peer); }
};

[[nodiscard]] inline bool JoinTheFirstRoom(PeerTest& test) {
    Network::StartClient();
    if (!test.Await([] { return !Network::Rooms().empty(); })) return false;
    Network::JoinRoom(Network::Rooms().front(), {});
    return true;
}

}  // namespace gloam
