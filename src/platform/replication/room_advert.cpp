/*
 * Holds one listing and serves it two ways: Tend() pushes it to the directory, and Answer() hands
 * its description to local queries. Publish() and UsePublicPort() only alter the listing and set
 * changed_, so the directory hears nothing until Tend() next runs. An empty listing id means no
 * room, the state that Withdraw() restores.
 */
#include "platform/replication/room_advert.h"

#include "platform/common/log.h"
#include "platform/replication/udp_socket.h"

namespace gloam {
namespace {

constexpr std::string_view kQueryMark = "\xFF\xFFGloamDelvers?";
constexpr size_t kQueryBytes = 1000;
constexpr double kShortestRelistSeconds = 1;
constexpr double kRenewalSeconds = RoomDirectory::kLifetimeSeconds / 3.0;

}  // namespace

Bytes RoomQuery() {
    Bytes query(kQueryMark.begin(), kQueryMark.end());
    query.resize(kQueryBytes);
    return query;
}

void RoomAdvert::Publish(const NetRoom& room, Bytes description) {
    listing_ = {.id = room.id, .port = publicPort_ ? publicPort_ : room.port, .description = std::move(description)};
    changed_ = true;
}

void RoomAdvert::UsePublicPort(uint16_t port) {
    if (publicPort_ == port) return;
    publicPort_ = port;
    if (listing_.id.empty()) return;
    listing_.port = port;
    changed_ = true;
}

void RoomAdvert::Withdraw() {
    listing_ = {};
    if (std::exchange(listedAt_, {}) && RoomDirectory::IsAvailable()) RoomDirectory::Withdraw();
}

void RoomAdvert::Tend() {
    if (listing_.id.empty() || !RoomDirectory::IsAvailable()) return;
    // A changed listing waits 1 second after the last call, an unchanged one a third of the
    // lifetime, so a renewal that fails leaves time for another before the entry expires.
    if (listedAt_ && NetNow() < *listedAt_ + (changed_ ? kShortestRelistSeconds : kRenewalSeconds)) return;
    listedAt_ = NetNow();
    changed_ = false;
    RoomDirectory::Publish(listing_, [](const ServiceError& error) {
        Log::Warning("The room is not in the directory: {0}", error.Report());
    });
}

std::optional<Bytes> RoomAdvert::Answer(ByteSpan datagram) const {
    if (!AsText(datagram).starts_with(kQueryMark)) return std::nullopt;
    return listing_.description.size() <= datagram.size() ? listing_.description : Bytes();
}

}  // namespace gloam
