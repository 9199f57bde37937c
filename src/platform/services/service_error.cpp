/*
 * Turns a service failure into text, with the full report built on the name that reflection finds
 * for its code.
 */
#include "platform/services/service_error.h"

#include "platform/reflect/enumeration.h"

namespace gloam {

REFLECT_ENUM(ServiceErrorCode, Success, InvalidParams, AccountNotFound, InvalidPassword, UsernameNotAvailable,
             AccountAlreadyLinked, DuplicateUsername, ServiceUnavailable, InvalidEmailOrPassword, UserAlreadyAdded,
             NotSignedIn, EmailNotAvailable, TooManyRequests, TooMuchData, MailNotConfigured, InvalidToken,
             InternalError);

std::string ServiceError::Name() const {
    return EnumName(code);
}

// A full account gives "TooMuchData (2003): The account is full"; `retryAfter` is left out, so a
// caller must read it separately.
std::string ServiceError::Report() const {
    return Format("{0} ({1}): {2}", Name(), code, message);
}

}  // namespace gloam
