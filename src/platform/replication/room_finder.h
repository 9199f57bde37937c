// Keeps the list of open rooms: those that answer on the local network, and those in the back-end's directory.
#pragma once

#include "platform/replication/net_registry.h"
#include "platform/replication/net_room.h"
#include "platform/replication/net_settings.h"
#include "platform/replication/udp_socket.h"
#include "platform/services/room_directory.h"

namespace gloam {

class RoomFinder {
public:
    RoomFinder(const NetSettings& settings, const NetRegistry& registry);

    // True when the list has changed, and once after the start and after each Refresh() even if it has not.
    bool Update();
    void Refresh();
    // In the order in which they were found.
    std::vector<NetRoomPtr> Rooms() const;

private:
    // Where the room was seen, on each side, and until when that holds.
    struct Sighting {
        std::string address;
        uint16_t port = 0;
        double until = 0;
    };
    struct Entry {
        NetRoomPtr room;
        Bytes description;
        Sighting local, listed;
        std::string relay;

        double ExpiresAt() const { return std::max(local.until, listed.until); }
    };

    void AskLocalNetwork();
    void AskDirectory();
    // A room of the directory's comes with its port as seen from outside its router, and its relay.
    void Sight(const Bytes& description, const std::string& address, const ListedRoom* listed);
    // Sets where a guest reaches the room from what holds of its sightings.
    static void Place(Entry& entry, double now);
    void OverlookHoldUp();
    void DropExpired();

    const NetSettings& settings_;
    const NetRegistry& registry_;
    UdpSocket socket_;
    std::vector<Entry> entries_;
    // Shared with the calls to the directory, which may be answered after the finder is gone.
    std::shared_ptr<std::vector<ListedRoom>> listed_ = std::make_shared<std::vector<ListedRoom>>();
    double askLocalAt_ = 0;
    double askDirectoryAt_ = 0;
    std::optional<double> reportAt_;
    double updatedAt_ = NetNow();
};

}  // namespace gloam
