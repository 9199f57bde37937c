// A picture in main memory, and its PNG form.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/common/bytes.h"
#include "platform/common/color.h"
#include "platform/common/vec.h"

namespace gloam {

// Eight bits a channel, the colour premultiplied by the alpha.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel From(Color straight);
    bool operator==(const Pixel&) const = default;
};

// Rows run from the bottom up, like every y in the game.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(Vec2i size, Pixel fill = {});

    Vec2i Size() const { return size_; }
    bool Empty() const { return pixels_.empty(); }
    Pixel& At(int x, int y) { return pixels_[static_cast<size_t>(y) * size_.x + x]; }
    const Pixel& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * size_.x + x]; }
    std::span<Pixel> Pixels() { return pixels_; }
    std::span<const Pixel> Pixels() const { return pixels_; }

    // Lays `other` over this picture with its lower left corner at `corner`; what sticks out is cut.
    void Blend(const Bitmap& other, Vec2i corner);
    Bitmap Halved() const;  // Odd sides round up.
    Bitmap Resized(Vec2i size) const;
    // A larger picture with this one at `corner` and its edge pixels repeated all around.
    Bitmap Extruded(Vec2i size, Vec2i corner) const;

    Bytes ToPng() const;
    static std::optional<Bitmap> FromPng(ByteSpan png);

    // The form in the content pack: exact, and quick to unpack.
    Bytes Compress() const;
    static std::optional<Vec2i> PackedSize(ByteSpan packed);
    static std::optional<Bitmap> Decompress(ByteSpan packed);

private:
    // Leaves pixels made without a value as they come, for a picture whose every pixel is written next.
    template <class T>
    struct Unfilled : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = Unfilled<U>;
        };
        Unfilled() = default;
        template <class U>
        Unfilled(const Unfilled<U>&) noexcept {}
        template <class U, class... Arguments>
        void construct(U* at, Arguments&&... arguments) {
            if constexpr (sizeof...(Arguments) > 0)
                ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
        }
    };
    struct Unwritten {};
    Bitmap(Vec2i size, Unwritten);

    Vec2i size_;
    std::vector<Pixel, Unfilled<Pixel>> pixels_;
};

}  // namespace gloam
