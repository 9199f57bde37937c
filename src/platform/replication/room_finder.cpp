#include "platform/replication/room_finder.h"

#include "platform/common/log.h"
#include "platform/replication/net_codec.h"
#include "platform/replication/room_advert.h"

namespace gloam {
namespace {

constexpr double kLocalQuerySeconds = 1;
constexpr double kDirectoryQuerySeconds = 4;
// A room is gone when this many queries in a row have not found it.
constexpr double kQueriesUntilGone = 3.5;
// How long the first answers get before an empty list is reported.
constexpr double kFirstReportSeconds = 0.5;
constexpr size_t kMostRooms = 200;
constexpr int kMostAnswersPerFrame = 256;

}  // namespace

RoomFinder::RoomFinder(const NetSettings& settings, const NetRegistry& registry)
    : settings_(settings), registry_(registry), socket_(settings.loopbackOnly) {
    Refresh();
}

void RoomFinder::Refresh() {
    askLocalAt_ = 0;
    askDirectoryAt_ = 0;
    reportAt_ = NetNow() + kFirstReportSeconds;
}

std::vector<NetRoomPtr> RoomFinder::Rooms() const {
    std::vector<NetRoomPtr> rooms;
    rooms.reserve(entries_.size());
    for (const Entry& entry : entries_) rooms.push_back(entry.room);
    return rooms;
}

bool RoomFinder::Update() {
    OverlookHoldUp();
    if (NetNow() >= askLocalAt_) AskLocalNetwork();
    if (NetNow() >= askDirectoryAt_ && RoomDirectory::IsAvailable()) AskDirectory();
    for (const ListedRoom& room : std::exchange(*listed_, {})) Sight(room.description, room.address, &room);
    for (int i = 0; i < kMostAnswersPerFrame; ++i) {
        const std::optional<UdpSocket::Datagram> answer = socket_.Receive();
        if (!answer) break;
        Sight(answer->data, AddressText(answer->address), nullptr);
    }
    DropExpired();
    if (!reportAt_ || NetNow() < *reportAt_) return false;
    reportAt_.reset();
    return true;
}

// A finder that is held up, as its process on a busy machine can be, neither asks nor hears. Past a query's interval
// that time counts for no query, so that a room which answered every query it was asked is not taken for gone.
void RoomFinder::OverlookHoldUp() {
    const double now = NetNow();
    const double away = now - std::exchange(updatedAt_, now) - kLocalQuerySeconds;
    if (away <= 0) return;
    for (Entry& entry : entries_) {
        entry.expiresAt += away;
        entry.localUntil += away;
    }
}

void RoomFinder::AskLocalNetwork() {
    askLocalAt_ = NetNow() + kLocalQuerySeconds;
    const Bytes query = RoomQuery();
    for (int offset = 0; offset < NetSettings::kPortCount; ++offset) {
        const uint16_t port = settings_.firstPort + offset;
        socket_.Send(LocalAddress(true, port), query);
        if (!settings_.loopbackOnly) socket_.Send({ENET_HOST_BROADCAST, port}, query);
    }
}

void RoomFinder::AskDirectory() {
    askDirectoryAt_ = NetNow() + kDirectoryQuerySeconds;
    RoomDirectory::List([listed = listed_](const std::vector<ListedRoom>& rooms) { *listed = rooms; },
                        [](const ServiceError& error) { Log::Warning("Cannot list rooms: {0}", error.Report()); });
}

// While a room answers on the local network, that address and that news count for more than the directory's.
void RoomFinder::Sight(const Bytes& description, const std::string& address, const ListedRoom* listed) {
    NetReader in(description);
    NetRoom seen = wire::ReadRoom(in, registry_);
    if (in.Failed()) return;
    // The directory keeps a room's key for one account while it is listed; a listing whose description names
    // another id is a copy of someone else's room, with a key of its own for the guest to seal its password for.
    if (listed && seen.id != listed->id) return;
    const bool local = !listed;
    seen.address = address;
    seen.local = local;
    if (listed && listed->port > 0 && listed->port <= UINT16_MAX) seen.port = static_cast<uint16_t>(listed->port);
    if (listed) seen.relay = listed->relay;

    auto entry = std::ranges::find(entries_, seen.id, [](const Entry& each) { return each.room->id; });
    if (entry == entries_.end()) {
        if (entries_.size() >= kMostRooms) return;
        entry = entries_.insert(entry, {std::make_shared<NetRoom>(seen)});
    }
    // Nobody takes over a listed room, and its password with it, by repeating its id with a key of their own.
    if (seen.publicKey != entry->room->publicKey) return;

    const double now = NetNow();
    const double until = now + kQueriesUntilGone * (local ? kLocalQuerySeconds : kDirectoryQuerySeconds);
    if (local) entry->localUntil = until;
    if (!local && now < entry->localUntil) return;
    entry->expiresAt = until;
    entry->room->address = address;
    entry->room->port = seen.port;
    entry->room->relay = seen.relay;
    entry->room->local = local;
    if (entry->description == description) return;
    entry->description = description;
    *entry->room = std::move(seen);
    reportAt_ = now;
}

void RoomFinder::DropExpired() {
    const double now = NetNow();
    const auto expired = [now](const Entry& entry) { return now > entry.expiresAt; };
    for (const Entry& entry : entries_) {
        if (expired(entry)) entry.room->connections = 0;
    }
    if (std::erase_if(entries_, expired) > 0) reportAt_ = now;
}

}  // namespace gloam
