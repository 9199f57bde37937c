// Little-endian binary writing, and reading in which every length is checked.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

// Bytes or text that do not have the form that their reader expects.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string ToBase64(ByteSpan bytes);
// Throws DataError.
Bytes FromBase64(std::string_view text);
// A quick digest for caches; no defence against an attacker.
std::uint64_t HashBytes(ByteSpan bytes, std::uint64_t seed = 0);

class ByteWriter {
public:
    template <class T>
    void Write(T number) requires std::is_arithmetic_v<T> {
        WriteRaw({reinterpret_cast<const std::uint8_t*>(&number), sizeof number});
    }
    // Seven bits a byte, lowest first.
    void WriteVarint(std::uint64_t value);
    void WriteRaw(ByteSpan bytes);
    // A varint length, then the bytes.
    void WriteBlob(ByteSpan bytes);
    void WriteText(std::string_view text) { WriteBlob(AsBytes(text)); }

    const Bytes& Data() const { return data_; }
    Bytes Take() { return std::move(data_); }

private:
    Bytes data_;
};

// Every read throws DataError instead of passing the end. Spans and views point into the source.
class ByteReader {
public:
    explicit ByteReader(ByteSpan source) : rest_(source) {}

    template <class T>
    T Read() requires std::is_arithmetic_v<T> &&(!std::is_same_v<T, bool>) {
        T number;
        std::memcpy(&number, ReadRaw(sizeof number).data(), sizeof number);
        return number;
    }
    std::uint64_t ReadVarint();
    ByteSpan ReadRaw(std::size_t size);
    ByteSpan ReadBlob() { return ReadRaw(ReadVarint()); }
    std::string_view ReadText() { return AsText(ReadBlob()); }

    std::size_t Remaining() const { return rest_.size(); }

private:
    ByteSpan rest_;
};

}  // namespace gloam
