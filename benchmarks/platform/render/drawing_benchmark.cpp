// A crowded, lit frame against the least that any renderer must do for the same pixels.
#include "platform/render/frame.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window.h"
#include "support/bare_blend.h"
#include "support/bench_world.h"

namespace gloam {
namespace {

// Fills one camera view with tiled floor layers, small sprites, lights and shadow casters, and
// compares its frame with bare quads over the same areas. One list of random places serves both
// sides, so each sprite has a quad of the same size at the same spot. Lights and pillars get no
// quad, so their cost shows up in the ratio.
constexpr int kSprites = 1000;
constexpr int kLayers = 3;
constexpr int kLights = 16;
constexpr int kPillars = 24;
constexpr float kSpriteSide = 0.6f;
constexpr Rect kView{-8, -4.5f, 16, 9};

// Braces evaluate from left to right, so x takes the first draw and y the second, whatever the
// compiler.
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
    // The orthographic size is half the view's height: 4.5 for a height of 9.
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
    // Keeps sprites whose diagonal is under 200: 120 by 150 passes at about 192, 150 by 150 fails
    // at about 212. At least one must pass, since the loop below takes a remainder by the count.
    std::vector<Shared<Sprite>> small;
    std::ranges::copy_if(sprites, std::back_inserter(small),
                         [](const auto& each) { return each->size.Length() < 200; });
    for (int i = 0; i < kSprites; ++i) {
        const auto renderer = Place<SpriteRenderer>(places[i]);
        renderer->sprite = small[i % small.size()];
        const Rect bounds = renderer->sprite->Bounds();
        // Each axis is scaled by itself, so any sprite covers a square of 0.6: one 1.2 wide and
        // 0.3 high gets 0.5 and 2.
        renderer->Owner()->SetLocalScale({kSpriteSide / bounds.width, kSpriteSide / bounds.height, 1});
    }
    for (int i = 0; i < kLights; ++i) Place<Light>(places[i]);
    // Lights use places 0 to 15 and pillars 16 to 39, so the list needs at least 40 entries even
    // with fewer sprites.
    for (int i = 0; i < kPillars; ++i) Place<ShadowCaster>(places[kLights + i])->radius = 0.5f;
}

// Wanted: at most 30 draw calls besides the light map's, and a ratio of at most 2.5.
void LitCrowd(benchmark::State& state) {
    const BenchWorld world;
    if (!Window::Open()) return state.SkipWithError(Window::Failure().c_str());
    RandomSource dice(1);
    std::vector<Vec2> places(kSprites);
    for (Vec2& place : places) place = Somewhere(dice);
    BuildScene(places);
    BareBlend bare(kView);
    for (int i = 0; i < kLayers; ++i) bare.AddQuad(kView, kView.Size());
    for (const Vec2 place : places) bare.AddQuad(Rect::FromCenter(place, {kSpriteSide, kSpriteSide}), {1, 1});

    CompareFrameWith(state, bare);
}
BENCHMARK(LitCrowd)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
