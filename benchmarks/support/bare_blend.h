// The least that any renderer must do for a frame's pixels: one textured, blended draw call of as many quads, over a
// cleared picture of the screen's size; and the comparison of a frame with it.
#pragma once

#include "platform/render/frame.h"
#include "platform/render/gpu.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "support/bench_world.h"

namespace gloam {

class BareBlend {
public:
    // Areas are in the view's units; a quad repeats the picture so many times across and up.
    explicit BareBlend(const Rect& view) : view_(view) {}

    void AddQuad(const Rect& area, Vec2 repeats) {
        for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
            corners_.push_back(FractionOf(area.Min() + area.Size() * corner) * 2 - Vec2{1, 1});
            corners_.push_back(corner * repeats);
        }
    }
    int Quads() const { return static_cast<int>(corners_.size() / 8); }

    void Draw() {
        const gpu::Surface& picture = picture_.Surface();
        target_.Clear(target_.Area(), colors::kBlack);
        gpu::SetBlending(gpu::Blending::over);
        program_.Use();
        program_.Set("picture", picture, 0);
        gpu::DrawQuads(std::as_bytes(std::span(corners_)), {{gpu::Attribute::Type::floats, 4}});
        gpu::Finish();
    }

private:
    Vec2 FractionOf(Vec2 point) const { return (point - view_.Min()) * Vec2{1 / view_.width, 1 / view_.height}; }

    Rect view_;
    std::vector<Vec2> corners_;
    gpu::Surface target_{Screen::Size()};
    Texture picture_{Content::Load<Sprite>("catacombs_floor_1")->Picture(), Texture::Filter::smooth,
                     Texture::Wrap::repeat};
    gpu::Program program_{
        "layout(location = 0) in vec4 at; out vec2 uv; void main() { uv = at.zw; gl_Position = vec4(at.xy, 0, 1); }",
        "uniform sampler2D picture; in vec2 uv; out vec4 shaded; void main() { shaded = texture(picture, uv); }"};
};

// Draws the game's frame against the bare one in turn, and reports the ratio with the frame's draw calls.
inline void CompareFrameWith(benchmark::State& state, BareBlend& bare) {
    const auto drawFrame = [] {
        SystemOf<Frame>().Compose();
        gpu::Finish();
    };
    // The first frame compiles shaders and fills the atlas.
    bare.Draw();
    drawFrame();
    CompareWith(
        state, [&] { bare.Draw(); }, drawFrame);
    state.counters["draw_calls"] = Screen::LastFrame().drawCalls;
    state.counters["light_map_calls"] = Screen::LastFrame().lightMapDrawCalls;
}

}  // namespace gloam
