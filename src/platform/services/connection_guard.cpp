#include "platform/services/connection_guard.h"

#include <arpa/inet.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include "platform/services/peer_address.h"

namespace gloam::backend {
namespace {

constexpr auto kWatchInterval = std::chrono::milliseconds(100);

// Where the guard and each connection's record hang on their TLS objects; taken once for the process.
int GuardIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

std::string PeerAddress(int socket) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return {};
    char text[INET6_ADDRSTRLEN] = {};
    const void* address = &reinterpret_cast<sockaddr_in&>(peer).sin_addr;
    if (peer.ss_family == AF_INET6) address = &reinterpret_cast<sockaddr_in6&>(peer).sin6_addr;
    return inet_ntop(peer.ss_family, address, text, sizeof text) ? PlainAddress(text) : "";
}

}  // namespace

struct ConnectionGuard::Connection {
    ConnectionGuard* guard = nullptr;
    int socket = -1;
    std::string address;
    // What its address counts toward.
    std::string group;
    std::optional<Clock::time_point> deadline;
    bool ended = false;
};

namespace {

// The connection that this thread serves. A thread serves one connection from its handshake to its end.
thread_local ConnectionGuard::Connection* current = nullptr;

}  // namespace

// Its record is freed with the connection's TLS object.
int ConnectionGuard::ConnectionIndex() {
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &ConnectionGuard::OnFree);
    return index;
}

ConnectionGuard::ConnectionGuard(ssl_ctx_st* context, ConnectionLimits limits) : limits_(std::move(limits)) {
    limits_.exempt = PlainAddress(limits_.exempt);
    ConnectionIndex();
    SSL_CTX_set_ex_data(context, GuardIndex(), this);
    SSL_CTX_set_info_callback(context, &ConnectionGuard::OnInfo);
    watcher_ = std::thread(&ConnectionGuard::Watch, this);
}

ConnectionGuard::~ConnectionGuard() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    watcher_.join();
}

void ConnectionGuard::HeadersRead() {
    if (current) current->guard->Set(*current, current->guard->limits_.body);
}

void ConnectionGuard::Answering() {
    if (current) current->guard->Set(*current, std::chrono::milliseconds::max());
}

void ConnectionGuard::Answered() {
    if (current) current->guard->Set(*current, current->guard->limits_.reply);
}

int ConnectionGuard::Open() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(open_.size());
}

// The handshake starts on the connection's own thread before a byte is read, so even a peer that sends nothing is
// seen here.
void ConnectionGuard::OnInfo(const ssl_st* ssl, int where, int) {
    if (!(where & SSL_CB_HANDSHAKE_START) || SSL_get_ex_data(ssl, ConnectionIndex())) return;
    auto* guard = static_cast<ConnectionGuard*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), GuardIndex()));
    if (!guard) return;
    const std::string address = PeerAddress(SSL_get_fd(ssl));
    // The proxy's own connections, which have no cap, take nothing from its neighbours' share.
    const std::string group = address == guard->limits_.exempt ? address : AddressGroup(address);
    auto* connection = new Connection{guard, SSL_get_fd(ssl), address, group};
    SSL_set_ex_data(const_cast<SSL*>(ssl), ConnectionIndex(), connection);
    current = connection;
    guard->Admit(*connection);
}

// Comes before the library closes the socket, so the watcher never shuts down a number that a new connection took.
void ConnectionGuard::OnFree(void*, void* pointer, crypto_ex_data_st*, int index, long, void*) {
    if (index != ConnectionIndex() || !pointer) return;
    auto* connection = static_cast<Connection*>(pointer);
    connection->guard->Forget(*connection);
    if (current == connection) current = nullptr;
    delete connection;
}

void ConnectionGuard::Admit(Connection& connection) {
    const std::lock_guard lock(mutex_);
    open_.insert(&connection);
    int& count = perAddress_[connection.group];
    ++count;
    connection.deadline = Clock::now() + limits_.headers;
    if (count > limits_.perAddress && connection.address != limits_.exempt) {
        connection.ended = true;
        shutdown(connection.socket, SHUT_RDWR);
    }
}

void ConnectionGuard::Forget(Connection& connection) {
    const std::lock_guard lock(mutex_);
    if (!open_.erase(&connection)) return;
    if (--perAddress_[connection.group] == 0) perAddress_.erase(connection.group);
}

void ConnectionGuard::Set(Connection& connection, std::chrono::milliseconds allowance) {
    const std::lock_guard lock(mutex_);
    if (allowance == std::chrono::milliseconds::max()) {
        connection.deadline.reset();
    } else {
        connection.deadline = Clock::now() + allowance;
    }
}

void ConnectionGuard::Watch() {
    std::unique_lock lock(mutex_);
    while (!stop_.wait_for(lock, kWatchInterval, [this] { return stopping_; })) {
        const Clock::time_point now = Clock::now();
        for (Connection* connection : open_) {
            if (!connection->ended && connection->deadline && *connection->deadline <= now) {
                connection->ended = true;
                shutdown(connection->socket, SHUT_RDWR);
            }
        }
    }
}

}  // namespace gloam::backend
