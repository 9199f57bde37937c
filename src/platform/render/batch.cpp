/*
 * Gathers sprites, rectangles and triangles as quads and draws each run that shares a texture and
 * state in one call. The Draw methods get a placement from Use, then Add stores vertices already
 * transformed, tinted and marked with their look, so these may vary within a run. Texture,
 * blending, clip and mask hold for a whole call, so code that changes them calls Flush first,
 * while the old state still stands. Begin sets the pass and must precede drawing; End must come
 * before the next Begin, which does not itself draw what was gathered under the old pass.
 */
#include "platform/render/batch.h"

#include "platform/render/atlas.h"
#include "platform/render/geometry.h"
#include "platform/render/gpu.h"

namespace gloam {
namespace {

// Bounds the tiles along one axis; a middle that would need this many or more is stretched as one
// piece.
constexpr int kMostRepeats = 256;

// The position as a fraction of the view serves both the screen and the light map: in a view from
// -8 to 8, x = 0 gives 0.5, which is 0 in clip space. A fully additive vertex ends with zero alpha
// but keeps its colour.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 cornerUv;
layout(location = 2) in vec4 cornerTint;
layout(location = 3) in vec4 cornerLook;
uniform vec4 view;
uniform float gain;
out vec4 uv;  // In the picture, then in the light map.
out vec4 tint;
flat out vec4 look;  // Lit, grey, fill, additive.
void main() {
    vec2 place = (position - view.xy) / view.zw;
    uv = vec4(cornerUv, place);
    tint = cornerTint * vec4(vec3(gain), 1.0 - cornerLook.w);
    look = cornerLook;
    gl_Position = vec4(place * 2.0 - 1.0, 0.0, 1.0);
})";

// The light map holds half the light, and in its alpha the haze.
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D picture;
uniform sampler2D lightMap;
in vec4 uv;
in vec4 tint;
flat in vec4 look;
out vec4 shaded;
void main() {
    vec4 texel = texture(picture, uv.xy);
#ifdef MASK
    if (texel.a < 0.5) discard;
#endif
#ifdef RECOLOUR
    vec3 color = mix(texel.rgb, vec3(texel.a), look.z) * tint.rgb;
    color = mix(color, vec3(dot(color, vec3(0.3, 0.59, 0.11))), look.y);
#else
    vec3 color = texel.rgb * tint.rgb;
#endif
    float alpha = texel.a * tint.a;
#ifdef LIT
    vec4 light = texture(lightMap, uv.zw);
    color = mix(color, light.rgb * (2.0 * color + light.a * alpha), look.x);
#endif
    shaded = vec4(color, alpha);
})";

// Each draw call runs a shader without the parts that it does not need.
const gpu::Program& ProgramFor(bool mask, bool lit, bool recolour) {
    // Programs are built on first use and kept, keyed by their defines. Adding to a map does not
    // move its entries, so references returned earlier stay valid.
    static std::map<std::string, gpu::Program> programs;
    std::string defines;
    if (mask) defines += "#define MASK\n";
    if (lit) defines += "#define LIT\n";
    if (recolour) defines += "#define RECOLOUR\n";
    if (!programs.contains(defines))
        programs.try_emplace(defines, kVertexShader, std::string(defines).append(kFragmentShader));
    return programs.at(defines);
}

gpu::Blending BlendingOf(Blend blend) {
    if (blend == Blend::over) return gpu::Blending::over;
    return blend == Blend::multiply ? gpu::Blending::multiply : gpu::Blending::erase;
}

gpu::Stencil StencilOf(MaskSide side) {
    if (side == MaskSide::none) return gpu::Stencil::off;
    return side == MaskSide::inside ? gpu::Stencil::inside : gpu::Stencil::outside;
}

// Plain colour comes from the atlas too, so that it does not end a run of sprites.
const Sprite& WhiteSprite() {
    // Never deleted, so no destructor runs at exit, when other statics may already be gone.
    static const auto& white = *new Shared<Sprite>(Sprite::Create(Bitmap({1, 1}, {255, 255, 255, 255}), {}));
    return *white;
}

// Clamping comes first so that the cast cannot wrap; 0.5 becomes 128.
uint8_t ToByte(float fraction) {
    return static_cast<uint8_t>(std::lround(Clamp01(fraction) * 255));
}

// One column or row of a sliced sprite.
struct Slice {
    float from, to;
    float uvFrom, uvTo;
    bool middle;
};

struct SlicedAxis {
    float start, length;       // Of the area.
    float pixels, head, tail;  // Of the sprite and its two borders.
};

std::vector<Slice> Slices(const SlicedAxis& axis, float unitsPerPixel, bool tiled) {
    const float borders = axis.head + axis.tail;
    // Borders shrink to fit a short area: 16 border pixels in a length of 1 get 0.0625 each, meet
    // at the centre and leave no middle. Without borders, zero avoids the division.
    const float scale = borders > 0 ? std::min(unitsPerPixel, axis.length / borders) : 0;
    const float from = axis.start + axis.head * scale;
    const float to = axis.start + axis.length - axis.tail * scale;
    const float uvFrom = axis.head / axis.pixels;
    const float uvTo = 1 - axis.tail / axis.pixels;

    std::vector<Slice> slices;
    if (axis.head > 0) slices.push_back({axis.start, from, 0, uvFrom, false});
    const float period = (axis.pixels - borders) * unitsPerPixel;
    // This also turns away a period of zero, when the borders take up the whole sprite and the
    // loop would not end.
    if (tiled && period * kMostRepeats > to - from) {
        for (int i = 0; from + static_cast<float>(i) * period < to; ++i) {
            // Edges are computed from the index, not summed, so a tile starts exactly where the
            // last one ended. The last tile is cut along with its uv: a middle of 8.4 with a
            // period of 1.6 ends in a quarter tile.
            const float start = from + static_cast<float>(i) * period;
            const float end = std::min(from + static_cast<float>(i + 1) * period, to);
            slices.push_back({start, end, uvFrom, Lerp(uvFrom, uvTo, (end - start) / period), true});
        }
    } else if (to > from) {
        slices.push_back({from, to, uvFrom, uvTo, true});
    }
    if (axis.tail > 0) slices.push_back({to, axis.start + axis.length, uvTo, 1, false});
    return slices;
}

}  // namespace

void Batch::Begin(const Pass& pass) {
    pass_ = pass;
    clips_.clear();
    ResetState();
}

void Batch::ResetState() {
    // The transform needs no flush, since gathered vertices have already been through it.
    transform_ = {};
    SetMaterial(nullptr);
    SetMaskSide(MaskSide::none);
    while (!clips_.empty()) PopClip();
}

void Batch::End() {
    Flush();
    // The atlas may destroy its textures between frames, so no pointer to one is kept past the
    // pass.
    texture_ = nullptr;
}

void Batch::SetLook(const Look& look) {
    // Only blending is state of the draw call; the rest of the look travels in each vertex.
    if (look.blend != blend_) Flush();
    blend_ = look.blend;
    look_ = {ToByte(look.lit ? 1 : 0), ToByte(look.grey), ToByte(look.fill), ToByte(look.additive)};
}

void Batch::SetMaterial(const Material* material) {
    SetLook(material ? material->ToLook() : Look{});
    materialColor_ = material ? material->color : colors::kWhite;
}

void Batch::DrawSprite(const Sprite& sprite, Color tint, Vec2 at) {
    const Rect bounds = sprite.Bounds();
    DrawRect(sprite, {bounds.x + at.x, bounds.y + at.y, bounds.width, bounds.height}, tint);
}

void Batch::DrawRect(Paint paint, const Rect& area, Color tint) {
    if (tint.a <= 0) return;
    const Sprite::Placement place = Use(paint, area.width * area.height, 1);
    // Area and uv are trimmed by the same fractions, so the picture stays in place while its empty
    // margins are not drawn. Ink from 0.25 to 0.75 of a width of 4 draws 1 to 3.
    const Rect inked = Rect::FromCorners(PointIn(area, place.inked.Min()), PointIn(area, place.inked.Max()));
    AddRect(place, inked, place.inked, Pack(tint));
}

void Batch::DrawRect(Paint paint, const Rect& area, const Rect& uv, Color tint) {
    if (tint.a > 0) AddRect(Use(paint, area.width * area.height, uv.width * uv.height), area, uv, Pack(tint));
}

void Batch::DrawSliced(const Sprite& sprite, const Rect& area, float unitsPerPixel, Color tint, bool withCentre) {
    DrawNine(sprite, area, unitsPerPixel, tint, withCentre, false);
}

void Batch::DrawTiled(const Sprite& sprite, const Rect& area, float unitsPerPixel, Color tint) {
    DrawNine(sprite, area, unitsPerPixel, tint, true, true);
}

void Batch::DrawNine(const Sprite& sprite, const Rect& area, float unitsPerPixel, Color tint, bool withCentre,
                     bool tiled) {
    if (tint.a <= 0 || area.width <= 0 || area.height <= 0) return;
    const SpriteBorder& border = sprite.border;
    const auto columns = Slices({area.x, area.width, sprite.size.x, border.left, border.right}, unitsPerPixel, tiled);
    const auto rows = Slices({area.y, area.height, sprite.size.y, border.bottom, border.top}, unitsPerPixel, tiled);
    // Tiles and borders are drawn at unitsPerPixel however large the area is, so that scale
    // decides the halving; a plain sprite stretches over the area.
    const Vec2 shown = tiled || border.Any() ? sprite.size * unitsPerPixel : area.Size();
    const Sprite::Placement place = Use(sprite, shown.x * shown.y, 1);
    for (const Slice& row : rows) {
        for (const Slice& column : columns) {
            if (row.middle && column.middle && !withCentre) continue;
            AddRect(place, Rect::FromCorners({column.from, row.from}, {column.to, row.to}),
                    Rect::FromCorners({column.uvFrom, row.uvFrom}, {column.uvTo, row.uvTo}), Pack(tint));
        }
    }
}

// Corners must go round the quad in order. The cross product of the diagonals is twice the area,
// for positions and uv alike, and the two cancels in Use.
void Batch::DrawQuad(Paint paint, const std::array<Vertex, 4>& corners) {
    const auto& [a, b, c, d] = corners;
    const Sprite::Placement place =
        Use(paint, Cross(c.position - a.position, d.position - b.position), Cross(c.uv - a.uv, d.uv - b.uv));
    for (const Vertex& corner : corners) Add(place, corner.position, corner.uv, Pack(corner.color));
}

// A triangle is a quad with its last corner repeated, whose other half has no area. One or two
// leftover vertices are ignored.
void Batch::DrawTriangles(Paint paint, std::span<const Vertex> vertices) {
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        DrawQuad(paint, {vertices[i], vertices[i + 1], vertices[i + 2], vertices[i + 2]});
    }
}

void Batch::PushClip(const Rect& area) {
    Flush();
    // The area is in units of the view, untouched by transform_. Intersecting with the enclosing
    // clip means that a nested one can only shrink.
    const Rect pixels = Rect::FromCorners(PointIn(pass_.viewport, FractionOf(pass_.view, area.Min())),
                                          PointIn(pass_.viewport, FractionOf(pass_.view, area.Max())));
    clips_.push_back(Intersection(pixels, clips_.empty() ? pass_.viewport : clips_.back()));
}

void Batch::PopClip() {
    Flush();
    if (!clips_.empty()) clips_.pop_back();
}

void Batch::BeginMask() {
    // Quads gathered so far may still test the old mask, so they are drawn before it is cleared.
    Flush();
    pass_.target->ClearStencil();
    writingMask_ = true;
}

void Batch::EndMask() {
    Flush();
    writingMask_ = false;
}

void Batch::SetMaskSide(MaskSide side) {
    if (side != maskSide_) Flush();
    maskSide_ = side;
}

Sprite::Placement Batch::Use(Paint paint, float area, float uvArea) {
    // Scales the pixels drawn up to the whole sprite: a quarter of it over 100 pixels gives a
    // coverage of 400. The sign is dropped because mirroring makes it negative, and a uv without
    // area asks for the full-size picture.
    const float pixels = area * Cross(transform_.xAxis, transform_.yAxis) * PixelsPerUnit() * PixelsPerUnit();
    const float coverage = uvArea != 0 ? std::abs(pixels / uvArea) : kInfinity;
    const Sprite::Placement place =
        paint.texture ? Sprite::Placement{paint.texture, {0, 0}, {1, 1}}
                      : Atlas::Instance().Find(paint.sprite ? *paint.sprite : WhiteSprite(), coverage);
    if (place.texture != texture_) Flush();
    texture_ = place.texture;
    return place;
}

Pixel Batch::Pack(Color tint) const {
    return Pixel::From(tint * materialColor_);
}

void Batch::AddRect(const Sprite::Placement& place, const Rect& area, const Rect& uv, Pixel color) {
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        Add(place, PointIn(area, corner), PointIn(uv, corner), color);
    }
}

void Batch::Add(const Sprite::Placement& place, Vec2 position, Vec2 uv, Pixel color) {
    // The limit is a whole number of quads and vertices come in fours, so a full batch splits
    // between quads, not inside one.
    if (vertices_.size() == gpu::kMostQuadsPerDraw * 4) Flush();
    vertices_.push_back({transform_.Point(position), place.uvMin + (place.uvMax - place.uvMin) * uv, color, look_});
}

void Batch::BindPass() const {
    // Fetching the surface may upload to it, which disturbs the bindings: it comes first.
    const gpu::Surface& picture = texture_->Surface();
    pass_.target->BindAsTarget(pass_.viewport);
    if (!clips_.empty()) gpu::SetScissor(clips_.back());
    gpu::SetBlending(BlendingOf(blend_));
    gpu::SetStencil(writingMask_ ? gpu::Stencil::write : StencilOf(maskSide_));

    // One grey or filled vertex gives the whole call the recolouring shader; the others carry
    // zeros there and keep their colour.
    const bool recolour =
        std::ranges::any_of(vertices_, [](const PackedVertex& each) { return each.look.grey || each.look.fill; });
    const gpu::Program& program = ProgramFor(writingMask_, pass_.lightMap != nullptr, recolour);
    program.Use();
    program.Set("view", Color{pass_.view.x, pass_.view.y, pass_.view.width, pass_.view.height});
    program.Set("gain", pass_.gain);
    program.Set("picture", picture, 0);
    if (pass_.lightMap) program.Set("lightMap", *pass_.lightMap, 1);
}

void Batch::Flush() {
    // Besides saving work, this protects BindPass, which needs the texture_ that Use sets before
    // any vertex is added.
    if (vertices_.empty()) return;
    BindPass();
    using enum gpu::Attribute::Type;
    // The attributes follow the order of PackedVertex and the shader's locations 0 to 3, so all
    // three must change together.
    gpu::DrawQuads(std::as_bytes(std::span(vertices_)), {{floats, 2}, {floats, 2}, {unitBytes, 4}, {unitBytes, 4}});
    gpu::SetStencil(gpu::Stencil::off);
    vertices_.clear();
}

}  // namespace gloam
