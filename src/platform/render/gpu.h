// The thin layer over OpenGL ES 3. Everything here needs an open Window; only the drawing code includes it.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/texture.h"

namespace gloam::gpu {

// A GL texture that can also be drawn into.
class Surface {
public:
    enum class Format { bytes, halfFloats };  // Half floats fall back to bytes where they cannot be drawn into.

    explicit Surface(Vec2i size, Texture::Filter filter = Texture::Filter::smooth,
                     Texture::Wrap wrap = Texture::Wrap::clamp, Format format = Format::bytes,
                     Texture::Start start = Texture::Start::transparent);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface();

    Vec2i Size() const { return size_; }
    Rect Area() const;
    void Upload(Vec2i corner, const Bitmap& picture);
    void BindAsTexture(int unit) const;
    // Makes it the target of drawing, which is then mapped and cut to `area`.
    void BindAsTarget(const Rect& area);
    void ClearStencil();  // The stencil buffer exists from the first call on.
    void Clear(const Rect& area, Color color);
    Bitmap Read();
    void CopyTo(Surface& destination, const Rect& from, const Rect& to);
    void CopyToWindow(const Rect& to);

private:
    unsigned Framebuffer();

    Vec2i size_;
    int levels_;
    unsigned texture_ = 0, framebuffer_ = 0, stencil_ = 0;
};

class Program {
public:
    // The sources come without version and precision lines. One that fails to build logs why and draws nothing.
    Program(std::string_view vertexSource, std::string_view fragmentSource);
    // A pass over the whole target area: `shade` defines `vec4 Shade(vec2 uv)`.
    static Program FullArea(std::string_view shade);

    bool Use() const;
    void Set(const char* name, float value) const;
    void Set(const char* name, Color value) const;
    void Set(const char* name, const Surface& texture, int unit) const;

private:
    unsigned program_ = 0;
};

struct Attribute {
    enum class Type { floats, unitBytes };

    Type type;
    int count;
};

enum class Blending { replace, over, add, multiply, erase };
enum class Stencil { off, write, inside, outside };

void SetBlending(Blending blending);
void SetStencil(Stencil stencil);
void SetScissor(const Rect& pixels);

constexpr size_t kMostQuadsPerDraw = 16384;
// Four vertices to a quad; the attributes lie packed in the order of their locations.
void DrawQuads(std::span<const std::byte> vertices, std::initializer_list<Attribute> layout);
void DrawFullArea();
void Finish();
int DrawCallsSoFar();

}  // namespace gloam::gpu
