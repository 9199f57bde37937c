// The persistent map from text keys to integers, floats and texts. Reads and writes work on memory;
// Flush() makes every change since the last flush durable in one transaction, so a process killed at
// any moment finds the store as of its last flush.
#pragma once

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

    // Replaces the contents with those of the file, which is created when missing. A damaged file is moved
    // aside and the store starts empty. A file that cannot be read for another reason is never written to.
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

    // Why opening or the latest flush failed; empty while all is well.
    const std::string& Failure() const { return failure_; }
    // The latest flush failed for want of room on the disk.
    bool DiskIsFull() const { return diskFull_; }
    // When the store last held on disk all that it holds: real seconds of the game's clock.
    float SavedAt() const { return savedAt_; }

    // Where Open() moved a damaged file; empty when it found none.
    const std::filesystem::path& DamagedCopy() const { return damagedCopy_; }

private:
    struct KeyHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    void Connect();
    void ReadEntries();
    void SetDamagedFileAside();
    void WriteChanges();
    bool Failed(std::string why, bool diskFull);

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> entries_;
    std::unordered_set<std::string> changedKeys_;
    std::filesystem::path file_;
    std::unique_ptr<sql::Database> database_;
    bool unreadable_ = false;
    std::string failure_;
    bool diskFull_ = false;
    float savedAt_ = 0;
    std::filesystem::path damagedCopy_;
};

}  // namespace gloam
