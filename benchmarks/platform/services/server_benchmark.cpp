// The back-end server under load, on loopback. ServeLoad: reads and writes a second and their 99th percentile, for one
// SQLite process, one PostgreSQL process and two PostgreSQL processes on one database, at 16, 64 and 256 clients at
// once. HoldAgainstSlowClients: a normal request's time while 200 connections sit idle and 50 clients drip their
// headers; the target is 50 ms.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/common/format.h"
#include "platform/reflect/json.h"
#include "platform/services/https.h"
#include "support/slow_clients.h"
#include "support/test_postgres.h"
#include "support/test_server.h"

namespace gloam {
namespace {

using Clock = std::chrono::steady_clock;

// Bounded, so that a run ends by itself: requests per client and phase, and a time that no phase outlasts.
constexpr int kRequestsPerClient = 60;
constexpr auto kLongestPhase = std::chrono::seconds(60);
// About the size of a save document.
const std::string kDocument(10'000, 'x');

enum Deployment { kSqlite, kPostgreSql, kTwoPostgreSql };

struct Phase {
    std::vector<double> milliseconds;
    int failures = 0;
    double seconds = 0;

    double PerSecond() const { return milliseconds.size() / seconds; }
    double Percentile(double share) {
        if (milliseconds.empty()) return 0;
        std::ranges::sort(milliseconds);
        return milliseconds[std::min(milliseconds.size() - 1, static_cast<std::size_t>(share * milliseconds.size()))];
    }
};

class Deployed {
public:
    explicit Deployed(Deployment kind) {
        // Every client comes from 127.0.0.1 here, so the cap on one address's connections is out of the way, and
        // each signs in as though through a proxy from an address of its own.
        const std::string options = "--connections-per-address 4096 --trusted-proxy 127.0.0.1";
        if (kind == kSqlite) {
            servers_.push_back(std::make_unique<TestServer>(false, "", options));
            return;
        }
        postgres_.emplace(true);
        for (int count = kind == kTwoPostgreSql ? 2 : 1; count > 0; --count) {
            servers_.push_back(std::make_unique<TestServer>(false, postgres_->Address(), options));
        }
    }

    // A client's own connection, kept open from one request to the next, as a reverse proxy keeps those to the
    // servers behind it: what is measured is the server's work rather than the handshakes of a crowd of clients
    // that share this machine with it.
    std::unique_ptr<httplib::Client> Connect(int client) const {
        const TestServer& server = *servers_[client % servers_.size()];
        auto http = std::make_unique<httplib::Client>(server.Url());
        http->set_ca_cert_path(server.File("certificate.pem"));
        http->set_keep_alive(true);
        http->set_tcp_nodelay(true);
        http->set_read_timeout(30);
        http->set_write_timeout(30);
        return http;
    }

    // Signs a client in as though through a proxy from an address of its own, since an address makes only a few
    // accounts an hour.
    static std::string SignIn(httplib::Client& http, int client, std::string& refusal) {
        const httplib::Headers from{{"X-Forwarded-For", Format("10.1.{0}.{1}", client / 250, client % 250 + 1)}};
        const backend::Request request{.call = "LoginWithDevice",
                                       .device = Format("{0}", 1'000'000 + client) + std::string(57, 'd')};
        const backend::Reply reply = Post(http, request, from);
        if (reply.session.empty()) refusal = reply.message.empty() ? "no answer" : reply.message;
        return reply.session;
    }

    static backend::Reply Post(httplib::Client& http, backend::Request request, const httplib::Headers& headers = {}) {
        request.title = "gloamdelvers";
        const httplib::Result answer = http.Post("/call", headers, ToJson(request), "application/json");
        if (!answer || answer->status != 200) return {ServiceErrorCode::ServiceUnavailable, "no answer"};
        return FromJson<backend::Reply>(answer->body);
    }

private:
    std::optional<TestPostgres> postgres_;
    std::vector<std::unique_ptr<TestServer>> servers_;
};

// Each client makes its requests one after another, all clients at once.
Phase Run(Deployed& deployed, const std::vector<std::string>& sessions, bool writes) {
    Phase phase;
    std::mutex mutex;
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> clients;
    clients.reserve(sessions.size());
    for (int client = 0; client < static_cast<int>(sessions.size()); ++client) {
        clients.emplace_back([&, client] {
            const std::unique_ptr<httplib::Client> http = deployed.Connect(client);
            for (int made = 0; made < kRequestsPerClient && Clock::now() - start < kLongestPhase; ++made) {
                backend::Request request{.session = sessions[client], .key = "Data"};
                request.call = writes ? "SetUserData" : "GetUserData";
                if (writes) request.value = kDocument + ToText(made);
                const Clock::time_point sent = Clock::now();
                const bool answered = Deployed::Post(*http, request).code == ServiceErrorCode::Success;
                const double took = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                const std::lock_guard lock(mutex);
                if (answered) {
                    phase.milliseconds.push_back(took);
                } else {
                    ++phase.failures;
                }
            }
        });
    }
    for (std::thread& client : clients) client.join();
    phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return phase;
}

void ServeLoad(benchmark::State& state) {
    const auto kind = static_cast<Deployment>(state.range(0));
    const int clients = static_cast<int>(state.range(1));
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        Deployed deployed(kind);
        std::vector<std::string> sessions;
        sessions.reserve(clients);
        std::string refusal;
        for (int client = 0; client < clients; ++client) {
            sessions.push_back(Deployed::SignIn(*deployed.Connect(client), client, refusal));
        }
        state.ResumeTiming();
        if (!refusal.empty()) {
            state.SkipWithError(("a client could not sign in: " + refusal).c_str());
            break;
        }
        Phase writes = Run(deployed, sessions, true);
        Phase reads = Run(deployed, sessions, false);
        state.counters["writes_per_s"] = writes.PerSecond();
        state.counters["write_p99_ms"] = writes.Percentile(0.99);
        state.counters["reads_per_s"] = reads.PerSecond();
        state.counters["read_p99_ms"] = reads.Percentile(0.99);
        state.counters["failures"] = writes.failures + reads.failures;
    }
}
BENCHMARK(ServeLoad)
    ->ArgsProduct({{kSqlite, kPostgreSql, kTwoPostgreSql}, {16, 64, 256}})
    ->ArgNames({"store", "clients"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

void HoldAgainstSlowClients(benchmark::State& state) {
    constexpr int kRequests = 100;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        TestServer server;
        const std::string session =
            backend::PostRequest(server.Url(), server.Certificate(),
                                 {.call = "LoginWithDevice", .title = "gloamdelvers", .device = std::string(64, 'a')})
                .session;
        SlowClients crowd(server.Port());
        // Spread over loopback addresses, since each address has its share of connections.
        for (int address = 2; address < 9; ++address) crowd.AddIdle(Format("127.0.0.{0}", address), 200 / 7 + 1);
        for (int address = 10; address < 15; ++address) crowd.AddDripping(Format("127.0.0.{0}", address), 10);

        std::atomic<bool> done = false;
        std::thread dripper([&] {
            while (!done) {
                crowd.Drip();
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        state.ResumeTiming();
        Phase phase;
        const Clock::time_point start = Clock::now();
        for (int made = 0; made < kRequests; ++made) {
            const Clock::time_point sent = Clock::now();
            const backend::Reply reply = backend::PostRequest(
                server.Url(), server.Certificate(),
                {.call = "GetUserData", .title = "gloamdelvers", .session = session, .key = "Data"});
            if (reply.code != ServiceErrorCode::Success) ++phase.failures;
            phase.milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        }
        phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        done = true;
        dripper.join();
        state.counters["held"] = crowd.Count() - crowd.Closed(0);
        state.counters["p50_ms"] = phase.Percentile(0.5);
        state.counters["p99_ms"] = phase.Percentile(0.99);
        state.counters["longest_ms"] = phase.milliseconds.back();
        state.counters["failures"] = phase.failures;
    }
}
BENCHMARK(HoldAgainstSlowClients)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
