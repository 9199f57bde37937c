/*
 * Lists the fields of the request, entry and reply for reflection, which ToJson and FromJson use
 * to carry them.
 */
#include "platform/services/protocol.h"

#include "platform/reflect/reflect.h"

namespace gloam {

REFLECT(backend::Request) {
    FIELDS(call, title, session, device, email, password, name, key, value, number, revision);
}

REFLECT(backend::Entry) {
    FIELDS(key, value, number, revision, address, relay);
}

REFLECT(backend::Reply) {
    FIELDS(code, message, session, accountId, userName, displayName, entries, retryAfter);
}

}  // namespace gloam
