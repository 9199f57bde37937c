// This process's part in an online session: a host and its clients. See docs/networking.md.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/common/vec.h"
#include "platform/replication/net_entity.h"
#include "platform/replication/net_path.h"
#include "platform/replication/net_room.h"

namespace gloam {

class Network {
public:
    // From a start until its shutdown is complete.
    static bool IsRunning();
    // A host that has started, or a client that has joined one: the test for an online branch.
    static bool IsConnected();
    static bool IsHost();
    static bool IsClient();
    static NetPeer Self();
    // The host's clients; on a client, the host.
    static std::vector<NetPeer> Connections();

    // A running layer is stopped first. The outcome comes later, as a notice to every NetListener.
    static void StartHost();
    static void StartClient();
    // Delivers what was already sent and takes leave of the other peers.
    static void Shutdown();
    // Gives the same notices, but is complete when it returns.
    static void ShutdownNow();
    // For a process held up outside its frames, or in a long one, as by a scene that loads (App::ServeMeanwhile): keeps
    // the connections alive, takes in what has come for the next frame to hand out, and answers those who look for
    // rooms. Tells the game nothing.
    static void Serve();

    template <class Token>
    static void RegisterToken() {
        RegisterToken(typeid(Token), []() -> NetTokenPtr { return std::make_shared<Token>(); });
    }

    // The room that this peer hosts or has joined, or null.
    static NetRoomPtr CurrentRoom();
    // Opens the host's room under a new random id.
    static void CreateRoom(NetTokenPtr token, int maxConnections = 4);
    // Publishes the changes made to the token of the host's room.
    static void UpdateRoom();
    // What a client that has not joined can see on the local network and in the directory.
    static std::vector<NetRoomPtr> Rooms();
    // Asks again now, and gives a notice even if nothing has changed.
    static void RefreshRooms();
    // Only the room's host can read the token.
    static void JoinRoom(const NetRoomPtr& room, NetTokenPtr token = {});
    static void Accept(NetPeer peer);
    static void Refuse(NetPeer peer);
    // The host drops a client, after what was already sent to it.
    static void Disconnect(NetPeer peer);

    // The host loads a scene on every peer, those that join later included.
    static void LoadScene(const std::string& scene);
    // A reliable block of bytes for one of Connections(), in order with reliable events.
    static void SendBytes(NetPeer peer, const Bytes& bytes);
    // What this peer's session has put on the wire and taken from it so far; 0 without a session.
    static uint64_t BytesSent();
    static uint64_t BytesReceived();
    // How the connection to one of Connections() runs; none without it.
    static NetPath PathTo(NetPeer peer);

    // Creates an entity that this peer owns. Throws without a session, or if the template is not a networked one.
    static Ref<SceneObject> Instantiate(Ref<SceneObject> source, Vec3 position = {}, float angle = 0);
    // Makes an existing object an entity that this peer owns. Throws likewise.
    static void Attach(Ref<SceneObject> object);
    // Removes an own entity from every peer and leaves another peer's alone. Any other object is simply destroyed.
    static void Destroy(Ref<SceneObject> object);
    static void DestroyAfter(Ref<SceneObject> object, float seconds);
    static std::vector<Ref<NetEntity>> Entities();
    static Ref<NetEntity> FindEntity(NetId id);

private:
    static void RegisterToken(const std::type_info& type, NetTokenPtr (*factory)());
};

}  // namespace gloam
