// A thin owner of SQLite connections and statements. Every failure throws sql::Error; values only ever
// reach a query as bound parameters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace gloam::sql {

class Error : public std::runtime_error {
public:
    Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

    // For a file whose contents were found wrong by a check of our own.
    static Error Damage(const std::string& message);

    // The file's contents are at fault, as opposed to the disk, a lock or access rights.
    bool MeansDamage() const;
    // The disk has no room for what was to be written.
    bool MeansFullDisk() const;

private:
    int code_;
};

enum class Type { null, integer, real, text };

class Statement {
public:
    Statement(sqlite3* connection, std::string_view query);

    // Starts the statement afresh with these values for its `?` marks.
    template <class... Values>
    Statement& With(const Values&... values) {
        Reset();
        [[maybe_unused]] int index = 0;
        (Bind(++index, values), ...);
        return *this;
    }

    // For values known only at run time: starts the statement afresh, then binds them one by one, from 1.
    void Reset();
    void Bind(int index, int value) { Bind(index, std::int64_t{value}); }
    void Bind(int index, std::int64_t value);
    void Bind(int index, double value);
    void Bind(int index, std::string_view value);

    // Moves to the next row; false once there is none.
    bool Step();

    Type TypeOf(int column) const;
    std::int64_t Integer(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3* connection_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

// A database file in write-ahead mode, synced at every commit.
class Database {
public:
    explicit Database(const std::filesystem::path& file);

    // A file that nothing writes while it is open: it is read as it lies, with no log and no lock beside it.
    static Database ReadOnly(const std::filesystem::path& file);

    void Execute(const char* queries);
    Statement Prepare(std::string_view query) { return {connection_.get(), query}; }

    // Reads every page; throws an error that means damage when one is unsound.
    void Verify();

    // The first column of the first row.
    std::int64_t Integer(std::string_view query);

    // Moves what the log holds into the file and empties the log; false when a reader kept it from finishing.
    bool Checkpoint();

private:
    friend class Transaction;
    Database() = default;

    struct Closer {
        void operator()(sqlite3* connection) const;
    };

    std::unique_ptr<sqlite3, Closer> connection_;
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& database) : database_(database) { database.Execute("BEGIN IMMEDIATE"); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void Commit() { database_.Execute("COMMIT"); }

private:
    Database& database_;
};

}  // namespace gloam::sql
