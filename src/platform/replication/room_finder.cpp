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
        entry.local.until += away;
        entry.listed.until += away;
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

// The directory vouches for a listed room's id, and for one account's key under it; anyone on the local network may
// answer with any id. So a room heard there that claims a listed id with a key of its own is somebody else's, posing
// as the listed one: it is left out, and a listing takes the place of such a claim that was heard first. A room that
// answers there with the listed key is the listed room itself, and a guest tries both ways to it.
void RoomFinder::Sight(const Bytes& description, const std::string& address, const ListedRoom* listed) {
    NetReader in(description);
    NetRoom seen = wire::ReadRoom(in, registry_);
    if (in.Failed()) return;
    // A listing whose description names another id is a copy of someone else's room, with a key of its own for the
    // guest to seal its password for.
    if (listed && seen.id != listed->id) return;
    const bool local = !listed;
    const double now = NetNow();

    auto entry = std::ranges::find(entries_, seen.id, [](const Entry& each) { return each.room->id; });
    if (entry != entries_.end() && seen.publicKey != entry->room->publicKey) {
        if (local || now < entry->listed.until) return;
        // Whoever holds the claim's entry, as a lobby that chose it, sees it gone.
        entry->room->connections = 0;
        entries_.erase(entry);
        entry = entries_.end();
        reportAt_ = now;
    }
    if (entry == entries_.end()) {
        if (entries_.size() >= kMostRooms) return;
        entry = entries_.insert(entry, {std::make_shared<NetRoom>(seen)});
    }
    Sighting& sighting = local ? entry->local : entry->listed;
    sighting = {address, seen.port, now + kQueriesUntilGone * (local ? kLocalQuerySeconds : kDirectoryQuerySeconds)};
    if (listed && listed->port > 0 && listed->port <= UINT16_MAX) sighting.port = static_cast<uint16_t>(listed->port);
    if (listed) entry->relay = listed->relay;

    // While a room answers on the local network, its news there is fresher than the directory's.
    if ((local || now >= entry->local.until) && entry->description != description) {
        entry->description = description;
        *entry->room = std::move(seen);
        reportAt_ = now;
    }
    Place(*entry, now);
}

void RoomFinder::Place(Entry& entry, double now) {
    NetRoom& room = *entry.room;
    const bool listed = now < entry.listed.until, nearby = now < entry.local.until;
    const Sighting& main = listed ? entry.listed : entry.local;
    room.address = main.address;
    room.port = main.port;
    room.relay = listed ? entry.relay : std::string();
    room.local = !listed;
    room.localAddress = listed && nearby ? entry.local.address : std::string();
    room.localPort = listed && nearby ? entry.local.port : 0;
}

void RoomFinder::DropExpired() {
    const double now = NetNow();
    const auto expired = [now](const Entry& entry) { return now > entry.ExpiresAt(); };
    for (Entry& entry : entries_) {
        if (expired(entry))
            entry.room->connections = 0;
        else
            Place(entry, now);
    }
    if (std::erase_if(entries_, expired) > 0) reportAt_ = now;
}

}  // namespace gloam
