/*
 * Looks up a host's IPv4 address and times one ICMP echo to an address. ResolveHost blocks its
 * caller, while Ping sends from a detached thread and is polled through IsDone. Ping and its
 * thread share a Result, so either may end first.
 */
#include "platform/services/ping.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/ip_icmp.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/common/scope_exit.h"
#include "platform/scene/app.h"

namespace gloam {
namespace {

// Bounds the wait for a reply, as a lost packet would otherwise hold the thread for ever.
constexpr timeval kPatience{.tv_sec = 5};

// Uses the kernel's unprivileged echo sockets, which fill in the checksum and pass on only our own replies.
int Echo(const sockaddr_in& target) {
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (probe < 0) return -1;
    const ScopeExit closer([probe] { close(probe); });
    setsockopt(probe, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
    icmphdr message{.type = ICMP_ECHO};
    const auto start = std::chrono::steady_clock::now();
    if (sendto(probe, &message, sizeof message, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) < 0 ||
        recv(probe, &message, sizeof message, 0) < 0) {
        return -1;
    }
    // Rounds down, so 12.9 ms gives 12 and a reply within a millisecond gives 0, which is still
    // distinct from the -1 of a failure.
    return static_cast<int>((std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(1));
}

}  // namespace

std::string ResolveHost(const std::string& host) {
    // Numeric addresses still pass when headless; AI_NUMERICHOST makes other names fail without a
    // DNS query.
    const bool stayLocal = App::Options().headless && host != "localhost";
    const addrinfo hints{.ai_flags = stayLocal ? AI_NUMERICHOST : 0, .ai_family = AF_INET};
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(host.c_str(), nullptr, &hints, &found))
        throw HostLookupError(gai_strerror(error));
    const ScopeExit release([found] { freeaddrinfo(found); });
    char address[INET_ADDRSTRLEN];
    return inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, address, sizeof address);
}

struct Ping::Result {
    std::atomic<int> milliseconds = -1;
    std::atomic<bool> done = false;
};

Ping::Ping(const std::string& address) : address_(address), result_(std::make_shared<Result>()) {
    sockaddr_in target{.sin_family = AF_INET};
    const bool allowed = !App::Options().headless || address.starts_with("127.");
    if (!allowed || inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) {
        // Done at once, with the time left at -1, so a poller sees a failure.
        result_->done = true;
        return;
    }
    std::thread([target, result = result_] {
        // Stored before done, so whoever sees done set also sees the final time.
        result->milliseconds = Echo(target);
        result->done = true;
    }).detach();
}

bool Ping::IsDone() const {
    return result_->done;
}

int Ping::Milliseconds() const {
    return result_->milliseconds;
}

}  // namespace gloam
