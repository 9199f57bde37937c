#include "platform/render/renderer.h"

#include "platform/common/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using RendererTest = WorldTest;

bool BoundsAreInView(const Renderer& renderer) {
    const Rect bounds = renderer.Bounds();
    for (const Camera* camera : Camera::Live()) {
        if (camera->cullingMask.Contains(renderer.Owner()->Layer()) && camera->WorldRect().Overlaps(bounds)) {
            return true;
        }
    }
    return false;
}

// A renderer below a walking root is mostly judged out of view from the root's pose alone. Every answer must still be
// the one its measured bounds give, whether the root alone moved, a part between them, the sprite, or the camera, and
// for bounds that just touch the view's edge.
TEST_F(RendererTest, TellsVisibilityAsItsBoundsDo) {
    const Ref<Camera> camera = Make<Camera>();
    camera->orthographicSize = 2;
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<SceneObject> middle = SceneObject::Create("Middle");
    middle->SetParent(root);
    const Ref<SceneObject> part = SceneObject::Create("Part");
    part->SetParent(middle);
    const Ref<SpriteRenderer> renderer = part->AddComponent<SpriteRenderer>();
    const Shared<Sprite> wide = MakeAsset<Sprite>();
    wide->size = {256, 64};
    wide->pivot = {32, 16};
    const Shared<Sprite> tall = MakeAsset<Sprite>();
    tall->size = {40, 300};
    renderer->sprite = wide;
    middle->SetLocalPosition({0.6f, -0.2f, 0});
    part->SetLocalPosition({0.3f, 0.1f, 0});
    part->SetLocalAngle(30);

    RandomSource random(11);
    int seen = 0;
    int unseen = 0;
    for (int step = 0; step < 6000; ++step) {
        const int roll = random.Range(0, 40);
        if (roll == 0) middle->SetLocalAngle(random.Range(-180.f, 180.f));
        if (roll == 1) part->SetLocalPosition({random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), 0});
        if (roll == 2) root->SetLocalScale({random.Range(0.5f, 2.f), random.Range(-2.f, 2.f), 1});
        if (roll == 3) renderer->flipX = !renderer->flipX;
        if (roll == 4) renderer->sprite = renderer->sprite == wide ? tall : wide;
        if (roll == 5) camera->Owner()->SetPosition({random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), 0});
        if (roll == 6) camera->orthographicSize = random.Range(1.f, 3.f);
        if (roll == 7) middle->SetParent(middle->Parent() ? nullptr : root);
        // Most steps the root alone walks, now and then to where the bounds' edge meets the view's.
        const Rect view = camera->WorldRect();
        const Vec2 place = roll == 8 ? Vec2{view.Max().x + 0.6f + 0.3f, random.Range(-3.f, 3.f)}
                                     : Vec2{random.Range(-9.f, 9.f), random.Range(-7.f, 7.f)};
        const Ref<SceneObject> top = part->Root();
        top->SetPosition2D(place);
        top->SetAngle(random.Range(0.f, 360.f));

        const bool visible = renderer->IsVisible();
        ASSERT_EQ(visible, BoundsAreInView(*renderer)) << "step " << step;
        ++(visible ? seen : unseen);
    }
    EXPECT_GT(seen, 600);
    EXPECT_GT(unseen, 2000);

    renderer->sprite = nullptr;
    part->Root()->SetPosition2D(camera->Owner()->Position2D());
    EXPECT_EQ(renderer->IsVisible(), BoundsAreInView(*renderer)) << "a renderer without a sprite";
    camera->cullingMask = LayerMask();
    renderer->sprite = wide;
    EXPECT_FALSE(renderer->IsVisible()) << "no camera shows its layer";
}

// A renderer whose pose is known from its root's is seen without measuring when it lies well inside a view. One that
// lies just off a view's edge, by less than that reach allows for rounding, is still measured and not seen; one just
// over the edge is seen. A camera that does not show the renderer's layer sees nothing of it, however it lies.
TEST_F(RendererTest, TellsBoundsJustOffAViewsEdgeFromBoundsJustOverIt) {
    constexpr int kLayer = 9;
    const Ref<Camera> camera = Make<Camera>();
    camera->orthographicSize = 2;
    camera->cullingMask = LayerMask::Of({kLayer});
    // Beside it, a camera that shows every other layer.
    const Ref<Camera> other = Make<Camera>({20, 0});
    other->orthographicSize = 2;
    other->cullingMask = ~LayerMask::Of({kLayer});
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<SceneObject> part = SceneObject::Create("Part");
    part->SetParent(root);
    part->SetLayer(kLayer);
    part->SetLocalPosition({0.2f, 0.1f, 0});
    part->SetLocalAngle(30);
    part->SetLocalScale({1.5f, 0.5f, 1});
    const Ref<SpriteRenderer> renderer = part->AddComponent<SpriteRenderer>();
    renderer->sprite = MakeAsset<Sprite>();
    renderer->sprite->size = {100, 40};
    root->SetAngle(20);
    ASSERT_TRUE(renderer->IsVisible()) << "at the view's centre";

    const Rect view = camera->WorldRect();
    struct Case {
        Vec2 side;  // the edge of the view that the bounds are put against
        float gap;  // past it, so that a negative one overlaps it
        bool seen;
    };
    for (const Case& each : {Case{{1, 0}, 2e-4f, false}, Case{{1, 0}, -2e-4f, true}, Case{{-1, 0}, 2e-4f, false},
                             Case{{-1, 0}, -2e-4f, true}, Case{{0, 1}, 2e-4f, false}, Case{{0, 1}, -2e-4f, true},
                             Case{{0, -1}, 2e-4f, false}, Case{{0, -1}, -2e-4f, true}}) {
        // The root alone moves, so the renderer's pose is known from the root's.
        for (int round = 0; round < 3; ++round) {
            const Rect bounds = renderer->Bounds();
            const float off = each.side.x > 0   ? bounds.Min().x - view.Max().x
                              : each.side.x < 0 ? view.Min().x - bounds.Max().x
                              : each.side.y > 0 ? bounds.Min().y - view.Max().y
                                                : view.Min().y - bounds.Max().y;
            root->SetPosition2D(root->Position2D() + each.side * (each.gap - off));
        }
        const Rect bounds = renderer->Bounds();
        ASSERT_EQ(view.Overlaps(bounds), each.seen) << "bounds put where they should be";
        EXPECT_EQ(renderer->IsVisible(), each.seen) << each.side.x << ", " << each.side.y << " by " << each.gap;
        EXPECT_EQ(renderer->IsVisible(), BoundsAreInView(*renderer));
        root->SetPosition2D({});
        ASSERT_TRUE(renderer->IsVisible()) << "back at the view's centre";
    }

    // Inside the other camera's view alone.
    root->SetPosition2D({20, 0});
    ASSERT_TRUE(other->WorldRect().Overlaps(renderer->Bounds()));
    ASSERT_FALSE(view.Overlaps(renderer->Bounds()));
    EXPECT_FALSE(renderer->IsVisible()) << "a camera that does not show its layer";
    other->cullingMask = LayerMask::All();
    EXPECT_TRUE(renderer->IsVisible()) << "once it shows the layer";
}

}  // namespace
}  // namespace gloam
