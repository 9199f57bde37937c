#include "platform/replication/room_advert.h"

#include "platform/replication/udp_socket.h"

namespace gloam {
namespace {

constexpr std::string_view kQueryMark = "\xFF\xFFGloamDelvers?";
constexpr size_t kQueryBytes = 1000;

}  // namespace

Bytes RoomQuery() {
    Bytes query(kQueryMark.begin(), kQueryMark.end());
    query.resize(kQueryBytes);
    return query;
}

void RoomAdvert::Publish(const NetRoom& room, Bytes description) {
    roomId_ = room.id;
    description_ = std::move(description);
    renewAt_ = 0;
}

void RoomAdvert::Withdraw() {
    description_.clear();
}

void RoomAdvert::Tend() {}

std::optional<Bytes> RoomAdvert::Answer(ByteSpan datagram) const {
    if (!AsText(datagram).starts_with(kQueryMark)) return std::nullopt;
    return description_.size() <= datagram.size() ? description_ : Bytes();
}

}  // namespace gloam
