/*
 * Puts the SQLite C interface behind owning types, and turns failures to open, prepare, bind or
 * step into thrown errors. A Database sets up its connection, Prepare compiles a Statement on it,
 * and the statement is bound, stepped and read column by column. Each statement keeps a plain
 * pointer to the connection, which holds the message of the latest failed call, so that message is
 * read at once.
 */
#include "platform/storage/sqlite.h"

#include <sqlite3.h>

namespace gloam::sql {
namespace {

constexpr int kLockWaitMilliseconds = 200;

void Check(sqlite3* connection, int result) {
    if (result != SQLITE_OK) {
        throw Error(result, sqlite3_errmsg(connection));
    }
}

}  // namespace

bool Error::MeansDamage() const {
    // SQLITE_ERROR is what a query gets from a file whose tables are not ours.
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB || code_ == SQLITE_ERROR;
}

Error Error::Damage(const std::string& message) {
    return {SQLITE_CORRUPT, message};
}

bool Error::MeansFullDisk() const {
    // The low byte of a SQLite result is its primary code, so extended codes for a full disk count
    // too.
    return (code_ & 0xff) == SQLITE_FULL;
}

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Statement::Statement(sqlite3* connection, std::string_view query) : connection_(connection) {
    sqlite3_stmt* statement = nullptr;
    Check(connection,
          sqlite3_prepare_v2(connection, query.data(), static_cast<int>(query.size()), &statement, nullptr));
    statement_.reset(statement);
}

bool Statement::Step() {
    const int result = sqlite3_step(statement_.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        Check(connection_, result);
    }
    return result == SQLITE_ROW;
}

Type Statement::TypeOf(int column) const {
    switch (sqlite3_column_type(statement_.get(), column)) {
        case SQLITE_NULL: return Type::null;
        case SQLITE_INTEGER: return Type::integer;
        case SQLITE_FLOAT: return Type::real;
        // Blobs count as text too. Ask for the type before calling Text, as SQLite leaves it
        // undefined once a value was converted.
        default: return Type::text;
    }
}

std::int64_t Statement::Integer(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(statement_.get(), column);
}

std::string Statement::Text(int column) const {
    // The pointer is fetched before the length, because fetching may convert the value and change
    // its size. Embedded zeros are kept, and NULL comes out as an empty string.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement_.get(), column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_.get(), column))) : "";
}

void Statement::Reset() {
    // The result only repeats the error of the last step, which Step has already thrown. Bound
    // values survive a reset.
    sqlite3_reset(statement_.get());
}

void Statement::Bind(int index, std::int64_t value) {
    Check(connection_, sqlite3_bind_int64(statement_.get(), index, value));
}

void Statement::Bind(int index, double value) {
    Check(connection_, sqlite3_bind_double(statement_.get(), index, value));
}

void Statement::Bind(int index, std::string_view value) {
    const char* text = value.empty() ? "" : value.data();  // A null pointer would bind NULL.
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go away
    // before Step.
    Check(connection_, sqlite3_bind_text64(statement_.get(), index, text, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Database::Closer::operator()(sqlite3* connection) const {
    // Unlike sqlite3_close, this lets a Statement outlive its Database: the connection lingers
    // until the last statement is finalized.
    sqlite3_close_v2(connection);
}

Database::Database(const std::filesystem::path& file) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    // SQLite usually hands out a connection even when opening fails. It is owned before the check,
    // so it is closed once its message was read.
    connection_.reset(connection);
    Check(connection, result);
    sqlite3_busy_timeout(connection, kLockWaitMilliseconds);
    // Closing never writes, so a file that turns out to be damaged stays exactly as it was found.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
}

Database Database::ReadOnly(const std::filesystem::path& file) {
    // Written as a URI, in which these characters would mean something else.
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kDigits[] = "0123456789ABCDEF";
            uri += {'%', kDigits[(c >> 4) & 0xF], kDigits[c & 0xF]};
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    Database database;
    sqlite3* connection = nullptr;
    const int result = sqlite3_open_v2(uri.c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    database.connection_.reset(connection);
    Check(connection, result);
    return database;
}

std::int64_t Database::Integer(std::string_view query) {
    Statement statement = Prepare(query);
    if (!statement.Step()) throw Error(SQLITE_ERROR, "no answer");
    return statement.Integer(0);
}

bool Database::Checkpoint() {
    Statement checkpoint = Prepare("PRAGMA wal_checkpoint(TRUNCATE)");
    // Column 0 is SQLite's busy flag: 0 when the checkpoint ran to its end, 1 when it was blocked.
    return checkpoint.Step() && checkpoint.Integer(0) == 0;
}

void Database::Execute(const char* queries) {
    Check(connection_.get(), sqlite3_exec(connection_.get(), queries, nullptr, nullptr, nullptr));
}

void Database::Verify() {
    Statement check = Prepare("PRAGMA quick_check(1)");
    const std::string verdict = check.Step() ? check.Text(0) : "no answer";
    if (verdict != "ok") {
        throw Error(SQLITE_CORRUPT, verdict);
    }
}

Transaction::~Transaction() {
    sqlite3* connection = database_.connection_.get();
    // Autocommit is off only while a transaction is open, so after a successful COMMIT there is
    // nothing to undo. A COMMIT that failed and left it open is rolled back here; the result is
    // ignored because a destructor must not throw.
    if (!sqlite3_get_autocommit(connection)) {
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace gloam::sql
