#include "game/world/creature_picture.h"

#include "game/actors/mob.h"
#include "game/world/basic_list_adapter_bestiary.h"
#include "platform/render/bitmap.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/content.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using CreaturePictureTest = WorldTest;

// The box of the pixels that differ between two pictures.
Rect Changed(const Bitmap& with, const Bitmap& without) {
    Vec2 least{kInfinity, kInfinity}, most = -least;
    for (int y = 0; y < with.Size().y; ++y) {
        for (int x = 0; x < with.Size().x; ++x) {
            if (with.At(x, y) == without.At(x, y)) continue;
            least = {std::min(least.x, static_cast<float>(x)), std::min(least.y, static_cast<float>(y))};
            most = {std::max(most.x, x + 1.f), std::max(most.y, y + 1.f)};
        }
    }
    return Rect::FromCorners(least, most);
}

// A figure is fitted into the box by its own extent, wherever it lies from the creature's middle: one drawn off to a
// side is pictured as large, and as much in the middle, as the same figure drawn on it.
TEST_F(CreaturePictureTest, AFigureOffItsCreaturesMiddleIsPicturedAsOneOnIt) {
    AddContent(
        "template picture_case: {base: ui_canvas, children: {Box: {Widget: {width: 300, height: 300}, "
        "CreaturePicture: {}}}}");
    const Ref<CreaturePicture> picture = Spawn("picture_case")->Child(0)->GetComponent<CreaturePicture>();
    Ref<Mob> kind;
    for (const Ref<Mob>& mob : Content::Load<BestiaryCatalogue>("bestiary_catalogue")->Mobs) {
        if (!mob->customPreviewSprite && mob->heroSprite()) kind = mob;
    }
    ASSERT_TRUE(kind);
    const auto drawn = [&] {
        picture->Show(*kind);
        RunFrames(1);
        const Bitmap with = Screen::Capture();
        picture->Show(nullptr);
        RunFrames(1);
        return Changed(with, Screen::Capture());
    };
    const Rect centred = drawn();
    ASSERT_GT(centred.width, 100) << kind->creatureID;

    const Ref<SceneObject> figure = kind->heroSprite()->Owner();
    for (const Vec2 away : {Vec2(3, 0), Vec2(0, -3), Vec2(-2, 2)}) {
        const Vec3 was = figure->LocalPosition();
        figure->SetLocalPosition(was + Vec3(away.x, away.y, 0));
        const Rect moved = drawn();
        figure->SetLocalPosition(was);
        EXPECT_NEAR(moved.x, centred.x, 1) << away.x << ", " << away.y;
        EXPECT_NEAR(moved.y, centred.y, 1) << away.x << ", " << away.y;
        EXPECT_NEAR(moved.width, centred.width, 1) << away.x << ", " << away.y;
        EXPECT_NEAR(moved.height, centred.height, 1) << away.x << ", " << away.y;
    }
}

}  // namespace
}  // namespace gloam
