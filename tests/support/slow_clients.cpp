#include "support/slow_clients.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace gloam {
namespace {

constexpr std::string_view kHeaders =
    "POST /call HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
    "Content-Length: 2\r\nX-Padding: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n\r\n{}";

// An IPv4 or an IPv6 address, by its text.
sockaddr_in6 Address(const std::string& host, int port) {
    sockaddr_in6 address{.sin6_family = AF_INET6, .sin6_port = htons(static_cast<std::uint16_t>(port))};
    if (inet_pton(AF_INET6, host.c_str(), &address.sin6_addr) == 1) return address;
    sockaddr_in& v4 = reinterpret_cast<sockaddr_in&>(address);
    v4 = {.sin_family = AF_INET, .sin_port = address.sin6_port};
    if (inet_pton(AF_INET, host.c_str(), &v4.sin_addr) != 1) throw std::invalid_argument(host);
    return address;
}

}  // namespace

SlowClients::SlowClients(int port) : port_(port), context_(SSL_CTX_new(TLS_client_method())) {
    // They never read what comes back, so whom they speak to does not matter.
    SSL_CTX_set_verify(context_, SSL_VERIFY_NONE, nullptr);
}

SlowClients::~SlowClients() {
    for (const Connection& connection : connections_) {
        if (connection.tls) SSL_free(connection.tls);
        close(connection.socket);
    }
    SSL_CTX_free(context_);
}

// To the server on the loopback address of the family of `from`.
int SlowClients::Open(const std::string& from) {
    const sockaddr_in6 local = Address(from, 0);
    const bool six = local.sin6_family == AF_INET6;
    const sockaddr_in6 server = Address(six ? "::1" : "127.0.0.1", port_);
    const int socket = ::socket(local.sin6_family, SOCK_STREAM, 0);
    const socklen_t length = six ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&local), length) != 0 ||
        connect(socket, reinterpret_cast<const sockaddr*>(&server), length) != 0) {
        close(socket);
        throw std::runtime_error("cannot connect from " + from);
    }
    return socket;
}

void SlowClients::AddIdle(const std::string& from, int count) {
    for (int made = 0; made < count; ++made) connections_.push_back({Open(from)});
}

void SlowClients::AddDripping(const std::string& from, int count) {
    for (int made = 0; made < count; ++made) {
        Connection connection{Open(from), SSL_new(context_)};
        SSL_set_fd(connection.tls, connection.socket);
        if (SSL_connect(connection.tls) != 1) connection.closed = true;
        // From here on a read must not wait for more than what has come.
        fcntl(connection.socket, F_SETFL, fcntl(connection.socket, F_GETFL) | O_NONBLOCK);
        connections_.push_back(connection);
    }
}

void SlowClients::Drip() {
    for (Connection& connection : connections_) {
        if (!connection.tls || connection.closed || connection.sent >= kHeaders.size()) continue;
        if (SSL_write(connection.tls, kHeaders.data() + connection.sent, 1) == 1) {
            ++connection.sent;
        } else {
            connection.closed = true;
        }
    }
}

int SlowClients::Closed(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int closed = 0;
    for (Connection& connection : connections_) {
        // A closed socket reads its end; a refused handshake or a reset reads an error.
        while (!connection.closed) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd waiting{.fd = connection.socket, .events = POLLIN};
            if (poll(&waiting, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) <= 0) break;
            char byte = 0;
            if (!connection.tls) {
                connection.closed = recv(connection.socket, &byte, 1, 0) <= 0;
                continue;
            }
            // What the server sends after its handshake, such as session tickets, is read and passed over.
            const int read = SSL_read(connection.tls, &byte, 1);
            connection.closed = read <= 0 && SSL_get_error(connection.tls, read) != SSL_ERROR_WANT_READ;
        }
        closed += connection.closed;
    }
    return closed;
}

}  // namespace gloam
