// Keeps slow and greedy peers from holding the server: a connection has a few seconds for its TLS handshake and its
// request's headers, a while more for its body and for sending its answer, and one address may keep only so many
// connections open at once. It watches the connections through the TLS context that they are made with, and ends an
// overdue one by shutting its socket down, which wakes the thread that waits on it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

struct ssl_ctx_st;
struct ssl_st;
struct crypto_ex_data_st;

namespace gloam::backend {

struct ConnectionLimits {
    // For an address, or for an IPv6 address's /64.
    int perAddress = 32;
    // From the start of the handshake to the end of the request's headers.
    std::chrono::milliseconds headers{5000};
    // From there to the end of the body. A body near the largest takes a few seconds on a slow mobile link.
    std::chrono::milliseconds body{30000};
    // From the answer to the end of the next request's headers on the same connection.
    std::chrono::milliseconds reply{15000};
    // The reverse proxy's address, which speaks for many players and has no cap.
    std::string exempt;
};

class ConnectionGuard {
public:
    ConnectionGuard(ssl_ctx_st* context, ConnectionLimits limits);
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;
    ~ConnectionGuard();

    // Each is called on the thread that serves the connection, as its request moves on.
    static void HeadersRead();
    static void Answering();
    static void Answered();

    // The connections that are open now, for tests and logs.
    int Open() const;

    struct Connection;

private:
    using Clock = std::chrono::steady_clock;

    void Admit(Connection& connection);
    void Forget(Connection& connection);
    void Set(Connection& connection, std::chrono::milliseconds allowance);
    void Watch();

    static int ConnectionIndex();
    static void OnInfo(const ssl_st* ssl, int where, int result);
    static void OnFree(void* parent, void* pointer, crypto_ex_data_st* data, int index, long argument, void* extra);

    ConnectionLimits limits_;
    mutable std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::set<Connection*> open_;
    std::map<std::string, int> perAddress_;
    std::thread watcher_;
};

}  // namespace gloam::backend
