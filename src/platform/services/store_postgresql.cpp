// The back-end's tables in PostgreSQL, for several server processes on one database. A request's transaction is
// serializable, so that two processes never lose each other's writes: the one that would is rolled back and run again.
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>

#include "platform/common/shared_library.h"
#include "platform/services/store.h"

namespace gloam::backend {
namespace {

// The database client's calls, looked up when the first PostgreSQL store opens: the game, which keeps its data in
// SQLite, loads none of it.
// clang-format off
#define GLOAM_DATABASE_CLIENT_CALLS(CALL)                                                                                  \
    CALL(PQconnectdbParams) CALL(PQsetNoticeProcessor) CALL(PQstatus) CALL(PQerrorMessage) CALL(PQreset) CALL(PQfinish)    \
    CALL(PQexec) CALL(PQexecParams) CALL(PQresultStatus) CALL(PQresultErrorField) CALL(PQresultErrorMessage) CALL(PQclear) \
    CALL(PQntuples) CALL(PQnfields) CALL(PQgetvalue) CALL(PQgetlength) CALL(PQgetisnull)
// clang-format on
struct Client {
    SharedLibrary library{GLOAM_DATABASE_CLIENT_LIBRARY, "PostgreSQL client"};
    GLOAM_DATABASE_CLIENT_CALLS(GLOAM_LIBRARY_FUNCTION)
};

const Client& Pq() {
    return OpenedOnce<Client>();
}

// Connections that one process keeps open; requests beyond them wait for one.
constexpr std::size_t kConnections = 16;
constexpr int kAttempts = 100;
// Before each new attempt a random pause, below a limit that doubles from the first to this.
constexpr std::int64_t kFirstPauseMicroseconds = 200;
constexpr std::int64_t kLongestPauseMicroseconds = 50'000;
// Two transactions that met; running one again succeeds.
constexpr std::string_view kConflicts[] = {"40001", "40P01"};
// How long a commit whose answer was lost may take to be settled in the database, and how often it is asked.
constexpr auto kLongestSettling = std::chrono::seconds(5);
constexpr auto kSettlingInterval = std::chrono::milliseconds(50);

struct Cleared {
    void operator()(PGresult* result) const { Pq().PQclear(result); }
};
using Result = std::unique_ptr<PGresult, Cleared>;

class QueryFailed : public std::runtime_error {
public:
    QueryFailed(std::string state, const std::string& message) : std::runtime_error(message), state(std::move(state)) {}

    bool IsConflict() const { return std::ranges::find(kConflicts, state) != std::end(kConflicts); }

    std::string state;
};

// `?` becomes `$1`, `$2` and so on, outside quoted text.
std::string Numbered(std::string_view query) {
    std::string numbered;
    numbered.reserve(query.size() + 16);
    bool quoted = false;
    int marks = 0;
    for (const char c : query) {
        if (c == '\'') quoted = !quoted;
        if (c == '?' && !quoted) {
            numbered += '$' + std::to_string(++marks);
        } else {
            numbered += c;
        }
    }
    return numbered;
}

class PostgreSqlRows final : public Rows::Source {
public:
    explicit PostgreSqlRows(Result result) : result_(std::move(result)) {}

    bool Step() override { return ++row_ < Pq().PQntuples(result_.get()); }
    std::int64_t Integer(int column) const override {
        return IsNull(column) ? 0 : std::strtoll(Pq().PQgetvalue(result_.get(), row_, column), nullptr, 10);
    }
    std::string Text(int column) const override {
        if (IsNull(column)) return {};
        return {Pq().PQgetvalue(result_.get(), row_, column),
                static_cast<std::size_t>(Pq().PQgetlength(result_.get(), row_, column))};
    }

private:
    bool IsNull(int column) const {
        return row_ < 0 || column >= Pq().PQnfields(result_.get()) || Pq().PQgetisnull(result_.get(), row_, column);
    }

    Result result_;
    int row_ = -1;
};

// A transaction that has written something, as it can be asked after for: its number, and the run of the database
// that gave the number. A crash loses the commits not yet written, and after it the numbers of the lost transactions
// are given again, so a number names the same transaction only within one run. A run ends when the server starts
// again, and with a crash, after which the statistics start afresh.
struct Commit {
    std::string number;
    std::string run;
};

// Its columns are the run's.
constexpr const char* kRunColumns = "pg_postmaster_start_time(), (SELECT stats_reset FROM pg_stat_bgwriter)";

class PostgreSqlConnection final : public Connection {
public:
    explicit PostgreSqlConnection(PGconn* connection) : connection_(connection) {}

    void Execute(const char* query) { RunWith(query, {}); }

    // The transaction under way, or nothing while it has written nothing.
    std::optional<Commit> Written() {
        Rows number = RunWith(std::string("SELECT txid_current_if_assigned(), ") + kRunColumns, {});
        if (!number.Step() || number.Text(0).empty()) return std::nullopt;
        return Commit{number.Text(0), number.Text(1) + " " + number.Text(2)};
    }

protected:
    Rows RunWith(std::string_view query, std::vector<Value> values) override {
        std::vector<std::string> texts;
        texts.reserve(values.size());
        for (const Value& value : values) {
            texts.push_back(std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                                       : std::to_string(std::get<std::int64_t>(value)));
        }
        std::vector<const char*> pointers;
        std::vector<int> lengths;
        for (const std::string& text : texts) {
            pointers.push_back(text.c_str());
            lengths.push_back(static_cast<int>(text.size()));
        }
        const std::string numbered = Numbered(query);
        Result result(Pq().PQexecParams(connection_, numbered.c_str(), static_cast<int>(texts.size()), nullptr,
                                        pointers.data(), lengths.data(), nullptr, 0));
        const ExecStatusType status = result ? Pq().PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            if (Pq().PQstatus(connection_) != CONNECTION_OK) throw StoreUnavailable(Pq().PQerrorMessage(connection_));
            const char* state = result ? Pq().PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
            throw QueryFailed(state ? state : "", result ? Pq().PQresultErrorMessage(result.get()) : "no answer");
        }
        return Rows(std::make_unique<PostgreSqlRows>(std::move(result)));
    }

private:
    PGconn* connection_;
};

class PostgreSqlStore final : public Store {
public:
    explicit PostgreSqlStore(std::string address) : address_(std::move(address)) {
        // Reaching it once now tells the operator at start-up when the address is wrong.
        Release(Take());
    }

    ~PostgreSqlStore() override {
        for (PGconn* connection : idle_) Pq().PQfinish(connection);
    }

    Dialect Kind() const override { return Dialect::postgresql; }

    void Transact(const std::function<void(Connection&)>& work, Isolation isolation) override {
        PGconn* raw = Take();
        const std::unique_ptr<PGconn, std::function<void(PGconn*)>> held(raw, [this](PGconn* c) { Release(c); });
        PostgreSqlConnection connection(raw);
        std::minstd_rand random(std::random_device{}());
        bool reconnected = false;
        for (int attempt = 1;; ++attempt) {
            // The transaction once it has written something, taken before its commit.
            std::optional<Commit> written;
            try {
                connection.Execute(isolation == Isolation::serializable ? "BEGIN ISOLATION LEVEL SERIALIZABLE"
                                                                        : "BEGIN ISOLATION LEVEL READ COMMITTED");
                work(connection);
                written = connection.Written();
                connection.Execute("COMMIT");
                return;
            } catch (const StoreUnavailable&) {
                // A commit that lost its answer may have been kept: the database, once it answers again, says.
                if (written) {
                    const Outcome outcome = OutcomeOf(raw, *written);
                    if (outcome == Outcome::kept) return;
                    if (outcome == Outcome::unknown) {
                        throw CommitUncertain("The database went away while it committed a change");
                    }
                }
                // Nothing was kept, so the transaction is tried once more, on a new connection: one kept from before
                // the database went away and came back learns of it only on its first use.
                if (std::exchange(reconnected, true)) throw;
                if (Pq().PQstatus(raw) != CONNECTION_OK) Pq().PQreset(raw);
                if (Pq().PQstatus(raw) != CONNECTION_OK) throw;
            } catch (const QueryFailed& failure) {
                RollBack(raw);
                if (!failure.IsConflict()) throw std::runtime_error(failure.what());
                if (attempt == kAttempts) throw StoreUnavailable("The database is too busy");
                const std::int64_t most =
                    std::min(kLongestPauseMicroseconds, kFirstPauseMicroseconds << std::min(attempt, 10));
                std::this_thread::sleep_for(std::chrono::microseconds(random() % most));
            } catch (...) {
                RollBack(raw);
                throw;
            }
        }
    }

private:
    enum class Outcome { kept, lost, unknown };

    static void RollBack(PGconn* connection) {
        if (Pq().PQstatus(connection) == CONNECTION_OK) Pq().PQclear(Pq().PQexec(connection, "ROLLBACK"));
    }

    // What became of a transaction whose commit lost its answer, asked on the connection made anew. The session that
    // committed it may take a moment to end, and until then the transaction is still under way. In a later run of the
    // database the number may be another transaction's: that one's commit tells nothing of this one, while an abort
    // tells that this one was not kept either, since a number is given again only when its transaction was lost.
    static Outcome OutcomeOf(PGconn* connection, const Commit& transaction) {
        const auto until = std::chrono::steady_clock::now() + kLongestSettling;
        do {
            if (Pq().PQstatus(connection) != CONNECTION_OK) Pq().PQreset(connection);
            if (Pq().PQstatus(connection) == CONNECTION_OK) {
                try {
                    Rows status = PostgreSqlConnection(connection)
                                      .Run(std::string("SELECT txid_status(?), ") + kRunColumns, transaction.number);
                    const bool settledHere = status.Step();
                    const std::string settled = settledHere ? status.Text(0) : "";
                    const bool sameRun = settledHere && status.Text(1) + " " + status.Text(2) == transaction.run;
                    if (settled == "committed") return sameRun ? Outcome::kept : Outcome::unknown;
                    if (settled == "aborted") return Outcome::lost;
                    if (settled != "in progress") return Outcome::unknown;
                } catch (const std::exception&) {
                    // Asked again, until the time is up.
                }
            }
            std::this_thread::sleep_for(kSettlingInterval);
        } while (std::chrono::steady_clock::now() < until);
        return Outcome::unknown;
    }

    PGconn* Connect() const {
        // Waits are bounded, so that a database that went away gets a clear answer rather than a hang. A scan of a
        // whole table makes a serializable transaction conflict with every write to that table, so the planner is
        // kept to the indexes even on small tables, where a scan would be cheaper. The address's own settings come
        // after these and win.
        const char* keys[] = {"connect_timeout",
                              "keepalives_idle",
                              "keepalives_interval",
                              "keepalives_count",
                              "tcp_user_timeout",
                              "options",
                              "dbname",
                              nullptr};
        const char* values[] = {"5", "10", "5", "3", "15000", "-c enable_seqscan=off", address_.c_str(), nullptr};
        PGconn* connection = Pq().PQconnectdbParams(keys, values, 1);
        // Its notices (a table that already exists, and the like) are not the operator's concern.
        if (connection)
            Pq().PQsetNoticeProcessor(
                connection, [](void*, const char*) {}, nullptr);
        return connection;
    }

    PGconn* Take() {
        PGconn* connection = nullptr;
        {
            std::unique_lock lock(mutex_);
            freed_.wait(lock, [this] { return !idle_.empty() || open_ < kConnections; });
            if (!idle_.empty()) {
                connection = idle_.back();
                idle_.pop_back();
            } else {
                ++open_;
            }
        }
        if (!connection) {
            connection = Connect();
        } else if (Pq().PQstatus(connection) != CONNECTION_OK) {
            Pq().PQreset(connection);
        }
        if (!connection || Pq().PQstatus(connection) != CONNECTION_OK) {
            const std::string why = connection ? Pq().PQerrorMessage(connection) : "out of memory";
            Pq().PQfinish(connection);
            {
                const std::lock_guard lock(mutex_);
                --open_;
            }
            freed_.notify_one();
            throw StoreUnavailable("The database cannot be reached: " + why);
        }
        return connection;
    }

    void Release(PGconn* connection) {
        {
            const std::lock_guard lock(mutex_);
            idle_.push_back(connection);
        }
        freed_.notify_one();
    }

    std::string address_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<PGconn*> idle_;
    std::size_t open_ = 0;
};

}  // namespace

std::unique_ptr<Store> OpenPostgreSql(const std::string& address) {
    Pq();
    return std::make_unique<PostgreSqlStore>(address);
}

}  // namespace gloam::backend
