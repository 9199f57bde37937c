// Makes a host's room known: to whoever asks on the local network, and in the back-end's directory.
#pragma once

#include <optional>

#include "platform/replication/net_room.h"
#include "platform/services/room_directory.h"

namespace gloam {

// What a client broadcasts to find rooms. It is as long as the longest answer, so that a query with a forged sender
// cannot be used to flood that sender.
Bytes RoomQuery();

class RoomAdvert {
public:
    void Publish(const NetRoom& room, Bytes description);
    // The port that the room is reached at from outside its router, where that differs from the room's own.
    void UsePublicPort(uint16_t port);
    void Withdraw();
    bool IsListed() const { return listedAt_.has_value(); }
    // Takes changes to the directory, and keeps the entry there from expiring.
    void Tend();
    // Nothing if the datagram is not a query; empty if there is no room to tell of.
    std::optional<Bytes> Answer(ByteSpan datagram) const;

private:
    ListedRoom listing_;
    uint16_t publicPort_ = 0;
    bool changed_ = false;
    std::optional<double> listedAt_;
};

}  // namespace gloam
