// How calls to the back-end fail. Every call answers once, later, on the main thread, and never inside the call; a
// callback may outlive its caller, so it captures Refs rather than `this`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gloam {

enum class ServiceErrorCode {
    Success = 0,
    InvalidParams = 1000,
    AccountNotFound = 1001,
    InvalidPassword = 1008,
    UsernameNotAvailable = 1009,
    AccountAlreadyLinked = 1011,
    DuplicateUsername = 1065,
    ServiceUnavailable = 1123,
    InvalidEmailOrPassword = 1142,
    UserAlreadyAdded = 1235,
    NotSignedIn = 2000,
    EmailNotAvailable = 2001,
    TooManyRequests = 2002,
    TooMuchData = 2003,
    MailNotConfigured = 2004,
    InvalidToken = 2005,
    InternalError = 2006,
};

struct ServiceError {
    ServiceErrorCode code = ServiceErrorCode::InternalError;
    std::string message;
    // For a refusal that holds only for a while: the seconds until the call may be made again, or 0.
    std::int64_t retryAfter = 0;

    std::string Name() const;
    // Name, number and message on one line.
    std::string Report() const;
};

using OnServiceError = std::function<void(const ServiceError&)>;

}  // namespace gloam
