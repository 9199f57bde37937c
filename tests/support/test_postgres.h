// A real PostgreSQL server of its own, in a temporary folder, reached through a socket there and removed with it.
// Since it refuses to run as root, root runs it as the `postgres` user that the package makes.
#pragma once

#include <sys/types.h>

#include <optional>

#include "platform/common/files.h"

namespace gloam {

class TestPostgres {
public:
    static constexpr const char* kDatabase = "postgres";

    // Why no server can be started here, or nothing when one can.
    static std::optional<std::string> Unavailable();

    // `durable` keeps every commit on disk, as a real deployment does; tests need not wait for that.
    explicit TestPostgres(bool durable = false);
    ~TestPostgres();

    // Starts it again on the same data.
    void Start();
    // Without warning, as a crash would.
    void Kill();

    // For --database and the like.
    std::string Address() const;
    // Runs a statement as the database's owner, outside any transaction, in the database of Address() or another,
    // and gives the first value that it answers ("" for none). Throws when it fails.
    std::string Run(const std::string& statement, const std::string& database = kDatabase) const;

private:
    files::TemporaryFolder folder_;
    bool durable_;
    pid_t process_ = 0;
};

}  // namespace gloam
