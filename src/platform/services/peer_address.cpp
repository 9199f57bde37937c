#include "platform/services/peer_address.h"

#include <arpa/inet.h>

#include <algorithm>

namespace gloam::backend {
namespace {

constexpr int kHostBytes = 8;

}  // namespace

std::string PlainAddress(std::string_view address) {
    constexpr std::string_view kMapped = "::ffff:";
    if (address.starts_with(kMapped) && address.find('.') != std::string_view::npos)
        address.remove_prefix(kMapped.size());
    return std::string(address);
}

std::string AddressGroup(std::string_view address) {
    std::string plain = PlainAddress(address);
    in6_addr parsed{};
    if (inet_pton(AF_INET6, plain.c_str(), &parsed) != 1) return plain;
    std::fill(std::end(parsed.s6_addr) - kHostBytes, std::end(parsed.s6_addr), 0);
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &parsed, text, sizeof text);
    return std::string(text) + "/64";
}

}  // namespace gloam::backend
