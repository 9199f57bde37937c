// Where the back-end keeps its tables: one SQLite file, or a PostgreSQL database that several server processes share.
// A query is written once, with `?` for each of its values, in the SQL that both understand; values only ever reach
// a query as parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gloam::backend {

enum class Dialect { sqlite, postgresql };

using Value = std::variant<std::int64_t, std::string>;

// The database cannot be reached now, or is too busy; nothing of the transaction was kept.
class StoreUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The database went away while it committed the transaction, and could not be asked since whether it had kept it.
class CommitUncertain : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a query answers, a row at a time. A NULL reads as 0 or as empty text.
class Rows {
public:
    class Source {
    public:
        virtual ~Source() = default;
        virtual bool Step() = 0;
        virtual std::int64_t Integer(int column) const = 0;
        virtual std::string Text(int column) const = 0;
    };

    explicit Rows(std::unique_ptr<Source> source) : source_(std::move(source)) {}

    // Moves to the next row; false once there is none.
    bool Step() { return source_->Step(); }
    std::int64_t Integer(int column) const { return source_->Integer(column); }
    std::string Text(int column) const { return source_->Text(column); }

private:
    std::unique_ptr<Source> source_;
};

// One transaction's way to the tables.
class Connection {
public:
    virtual ~Connection() = default;

    template <class... Values>
    Rows Run(std::string_view query, const Values&... values) {
        return RunWith(query, {Value(values)...});
    }

protected:
    virtual Rows RunWith(std::string_view query, std::vector<Value> values) = 0;
};

class Store {
public:
    // A file, or a "postgresql://" address. Throws when it cannot be opened.
    static std::unique_ptr<Store> Open(const std::string& where);
    virtual ~Store() = default;

    virtual Dialect Kind() const = 0;
    // How strictly a transaction stands apart from those that run beside it.
    enum class Isolation {
        // As though the transactions ran one after another: none loses another's writes.
        serializable,
        // Each statement sees what was committed before it. For counts that only add, which must not make the
        // requests that read them run again, and for changes to rows that the transaction has locked.
        committed,
    };

    // Runs `work` as one transaction, which is kept only if `work` returns. When it meets another process's
    // transaction, it is rolled back and run again, so `work` starts each time from nothing but its inputs. Returns
    // once the transaction is kept; throws StoreUnavailable when it was not, and CommitUncertain when that is unknown.
    virtual void Transact(const std::function<void(Connection&)>& work,
                          Isolation isolation = Isolation::serializable) = 0;
};

std::unique_ptr<Store> OpenPostgreSql(const std::string& address);

}  // namespace gloam::backend
