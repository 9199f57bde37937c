#include "support/test_postgres.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "platform/common/format.h"

namespace gloam {
namespace {

constexpr int kPort = 5432;  // only names the socket, which lies in the folder
constexpr auto kLongestStart = std::chrono::seconds(30);

// Debian keeps the server's programs by version, outside the search path; the newest one installed is taken.
std::string Programs() {
    std::filesystem::path newest;
    int newestVersion = -1;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", failure)) {
        const std::optional<int> version = ParseInt(entry.path().filename().string());
        if (version && *version > newestVersion && std::filesystem::exists(entry.path() / "bin/postgres", failure)) {
            newest = entry.path() / "bin";
            newestVersion = *version;
        }
    }
    return newest.string();
}

// The account that runs the server: `postgres` for root, else the caller.
const passwd* Runner() {
    return geteuid() == 0 ? getpwnam("postgres") : getpwuid(geteuid());
}

// Runs a program as the runner, with its output in the folder's log, and gives its process.
pid_t Spawn(const std::vector<std::string>& words, const std::string& log) {
    const passwd* runner = Runner();
    // Made before the fork: the child of a process with threads may not allocate.
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    const pid_t process = fork();
    if (process != 0) return process;
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    if (geteuid() == 0 && (setgid(runner->pw_gid) != 0 || setuid(runner->pw_uid) != 0)) _exit(126);
    // After the change of user, which clears it: a test that dies takes its server with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    execv(arguments[0], arguments.data());
    _exit(127);
}

int ExitCodeOf(pid_t process) {
    int status = 0;
    waitpid(process, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<std::string> TestPostgres::Unavailable() {
    if (Programs().empty()) return "PostgreSQL's server is not installed (scripts/setup installs it)";
    if (!Runner()) return "there is no `postgres` user to run PostgreSQL's server as";
    return std::nullopt;
}

TestPostgres::TestPostgres(bool durable) : durable_(durable) {
    if (const auto why = Unavailable()) throw std::runtime_error(*why);
    const passwd* runner = Runner();
    if (chown(folder_.Path().c_str(), runner->pw_uid, runner->pw_gid) != 0) {
        throw std::runtime_error("cannot hand the folder to " + std::string(runner->pw_name));
    }
    const std::string log = folder_.Path() + "/log";
    const pid_t made = Spawn({Programs() + "/initdb", "--pgdata", folder_.Path() + "/data", "--username", "gloam",
                              "--auth", "trust", "--encoding", "UTF8", "--locale", "C.UTF-8", "--no-sync"},
                             log);
    if (ExitCodeOf(made) != 0) throw std::runtime_error("initdb failed: " + files::ReadText(log));
    Start();
}

void TestPostgres::Start() {
    std::vector<std::string> words{
        Programs() + "/postgres", "-D", folder_.Path() + "/data", "-k", folder_.Path(), "-p", ToText(kPort), "-c",
        "listen_addresses=",      "-c", "max_connections=200"};
    if (!durable_) {
        words.insert(words.end(), {"-c", "fsync=off", "-c", "full_page_writes=off", "-c", "shared_buffers=16MB"});
    }
    const auto until = std::chrono::steady_clock::now() + kLongestStart;
    const std::string probe = Format("host={0} port={1} dbname=postgres user=gloam", folder_.Path(), kPort);
    process_ = Spawn(words, folder_.Path() + "/log");
    while (PQping(probe.c_str()) != PQPING_OK) {
        if (std::chrono::steady_clock::now() > until) {
            throw std::runtime_error("PostgreSQL did not start: " + files::ReadText(folder_.Path() + "/log"));
        }
        // After a kill, the old server's helpers may hold its memory for a moment, and a new one gives up.
        if (waitpid(process_, nullptr, WNOHANG) == process_) process_ = Spawn(words, folder_.Path() + "/log");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TestPostgres::~TestPostgres() {
    if (process_ <= 0) return;
    // Ends its helpers with it, before the folder goes.
    kill(process_, SIGQUIT);
    ExitCodeOf(std::exchange(process_, 0));
}

void TestPostgres::Kill() {
    if (process_ <= 0) return;
    kill(process_, SIGKILL);
    ExitCodeOf(std::exchange(process_, 0));
}

std::string TestPostgres::Run(const std::string& statement, const std::string& database) const {
    const std::string address = Format("postgresql://gloam@/{0}?host={1}&port={2}", database, folder_.Path(), kPort);
    const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(address.c_str()), PQfinish);
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection.get(), statement.c_str()), PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error(statement + ": " + PQerrorMessage(connection.get()));
    }
    return PQntuples(result.get()) > 0 && PQnfields(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
}

std::string TestPostgres::Address() const {
    return Format("postgresql://gloam@/{0}?host={1}&port={2}", kDatabase, folder_.Path(), kPort);
}

}  // namespace gloam
