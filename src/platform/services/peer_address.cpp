#include "platform/services/peer_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <optional>

namespace gloam::backend {
namespace {

constexpr int kHostBytes = 8;
// Where an IPv4 address lies in the IPv6 address that it is mapped to.
constexpr int kMappedOffset = 12;

std::optional<in6_addr> ParsedIPv6(const std::string& address) {
    in6_addr parsed{};
    if (inet_pton(AF_INET6, address.c_str(), &parsed) != 1) return std::nullopt;
    return parsed;
}

std::string Text(int family, const void* address) {
    char text[INET6_ADDRSTRLEN] = {};
    return inet_ntop(family, address, text, sizeof text) ? text : "";
}

// An IPv4 address mapped into IPv6 is given as the IPv4 address.
std::string Text(const in6_addr& address) {
    if (IN6_IS_ADDR_V4MAPPED(&address)) return Text(AF_INET, &address.s6_addr[kMappedOffset]);
    return Text(AF_INET6, &address);
}

}  // namespace

std::string PlainAddress(std::string_view address) {
    std::string given(address);
    const std::optional<in6_addr> parsed = ParsedIPv6(given);
    return parsed ? Text(*parsed) : given;
}

std::string AddressGroup(std::string_view address) {
    std::optional<in6_addr> parsed = ParsedIPv6(std::string(address));
    if (!parsed || IN6_IS_ADDR_V4MAPPED(&*parsed)) return PlainAddress(address);
    std::fill(std::end(parsed->s6_addr) - kHostBytes, std::end(parsed->s6_addr), 0);
    return Text(*parsed) + "/64";
}

}  // namespace gloam::backend
