/*
 * Converts bytes to base64 and back, hashes them, and writes and reads the compact stream of
 * numbers and blobs. ByteReader consumes its span from the front, and each read goes through
 * ReadRaw, which holds the length check.
 */
#include "platform/common/bytes.h"

#include <sodium.h>

#include <bit>

namespace gloam {

static_assert(std::endian::native == std::endian::little, "numbers are written as they lie in memory");

std::string ToBase64(ByteSpan bytes) {
    if (bytes.empty()) return {};
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts a closing zero, which std::string does not need.
    text.pop_back();
    return text;
}

Bytes FromBase64(std::string_view text) {
    if (text.empty()) return {};
    Bytes bytes(text.size());
    std::size_t size = 0;
    // Spaces and line breaks are skipped. With no end pointer given, sodium fails on text that it
    // cannot read to the end.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), " \r\n", &size, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        throw DataError("the text is not base64");
    }
    bytes.resize(size);
    return bytes;
}

std::uint64_t HashBytes(ByteSpan bytes, std::uint64_t seed) {
    std::uint64_t hash = 0xCBF29CE484222325 ^ seed;
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001B3;
    return hash;
}

void ByteWriter::WriteVarint(std::uint64_t value) {
    // The top bit says that more bytes follow: 300 becomes 0xAC, 0x02.
    for (; value >= 0x80; value >>= 7) data_.push_back(static_cast<std::uint8_t>(value | 0x80));
    data_.push_back(static_cast<std::uint8_t>(value));
}

void ByteWriter::WriteRaw(ByteSpan bytes) {
    data_.insert(data_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::WriteBlob(ByteSpan bytes) {
    WriteVarint(bytes.size());
    WriteRaw(bytes);
}

std::uint64_t ByteReader::ReadVarint() {
    std::uint64_t value = 0;
    // The shift runs from 0 to 63, so a number has ten bytes at most.
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t byte = ReadRaw(1).front();
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80) return value;
    }
    throw DataError("a number is too long");
}

ByteSpan ByteReader::ReadRaw(std::size_t size) {
    // Checked before rest_ changes, so a failed call consumes nothing.
    if (size > rest_.size()) throw DataError("the data ends too early");
    const ByteSpan bytes = rest_.first(size);
    rest_ = rest_.subspan(size);
    return bytes;
}

}  // namespace gloam
