/*
 * Turns rectangles, pixels and shader text into OpenGL ES calls. A Surface owns a texture and
 * makes its framebuffer and stencil buffer when they are first needed; a Program holds a linked
 * pair of shaders. Drawing works on GL's global state, so a pass binds a target, sets blending and
 * stencil, calls Use, then Set for the uniforms, and ends in DrawQuads or DrawFullArea. That state
 * stays in force until something changes it.
 */
#include "platform/render/gpu.h"

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/common/log.h"
#include "platform/render/window.h"

namespace gloam::gpu {
namespace {

constexpr std::string_view kPreamble = "#version 300 es\nprecision highp float;\n";
constexpr int kMostAttributes = 6;
constexpr int kMipLevels = 5;

// Needs no vertex buffer: ids 0 to 3 give (0,0), (1,0), (0,1) and (1,1), which as a strip cover
// the whole viewport.
constexpr std::string_view kFullAreaVertex = R"(
out vec2 areaUv;
void main() {
    areaUv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(areaUv * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr std::string_view kFullAreaMain = R"(
in vec2 areaUv;
out vec4 shaded;
void main() { shaded = Shade(areaUv); })";

int drawCalls = 0;

// Rounds the edges instead of the size, so rectangles that share an edge meet without a gap: x
// 10.4 with width 5.2 becomes 10 to 16. Right and top are held at or beyond left and bottom
// because GL rejects a negative width or height.
struct Box {
    explicit Box(const Rect& area)
        : left(static_cast<int>(std::lround(area.Min().x))),
          bottom(static_cast<int>(std::lround(area.Min().y))),
          right(std::max(left, static_cast<int>(std::lround(area.Max().x)))),
          top(std::max(bottom, static_cast<int>(std::lround(area.Max().y)))) {}

    int left, bottom, right, top;
};

GLenum InternalFormat(Surface::Format format) {
    // Asked once, on the first call, so a context must be current by then.
    static const bool canDrawFloats =
        epoxy_has_gl_extension("GL_EXT_color_buffer_float") || epoxy_has_gl_extension("GL_EXT_color_buffer_half_float");
    return format == Surface::Format::halfFloats && canDrawFloats ? GL_RGBA16F : GL_RGBA8;
}

GLuint Compile(GLenum stage, std::string_view source) {
    const std::string whole = std::string(kPreamble).append(source);
    const char* text = whole.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::array<char, 1024> reason{};
        glGetShaderInfoLog(shader, reason.size(), nullptr, reason.data());
        Log::Error("A shader does not compile: {0}", std::string(reason.data()));
    }
    return shader;
}

// Builds the vertex array that DrawQuads reuses. Quad n is the triangles 4n+0, 1, 2 and 4n+0, 2,
// 3; with 16384 quads the last index is 65535, the highest that uint16_t holds. The element buffer
// belongs to the vertex array, but the GL_ARRAY_BUFFER binding does not, so DrawQuads relies on
// buffers[0] staying bound there.
GLuint MakeQuadArray() {
    std::vector<uint16_t> indices;
    for (size_t first = 0; first < kMostQuadsPerDraw * 4; first += 4) {
        for (size_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(first + corner));
    }
    GLuint array = 0;
    std::array<GLuint, 2> buffers{};
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(buffers.size(), buffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
    return array;
}

int BytesOf(const Attribute& attribute) {
    return attribute.count * (attribute.type == Attribute::Type::floats ? static_cast<int>(sizeof(float)) : 1);
}

void CopyPixels(GLuint from, const Box& source, GLuint to, const Box& destination) {
    // The scissor test would cut the blit too; BindAsTarget turns it on again.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(source.left, source.bottom, source.right, source.top, destination.left, destination.bottom,
                      destination.right, destination.top, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

}  // namespace

// Leaves the texture bound on unit 0 and, with a transparent start, this surface as the drawing
// target, so make surfaces before binding the target of a pass. Sides below 1 become 1.
Surface::Surface(Vec2i size, Texture::Filter filter, Texture::Wrap wrap, Format format, Texture::Start start)
    : size_{std::max(size.x, 1), std::max(size.y, 1)}, levels_(1) {
    // Adds levels while the shorter side still has a pixel: 64 by 6 gets 3 levels, with short
    // sides of 6, 3 and 1.
    if (filter == Texture::Filter::mipmapped) {
        while (levels_ < kMipLevels && (std::min(size_.x, size_.y) >> levels_) > 0) ++levels_;
    }
    const GLint enlarging = filter == Texture::Filter::nearest ? GL_NEAREST : GL_LINEAR;
    const GLint wrapping = wrap == Texture::Wrap::repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glGenTextures(1, &texture_);
    BindAsTexture(0);
    glTexStorage2D(GL_TEXTURE_2D, levels_, InternalFormat(format), size_.x, size_.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, enlarging);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels_ > 1 ? GL_LINEAR_MIPMAP_LINEAR : enlarging);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapping);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapping);
    if (start == Texture::Start::transparent) Clear(Area(), {0, 0, 0, 0});
}

Surface::~Surface() {
    if (!Window::IsOpen()) return;  // It went with the context.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &stencil_);
    glDeleteTextures(1, &texture_);
}

Rect Surface::Area() const {
    return Rect::FromCorners({}, size_.ToVec2());
}

void Surface::Upload(Vec2i corner, const Bitmap& picture) {
    BindAsTexture(0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, picture.Size().x, picture.Size().y, GL_RGBA, GL_UNSIGNED_BYTE,
                    picture.Pixels().data());
    if (levels_ > 1) glGenerateMipmap(GL_TEXTURE_2D);
}

void Surface::BindAsTexture(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

// The first call leaves the new framebuffer bound for both reading and drawing, so callers bind
// what they need after it.
unsigned Surface::Framebuffer() {
    if (framebuffer_ == 0) {
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    }
    return framebuffer_;
}

// The viewport maps clip space to the area but does not limit glClear; the scissor does, and Clear
// depends on that.
void Surface::BindAsTarget(const Rect& area) {
    const Box box(area);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glViewport(box.left, box.bottom, box.right - box.left, box.top - box.bottom);
    SetScissor(area);
}

void Surface::ClearStencil() {
    // Comes first because the renderbuffer is attached to the bound framebuffer, and an earlier
    // scissor must not cut the clear.
    BindAsTarget(Area());
    if (stencil_ == 0) {
        glGenRenderbuffers(1, &stencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    }
    glClear(GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Surface::Clear(const Rect& area, Color color) {
    BindAsTarget(area);
    // Pixels hold premultiplied colour, as SetBlending expects: (1, 0.5, 0, 0.5) is stored as
    // (0.5, 0.25, 0, 0.5).
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

Bitmap Surface::Read() {
    Bitmap picture(size_);
    BindAsTarget(Area());
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels().data());
    return picture;
}

void Surface::CopyTo(Surface& destination, const Rect& from, const Rect& to) {
    CopyPixels(Framebuffer(), Box(from), destination.Framebuffer(), Box(to));
}

void Surface::CopyToWindow(const Rect& to) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The black has to reach the whole window, so that what lies outside `to` shows as bars; a
    // scissor left from drawing would cut it short.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    CopyPixels(Framebuffer(), Box(Area()), 0, Box(to));
}

Program::Program(std::string_view vertexSource, std::string_view fragmentSource) : program_(glCreateProgram()) {
    for (GLuint shader : {Compile(GL_VERTEX_SHADER, vertexSource), Compile(GL_FRAGMENT_SHADER, fragmentSource)}) {
        glAttachShader(program_, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program_);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked) return;
    Log::Error("A shader does not link");
    glDeleteProgram(program_);
    // Zero is what makes Use return false.
    program_ = 0;
}

Program Program::FullArea(std::string_view shade) {
    return {kFullAreaVertex, std::string("uniform sampler2D source;\n").append(shade).append(kFullAreaMain)};
}

bool Program::Use() const {
    glUseProgram(program_);
    return program_ != 0;
}

// Needs a preceding Use, since glUniform writes to the program in use. A name the shader lacks
// gives location -1, which GL skips silently.
void Program::Set(const char* name, float value) const {
    glUniform1f(glGetUniformLocation(program_, name), value);
}

void Program::Set(const char* name, Color value) const {
    glUniform4f(glGetUniformLocation(program_, name), value.r, value.g, value.b, value.a);
}

void Program::Set(const char* name, const Surface& texture, int unit) const {
    texture.BindAsTexture(unit);
    glUniform1i(glGetUniformLocation(program_, name), unit);
}

// Sources are taken as premultiplied. Over gives s + d * (1 - a), add s + d, erase d * (1 - a) and
// multiply s * d + d * (1 - a), so under multiply an opaque grey of 0.5 halves the target and a
// fully transparent source leaves it alone.
void SetBlending(Blending blending) {
    if (blending == Blending::replace) return glDisable(GL_BLEND);
    glEnable(GL_BLEND);
    const GLenum source = blending == Blending::multiply ? GL_DST_COLOR
                          : blending == Blending::erase  ? GL_ZERO
                                                         : GL_ONE;
    glBlendFunc(source, blending == Blending::add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void SetStencil(Stencil stencil) {
    const bool writing = stencil == Stencil::write;
    // Runs before the early return, so that `off` also brings colour back after `write`. While
    // writing, drawing marks pixels with 1 and leaves colours alone; glClear obeys the same mask.
    glColorMask(!writing, !writing, !writing, !writing);
    if (stencil == Stencil::off) return glDisable(GL_STENCIL_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(writing ? GL_ALWAYS : stencil == Stencil::inside ? GL_EQUAL : GL_NOTEQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, writing ? GL_REPLACE : GL_KEEP);
}

void SetScissor(const Rect& pixels) {
    const Box box(pixels);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.left, box.bottom, box.right - box.left, box.top - box.bottom);
}

void DrawQuads(std::span<const std::byte> vertices, std::initializer_list<Attribute> layout) {
    static const GLuint array = MakeQuadArray();
    glBindVertexArray(array);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_STREAM_DRAW);

    int stride = 0;
    for (const Attribute& attribute : layout) stride += BytesOf(attribute);
    // Also keeps the division by stride below from dividing by zero.
    if (stride == 0 || vertices.empty()) return;
    GLuint location = 0;
    uintptr_t offset = 0;
    for (const Attribute& attribute : layout) {
        const bool floats = attribute.type == Attribute::Type::floats;
        glEnableVertexAttribArray(location);
        // Bytes are normalised, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(location++, attribute.count, floats ? GL_FLOAT : GL_UNSIGNED_BYTE, !floats, stride,
                              // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes a buffer offset as a pointer
                              reinterpret_cast<const void*>(offset));
        offset += BytesOf(attribute);
    }
    while (location < kMostAttributes) glDisableVertexAttribArray(location++);

    // Four vertices take six indices: 480 bytes at a stride of 40 are 12 vertices, 3 quads and 18
    // indices. An incomplete quad at the end is dropped; more than kMostQuadsPerDraw quads would
    // run past the index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices.size() / stride / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls;
}

void DrawFullArea() {
    // Keeps attributes enabled by DrawQuads out of a pass that reads none.
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++drawCalls;
}

void Finish() {
    glFinish();
}

int DrawCallsSoFar() {
    return drawCalls;
}

}  // namespace gloam::gpu
