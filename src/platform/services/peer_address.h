// How the server names the address that a player calls from, for its limits and its logs.
#pragma once

#include <string>
#include <string_view>

namespace gloam::backend {

// An IPv4 peer of a socket that takes IPv6 as well shows as "::ffff:a.b.c.d"; this gives it as "a.b.c.d", and an
// IPv6 address in its shortest lower-case form, so that one address has one name however the server listens and
// however it is spelt. Text that is no address is given as it is.
std::string PlainAddress(std::string_view address);

// What a limit of "one address" holds for. An IPv4 address stands alone. A single IPv6 host is given a whole /64 and
// may call from any address in it, so an IPv6 address counts with the rest of its /64: "2001:db8:1:2::/64".
std::string AddressGroup(std::string_view address);

}  // namespace gloam::backend
