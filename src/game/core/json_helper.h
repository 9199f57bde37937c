// Lists of records as they are stored: {"Items":[...]}.
#pragma once

#include "platform/reflect/json.h"

namespace gloam::JsonHelper {

template <class T>
std::string ToJson(const std::vector<T>& items, bool prettyPrint = false) {
    Node wrapper = Node::Map();
    wrapper.Append("Items", TypeOf<std::vector<T>>().Write(&items));
    return WriteJson(wrapper, prettyPrint);
}

// An object without "Items" gives an empty list; text that is not such an object throws DataError.
template <class T>
std::vector<T> FromJson(std::string_view json) {
    const Node wrapper = ParseJson(json);
    if (!wrapper.IsMap()) wrapper.Fail("expected an object");
    const Node* items = wrapper.Find("Items");
    return items ? ReadAs<std::vector<T>>(*items, {.stored = true}) : std::vector<T>{};
}

}  // namespace gloam::JsonHelper
