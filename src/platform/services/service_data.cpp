// What accounts keep: user data, achievements, scores, saved games, and their open rooms.
#include "platform/services/room_directory.h"
#include "platform/services/service.h"

namespace gloam::backend {
namespace {

using enum ServiceErrorCode;

constexpr std::size_t kLongestKey = 100;
constexpr int kEntriesPerAccount = 1000;
constexpr std::int64_t kBytesPerAccount = 8 * kLargestValue;
constexpr int kLeaderboardRows = 100;
constexpr int kCompletePercent = 100;
constexpr std::size_t kLargestRoom = 6000;
constexpr std::size_t kMostRooms = 500;
constexpr std::int64_t kHighestPort = 65535;

const std::string& CheckedKey(const Request& request) {
    if (request.key.empty() || request.key.size() > kLongestKey) throw ServiceError{InvalidParams, "The key is unfit"};
    return request.key;
}

}  // namespace

std::optional<Entry> Service::Fetch(const Call& call, Shelf shelf) {
    sql::Statement row =
        database_.Prepare("SELECT value, number, revision FROM entries WHERE account = ? AND shelf = ? AND key = ?");
    if (!row.With(call.account, static_cast<int>(shelf), CheckedKey(call.request)).Step()) return std::nullopt;
    return Entry{call.request.key, row.Text(0), row.Integer(1), row.Integer(2)};
}

void Service::Put(const Call& call, Shelf shelf, const Entry& entry) {
    if (entry.value.size() > kLargestValue) Refuse(TooMuchData, "The data is too large");
    database_.Prepare("INSERT OR REPLACE INTO entries VALUES (?, ?, ?, ?, ?, ?)")
        .With(call.account, static_cast<int>(shelf), CheckedKey(call.request), entry.number, entry.revision,
              entry.value)
        .Step();
    sql::Statement used =
        database_.Prepare("SELECT count(*), sum(length(CAST(value AS BLOB))) FROM entries WHERE account = ?");
    used.With(call.account).Step();
    if (used.Integer(0) > kEntriesPerAccount || used.Integer(1) > kBytesPerAccount) {
        Refuse(TooMuchData, "The account is full");
    }
}

void Service::KeepHighest(const Call& call, Shelf shelf) {
    const std::optional<Entry> best = Fetch(call, shelf);
    if (!best || call.request.number > best->number) Put(call, shelf, {.number = call.request.number});
}

void Service::GetUserData(Call& call) {
    if (const auto entry = Fetch(call, Shelf::UserData)) call.reply.entries.push_back(*entry);
}

void Service::SetUserData(Call& call) {
    Put(call, Shelf::UserData, {.value = call.request.value});
}

void Service::ReportAchievement(Call& call) {
    KeepHighest(call, Shelf::Achievements);
}

void Service::LoadAchievements(Call& call) {
    sql::Statement rows =
        database_.Prepare("SELECT key FROM entries WHERE account = ? AND shelf = ? AND number >= ? ORDER BY key");
    rows.With(call.account, static_cast<int>(Shelf::Achievements), kCompletePercent);
    while (rows.Step()) call.reply.entries.push_back({.key = rows.Text(0)});
}

void Service::ReportScore(Call& call) {
    KeepHighest(call, Shelf::Scores);
}

void Service::LoadLeaderboard(Call& call) {
    sql::Statement rows = database_.Prepare(R"(
        SELECT coalesce(nullif(display_name, ''), user_name, ''), number FROM entries JOIN accounts ON id = account
        WHERE shelf = ? AND key = ? ORDER BY number DESC, account LIMIT ?)");
    rows.With(static_cast<int>(Shelf::Scores), CheckedKey(call.request), kLeaderboardRows);
    while (rows.Step()) call.reply.entries.push_back({.key = rows.Text(0), .number = rows.Integer(1)});
}

// Answers with the current copy, and after it the unmerged one if there is a conflict.
void Service::OpenSavedGame(Call& call) {
    call.reply.entries = {Fetch(call, Shelf::SavedGames).value_or(Entry{call.request.key})};
    if (const auto unmerged = Fetch(call, Shelf::UnmergedGames)) call.reply.entries.push_back(*unmerged);
}

void Service::CommitSavedGame(Call& call) {
    const Request& request = call.request;
    const std::int64_t current = Fetch(call, Shelf::SavedGames).value_or(Entry()).revision;
    const bool stale = request.revision != current;
    const Entry copy{request.key, request.value, request.number, stale ? request.revision : current + 1};
    Put(call, stale ? Shelf::UnmergedGames : Shelf::SavedGames, copy);
    call.reply.entries = {copy};
}

// `number` is 1 to keep the unmerged copy. A choice between copies that have changed since is not applied.
void Service::ResolveSavedGame(Call& call) {
    const std::int64_t current = Fetch(call, Shelf::SavedGames).value_or(Entry()).revision;
    std::optional<Entry> unmerged = Fetch(call, Shelf::UnmergedGames);
    if (unmerged && call.request.revision == current) {
        database_.Prepare("DELETE FROM entries WHERE account = ? AND shelf = ? AND key = ?")
            .With(call.account, static_cast<int>(Shelf::UnmergedGames), call.request.key)
            .Step();
        unmerged->revision = current + 1;
        if (call.request.number == 1) Put(call, Shelf::SavedGames, *unmerged);
    }
    OpenSavedGame(call);
}

void Service::PublishRoom(Call& call) {
    const Request& request = call.request;
    if (request.number < 1 || request.number > kHighestPort) Refuse(InvalidParams, "That is not a port");
    std::erase_if(rooms_,
                  [&](const auto& room) { return room.second.expires <= call.now || room.first == call.account; });
    if (request.value.size() > kLargestRoom || rooms_.size() >= kMostRooms)
        Refuse(TooMuchData, "The room does not fit");
    rooms_[call.account] = {{CheckedKey(request), request.value, request.number, 0, call.peer, RelayFor(call)},
                            call.now + RoomDirectory::kLifetimeSeconds,
                            call.account};
}

void Service::WithdrawRoom(Call& call) {
    rooms_.erase(call.account);
}

void Service::ListRooms(Call& call) {
    for (const auto& [host, room] : rooms_) {
        if (room.expires > call.now) call.reply.entries.push_back(room.entry);
    }
}

}  // namespace gloam::backend
