#include "platform/services/store.h"

#include <mutex>
#include <utility>

#include "platform/storage/sqlite.h"

namespace gloam::backend {
namespace {

// Runs its statement at once, as PostgreSQL does, so that a change is made whether or not its rows are read.
class SqliteRows final : public Rows::Source {
public:
    explicit SqliteRows(sql::Statement statement) : statement_(std::move(statement)), row_(statement_.Step()) {}

    // A finished statement is never stepped again, since that would run it once more.
    bool Step() override {
        if (std::exchange(first_, false)) return row_;
        return row_ = row_ && statement_.Step();
    }
    std::int64_t Integer(int column) const override { return statement_.Integer(column); }
    std::string Text(int column) const override { return statement_.Text(column); }

private:
    sql::Statement statement_;
    bool row_;
    bool first_ = true;
};

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(sql::Database& database) : database_(database) {}

protected:
    Rows RunWith(std::string_view query, std::vector<Value> values) override {
        sql::Statement statement = database_.Prepare(query);
        statement.Reset();
        for (int index = 0; index < static_cast<int>(values.size()); ++index) {
            std::visit([&](const auto& value) { statement.Bind(index + 1, value); }, values[index]);
        }
        return Rows(std::make_unique<SqliteRows>(std::move(statement)));
    }

private:
    sql::Database& database_;
};

// One connection, one transaction at a time: the file takes one writer anyway.
class SqliteStore final : public Store {
public:
    explicit SqliteStore(const std::string& file) : database_(file) {}

    Dialect Kind() const override { return Dialect::sqlite; }

    // One transaction at a time is serializable whatever is asked.
    void Transact(const std::function<void(Connection&)>& work, Isolation) override {
        const std::lock_guard lock(mutex_);
        sql::Transaction transaction(database_);
        SqliteConnection connection(database_);
        work(connection);
        transaction.Commit();
    }

private:
    std::mutex mutex_;
    sql::Database database_;
};

}  // namespace

std::unique_ptr<Store> Store::Open(const std::string& where) {
    if (where.starts_with("postgresql://") || where.starts_with("postgres://")) return OpenPostgreSql(where);
    return std::make_unique<SqliteStore>(where);
}

}  // namespace gloam::backend
