#include "platform/storage/key_value_store.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/common/time.h"
#include "platform/storage/sqlite.h"

namespace gloam {
namespace {

namespace fs = std::filesystem;

// The value column has no type of its own, so each value keeps the kind it was written with.
constexpr char kCreateTable[] = "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value)";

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

}  // namespace

KeyValueStore& KeyValueStore::Main() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::Open(const fs::path& file) {
    file_ = file;
    entries_.clear();
    changedKeys_.clear();
    database_.reset();
    failure_.clear();
    damagedCopy_.clear();
    unreadable_ = false;
    diskFull_ = false;
    savedAt_ = Time::RealNow();

    std::error_code unknown;
    if (!fs::exists(file, unknown) && !unknown) {
        return;  // The first flush creates it.
    }
    try {
        ReadEntries();
    } catch (const std::exception& error) {
        // Progress made from here on starts from nothing, and must not replace what the file holds.
        unreadable_ = true;
        failure_ = error.what();
    }
}

void KeyValueStore::Connect() {
    auto database = std::make_unique<sql::Database>(file_);
    database->Verify();
    database->Execute(kCreateTable);
    database_ = std::move(database);
}

void KeyValueStore::ReadEntries() {
    try {
        Connect();
        for (sql::Statement row = database_->Prepare("SELECT key, value FROM entries"); row.Step();) {
            entries_.emplace(row.Text(0), ValueAt(row, 1));
        }
    } catch (const sql::Error& error) {
        entries_.clear();
        database_.reset();
        if (!error.MeansDamage()) {
            throw;
        }
        SetDamagedFileAside();
    }
}

void KeyValueStore::SetDamagedFileAside() {
    const fs::path copy = FreeNameForDamaged(file_);
    // The log goes first: left behind, it would be replayed into the new file.
    for (const std::string_view suffix : {"-wal", "-shm", ""}) {
        if (fs::exists(WithSuffix(file_, suffix))) {
            fs::rename(WithSuffix(file_, suffix), WithSuffix(copy, suffix));
        }
    }
    damagedCopy_ = copy;
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    const auto entry = entries_.find(key);
    return entry == entries_.end() ? nullptr : &entry->second;
}

void KeyValueStore::Set(std::string_view key, Value value) {
    if (const Value* old = Find(key); old && *old == value) {
        return;
    }
    entries_.insert_or_assign(std::string(key), std::move(value));
    changedKeys_.emplace(key);
}

void KeyValueStore::Erase(std::string_view key) {
    if (const auto entry = entries_.find(key); entry != entries_.end()) {
        changedKeys_.emplace(key);
        entries_.erase(entry);
    }
}

void KeyValueStore::Clear() {
    for (const auto& [key, value] : entries_) {
        changedKeys_.insert(key);
    }
    entries_.clear();
}

bool KeyValueStore::Flush() {
    if (unreadable_) {
        return false;
    }
    try {
        if (!file_.empty() && !changedKeys_.empty()) {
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
    failure_.clear();
    diskFull_ = false;
    savedAt_ = Time::RealNow();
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
        Connect();
    }
    sql::Transaction transaction(*database_);
    sql::Statement put = database_->Prepare("INSERT OR REPLACE INTO entries VALUES (?, ?)");
    sql::Statement erase = database_->Prepare("DELETE FROM entries WHERE key = ?");
    for (const std::string& key : changedKeys_) {
        if (const Value* value = Find(key)) {
            std::visit([&](const auto& held) { put.With(key, held).Step(); }, *value);
        } else {
            erase.With(key).Step();
        }
    }
    transaction.Commit();
}

}  // namespace gloam
