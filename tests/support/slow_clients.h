// Connections that hold a server's attention without asking it anything: idle ones that never start TLS, and ones
// that finish the handshake and then send a request's headers a byte at a time. Each comes from a loopback address
// of the caller's choice, since a server treats addresses apart: an IPv4 one reaches the server at 127.0.0.1, an IPv6
// one at ::1.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct ssl_st;
struct ssl_ctx_st;

namespace gloam {

class SlowClients {
public:
    explicit SlowClients(int port);
    ~SlowClients();

    // Throws when the server refuses to take them at all.
    void AddIdle(const std::string& from, int count);
    void AddDripping(const std::string& from, int count);
    // One more byte of headers on each dripping connection that is still open.
    void Drip();
    // Waits up to this long for the server to close them, and tells how many it has closed.
    int Closed(double seconds);
    int Count() const { return static_cast<int>(connections_.size()); }

private:
    struct Connection {
        int socket = -1;
        ssl_st* tls = nullptr;
        std::size_t sent = 0;
        bool closed = false;
    };

    int Open(const std::string& from);

    int port_;
    ssl_ctx_st* context_;
    std::vector<Connection> connections_;
};

}  // namespace gloam
