// What a game and the back-end say to each other: one JSON request, one JSON reply. A call uses the fields it needs.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/services/service_error.h"

namespace gloam::backend {

inline constexpr std::size_t kLargestValue = 4 << 20;
// Escaping can make JSON several times longer than its value.
inline constexpr std::size_t kLargestMessage = 4 * kLargestValue;

struct Request {
    std::string call;
    std::string title;
    std::string session;
    std::string device;
    std::string email;
    std::string password;
    std::string name;
    std::string key;
    std::string value;
    std::int64_t number = 0;
    std::int64_t revision = 0;
};

// A piece of user data, an achievement, a score, a copy of a saved game, or a room.
struct Entry {
    std::string key;
    std::string value;
    std::int64_t number = 0;
    std::int64_t revision = 0;
    std::string address;
    std::string relay;  // of a room: "host:port" of the relay that serves it, empty when there is none
};

struct Reply {
    ServiceErrorCode code = ServiceErrorCode::Success;
    std::string message;
    std::string session;
    std::string accountId;
    std::string userName;
    std::string displayName;
    std::vector<Entry> entries;
    // For a refusal that holds only for a while: the seconds until the call may be made again, or 0.
    std::int64_t retryAfter = 0;
};

}  // namespace gloam::backend
