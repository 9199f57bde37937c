// A crowded, lit frame against the least that any renderer must do for the same pixels.
#include "platform/render/frame.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window.h"
#include "support/bench_world.h"

namespace gloam {
namespace {

constexpr int kSprites = 1000;
constexpr int kLayers = 3;
constexpr int kLights = 16;
constexpr int kPillars = 24;
constexpr float kSpriteSide = 0.6f;
constexpr Rect kView{-8, -4.5f, 16, 9};

Vec2 Somewhere(RandomSource& dice) {
    return kView.Min() + kView.Size() * Vec2{dice.Value(), dice.Value()};
}

template <class T>
Ref<T> Place(Vec2 position) {
    const Ref<SceneObject> object = SceneObject::Create("Prop");
    object->SetPosition(position);
    return object->AddComponent<T>();
}

void BuildScene(const std::vector<Vec2>& places) {
    const auto camera = Place<Camera>({});
    camera->orthographicSize = kView.height / 2;
    camera->Owner()->AddComponent<LightRenderer>();
    camera->Owner()->AddComponent<Vignette>();

    const auto sprites = Content::LoadAll<Sprite>();
    for (int i = 0; i < kLayers; ++i) {
        const auto layer = Place<SpriteRenderer>({});
        layer->sprite = Content::Load<Sprite>(Format("catacombs_floor_{0}", i + 1));
        layer->mode = SpriteRenderer::Mode::tiled;
        layer->size = kView.Size();
    }
    std::vector<Shared<Sprite>> small;
    std::ranges::copy_if(sprites, std::back_inserter(small),
                         [](const auto& each) { return each->size.Length() < 200; });
    for (int i = 0; i < kSprites; ++i) {
        const auto renderer = Place<SpriteRenderer>(places[i]);
        renderer->sprite = small[i % small.size()];
        const Rect bounds = renderer->sprite->Bounds();
        renderer->Owner()->SetLocalScale({kSpriteSide / bounds.width, kSpriteSide / bounds.height, 1});
    }
    for (int i = 0; i < kLights; ++i) Place<Light>(places[i]);
    for (int i = 0; i < kPillars; ++i) Place<ShadowCaster>(places[kLights + i])->radius = 0.5f;
}

// One textured, blended draw call and nothing else.
class BareLoop {
public:
    explicit BareLoop(const std::vector<Vec2>& places) {
        for (int i = 0; i < kLayers; ++i) AddQuad(kView, kView.Size());
        for (const Vec2 place : places) AddQuad(Rect::FromCenter(place, {kSpriteSide, kSpriteSide}), {1, 1});
    }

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
    void AddQuad(const Rect& area, Vec2 repeats) {
        for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
            corners_.push_back((area.Min() + area.Size() * corner) * Vec2{2 / kView.width, 2 / kView.height});
            corners_.push_back(corner * repeats);
        }
    }

    std::vector<Vec2> corners_;
    gpu::Surface target_{Screen::Size()};
    Texture picture_{Content::Load<Sprite>("catacombs_floor_1")->Picture(), Texture::Filter::smooth,
                     Texture::Wrap::repeat};
    gpu::Program program_{
        "layout(location = 0) in vec4 at; out vec2 uv; void main() { uv = at.zw; gl_Position = vec4(at.xy, 0, 1); }",
        "uniform sampler2D picture; in vec2 uv; out vec4 shaded; void main() { shaded = texture(picture, uv); }"};
};

// Wanted: at most 30 draw calls besides the light map's, and a ratio of at most 2.5.
void LitCrowd(benchmark::State& state) {
    const BenchWorld world;
    if (!Window::Open()) return state.SkipWithError(Window::Failure().c_str());
    RandomSource dice(1);
    std::vector<Vec2> places(kSprites);
    for (Vec2& place : places) place = Somewhere(dice);
    BuildScene(places);
    BareLoop bare(places);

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
BENCHMARK(LitCrowd)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
