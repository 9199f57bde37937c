// Writing and reading values bit by bit, lowest bit first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/common/bytes.h"

namespace gloam {

// Longer texts are cut by the writer, between two characters, and refused by the reader.
constexpr size_t kNetMaxTextBytes = 4096;

class NetWriter {
public:
    void WriteBits(uint32_t value, int count);
    void WriteBool(bool value) { WriteBits(value, 1); }
    void WriteByte(uint8_t value) { WriteBits(value, 8); }
    void WriteInt(int32_t value) { WriteBits(static_cast<uint32_t>(value), 32); }
    void WriteCount(uint32_t value);        // seven bits at a time: small numbers take one byte
    void WriteFloat(float value);           // anything but a finite number travels as 0
    void WriteText(std::string_view text);  // a 16-bit byte count, then UTF-8
    void WriteBlock(ByteSpan bytes);        // a count, then the bytes
    void Append(const NetWriter& other);
    void Clear();

    size_t BitCount() const { return bitCount_; }
    const Bytes& Data() const { return data_; }

private:
    Bytes data_;
    size_t bitCount_ = 0;
};

// Safe on any input: once it has run out or met an impossible value it is Failed() and gives zeros, so a caller
// reads a whole record and checks once.
class NetReader {
public:
    explicit NetReader(ByteSpan data) : data_(data) {}

    uint32_t ReadBits(int count);
    bool ReadBool() { return ReadBits(1) != 0; }
    uint8_t ReadByte() { return static_cast<uint8_t>(ReadBits(8)); }
    int32_t ReadInt() { return static_cast<int32_t>(ReadBits(32)); }
    uint32_t ReadCount();
    float ReadFloat();
    std::string ReadText();
    Bytes ReadBlock();
    void Skip(size_t bits);

    size_t BitsLeft() const { return data_.size() * 8 - position_; }
    bool Failed() const { return failed_; }
    void Fail() { failed_ = true; }

private:
    ByteSpan data_;
    size_t position_ = 0;
    bool failed_ = false;
};

}  // namespace gloam
