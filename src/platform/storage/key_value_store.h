// The persistent map from text keys to integers, floats and texts. Reads and writes work on memory;
// Flush() makes every change since the last flush durable in one transaction, so a process killed at
// any moment finds the store as of its last flush.
//
// The file carries a seal over everything it holds, and each flush leaves a copy of it beside, known good. Opening
// checks the file, its log and the seal; a damaged store is left exactly as it was found until the player has chosen
// between its last good copy and starting anew, and its files are then kept aside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace gloam {

namespace sql {
class Database;
}

class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    // The player's store, which the application opens in its data folder before the first scene.
    static KeyValueStore& Main();

    // An empty store with no file behind it until Open().
    KeyValueStore();
    ~KeyValueStore();

    // Replaces the contents with those of the file, which is created when missing. A file that cannot be read for
    // another reason than damage is never written to.
    void Open(const std::filesystem::path& file);

    const Value* Find(std::string_view key) const;

    // The value under the key; `fallback` when there is none or it is of another kind.
    template <class T>
    T Get(std::string_view key, T fallback) const {
        const T* value = std::get_if<T>(Find(key));
        return value ? *value : std::move(fallback);
    }

    void Set(std::string_view key, Value value);
    void Erase(std::string_view key);
    void Clear();

    // False when the changes could not be written. They are kept for the next flush then.
    bool Flush();

    // Why opening, the latest flush or the latest choice about damage failed; empty while all is well.
    const std::string& Failure() const { return failure_; }
    // The latest flush failed for want of room on the disk.
    bool DiskIsFull() const { return diskFull_; }
    // When the store last held on disk all that it holds: real seconds of the game's clock.
    float SavedAt() const { return savedAt_; }

    // Open() found the store damaged, and nothing is written until one of the two choices below is made. Meanwhile
    // the store holds what its last good copy holds, if there is one, or nothing.
    bool AwaitsChoice() const { return awaitsChoice_; }
    const std::string& Damage() const { return damage_; }
    bool HasGoodCopy() const { return hasGoodCopy_; }
    // When the good copy was written.
    std::filesystem::file_time_type GoodCopyTime() const;
    // The last good copy takes the damaged store's place. False when the files could not be moved or written: the
    // choice is still awaited then, and Failure() says why.
    bool UseGoodCopy();
    // The store starts empty. The good copy is kept beside the damaged files. False as above.
    bool StartAnew();

    // Where the damaged files are kept once a choice is made: the file's name there, and the log's beside it.
    const std::filesystem::path& DamagedCopy() const { return damagedCopy_; }

    // The copy that each flush leaves beside the file.
    std::filesystem::path GoodCopyPath() const;
    // Open() found the store sound but its copy damaged: the next flush writes it anew.
    bool GoodCopyWasDamaged() const { return goodCopyDamaged_; }

private:
    struct KeyHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    void ReadEntries();
    void ReadFrom(sql::Database& database, bool mayBeUnsealed);
    void HoldDamaged(const std::string& why);
    bool GoodCopyIsSound();
    void SetDamagedFilesAside();
    bool ChoiceFailed(const std::filesystem::filesystem_error& error);
    // After a choice, keeping the name of the damaged files.
    void Reopen();
    void WriteChanges();
    void LeaveGoodCopy();
    bool Failed(std::string why, bool diskFull);
    void Add(const std::string& key, const Value& value, bool adding);

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> entries_;
    std::unordered_set<std::string> changedKeys_;
    std::filesystem::path file_;
    std::unique_ptr<sql::Database> database_;
    // The seal: a sum of a hash of each entry, which changes with any one of them.
    std::uint64_t digest_ = 0;
    bool sealToWrite_ = false;
    bool goodCopyToWrite_ = false;
    bool unreadable_ = false;
    bool awaitsChoice_ = false;
    bool hasGoodCopy_ = false;
    bool goodCopyDamaged_ = false;
    std::string failure_;
    std::string damage_;
    bool diskFull_ = false;
    float savedAt_ = 0;
    std::filesystem::path damagedCopy_;
};

}  // namespace gloam
