// JSON of reflected records: compact, in declared order, base fields first, never null.
#pragma once

#include "platform/reflect/type.h"

namespace gloam {

// Throws DataError for text that is not JSON.
Node ParseJson(std::string_view text);
std::string WriteJson(const Node& node, bool indented = false);

template <class T>
std::string ToJson(const T& record, bool indented = false) {
    return WriteJson(TypeOf<T>().Write(&record), indented);
}

// Missing fields keep their defaults and unknown ones are skipped; bad text or a wrong kind of value throws DataError.
template <class T>
T FromJson(std::string_view text) {
    return ReadAs<T>(ParseJson(text), {.stored = true});
}

}  // namespace gloam
