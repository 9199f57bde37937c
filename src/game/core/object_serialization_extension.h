// A text or a grid of booleans as the bytes of a file, and back.
#pragma once

#include <concepts>

#include "platform/common/bytes.h"
#include "platform/storage/nrbf.h"

namespace gloam::ObjectSerializationExtension {

inline Bytes SerializeToByteArray(std::string_view text) {
    return nrbf::Write(text);
}

inline Bytes SerializeToByteArray(const BoolGrid& grid) {
    return nrbf::Write(grid);
}

// Throws DataError for damaged bytes and for those that hold something else.
template <class T>
requires std::same_as<T, std::string> || std::same_as<T, BoolGrid> T Deserialize(ByteSpan bytes) {
    if constexpr (std::same_as<T, BoolGrid>) {
        return nrbf::ReadBoolGrid(bytes);
    } else {
        return nrbf::ReadString(bytes);
    }
}

}  // namespace gloam::ObjectSerializationExtension
