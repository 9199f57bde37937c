#include "platform/storage/write_ahead_log.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/common/format.h"

namespace gloam::sql {
namespace {

// The log begins with a header of eight 32-bit words in big-endian order: the magic number (whose lowest bit tells the
// order of the words that the checksums read), the format's version, the page size, the checkpoint's number, two salts
// and the header's checksum. Each frame is a header of six words (page number, the size of the database after a
// commit or 0, the two salts, the checksum) and the page.
// The checksums cover the first 24 bytes of the log's header, and the first 8 of a frame's with its page.
constexpr std::size_t kHeaderBytes = 32, kSummedHeaderBytes = 24;
constexpr std::size_t kFrameHeaderBytes = 24, kSummedFrameHeaderBytes = 8;
constexpr std::uint32_t kMagic = 0x377f0682, kVersion = 3007000;
constexpr std::uint32_t kSmallestPage = 512, kLargestPage = 65536;

std::uint32_t BigEndian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

std::uint32_t LittleEndian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[3]} << 24 | std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[1]} << 8 | bytes[0];
}

// The running checksum over the log: two words that every pair of words read adds to.
struct Checksum {
    std::uint32_t first = 0, second = 0;
    bool bigEndian = false;

    void Add(const std::uint8_t* bytes, std::size_t count) {
        for (std::size_t at = 0; at + 8 <= count; at += 8) {
            const std::uint32_t x0 = bigEndian ? BigEndian(bytes + at) : LittleEndian(bytes + at);
            const std::uint32_t x1 = bigEndian ? BigEndian(bytes + at + 4) : LittleEndian(bytes + at + 4);
            first += x0 + second;
            second += x1 + first;
        }
    }
    bool Matches(const std::uint8_t* stored) const {
        return first == BigEndian(stored) && second == BigEndian(stored + 4);
    }
    static Checksum Stored(const std::uint8_t* stored, bool bigEndian) {
        return {BigEndian(stored), BigEndian(stored + 4), bigEndian};
    }
};

}  // namespace

std::string CheckWriteAheadLog(const std::filesystem::path& log) {
    std::ifstream in(log, std::ios::binary);
    if (!in) return {};
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return {};
    if (bytes.size() < kHeaderBytes) return "the log's header is cut short";

    const std::uint32_t magic = BigEndian(bytes.data());
    std::uint32_t pageSize = BigEndian(bytes.data() + 8);
    if (pageSize == 1) pageSize = kLargestPage;
    if ((magic & ~1u) != kMagic || BigEndian(bytes.data() + 4) != kVersion || pageSize < kSmallestPage ||
        pageSize > kLargestPage || (pageSize & (pageSize - 1)) != 0) {
        return "the log's header is not one";
    }
    Checksum sum{.bigEndian = (magic & 1) != 0};
    sum.Add(bytes.data(), kSummedHeaderBytes);
    if (!sum.Matches(bytes.data() + kSummedHeaderBytes)) return "the log's header does not match its checksum";

    // A frame of the log as it now is carries the header's salts and continues the checksum of the frame before it.
    // Frames of an earlier log that was started over carry other salts, and nothing of the present log follows them.
    const std::uint8_t* salts = bytes.data() + 16;
    const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
    bool pastThePresent = false;
    int number = 1;
    for (std::size_t at = kHeaderBytes; at + frameBytes <= bytes.size(); at += frameBytes, ++number) {
        const std::uint8_t* frame = bytes.data() + at;
        const bool present = std::equal(salts, salts + 8, frame + 8);
        Checksum expected = sum;
        expected.Add(frame, kSummedFrameHeaderBytes);
        expected.Add(frame + kFrameHeaderBytes, pageSize);
        const bool continues = expected.Matches(frame + 16);
        if (!pastThePresent && present != continues) {
            return Format("frame {0} of the log is damaged", number);
        }
        if (pastThePresent && present) return Format("frame {0} of the log follows a damaged one", number);
        pastThePresent = pastThePresent || !present;
        sum = Checksum::Stored(frame + 16, sum.bigEndian);
    }
    return {};
}

}  // namespace gloam::sql
