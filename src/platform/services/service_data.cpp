// What accounts keep: user data, achievements, scores, saved games, and their open rooms.
#include "platform/services/room_directory.h"
#include "platform/services/service.h"

namespace gloam::backend {
namespace {

using enum ServiceErrorCode;

constexpr std::size_t kLongestKey = 100;
constexpr int kEntriesPerAccount = 1000;
// What an account may keep is sized from what the game stores. A fresh save document is about 10 kB and the largest
// floor's whole snapshot about 71 kB; a document that carries all six heroes home stays below 512 kB even if each of
// them were as large as that floor. An account keeps at most five copies (its user data, two saved games and their
// unmerged copies), and twice that is its room.
constexpr std::int64_t kLargestDocument = 512 << 10;
constexpr std::int64_t kBytesPerAccount = 2 * 5 * kLargestDocument;
// What the accounts of one address may grow by in an hour: a few full accounts, for a household behind one router.
constexpr std::int64_t kGrowthPerAddress = 4 * kBytesPerAccount;
constexpr int kLeaderboardRows = 100;
constexpr int kCompletePercent = 100;
constexpr std::size_t kLargestRoom = 6000;
constexpr std::int64_t kMostRooms = 500;
constexpr std::int64_t kHighestPort = 65535;

const std::string& CheckedKey(const Request& request) {
    if (request.key.empty() || request.key.size() > kLongestKey) throw ServiceError{InvalidParams, "The key is unfit"};
    return request.key;
}

// The bytes of a value, which SQLite counts as characters unless told otherwise.
std::string_view ValueBytes(Dialect dialect) {
    return dialect == Dialect::sqlite ? "length(CAST(value AS BLOB))" : "octet_length(value)";
}

}  // namespace

std::optional<Entry> Service::Fetch(const Call& call, Shelf shelf) {
    Rows row = call.db->Run("SELECT value, number, revision FROM entries WHERE account = ? AND shelf = ? AND key = ?",
                            call.account, static_cast<int>(shelf), CheckedKey(call.request));
    if (!row.Step()) return std::nullopt;
    return Entry{call.request.key, row.Text(0), row.Integer(1), row.Integer(2)};
}

void Service::Put(Call& call, Shelf shelf, const Entry& entry) {
    if (entry.value.size() > kLargestValue) Refuse(TooMuchData, "The data is too large");
    const std::string bytes(ValueBytes(store_->Kind()));
    const int kind = static_cast<int>(shelf);
    Rows before = call.db->Run("SELECT " + bytes + " FROM entries WHERE account = ? AND shelf = ? AND key = ?",
                               call.account, kind, CheckedKey(call.request));
    const std::int64_t replaced = before.Step() ? before.Integer(0) : 0;
    call.db->Run(R"(INSERT INTO entries VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (account, shelf, key) DO UPDATE SET
                        number = excluded.number, revision = excluded.revision, value = excluded.value)",
                 call.account, kind, call.request.key, entry.number, entry.revision, entry.value);
    Rows used =
        call.db->Run("SELECT count(*), coalesce(sum(" + bytes + "), 0) FROM entries WHERE account = ?", call.account);
    used.Step();
    if (used.Integer(0) > kEntriesPerAccount || used.Integer(1) > kBytesPerAccount) {
        Refuse(TooMuchData, "The account is full");
    }
    const std::int64_t growth = static_cast<std::int64_t>(entry.value.size()) - replaced;
    if (growth > 0) Limit(call, "bytes from " + call.from, kGrowthPerAddress, growth);
}

void Service::KeepHighest(Call& call, Shelf shelf) {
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
    Rows rows = call.db->Run("SELECT key FROM entries WHERE account = ? AND shelf = ? AND number >= ? ORDER BY key",
                             call.account, static_cast<int>(Shelf::Achievements), kCompletePercent);
    while (rows.Step()) call.reply.entries.push_back({.key = rows.Text(0)});
}

void Service::ReportScore(Call& call) {
    KeepHighest(call, Shelf::Scores);
}

void Service::LoadLeaderboard(Call& call) {
    Rows rows = call.db->Run(R"(
        SELECT coalesce(nullif(display_name, ''), user_name, ''), number FROM entries JOIN accounts ON id = account
        WHERE shelf = ? AND key = ? ORDER BY number DESC, account LIMIT ?)",
                             static_cast<int>(Shelf::Scores), CheckedKey(call.request), kLeaderboardRows);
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
        call.db->Run("DELETE FROM entries WHERE account = ? AND shelf = ? AND key = ?", call.account,
                     static_cast<int>(Shelf::UnmergedGames), call.request.key);
        unmerged->revision = current + 1;
        if (call.request.number == 1) Put(call, Shelf::SavedGames, *unmerged);
    }
    OpenSavedGame(call);
}

// An account has one room, and publishing replaces it. A room's key is its own while it is listed: tickets to the
// relay name a room by its key, so another account under the same key could be taken for its host.
void Service::PublishRoom(Call& call) {
    const Request& request = call.request;
    if (request.number < 1 || request.number > kHighestPort) Refuse(InvalidParams, "That is not a port");
    if (request.value.size() > kLargestRoom) Refuse(TooMuchData, "The room does not fit");
    Rows taken = call.db->Run("SELECT count(*) FROM rooms WHERE key = ? AND account <> ? AND expires > ?",
                              CheckedKey(request), call.account, call.now);
    if (taken.Step() && taken.Integer(0) > 0) Refuse(InvalidParams, "Another room has that key");
    call.db->Run("DELETE FROM rooms WHERE account = ?", call.account);
    Rows listed = call.db->Run("SELECT count(*) FROM rooms WHERE expires > ?", call.now);
    if (listed.Step() && listed.Integer(0) >= kMostRooms) Refuse(TooMuchData, "The list of rooms is full");
    call.db->Run("INSERT INTO rooms VALUES (?, ?, ?, ?, ?, ?, ?)", call.account, CheckedKey(request), request.value,
                 request.number, call.peer, RelayFor(call), call.now + RoomDirectory::kLifetimeSeconds);
}

void Service::WithdrawRoom(Call& call) {
    call.db->Run("DELETE FROM rooms WHERE account = ?", call.account);
}

void Service::ListRooms(Call& call) {
    Rows rooms =
        call.db->Run("SELECT key, value, port, address, relay FROM rooms WHERE expires > ? ORDER BY account", call.now);
    while (rooms.Step()) {
        call.reply.entries.push_back({rooms.Text(0), rooms.Text(1), rooms.Integer(2), 0, rooms.Text(3), rooms.Text(4)});
    }
}

}  // namespace gloam::backend
