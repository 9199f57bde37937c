/*
 * Drives the minimap through its stored level, a gamepad and the hero's movement, and reads the
 * result from icons, the map's view and the pixels of the fog picture. Fog is revealed as the hero
 * moves, saved as a string under one key, and consumed when it is loaded. Pictures need frames to
 * be drawn, so the tests run some before they read pixels.
 */
#include "../player/control_test.h"
#include "game/player/ui_right_top_bar.h"
#include "game/world/fog_plane.h"
#include "game/world/followers.h"
#include "game/world/minimap_controller.h"
#include "game/world/minimap_fow_controller.h"
#include "game/world/minimap_target.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

class MinimapTest : public ControlTest {
public:
    MinimapTest() { Prefs::SetInt("bld_map", 1); }

    static Bitmap Fog() { return Content::Load<RenderTexture>("minimap_fog_picture")->Read(); }
    // A cell covers four pixels each way and the picture starts at cell -8, so cell {10, 7} is
    // read at pixel (72, 60). Zero alpha means that the fog there has been cleared.
    static bool IsExplored(Vec2i cell) { return Fog().At((cell.x + 8) * 4, (cell.y + 8) * 4).a == 0; }
};

TEST_F(MinimapTest, ABetterMapShowsAndRatesEnemies) {
    Enter();
    // At level 1 there is no icon, at 2 a plain red one, and at 4 the shade also depends on the
    // monster, here one with an XP_price of 70.
    const std::pair<int, std::optional<Color>> cases[] = {{1, {}}, {2, colors::kRed}, {4, Color{0.8f, 0, 0, 1}}};
    for (const auto& [level, color] : cases) {
        Prefs::SetInt("bld_map", level);
        const Ref<MinimapTarget> target = Spawn<MinimapTarget>("monster", kCentre);
        target->GetComponent<Mob>()->XP_price = 70;
        target->UpdateIcon();
        EXPECT_EQ(target->Icon() ? std::optional(target->Icon()->color) : std::nullopt, color) << level;
    }
}

TEST_F(MinimapTest, ThePadOpensZoomsPansAndClosesTheFullMap) {
    Prefs::SetInt("RTB_state", 1);
    pad = VirtualInput::PlugPad();
    Begin(InputTypes::GAMEPAD);
    const MinimapController& map = *MinimapController::Instance;
    // The trigger stays held during the taps, which then change the zoom, and is released before
    // the stick pans the opened map.
    VirtualInput::Press(pad, PadControl::rightTrigger);
    RunFrames();
    for (int press = 0; press < 4; ++press) Tap(pad, PadControl::dpadUp);
    EXPECT_EQ(Prefs::GetFloat("currentFov"), 8);

    Tap(pad, PadControl::a);
    ASSERT_EQ(Game().screenState, ScreenStates::OTHER);
    EXPECT_EQ(map.GetFOV(), 11);
    VirtualInput::Release(pad, PadControl::rightTrigger);
    VirtualInput::MoveStick(pad, PadStick::right, {1, 0});
    RunFrames(10);
    EXPECT_GT(map.Position().x, hero->Position().x + 2);

    Tap(pad, PadControl::b);
    RunFor(0.5f);
    EXPECT_EQ(Game().screenState, ScreenStates::GAME);
    // Closing must undo the pan completely, hence the exact comparison with the hero's position.
    EXPECT_EQ(map.Position2D(), hero->Position2D());
}

TEST_F(MinimapTest, SavedFogComesBackExactlyAndOnce) {
    Begin();
    EXPECT_TRUE(IsExplored({10, 7}));
    EXPECT_FALSE(IsExplored({18, 7}));
    hero->Owner()->SetPosition2D({17, 7});
    RunFrames();
    EXPECT_TRUE(IsExplored({18, 7}));
    // Ground seen earlier stays clear after the hero has moved away.
    EXPECT_TRUE(IsExplored({8, 7}));

    // With the hero and the mask out of play, nothing more is revealed between the save and the
    // copy it is compared with.
    DestroyNow(hero->Owner());
    MinimapFowController::Instance->fowMasks.at(0)->Owner()->SetActive(false);
    MinimapFowController::Instance->SaveMinimap();
    const Bitmap saved = Fog();
    Enter();
    RunFrames(2);
    // The new scene starts covered, so what is clear afterwards can only come from the load.
    EXPECT_FALSE(IsExplored({10, 7}));
    MinimapFowController::Instance->LoadMinimap();
    RunFrames(3);
    EXPECT_TRUE(std::ranges::equal(Fog().Pixels(), saved.Pixels()));
    EXPECT_FALSE(Prefs::HasKey("savedMinimap"));
}

TEST_F(MinimapTest, DamagedFogIsDropped) {
    Enter();
    RunFrames(2);
    // The first is no base64 at all; the second is well formed, but four characters carry at most
    // three bytes, far too few for the picture. Loading removes the key, so each pass writes it
    // again.
    for (const char* damaged : {"not base64!", "AAAA", ""}) {
        Prefs::SetString("savedMinimap", damaged);
        MinimapFowController::Instance->LoadMinimap();
        EXPECT_FALSE(Prefs::HasKey("savedMinimap"));
        EXPECT_FALSE(IsExplored({10, 7}));
    }
}

TEST_F(MinimapTest, APlaneIsBuiltAboutItsAnchor) {
    AddContent(R"(template plane: {MeshRenderer: {}, CreatePlaneScript:
        {widthSegments: 2, lengthSegments: 3, width: 4, length: 6, orientation: Vertical, anchor: TopLeft}})");
    // The mesh is held by reference, so it shows what the script builds during the frames that
    // follow.
    const Mesh& mesh = Spawn<MeshRenderer>("plane")->mesh;
    RunFrames();
    // 2 by 3 segments make 6 quads of two triangles, so 36 indices, on a grid of 3 by 4 vertices.
    // With the top left corner at the origin the plane runs from (0, -6) to (4, 0).
    EXPECT_EQ(mesh.indices.size(), 36u);
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(mesh.vertices.front(), Vec3(0, -6));
    EXPECT_EQ(mesh.vertices.back(), Vec3(4, 0));
}

}  // namespace
}  // namespace gloam
