/*
 * Fills, blends, scales and pads pictures held as premultiplied pixels, and turns them into PNG or
 * a zstd-packed form and back. Colour is multiplied by its alpha on the way in, by Pixel::From and
 * FromPng, and divided by it again when ToPng writes. Rows lie bottom up in memory but top down in
 * a PNG, so both PNG directions walk y from the highest row to zero. The packed form is the raw
 * bytes of size_ followed by the compressed pixels, and both decoders return nullopt for input
 * they can't use.
 */
#include "platform/render/bitmap.h"

#include <arpa/inet.h>
#include <stb/stb_image.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace gloam {
namespace {

constexpr int kChannels = 4;
constexpr int kLargestSide = 8192;
constexpr int kFull = 255;
constexpr int kCompressionLevel = 3;

// Adding half the divisor rounds to the nearest: 255 by 128 gives (32640 + 127) / 255 = 128, and 1
// by 127 gives 254 / 255 = 0. With both arguments in 0..255 the result fits a byte.
uint8_t Scaled(int value, int by) {
    return static_cast<uint8_t>((value * by + kFull / 2) / kFull);
}

// Applies one formula to each channel of the given pixels.
template <class Formula, class... Pixels>
Pixel PerChannel(Formula formula, const Pixels&... pixels) {
    return {static_cast<uint8_t>(formula(pixels.r...)), static_cast<uint8_t>(formula(pixels.g...)),
            static_cast<uint8_t>(formula(pixels.b...)), static_cast<uint8_t>(formula(pixels.a...))};
}

Pixel Premultiplied(Pixel straight) {
    return {Scaled(straight.r, straight.a), Scaled(straight.g, straight.a), Scaled(straight.b, straight.a), straight.a};
}

// Undoes Premultiplied, up to rounding. Alpha 0 leaves no colour to recover and would divide by
// zero. The min catches a channel above its alpha: 200 under alpha 100 would come to 510 and wrap
// in the byte.
Pixel Straight(Pixel pixel) {
    if (pixel.a == 0 || pixel.a == kFull) return pixel;
    Pixel straight =
        PerChannel([&](int value) { return std::min(kFull, (value * kFull + pixel.a / 2) / pixel.a); }, pixel);
    // The formula ran over the alpha as well and turned it into 255, so the real one is put back.
    straight.a = pixel.a;
    return straight;
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// Depth, colour type, compression, filtering and interlacing.
constexpr uint8_t kEightBitRgba[] = {8, 6, 0, 0, 0};

void WritePngChunk(ByteWriter& png, std::string_view type, ByteSpan data) {
    png.Write(htonl(data.size()));
    // The checksum covers the type and the data but not the length, so the start is taken after
    // the length has been written.
    const std::size_t start = png.Data().size();
    png.WriteRaw(AsBytes(type));
    png.WriteRaw(data);
    png.Write(htonl(crc32(0, png.Data().data() + start, png.Data().size() - start)));
}

}  // namespace

Pixel Pixel::From(Color straight) {
    // The comparison is false for NaN, so that becomes 0 along with the negatives.
    const auto unit = [](float value) { return value > 0 ? std::min(value, 1.0f) : 0.0f; };
    // Alpha stays a float while it scales the colours, so each channel is rounded once: red 0.5 at
    // alpha 0.5 gives 0.5 * 127.5 = 63.75, stored as 64. The alpha itself is channel(1), here 128.
    const float alpha = unit(straight.a) * kFull;
    const auto channel = [&](float value) { return static_cast<uint8_t>(std::lround(unit(value) * alpha)); };
    return {channel(straight.r), channel(straight.g), channel(straight.b), channel(1)};
}

Bitmap::Bitmap(Vec2i size, Pixel fill)
    : size_{std::max(size.x, 0), std::max(size.y, 0)}, pixels_(static_cast<size_t>(size_.x) * size_.y, fill) {}

Bitmap::Bitmap(Vec2i size, Unwritten) : size_{std::max(size.x, 0), std::max(size.y, 0)} {
    // A resize without a value goes through Unfilled::construct with no arguments, which does
    // nothing. The pixels hold no defined value until the caller writes them.
    pixels_.resize(static_cast<size_t>(size_.x) * size_.y);
}

void Bitmap::Blend(const Bitmap& other, Vec2i corner) {
    // The bounds keep to the overlap of the two pictures. A picture 10 wide laid at x = -3 over
    // one 5 wide touches x 0..4 and reads its own columns 3..7.
    for (int y = std::max(corner.y, 0); y < std::min(corner.y + other.size_.y, size_.y); ++y) {
        for (int x = std::max(corner.x, 0); x < std::min(corner.x + other.size_.x, size_.x); ++x) {
            const Pixel over = other.At(x - corner.x, y - corner.y);
            // The top colour already carries its alpha, so only the lower one is scaled, and the
            // same formula serves the alpha channel. The min matters when a colour exceeds its own
            // alpha.
            const auto blend = [&](int top, int under) { return std::min(kFull, top + Scaled(under, kFull - over.a)); };
            At(x, y) = PerChannel(blend, over, At(x, y));
        }
    }
}

Bitmap Bitmap::Halved() const {
    Bitmap half({(size_.x + 1) / 2, (size_.y + 1) / 2});
    const auto mean = [](int a, int b, int c, int d) { return (a + b + c + d + 2) / 4; };
    for (int y = 0; y < half.size_.y; ++y) {
        for (int x = 0; x < half.size_.x; ++x) {
            // On an odd side the last pixel has no neighbour and is averaged with itself: 5
            // columns give 3, and the third would read column 5 but is held at 4.
            const int right = std::min(2 * x + 1, size_.x - 1);
            const int top = std::min(2 * y + 1, size_.y - 1);
            half.At(x, y) = PerChannel(mean, At(2 * x, 2 * y), At(right, 2 * y), At(2 * x, top), At(right, top));
        }
    }
    return half;
}

Bitmap Bitmap::Resized(Vec2i size) const {
    Bitmap resized(size);
    if (Empty()) return resized;
    for (int y = 0; y < size.y; ++y) {
        // Takes the nearest pixel at or below, without mixing: 4 columns stretched to 6 read 0, 0,
        // 1, 2, 2, 3. The result never reaches the source's side, since x is below size.x.
        for (int x = 0; x < size.x; ++x) resized.At(x, y) = At(x * size_.x / size.x, y * size_.y / size.y);
    }
    return resized;
}

Bitmap Bitmap::Extruded(Vec2i size, Vec2i corner) const {
    Bitmap larger(size);
    if (Empty()) return larger;
    for (int y = 0; y < size.y; ++y) {
        // Clamping sends whatever lies outside the old picture to its nearest edge pixel, so
        // corners repeat the corner pixel.
        const int row = std::clamp(y - corner.y, 0, size_.y - 1);
        for (int x = 0; x < size.x; ++x) larger.At(x, y) = At(std::clamp(x - corner.x, 0, size_.x - 1), row);
    }
    return larger;
}

// Compressed for speed rather than size, since the minimap is encoded at every save.
Bytes Bitmap::ToPng() const {
    if (Empty()) return {};
    Bytes rows((std::size_t{1} + size_.x * kChannels) * size_.y);
    uint8_t* next = rows.data();
    for (int y = size_.y - 1; y >= 0; --y) {
        ++next;  // Each row opens with its filter: none.
        for (int x = 0; x < size_.x; ++x, next += kChannels) {
            const Pixel pixel = Straight(At(x, y));
            std::memcpy(next, &pixel, kChannels);
        }
    }
    // Holds the room on the way in and the bytes used on the way out, which is why IDAT takes just
    // that many. With the worst-case room provided, running out of memory is the failure left to
    // report.
    uLongf packedSize = compressBound(rows.size());
    Bytes packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), rows.size(), Z_BEST_SPEED) != Z_OK) throw std::bad_alloc();

    ByteWriter header;
    header.Write(htonl(size_.x));
    header.Write(htonl(size_.y));
    header.WriteRaw(kEightBitRgba);
    ByteWriter png;
    png.WriteRaw(AsBytes(kPngSignature));
    WritePngChunk(png, "IHDR", header.Data());
    WritePngChunk(png, "IDAT", ByteSpan(packed).first(packedSize));
    WritePngChunk(png, "IEND", {});
    return png.Take();
}

std::optional<Bitmap> Bitmap::FromPng(ByteSpan png) {
    Vec2i size;
    // Reads just the header, so a picture with a side over the limit is refused before its pixels
    // are decoded.
    const bool known = stbi_info_from_memory(png.data(), static_cast<int>(png.size()), &size.x, &size.y, nullptr);
    if (!known || std::max(size.x, size.y) > kLargestSide) return std::nullopt;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> topDown(
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &size.x, &size.y, nullptr, kChannels),
        stbi_image_free);
    if (!topDown) return std::nullopt;
    Bitmap picture(size);
    const stbi_uc* next = topDown.get();
    for (int y = size.y - 1; y >= 0; --y) {
        for (int x = 0; x < size.x; ++x, next += kChannels) {
            picture.At(x, y) = Premultiplied({next[0], next[1], next[2], next[3]});
        }
    }
    return picture;
}

Bytes Bitmap::Compress() const {
    const auto raw = std::as_bytes(Pixels());
    Bytes packed(sizeof size_ + ZSTD_compressBound(raw.size()));
    std::memcpy(packed.data(), &size_, sizeof size_);
    const size_t written = ZSTD_compress(packed.data() + sizeof size_, packed.size() - sizeof size_, raw.data(),
                                         raw.size(), kCompressionLevel);
    // The buffer was sized for the worst case and is cut to the header plus what was written.
    packed.resize(sizeof size_ + written);
    return packed;
}

std::optional<Vec2i> Bitmap::PackedSize(ByteSpan packed) {
    Vec2i size;
    if (packed.size() < sizeof size) return std::nullopt;
    std::memcpy(static_cast<void*>(&size), packed.data(), sizeof size);
    // A zero side is refused too, so the packed form of an empty picture does not unpack.
    if (std::min(size.x, size.y) <= 0 || std::max(size.x, size.y) > kLargestSide) return std::nullopt;
    return size;
}

std::optional<Bitmap> Bitmap::Decompress(ByteSpan packed) {
    const std::optional<Vec2i> size = PackedSize(packed);
    if (!size) return std::nullopt;
    // Unpacking writes every pixel, or the picture is dropped.
    Bitmap picture(*size, Unwritten{});
    const auto body = packed.subspan(sizeof(Vec2i));
    const size_t expected = picture.Pixels().size_bytes();
    // An error code from zstd is a huge size_t that can't equal the expected size, so this one
    // comparison catches damaged data as well as too few pixels. Too many don't fit the room given
    // and count as an error.
    if (ZSTD_decompress(picture.pixels_.data(), expected, body.data(), body.size()) != expected) return std::nullopt;
    return picture;
}

}  // namespace gloam
