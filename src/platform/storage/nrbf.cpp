/*
 * Writes and reads MS-NRBF streams that hold a single object, either a string or a two-dimensional
 * array of booleans. Writer puts the header and the start of the root object down when it is made,
 * and its Finish() adds the end record. Reader checks the same parts in the same order and uses up
 * the stream as it goes, so each read must come in the order of the matching write. Whatever does
 * not fit the expected layout ends in a DataError.
 */
#include "platform/storage/nrbf.h"

namespace gloam {

// Cells lie column by column: with a height of 2, cell (2, 1) is at 2 * 2 + 1 = 5. The check comes
// first, since a negative coordinate would turn into a huge index in the casts.
size_t BoolGrid::IndexOf(int x, int y) const {
    if (!Contains(x, y)) {
        throw std::out_of_range("cell outside the grid");
    }
    return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y);
}

namespace nrbf {
namespace {

constexpr std::uint8_t kHeaderRecord = 0;
constexpr std::uint8_t kStringRecord = 6;
constexpr std::uint8_t kArrayRecord = 7;
constexpr std::uint8_t kEndRecord = 11;
constexpr std::uint8_t kRectangularArray = 2;
constexpr std::uint8_t kPrimitiveElements = 0;
constexpr std::uint8_t kBooleanPrimitive = 1;
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kNoHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::int32_t kGridRank = 2;

// A string's length is written seven bits to a byte, lowest first, in at most five bytes.
constexpr int kLengthBits = 7;
// Five bytes of seven bits carry 35 bits, enough for any 32-bit length.
constexpr int kMaxLengthBytes = 5;
constexpr std::uint8_t kMoreLengthFollows = 0x80;

class Writer {
public:
    explicit Writer(std::uint8_t rootRecord) {
        Byte(kHeaderRecord);
        for (const std::int32_t field : {kRootId, kNoHeaderId, kMajorVersion, kMinorVersion}) {
            Int(field);
        }
        Byte(rootRecord);
        Int(kRootId);
    }

    void Byte(std::uint8_t value) { bytes_.push_back(value); }

    // The lowest byte goes first whatever the machine's own order: 258 becomes 2, 1, 0, 0.
    void Int(std::int32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            Byte(static_cast<std::uint8_t>(value >> shift));
        }
    }

    void String(std::string_view text) {
        size_t length = text.size();
        // Each byte but the last has its top bit set. 300 becomes 172 (its low seven bits, 44,
        // plus 128) and then 2; an empty text still gets one zero byte.
        for (; length >= kMoreLengthFollows; length >>= kLengthBits) {
            Byte(static_cast<std::uint8_t>(length | kMoreLengthFollows));
        }
        Byte(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }

    // Moves the bytes out, so it has to be the last call on a writer.
    Bytes Finish() {
        Byte(kEndRecord);
        return std::move(bytes_);
    }

private:
    Bytes bytes_;
};

void Require(bool condition, const char* complaint) {
    if (!condition) {
        throw DataError(complaint);
    }
}

class Reader {
public:
    Reader(ByteSpan stream, std::uint8_t rootRecord) : rest_(stream) {
        Require(Byte() == kHeaderRecord, "not an MS-NRBF stream");
        // Any root id will do, as long as the object that follows carries the same one.
        const std::int32_t rootId = Int();
        Int();  // The header id means nothing outside remote calls.
        Require(Int() == kMajorVersion && Int() == kMinorVersion, "unknown MS-NRBF version");
        Require(Byte() == rootRecord, "the stream holds another kind of object");
        Require(Int() == rootId, "the stream has no root object");
    }

    // The result is a view into the caller's stream, not a copy. The count stays 64 bits wide
    // until it has been compared with what is left, so an oversized one is refused instead of
    // being cut down to a number that fits.
    ByteSpan Take(std::uint64_t count) {
        Require(count <= rest_.size(), "the stream is cut short");
        const auto taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }

    std::uint8_t Byte() { return Take(1)[0]; }

    std::int32_t Int() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= std::uint32_t{Byte()} << shift;
        }
        return static_cast<std::int32_t>(value);
    }

    std::uint64_t StringLength() {
        std::uint64_t length = 0;
        for (int index = 0; index < kMaxLengthBytes; ++index) {
            const std::uint64_t byte = Byte();
            // The remainder drops the top bit. From 172 and 2 come 44 and 2 << 7 = 256, together
            // 300.
            length |= (byte % kMoreLengthFollows) << (index * kLengthBits);
            if (byte < kMoreLengthFollows) {
                return length;
            }
        }
        // Reached when the fifth byte still announces another.
        throw DataError("the string's length is malformed");
    }

    void Finish() { Require(Byte() == kEndRecord, "the stream does not end after its object"); }

private:
    ByteSpan rest_;
};

}  // namespace

Bytes Write(std::string_view text) {
    Writer writer(kStringRecord);
    writer.String(text);
    return writer.Finish();
}

Bytes Write(const BoolGrid& grid) {
    Writer writer(kArrayRecord);
    writer.Byte(kRectangularArray);
    writer.Int(kGridRank);
    writer.Int(grid.Width());
    writer.Int(grid.Height());
    writer.Byte(kPrimitiveElements);
    writer.Byte(kBooleanPrimitive);
    // The inner loop runs over y, which ReadBoolGrid relies on when it turns a position back into
    // a cell.
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            writer.Byte(grid.At(x, y));
        }
    }
    return writer.Finish();
}

std::string ReadString(ByteSpan stream) {
    Reader reader(stream, kStringRecord);
    // The length has to be read before the text it measures, and nesting the calls ensures that.
    // The view stays valid through Finish(), as it looks into `stream`.
    const auto text = reader.Take(reader.StringLength());
    reader.Finish();
    return {text.begin(), text.end()};
}

BoolGrid ReadBoolGrid(ByteSpan stream) {
    Reader reader(stream, kArrayRecord);
    Require(reader.Byte() == kRectangularArray && reader.Int() == kGridRank, "the array is not a grid");
    const std::int32_t width = reader.Int();
    const std::int32_t height = reader.Int();
    // Must come before the casts below, which would turn -1 into an enormous count.
    Require(width >= 0 && height >= 0, "the grid has a negative size");
    Require(reader.Byte() == kPrimitiveElements && reader.Byte() == kBooleanPrimitive, "the grid holds no booleans");
    // Two sides below 2^31 cannot overflow a 64-bit product. Taking the cells before the grid is
    // built means that a size the stream cannot fill is refused before memory is set aside for it.
    const auto cells = reader.Take(static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height));
    reader.Finish();
    if (cells.empty()) {
        return {};  // Its other side could be of any length, since no bytes vouch for it.
    }

    BoolGrid grid(width, height);
    for (int index = 0; const std::uint8_t cell : cells) {
        // Undoes the column order: with a height of 2, index 5 is cell (2, 1). The height cannot
        // be zero here, since an empty grid has already returned. Any byte but zero counts as
        // true.
        grid.Set(index / height, index % height, cell != 0);
        ++index;
    }
    return grid;
}

}  // namespace nrbf
}  // namespace gloam
