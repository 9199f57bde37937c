/*
 * Carries the room list over the shared back-end client. Each operation is one named request, and
 * replies and errors come back through callbacks. Descriptions and tickets are binary, so they
 * travel as Base64 text. Replies are checked while they are decoded: a bad room is left out of the
 * list, but a bad ticket is an error.
 */
#include "platform/services/room_directory.h"

#include "platform/common/log.h"
#include "platform/services/client.h"

namespace gloam {

using backend::Client;

bool RoomDirectory::IsAvailable() {
    return Client::Get().IsRemote() && Client::Get().IsLoggedIn();
}

void RoomDirectory::Publish(const ListedRoom& room, OnServiceError onError) {
    Client::Get().Send(
        {.call = "PublishRoom", .key = room.id, .value = ToBase64(room.description), .number = room.port}, {}, onError);
}

void RoomDirectory::Withdraw() {
    // Nobody is told if this fails; the listing then lasts until its lifetime runs out.
    Client::Get().Send({.call = "WithdrawRoom"}, {}, {});
}

void RoomDirectory::List(std::function<void(const std::vector<ListedRoom>&)> onSuccess, OnServiceError onError) {
    const auto onReply = [onSuccess](const backend::Reply& reply) {
        std::vector<ListedRoom> rooms;
        for (const backend::Entry& entry : reply.entries) {
            // The try is inside the loop so that a malformed room costs only itself: of three
            // rooms with a bad second one, the first and third are still delivered.
            try {
                rooms.push_back(
                    {entry.key, entry.address, static_cast<int>(entry.number), FromBase64(entry.value), entry.relay});
            } catch (const DataError&) {
                Log::Warning("A room at {0} has a malformed description", entry.address);
            }
        }
        if (onSuccess) onSuccess(rooms);
    };
    Client::Get().Send({.call = "ListRooms"}, onReply, onError);
}

void RoomDirectory::RequestRelayTicket(const std::string& roomId, std::function<void(const RelayTicket&)> onSuccess,
                                       OnServiceError onError) {
    const auto onReply = [onSuccess, onError](const backend::Reply& reply) {
        try {
            // A ticket is of use only with the relay it is for, so a missing relay takes the same
            // way out as undecodable text.
            if (reply.entries.size() != 1 || reply.entries[0].relay.empty()) throw DataError("no ticket");
            if (onSuccess) onSuccess({FromBase64(reply.entries[0].value), reply.entries[0].relay});
        } catch (const DataError&) {
            if (onError) onError({ServiceErrorCode::InternalError, "The server's relay ticket is malformed"});
        }
    };
    Client::Get().Send({.call = "RequestRelayTicket", .key = roomId}, onReply, onError);
}

}  // namespace gloam
