/*
 * Draws small scenes and checks single pixels of the captured screen, along with draw call counts
 * and saved files. The fixture holds one camera over a black background; tests place plain
 * coloured squares, change one thing and look again at a world position. A look captures the
 * screen anew, so changes show without a frame being run, while trails, physics steps and the
 * fog's first stroke need frames. The last tests compare the camera's view with the smoothed pose
 * of its object.
 */
#include <functional>

#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/overlay.h"
#include "platform/render/screen.h"
#include "platform/render/smoothing.h"
#include "platform/render/sprite_renderer.h"
#include "support/world_test.h"

namespace gloam {

// GoogleTest finds this by argument-dependent lookup, so it stands in gloam itself and not in the
// unnamed namespace. The unary plus turns the channels into int, which print as numbers and not as
// characters.
void PrintTo(Pixel pixel, std::ostream* out) {
    *out << Format("({0}, {1}, {2}, {3})", +pixel.r, +pixel.g, +pixel.b, +pixel.a);
}

namespace {

constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Pixel kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

class DrawingTest : public WorldTest {
protected:
    // The camera member is made by its initializer before this body runs. With a black background,
    // kBlack at a point means that nothing visible was drawn there.
    DrawingTest() { camera->backgroundColor = colors::kBlack; }

    // The pivot is the middle of the picture, so a square lies centred on its object. The
    // expectations below rest on 128 pixels to a unit: at scale 1 it covers half a unit to either
    // side.
    static Shared<Sprite> Square(Pixel color) { return Sprite::Create(Bitmap({128, 128}, color), {64, 64}); }

    Ref<SpriteRenderer> Show(Pixel color, Vec2 position = {}, float scale = 1) {
        const Ref<SpriteRenderer> renderer = Make<SpriteRenderer>(position);
        renderer->sprite = Square(color);
        renderer->Owner()->SetLocalScale(scale);
        return renderer;
    }

    // The position is always turned into a pixel by the fixture's own camera, even where a second
    // camera has drawn that part of the screen.
    Pixel Seen(Vec2 world) const {
        const Vec2i pixel = RoundToCell(camera->WorldToScreen(world));
        return Screen::Capture().At(pixel.x, pixel.y);
    }

    Ref<Camera> camera = Make<Camera>();
};

TEST_F(DrawingTest, LayerBeatsOrderWhichBeatsDepthWhichBeatsAge) {
    const auto red = Show(kRed);
    const auto green = Show(kGreen);
    EXPECT_EQ(Seen({}), kGreen);
    // A greater z lies farther back, so the older red square comes out on top.
    green->Owner()->SetPosition({0, 0, 1});
    EXPECT_EQ(Seen({}), kRed);
    green->sortingOrder = 1;
    EXPECT_EQ(Seen({}), kGreen);
    red->sortingLayer = SortingLayer::Mob;
    EXPECT_EQ(Seen({}), kRed);

    // Red's Mob layer now counts only among the group's members. The group itself has the default
    // layer and order, so green's order of 1 beats it.
    const auto group = Make<SortingGroup>();
    red->Owner()->SetParent(group->Owner());
    EXPECT_EQ(Seen({}), kGreen) << "a group decides for its members";
    // This is the object's layer, which the camera's culling mask tests; it has nothing to do with
    // sortingLayer.
    green->Owner()->SetLayer(3);
    camera->cullingMask = ~LayerMask::Of({3});
    EXPECT_EQ(Seen({}), kRed);
    red->SetEnabled(false);
    EXPECT_EQ(Seen({}), kBlack);
}

TEST_F(DrawingTest, SpritesKeepTheirOrientationAndSlicedBordersTheirSize) {
    Bitmap picture({128, 128}, kBlue);
    // The red patch fills the last quarter of both axes, 0.75 to 1 unit from the pivot, so a
    // picture that is turned or mirrored shows blue or nothing at the point tested.
    picture.Blend(Bitmap({32, 32}, kRed), {96, 96});
    const auto renderer = Show(kBlue);
    renderer->sprite = Sprite::Create(picture, {0, 0});
    EXPECT_EQ(Seen({0.9f, 0.9f}), kRed);
    // The flip mirrors about the pivot, here the picture's corner, so the whole sprite moves to
    // the other side of its object.
    renderer->flipX = true;
    EXPECT_EQ(Seen({-0.9f, 0.9f}), kRed);
    EXPECT_EQ(Seen({0.9f, 0.9f}), kBlack);

    renderer->flipX = false;
    renderer->size = {4, 3};
    renderer->mode = SpriteRenderer::Mode::tiled;
    // Tiles repeat at each whole unit: 2.9 falls at 0.9 of the third tile, within the patch, and
    // 2.5 at its middle.
    EXPECT_EQ(Seen({2.9f, 1.9f}), kRed);
    EXPECT_EQ(Seen({2.5f, 1.9f}), kBlue);
    renderer->mode = SpriteRenderer::Mode::sliced;
    renderer->sprite->border = {32, 32, 32, 32};
    // A border of 32 pixels stays 0.25 units wide, so red begins at 3.75. Stretched to the width
    // of 4 it would begin at 3 and 3.6 would be red too.
    EXPECT_EQ(Seen({3.9f, 2.9f}), kRed);
    EXPECT_EQ(Seen({3.6f, 2.9f}), kBlue);
}

TEST_F(DrawingTest, FineDetailShownSmallIsAveragedInsteadOfShimmering) {
    Bitmap stripes({255, 255}, kBlack);
    // Even columns turn white, 128 of the 255, so the average is close to 128. At this scale a
    // screen pixel spans nearly five columns, and picking a single one would give 0 or 255.
    for (int x = 0; x < 255; x += 2) stripes.Blend(Bitmap({1, 255}, kWhite), {x, 0});
    Show(kBlack, {}, 0.37f)->sprite = Sprite::Create(stripes, {128, 128});
    const Bitmap screen = Screen::Capture();
    for (int x = 630; x < 650; ++x) EXPECT_NEAR(screen.At(x, 360).r, 128, 2);
}

// The atlas's first page grows in the middle of a frame that needs more room: what it held is drawn from the larger
// page afterwards, at the same pixels.
TEST_F(DrawingTest, SpritesKeepTheirLookWhenTheAtlasGrowsUnderThem) {
    // Looking at once gets the red square drawn before the others ask for room.
    Show(kRed, {-7, 3});
    EXPECT_EQ(Seen({-7, 3}), kRed);
    // At full size a page with a side of 1020, which the atlas test expects of the first one,
    // holds at most nine such squares. The last, i = 11, lands at 5 * 2 - 4 = 6 and 1 * 2 - 2 = 0.
    for (int i = 0; i < 12; ++i) {
        Show(kBlue, {static_cast<float>(i % 6) * 2 - 4, static_cast<float>(i / 6) * 2 - 2})->sprite =
            Sprite::Create(Bitmap({256, 256}, i == 11 ? kGreen : kBlue), {128, 128});
    }
    EXPECT_EQ(Seen({6, 0}), kGreen);
    EXPECT_EQ(Seen({-7, 3}), kRed);
    EXPECT_EQ(Seen({-4, -2}), kBlue);
    EXPECT_EQ(Screen::LastFrame().drawCalls, 1);
}

TEST_F(DrawingTest, MaterialsShareOneDrawCall) {
    // This square spans 8 units and lies beneath the other three, so the additive red is seen as
    // red plus blue.
    Show(kBlue, {}, 8);
    Show(kRed, {-2, 0})->material = Content::Load<Material>("additive");
    Show(kRed, {0, 0})->material = Content::Load<Material>("flash");
    Show(kGreen, {2, 0})->material = Content::Load<Material>("grey");
    EXPECT_EQ(Seen({-2, 0}), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(Seen({0, 0}), kWhite);
    EXPECT_EQ(Seen({2, 0}), (Pixel{150, 150, 150, 255}));
    EXPECT_EQ(Screen::LastFrame().drawCalls, 1);
}

TEST_F(DrawingTest, MasksAndClipsCut) {
    Make<SpriteMask>()->sprite = Square(kWhite);
    // The cut square reaches 2 units from the centre and the mask half a unit, so {1, 0} is on the
    // square but off the mask.
    const auto cut = Show(kRed, {}, 4);
    cut->maskSide = MaskSide::inside;
    EXPECT_EQ(Seen({}), kRed);
    EXPECT_EQ(Seen({1, 0}), kBlack);
    cut->maskSide = MaskSide::outside;
    EXPECT_EQ(Seen({}), kBlack);
    EXPECT_EQ(Seen({1, 0}), kRed);

    const Overlay overlay(0, [](Batch& batch) {
        // Nested clips intersect, which leaves 10 to 20 on both axes: 5 is outside the second clip
        // and 25 outside the first.
        batch.PushClip({0, 0, 20, 20});
        batch.PushClip({10, 10, 50, 50});
        batch.DrawRect({}, batch.View(), colors::kGreen);
    });
    const Bitmap screen = Screen::Capture();
    EXPECT_EQ(screen.At(15, 15), kGreen);
    EXPECT_EQ(screen.At(5, 15), kBlack);
    EXPECT_EQ(screen.At(25, 15), kBlack);
}

TEST_F(DrawingTest, WallsCastSoftShadowsOnLitSpritesOnly) {
    Show(kWhite, {}, 30);
    const auto lighting = camera->Owner()->AddComponent<LightRenderer>();
    lighting->ambientLight = colors::kBlack;
    Make<Light>()->size = 16;
    Make<ShadowCaster>()->radius = 0.4f;  // The light's own bearer.
    // The wall covers x from 1.5 to 2.5 and y from -1 to 1. Seen from the light at the origin, its
    // corner {1.5, 1} lies in line with {3, 2}, which is therefore right on the shadow's edge.
    Make<ShadowCaster>({2, 0})->vertices = {{-0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {-0.5f, 1}};

    // This point is as far from the light as {3, 2} but has no wall before it, so it tells how
    // bright that one would be without a shadow.
    const int open = Seen({-3, 2}).r;
    EXPECT_GT(open, 100);
    EXPECT_EQ(Seen({3.6f, 0}), kBlack);
    EXPECT_NEAR(Seen({3, 2}).r, open / 2.f, open / 5.f) << "the edge of the shadow is half lit";
    EXPECT_GT(Seen({1.7f, 0}).r, 100) << "the face of the wall catches light";
    Show(kRed, {5, 0})->material = Content::Load<Material>("unlit");
    EXPECT_EQ(Seen({5, 0}), kRed);
    lighting->shadows = false;
    EXPECT_NEAR(Seen({3, 2}).r, open, 4);
}

TEST_F(DrawingTest, AViewWithNothingInItDrawsNoLightMap) {
    camera->Owner()->AddComponent<LightRenderer>()->ambientLight = colors::kBlack;
    camera->Owner()->AddComponent<Vignette>();
    Make<Light>()->size = 16;
    EXPECT_EQ(Seen({}), kBlack);
    EXPECT_EQ(Screen::LastFrame().lightMapDrawCalls, 0);

    const auto lit = Show(kWhite, {}, 30);
    EXPECT_GT(Seen({}).r, 100);
    EXPECT_GT(Screen::LastFrame().lightMapDrawCalls, 0);
    // The square is 30 units wide, so its left edge is now at 25, well past the view's right edge
    // near 8.9.
    lit->Owner()->SetPosition({40, 0});
    EXPECT_EQ(Seen({}), kBlack) << "nor one whose things are all outside it";
    EXPECT_EQ(Screen::LastFrame().lightMapDrawCalls, 0);
}

TEST_F(DrawingTest, ViewportsAreClippedAndEffectsStayInsideThem) {
    Show({100, 100, 100, 255}, {}, 30);
    const auto second = Make<Camera>();
    // The rectangle runs past the screen and is cut to its right half, pixels 640 to 1280, with
    // its centre at 960. A unit is 72 pixels, so 1032 is one unit to the right.
    second->viewport = {0.5f, 0, 1, 1};
    second->depth = 1;
    EXPECT_EQ(second->WorldToScreen({}), Vec2(960, 360));
    EXPECT_NEAR(second->ScreenToWorld({1032, 432}).x, 1, 1e-4f);

    const auto stretch = second->Owner()->AddComponent<ContrastStretch>();
    // Through the first camera {-1, 0} falls left of the middle of the screen, outside the second
    // view, and {1, 0} inside it.
    EXPECT_EQ(Seen({-1, 0}).g, 100);
    EXPECT_GT(Seen({1, 0}).g, 115);
    const Vec2 middle{4.4f, 0};  // Of the second view, whose left edge is at 0.
    EXPECT_GT(Seen(middle).g, 115);
    stretch->spared = 1;
    EXPECT_NEAR(Seen(middle).g, 100, 2) << "the middle keeps its own look";
    EXPECT_GT(Seen({0.3f, 4}).g, 115) << "while the rim takes the effect";
    stretch->spared = 0;
    camera->Owner()->AddComponent<ScreenOverlay>()->intensity = ScreenOverlay::kNeutralIntensity + 1;
    camera->Owner()->AddComponent<Vignette>();
    EXPECT_NEAR(Seen({-1, 0}).g, 120, 2);
    EXPECT_LT(Seen({-8, 4}).g, 100);
}

TEST_F(DrawingTest, FogAccumulatesAndSurvivesAsPng) {
    const auto fog = Make<Camera>();
    fog->target = RenderTexture::Create({100, 100});
    fog->backgroundColor = colors::kBlue;
    fog->cullingMask = LayerMask::Of({3});
    // The brush is on layer 3, so it marks the fog's texture but is never drawn on the screen
    // itself.
    camera->cullingMask = ~fog->cullingMask;
    const auto brush = Show(kWhite, {-3, 0});
    brush->material = Content::Load<Material>("erase");
    brush->Owner()->SetLayer(3);
    RunFrames();
    // From here on the texture keeps what it holds, so the second stroke adds to the first.
    fog->clear = Camera::Clear::nothing;
    fog->target->Read();
    brush->Owner()->SetPosition({0, 3});

    // No frame runs after the move, yet the stroke at {0, 3} is expected in this picture.
    const Bytes png = fog->target->Read().ToPng();
    const auto map = Make<MeshRenderer>();
    // The quad covers the same 10 by 10 units that the fog's camera saw, so strokes appear at the
    // positions where they were made.
    map->mesh = Mesh::Quad({-5, -5, 10, 10});
    map->texture = RenderTexture::Create({100, 100});
    const std::optional<Bitmap> picture = Bitmap::FromPng(png);
    // FAIL returns from the test, so the picture is not dereferenced when it is empty.
    if (!picture) FAIL() << "the fog's picture does not read back";
    map->texture->Write(*picture);
    EXPECT_EQ(Seen({-3, 0}), kBlack);
    EXPECT_EQ(Seen({0, 3}), kBlack);
    EXPECT_EQ(Seen({0, -3}), kBlue);
    EXPECT_FALSE(Bitmap::FromPng(ByteSpan(png).first(png.size() / 2)));
}

TEST_F(DrawingTest, LinesTurnCornersAndTrailsRunOut) {
    const auto line = Make<LineRenderer>();
    // The repeated point makes a segment of no length, which has no direction of its own and must
    // not spoil the corner.
    line->points = {{0, 0}, {2, 0}, {2, 0}, {2, 2}};
    line->startWidth = line->endWidth = 0.4f;
    // This point is past the end of both segments, within the half width of 0.2, so it is white
    // only if the corner is filled.
    EXPECT_EQ(Seen({2.15f, -0.15f}), kWhite);
    EXPECT_EQ(Seen({1, 0.3f}), kBlack);

    const auto trail = Make<TrailRenderer>({-4, 0});
    RunFrames();
    trail->Owner()->SetPosition({-2, 0});
    RunFrames();
    EXPECT_EQ(Seen({-3, 0}), kWhite);
    RunFor(trail->seconds + 0.1f);
    EXPECT_EQ(Seen({-3, 0}), kBlack);
}

TEST_F(DrawingTest, AScreenshotThatCannotBeWrittenIsReported) {
    // A plain file stands where the path needs a folder, so both ways of saving must fail.
    files::WriteText(DataFolder() + "/file", "");
    EXPECT_FALSE(Screen::SaveScreenshot(DataFolder() + "/file/shot.png"));
    EXPECT_FALSE(Screen::SaveScreenshot(DataFolder() + "/file/shot.png", [] {}));
    EXPECT_EQ(TakeErrors().size(), 2u);
}

// What runs meanwhile changes nothing in the file, which is whole once the call returns.
TEST_F(DrawingTest, AScreenshotBesideOtherWorkIsTheSame) {
    Show(kRed, {1, 0});
    Show(kBlue, {-1, 0}, 0.5f);
    const std::string plain = DataFolder() + "/plain.png", served = DataFolder() + "/served.png";
    ASSERT_TRUE(Screen::SaveScreenshot(plain));
    int calls = 0;
    ASSERT_TRUE(Screen::SaveScreenshot(served, [&] { ++calls; }));
    // The work has to be called repeatedly while the picture is saved, not just once.
    EXPECT_GE(calls, 2);
    EXPECT_EQ(files::Read(served), files::Read(plain));
    EXPECT_EQ(files::Read(plain), Screen::Capture().ToPng());
}

}  // namespace

class SteppingWalker : public Component {
public:
    void OnPhysicsStep() override { Owner()->Translate({6 * Time::Delta(), 0}); }
};
REFLECT(SteppingWalker, Component) {}

// The view is kept from one look to the next, so whatever moves it, within a frame too, must show at once.
TEST_F(DrawingTest, TheViewFollowsAllThatMovesIt) {
    SystemOf<Smoothing>().enabled = true;
    camera->Owner()->AddComponent<SteppingWalker>();
    const Ref<SceneObject> rig = SceneObject::Create("Rig");
    rig->SetPosition({1, 1});
    // Worked out afresh at each call, from the smoothed pose and the present aspect and zoom, to
    // compare with the view that the camera keeps.
    const auto expected = [&] {
        const Vec2 center = Smoothing::World(*camera->Owner()).origin;
        return Rect::FromCenter(center, Vec2{camera->Aspect(), 1} * (2 * camera->orthographicSize));
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Ref<SceneObject> eye = camera->Owner();
    // The order matters, as each change builds on those before it. The move above reaches the
    // camera because it has a parent by then, and switching the smoothing shows because the walk
    // has ended between two steps.
    const Change changes[] = {
        {"a move", [&] { eye->SetPosition2D(Vec2(3, 1)); }},
        {"a new parent", [&] { eye->SetParent(rig, Keep::LocalPose); }},
        {"a move above", [&] { rig->SetPosition2D(Vec2(-2, 0)); }},
        {"a zoom", [&] { camera->orthographicSize = 3; }},
        {"a narrower view", [&] { camera->viewport = Rect(0, 0, 0.5f, 1); }},
        {"a wider picture", [&] { Screen::SetResolution(1600, 720, false); }},
        {"a taller picture", [&] { Screen::SetResolution(1600, 1000, false); }},
        {"frames that walk it",
         [&] {
             // Short frames, most of them between two steps: only the smoothing moves it then.
             for (int frame = 0; frame < 8; ++frame) {
                 RunFrame(0.007f);
                 EXPECT_EQ(camera->WorldRect(), expected()) << "frame " << frame;
             }
         }},
        {"the smoothing off", [&] { SystemOf<Smoothing>().enabled = false; }},
        {"the smoothing on", [&] { SystemOf<Smoothing>().enabled = true; }},
    };
    for (const Change& change : changes) {
        // Reading the view first gives the camera one to keep, which the change must then replace.
        const Rect before = camera->WorldRect();
        change.make();
        const Rect after = camera->WorldRect();
        EXPECT_EQ(after, expected()) << change.what;
        EXPECT_NE(after, before) << change.what;
    }
}

TEST_F(DrawingTest, MotionInPhysicsStepsIsDrawnEvenly) {
    SystemOf<Smoothing>().enabled = true;
    const Ref<SceneObject> walker = Make<SteppingWalker>()->Owner();
    float previous = 0;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames();
        const float drawn = Smoothing::World(*walker).origin.x;
        // The first four frames are left out while the smoothing gets going. After that 6 units a
        // second at 60 frames a second makes 0.1 a frame.
        if (frame > 3) {
            EXPECT_NEAR(drawn - previous, 0.1f, 1e-3f) << frame;
        }
        previous = drawn;
    }
}

}  // namespace gloam
