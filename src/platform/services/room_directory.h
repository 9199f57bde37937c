// The back-end's list of open rooms, for players who are not on one local network. It needs a logged-in account.
#pragma once

#include <vector>

#include "platform/common/bytes.h"
#include "platform/services/service_error.h"

namespace gloam {

struct ListedRoom {
    std::string id;
    std::string address;  // filled in by the directory: where the host's call came from
    int port = 0;
    Bytes description;  // whatever the host wants the list to show; up to 4 KiB
    std::string relay;  // "host:port" of the server's relay for this room; empty when it runs none
};

// Admits one account to the relay's allocation of one room: as its host, or as a guest.
struct RelayTicket {
    Bytes ticket;
    std::string relay;  // "host:port"
};

class RoomDirectory {
public:
    // A room leaves the list unless it is published again within this time.
    static constexpr int kLifetimeSeconds = 30;

    // True with a back-end server and a login; in process there is nobody else to tell.
    static bool IsAvailable();
    // An account has one room, and publishing replaces it.
    static void Publish(const ListedRoom& room, OnServiceError onError = {});
    static void Withdraw();
    static void List(std::function<void(const std::vector<ListedRoom>&)> onSuccess, OnServiceError onError = {});
    // Only for a room that is listed now, on a server that runs a relay.
    static void RequestRelayTicket(const std::string& roomId, std::function<void(const RelayTicket&)> onSuccess,
                                   OnServiceError onError = {});
};

}  // namespace gloam
