/*
 * Packs values into bytes at any bit offset and unpacks them again. Writes end in WriteBits(),
 * which moves bitCount_ along with data_, and reads end in ReadBits(). Nothing on the wire marks
 * where a value starts or what kind it is, so reads must mirror the writes in order and width.
 * Once a read has failed, position_ stops moving and later reads give zero.
 */
#include "platform/replication/net_packet.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace gloam {
namespace {

constexpr int kTextLengthBits = 16;
constexpr int kCountChunkBits = 7;

bool ContinuesCharacter(char byte) {
    return (byte & 0xC0) == 0x80;
}

std::string_view CutToFit(std::string_view text) {
    if (text.size() <= kNetMaxTextBytes) return text;
    // text[length] is the first byte left out. If a three-byte character starts at 4095, byte 4096
    // continues it, so the cut moves back to 4095 and drops the whole character.
    size_t length = kNetMaxTextBytes;
    while (length > 0 && ContinuesCharacter(text[length])) --length;
    return text.substr(0, length);
}

}  // namespace

void NetWriter::WriteBits(uint32_t value, int count) {
    while (count > 0) {
        const int used = static_cast<int>(bitCount_ % 8);
        if (used == 0) data_.push_back(0);
        const int taken = std::min(count, 8 - used);
        // Bits of value above count are masked off, which WriteCount() relies on. With 5 bits
        // used, a 6-bit 45 (101101) puts its low 101 in this byte and the upper 101 in the next.
        data_.back() |= static_cast<uint8_t>((value & ((1u << taken) - 1)) << used);
        value >>= taken;
        count -= taken;
        bitCount_ += taken;
    }
}

// 300 goes out as 44, true, 2, false: 16 bits. Zero still writes one group.
void NetWriter::WriteCount(uint32_t value) {
    do {
        WriteBits(value, kCountChunkBits);
        value >>= kCountChunkBits;
        WriteBool(value != 0);
    } while (value != 0);
}

void NetWriter::WriteFloat(float value) {
    WriteBits(std::bit_cast<uint32_t>(std::isfinite(value) ? value : 0.f), 32);
}

void NetWriter::WriteText(std::string_view text) {
    text = CutToFit(text);
    WriteBits(static_cast<uint32_t>(text.size()), kTextLengthBits);
    for (const uint8_t byte : AsBytes(text)) WriteByte(byte);
}

void NetWriter::WriteBlock(ByteSpan bytes) {
    WriteCount(static_cast<uint32_t>(bytes.size()));
    for (const uint8_t byte : bytes) WriteByte(byte);
}

void NetWriter::Append(const NetWriter& other) {
    for (size_t bit = 0; bit < other.bitCount_; bit += 8) {
        // The last byte may be partly filled: 11 bits go over as 8 and 3, so that the next write
        // follows without a gap.
        WriteBits(other.data_[bit / 8], static_cast<int>(std::min<size_t>(8, other.bitCount_ - bit)));
    }
}

void NetWriter::Clear() {
    data_.clear();
    bitCount_ = 0;
}

uint32_t NetReader::ReadBits(int count) {
    if (static_cast<size_t>(count) > BitsLeft()) Fail();
    if (failed_) return 0;
    uint32_t value = 0;
    for (int done = 0; done < count;) {
        const int used = static_cast<int>(position_ % 8);
        const int taken = std::min(count - done, 8 - used);
        value |= (data_[position_ / 8] >> used & ((1u << taken) - 1)) << done;
        done += taken;
        position_ += taken;
    }
    return value;
}

uint32_t NetReader::ReadCount() {
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += kCountChunkBits) {
        value |= ReadBits(kCountChunkBits) << shift;
        // A failed ReadBool() also gives false, so the flag tells a finished number from one that
        // was cut off.
        if (!ReadBool()) return failed_ ? 0 : value;
    }
    Fail();
    return 0;
}

float NetReader::ReadFloat() {
    const float value = std::bit_cast<float>(ReadBits(32));
    if (!std::isfinite(value)) Fail();
    return failed_ ? 0 : value;
}

std::string NetReader::ReadText() {
    const size_t length = ReadBits(kTextLengthBits);
    // Checked before the string is allocated, so its size never exceeds what the packet can still
    // hold.
    if (length > kNetMaxTextBytes || length > BitsLeft() / 8) Fail();
    std::string text(failed_ ? 0 : length, ' ');
    for (char& byte : text) byte = static_cast<char>(ReadByte());
    return text;
}

Bytes NetReader::ReadBlock() {
    const size_t length = ReadCount();
    if (length > BitsLeft() / 8) Fail();
    Bytes bytes(failed_ ? 0 : length);
    for (uint8_t& byte : bytes) byte = ReadByte();
    return bytes;
}

void NetReader::Skip(size_t bits) {
    if (bits > BitsLeft()) Fail();
    if (!failed_) position_ += bits;
}

}  // namespace gloam
