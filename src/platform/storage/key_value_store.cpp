#include "platform/storage/key_value_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/common/format.h"
#include "platform/common/lasting_memory.h"
#include "platform/common/time.h"
#include "platform/storage/sqlite.h"
#include "platform/storage/write_ahead_log.h"

namespace gloam {
namespace {

namespace fs = std::filesystem;

// The value column has no type of its own, so each value keeps the kind it was written with. The seal has one row.
// Versions of the game from before seals write the entries and leave the seal alone; the triggers, which the file
// carries and which fire for any writer, take the seal's row away then, so that what they wrote is not taken for
// damage. The store's own flush writes the row again after its entries.
constexpr char kCreateTables[] =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value);"
    "CREATE TABLE IF NOT EXISTS seal (id INTEGER PRIMARY KEY, digest INTEGER NOT NULL, entries INTEGER NOT NULL);"
    "CREATE TRIGGER IF NOT EXISTS unseal_on_insert AFTER INSERT ON entries BEGIN DELETE FROM seal; END;"
    "CREATE TRIGGER IF NOT EXISTS unseal_on_update AFTER UPDATE ON entries BEGIN DELETE FROM seal; END;"
    "CREATE TRIGGER IF NOT EXISTS unseal_on_delete AFTER DELETE ON entries BEGIN DELETE FROM seal; END";
// The file's user version in the header says that it is sealed. Its bits are many, so that no one flipped bit can
// make it look like a store from before seals, which has none.
constexpr std::int64_t kSealedVersion = 0x5EA1;
constexpr char kGoodCopySuffix[] = ".good";

// A file written by another program can hold wider numbers than the store's kinds. They are held at the nearest
// end of the kind, so that a huge purse stays huge instead of wrapping round to a debt.
int NarrowInteger(std::int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

float NarrowReal(double value) {
    using Limits = std::numeric_limits<float>;
    return static_cast<float>(std::clamp<double>(value, Limits::lowest(), Limits::max()));
}

KeyValueStore::Value ValueAt(const sql::Statement& row, int column) {
    switch (row.TypeOf(column)) {
        case sql::Type::integer: return NarrowInteger(row.Integer(column));
        case sql::Type::real: return NarrowReal(row.Real(column));
        case sql::Type::null:  // What SQLite makes of NaN.
            return std::numeric_limits<float>::quiet_NaN();
        case sql::Type::text: break;
    }
    return row.Text(column);
}

fs::path WithSuffix(fs::path file, std::string_view suffix) {
    return file += suffix;
}

fs::path FreeNameForDamaged(const fs::path& file) {
    for (int number = 1;; ++number) {
        fs::path candidate = WithSuffix(file, ".damaged-" + std::to_string(number));
        if (!fs::exists(candidate)) {
            return candidate;
        }
    }
}

// A hash of one entry that every byte of its key, kind and value goes into, each step of which can be undone: so any
// change to one entry changes it. NaN is hashed as one, since the file keeps no NaN's bits.
std::uint64_t EntryHash(std::string_view key, const KeyValueStore::Value& value) {
    constexpr std::uint64_t kBasis = 14695981039346656037ull;
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = kBasis;
    const auto add = [&](std::string_view bytes) {
        for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
    };
    add(key);
    add(std::string_view("\xff", 1));
    add(std::string_view(&"ifs"[value.index()], 1));
    std::visit(
        [&]<class T>(const T& held) {
            if constexpr (std::is_same_v<T, std::string>) {
                add(held);
            } else {
                T canonical = held;
                if constexpr (std::is_same_v<T, float>) {
                    if (std::isnan(held)) canonical = std::numeric_limits<float>::quiet_NaN();
                }
                char bytes[sizeof(T)];
                std::memcpy(bytes, &canonical, sizeof(T));
                add(std::string_view(bytes, sizeof(T)));
            }
        },
        value);
    return hash;
}

// Makes what was written to a file or a folder's list of names durable.
void SyncFile(const fs::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw fs::filesystem_error("cannot open", path, std::error_code(errno, std::generic_category()));
    const int synced = fsync(descriptor);
    const int error = errno;
    close(descriptor);
    if (synced != 0) throw fs::filesystem_error("cannot sync", path, std::error_code(error, std::generic_category()));
}

std::int64_t TablesNamed(sql::Database& database, std::string_view name) {
    sql::Statement count = database.Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
    count.With(name).Step();
    return count.Integer(0);
}

}  // namespace

KeyValueStore& KeyValueStore::Main() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;

fs::path KeyValueStore::GoodCopyPath() const {
    return WithSuffix(file_, kGoodCopySuffix);
}

void KeyValueStore::Open(const fs::path& file) {
    file_ = file;
    entries_.clear();
    changedKeys_.clear();
    database_.reset();
    digest_ = 0;
    failure_.clear();
    damage_.clear();
    damagedCopy_.clear();
    unreadable_ = awaitsChoice_ = hasGoodCopy_ = goodCopyDamaged_ = diskFull_ = sealToWrite_ = false;
    goodCopyToWrite_ = true;
    savedAt_ = Time::RealNow();

    std::error_code unknown;
    const bool present = fs::exists(file, unknown);
    if (!present && !unknown && !fs::exists(GoodCopyPath(), unknown) &&
        !fs::exists(WithSuffix(file, "-wal"), unknown)) {
        return;  // The first flush creates it.
    }
    try {
        if (unknown) throw fs::filesystem_error("cannot look for the store", file, unknown);
        if (!present) throw sql::Error::Damage("the store's file is missing");
        if (std::string log = sql::CheckWriteAheadLog(WithSuffix(file, "-wal")); !log.empty()) {
            throw sql::Error::Damage(log);
        }
        ReadEntries();
    } catch (const sql::Error& error) {
        entries_.clear();
        digest_ = 0;
        database_.reset();
        if (error.MeansDamage()) {
            HoldDamaged(error.what());
        } else {
            // Progress made from here on starts from nothing, and must not replace what the file holds.
            unreadable_ = true;
            failure_ = error.what();
        }
    } catch (const std::exception& error) {
        entries_.clear();
        digest_ = 0;
        database_.reset();
        unreadable_ = true;
        failure_ = error.what();
    }
}

void KeyValueStore::ReadEntries() {
    auto database = std::make_unique<sql::Database>(file_);
    ReadFrom(*database, true);
    database_ = std::move(database);
    std::error_code unknown;
    const bool copied = fs::exists(GoodCopyPath(), unknown);
    goodCopyDamaged_ = copied && !GoodCopyIsSound();
    goodCopyToWrite_ = !copied || goodCopyDamaged_;
}

bool KeyValueStore::GoodCopyIsSound() {
    auto held = std::exchange(entries_, {});
    const std::uint64_t digest = std::exchange(digest_, 0);
    bool sound = true;
    try {
        sql::Database copy = sql::Database::ReadOnly(GoodCopyPath());
        ReadFrom(copy, false);
    } catch (const std::exception&) {
        sound = false;
    }
    entries_ = std::move(held);
    digest_ = digest;
    return sound;
}

void KeyValueStore::ReadFrom(sql::Database& database, bool mayBeUnsealed) {
    database.Verify();
    if (TablesNamed(database, "entries") > 0) {
        for (sql::Statement row = database.Prepare("SELECT key, value FROM entries"); row.Step();) {
            const auto [entry, added] = entries_.emplace(row.Text(0), ValueAt(row, 1));
            if (added) Add(entry->first, entry->second, true);
        }
    }
    const std::int64_t version = database.Integer("PRAGMA user_version");
    const bool sealed = TablesNamed(database, "seal") > 0;
    if (version == 0 && !sealed && mayBeUnsealed) {
        sealToWrite_ = true;  // Written before seals, or never flushed.
        return;
    }
    if (version != kSealedVersion || !sealed) throw sql::Error::Damage("the store's seal is missing");
    sql::Statement seal = database.Prepare("SELECT digest, entries FROM seal WHERE id = 0");
    if (!seal.Step()) {
        // Written since its last seal by a version that does not seal: read as it stands, as a store from before
        // seals is, and sealed again at the next flush. A good copy is only ever written sealed.
        if (!mayBeUnsealed) throw sql::Error::Damage("the copy's seal is missing");
        sealToWrite_ = true;
        return;
    }
    if (static_cast<std::uint64_t>(seal.Integer(0)) != digest_ ||
        seal.Integer(1) != static_cast<std::int64_t>(entries_.size())) {
        throw sql::Error::Damage("the store does not match its seal");
    }
}

void KeyValueStore::HoldDamaged(const std::string& why) {
    awaitsChoice_ = true;
    damage_ = why;
    damagedCopy_ = FreeNameForDamaged(file_);
    std::error_code unknown;
    if (!fs::exists(GoodCopyPath(), unknown)) return;
    try {
        sql::Database copy = sql::Database::ReadOnly(GoodCopyPath());
        ReadFrom(copy, false);
        hasGoodCopy_ = true;
    } catch (const std::exception&) {
        entries_.clear();
        digest_ = 0;
    }
}

std::filesystem::file_time_type KeyValueStore::GoodCopyTime() const {
    std::error_code unknown;
    return fs::last_write_time(GoodCopyPath(), unknown);
}

bool KeyValueStore::UseGoodCopy() {
    if (!awaitsChoice_ || !hasGoodCopy_) return false;
    const fs::path beside = WithSuffix(file_, ".new");
    try {
        SetDamagedFilesAside();
        fs::copy_file(GoodCopyPath(), beside, fs::copy_options::overwrite_existing);
        SyncFile(beside);
        fs::rename(beside, file_);
        SyncFile(fs::absolute(file_).parent_path());
    } catch (const fs::filesystem_error& error) {
        std::error_code ignored;
        fs::remove(beside, ignored);
        return ChoiceFailed(error);
    }
    Reopen();
    return true;
}

bool KeyValueStore::StartAnew() {
    if (!awaitsChoice_) return false;
    try {
        SetDamagedFilesAside();
        if (fs::exists(GoodCopyPath())) fs::rename(GoodCopyPath(), WithSuffix(damagedCopy_, kGoodCopySuffix));
    } catch (const fs::filesystem_error& error) {
        return ChoiceFailed(error);
    }
    Reopen();
    return true;
}

// What was moved aside stays there, and the same choice can be made again: until the file is back in its place, opening
// finds it missing and asks again.
bool KeyValueStore::ChoiceFailed(const fs::filesystem_error& error) {
    failure_ = error.what();
    diskFull_ = error.code() == std::errc::no_space_on_device;
    return false;
}

void KeyValueStore::Reopen() {
    fs::path damaged = std::move(damagedCopy_);
    Open(file_);
    damagedCopy_ = std::move(damaged);
}

void KeyValueStore::SetDamagedFilesAside() {
    // The log goes first: left behind, it would be replayed into the new file.
    for (const std::string_view suffix : {"-wal", "-shm", ""}) {
        if (fs::exists(WithSuffix(file_, suffix))) {
            fs::rename(WithSuffix(file_, suffix), WithSuffix(damagedCopy_, suffix));
        }
    }
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    const auto entry = entries_.find(key);
    return entry == entries_.end() ? nullptr : &entry->second;
}

void KeyValueStore::Add(const std::string& key, const Value& value, bool adding) {
    if (adding) {
        digest_ += EntryHash(key, value);
    } else {
        digest_ -= EntryHash(key, value);
    }
}

void KeyValueStore::Set(std::string_view key, Value value) {
    const auto entry = entries_.find(key);
    if (entry != entries_.end() && entry->second == value) {
        return;
    }
    // The entries are kept for the whole run, and so is a text stored, until it is replaced.
    const LastingMemory lasting;
    if (auto* text = std::get_if<std::string>(&value)) {
        *text = std::string(*text);
    }
    if (entry != entries_.end()) {
        Add(entry->first, entry->second, false);
        entry->second = std::move(value);
        Add(entry->first, entry->second, true);
    } else {
        const auto added = entries_.emplace(std::string(key), std::move(value)).first;
        Add(added->first, added->second, true);
    }
    changedKeys_.emplace(key);
}

void KeyValueStore::Erase(std::string_view key) {
    const LastingMemory lasting;
    if (const auto entry = entries_.find(key); entry != entries_.end()) {
        changedKeys_.emplace(key);
        Add(entry->first, entry->second, false);
        entries_.erase(entry);
    }
}

void KeyValueStore::Clear() {
    for (const auto& [key, value] : entries_) {
        changedKeys_.insert(key);
    }
    entries_.clear();
    digest_ = 0;
}

bool KeyValueStore::Flush() {
    if (unreadable_ || awaitsChoice_) {
        return false;
    }
    if (file_.empty()) {
        changedKeys_.clear();
        return true;
    }
    try {
        if (!changedKeys_.empty() || sealToWrite_) {
            WriteChanges();
        }
    } catch (const sql::Error& error) {
        return Failed(error.what(), error.MeansFullDisk());
    } catch (const fs::filesystem_error& error) {
        return Failed(error.what(), error.code() == std::errc::no_space_on_device);
    } catch (const std::exception& error) {
        return Failed(error.what(), false);
    }
    changedKeys_.clear();
    sealToWrite_ = false;
    failure_.clear();
    diskFull_ = false;
    savedAt_ = Time::RealNow();
    if (goodCopyToWrite_ && database_) LeaveGoodCopy();
    return true;
}

bool KeyValueStore::Failed(std::string why, bool diskFull) {
    failure_ = std::move(why);
    diskFull_ = diskFull;
    return false;
}

void KeyValueStore::WriteChanges() {
    if (!database_) {
        fs::create_directories(fs::absolute(file_).parent_path());
        database_ = std::make_unique<sql::Database>(file_);
    }
    sql::Transaction transaction(*database_);
    database_->Execute(kCreateTables);
    sql::Statement put = database_->Prepare("INSERT OR REPLACE INTO entries VALUES (?, ?)");
    sql::Statement erase = database_->Prepare("DELETE FROM entries WHERE key = ?");
    for (const std::string& key : changedKeys_) {
        if (const Value* value = Find(key)) {
            std::visit([&](const auto& held) { put.With(key, held).Step(); }, *value);
        } else {
            erase.With(key).Step();
        }
    }
    database_->Prepare("INSERT OR REPLACE INTO seal VALUES (0, ?, ?)")
        .With(static_cast<std::int64_t>(digest_), static_cast<std::int64_t>(entries_.size()))
        .Step();
    database_->Execute(Format("PRAGMA user_version = {0}", kSealedVersion).c_str());
    transaction.Commit();
    goodCopyToWrite_ = true;
}

// The copy is written from what the store reads, beside it, synced and renamed. What cannot be done now is done at a
// later flush, and the copy before stays: it is still good, if older. The log is emptied into the file meanwhile, so
// that between flushes the file alone holds the store.
void KeyValueStore::LeaveGoodCopy() {
    const fs::path beside = WithSuffix(GoodCopyPath(), ".new");
    std::error_code ignored;
    try {
        database_->Checkpoint();
        fs::remove(beside);
        database_->Prepare("VACUUM INTO ?").With(beside.string()).Step();
        SyncFile(beside);
        fs::rename(beside, GoodCopyPath());
        SyncFile(fs::absolute(file_).parent_path());
        goodCopyToWrite_ = false;
    } catch (const std::exception&) {
        fs::remove(beside, ignored);
    }
}

}  // namespace gloam
