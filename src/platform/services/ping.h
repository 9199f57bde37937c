// An echo request to an address. A headless run reaches loopback addresses only.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace gloam {

struct HostLookupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The first IPv4 address of a host. Throws HostLookupError.
std::string ResolveHost(const std::string& host);

class Ping {
public:
    // Starts at once.
    explicit Ping(const std::string& address);

    const std::string& Address() const { return address_; }
    bool IsDone() const;
    // The round trip; -1 while it is not done, and if it failed.
    int Milliseconds() const;

private:
    struct Result;
    std::string address_;
    std::shared_ptr<Result> result_;
};

}  // namespace gloam
