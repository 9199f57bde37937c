/*
 * Breaks containers and walls and lets spawners breed in the test arena, counting what is lost,
 * dropped or spawned. A test calls Begin for its hero and then puts up a template, often with a
 * few fields replaced so that chance and waiting times leave one possible result. Where a draw
 * still matters, Random is seeded or scripted. Finds and tower modifiers pass through stored
 * preferences.
 */
#include "game/items/so_item_equip.h"
#include "game/items/so_item_trash.h"
#include "game/net_schema/net_templates.h"
#include "game/world_objects/container.h"
#include "game/world_objects/destroyable_wall.h"
#include "game/world_objects/object_floor_required.h"
#include "game/world_objects/object_test.h"
#include "game/world_objects/random_mob.h"
#include "game/world_objects/spawn_on_destroy.h"
#include "game/world_objects/spawner.h"
#include "game/world_objects/spawner_by_location.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

using ContainersTest = ObjectTest;

TEST_F(ContainersTest, EveryContainerAndWallGivesWayToASword) {
    Begin();
    hero->Immortal = true;
    // Runs over the ids between two named templates, so a template added between them is covered
    // without a change here, while moving either end changes what is tested.
    for (int id = NetTemplates().IdOf("Barrel"); id <= NetTemplates().IdOf("DestrWall_Prison"); ++id) {
        const Ref<SceneObject> object = Place(NetTemplates().NameOf(id));
        SCOPED_TRACE(NetTemplates().NameOf(id));
        // A usable object in this range is treated as a door: it is not struck and must still be
        // there at the end.
        const bool isDoor = static_cast<bool>(object->GetComponent<UsableObject>());
        for (int swing = 0; swing < 20 && object && !isDoor; ++swing) {
            hero->ST = hero->ST_max();
            // Repeated before each swing, so that a push or a step forward does not carry the hero
            // out of reach.
            StandAt(kSpot - Vec2(0.9f, 0));
            PointAt(kSpot);
            Tap(MouseButton::left);
            RunFor(0.6f);
        }
        EXPECT_EQ(static_cast<bool>(object), isDoor);
        Destroy(object);
        // Monsters let out by a broken container would otherwise interfere with the next one.
        for (const Ref<Mob>& vermin : Scene::FindComponents<Mob>()) Destroy(vermin->Owner());
    }
}

TEST_F(ContainersTest, TheCompassShowsAStashWhichASwordThenOpens) {
    Begin();
    const Ref<SceneObject> stash = Place("hidden_stash", {2, 5});
    const Ref<SpriteRenderer> hint = stash->Find("Hint")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(hint->color.a, 0);
    hero->EquipArtifact(Content::Load<SO_ItemTrash>("art_compass"));
    EXPECT_EQ(hint->color.a, 1);

    StandAt({2.3f, 5});
    // The hero stands at 2.3 and points at 1, so the stash at 2 lies in the line of his stroke.
    PointAt({1, 5});
    Tap(MouseButton::left);
    RunFor(0.6f);
    EXPECT_EQ(Prefs::GetInt("hiddenDesr"), 1);
}

TEST_F(ContainersTest, LootKeepsToItsCapsAndStaysHiddenUntilTheBreak) {
    Begin();
    Prefs::SetInt("curDeep", 20);
    for (int roll = 0; roll < 20; ++roll) {
        const Ref<Container> chest = Place("Chest4")->GetComponent<Container>();
        int coins = 0;
        int equipment = 0;
        // The loot is drawn when the chest is placed and waits inside as inactive objects. A drop
        // without an item is a coin; equipment is counted within the items, not beside them.
        for (const Ref<SceneObject>& drop : chest->droped) {
            const Shared<SO_Item> item = drop->GetComponent<ItemDrop>()->item;
            coins += !item;
            equipment += static_cast<bool>(item.As<SO_ItemEquip>());
            EXPECT_FALSE(drop->ActiveSelf());
        }
        const int items = Count(chest->droped) - coins;
        EXPECT_TRUE(items >= 2 && items <= 5 && equipment <= 3 && coins <= 9)
            << items << " " << equipment << " " << coins;

        // A copy, because the chest and its own list are gone by the time the loot is counted.
        const std::vector<Ref<SceneObject>> loot = chest->droped;
        chest->dropItemsOnDestroy = roll % 2 == 0;
        // With 30 hp this deals 10.1, which has to break the chest, so the blow marked by the
        // third argument must count about threefold. The 0.1 covers rounding.
        chest->SetDamage(chest->hp / 3 + 0.1f, false, true, {});
        RunFor(0.4f);
        ASSERT_FALSE(chest);
        // Coins come out either way; the items appear just on the even rolls, where
        // dropItemsOnDestroy is set. Drops may have been destroyed along with the chest, hence the
        // check of each reference.
        EXPECT_EQ(std::ranges::count_if(loot, [](const auto& drop) { return drop && drop->ActiveSelf(); }),
                  roll % 2 == 0 ? coins + items : coins);
        for (const Ref<SceneObject>& drop : loot) Destroy(drop);
    }
}

TEST_F(ContainersTest, FindsAreCountedAndABombSparesItsOwnSide) {
    Begin();
    const Ref<Container> cache = Put("base: Barrel, Container: {hide: true, coffin: true}")->GetComponent<Container>();
    cache->SetDamage(2, false, false, {});
    // Two blows, yet one coffin and one hidden find are counted.
    cache->SetDamage(2, false, false, {});
    EXPECT_EQ(Prefs::GetInt("coffins"), 1);
    EXPECT_EQ(Prefs::GetInt("hiddenDesr"), 1);

    const Ref<SceneObject> bomb = Place("FireBomb", {14, 5});
    // The dummy and later the hero stand equally far from the bomb, 0.6 to either side, so the
    // distance cannot be what makes the difference.
    SpawnDummy({14.6f, 5});
    RunFor(0.2f);
    ASSERT_TRUE(bomb);
    StandAt({13.4f, 5});
    EXPECT_FALSE(bomb);
}

// In the tower's exploding-container trial a barrel bursts once, however many blows land in its last frame.
TEST_F(ContainersTest, ABrokenBarrelTakesNoFurtherBlow) {
    Begin();
    Empower("ContainersExplosion");
    // Returns what a bystander loses to a barrel that takes the given number of blows within one
    // frame. Without armour and regeneration the loss is that of the burst alone, and the same
    // seed gives both calls the same draws.
    const auto burst = [&](int blows) {
        const Ref<Mob> bystander = SpawnDummy(kSpot + Vec2(0.6f, 0));
        bystander->Armor = 0;
        bystander->canRegen = false;
        const float before = bystander->HP;
        const Ref<Container> barrel = Place("Barrel")->GetComponent<Container>();
        Random::Seed(1);  // one that rolls no critical hit
        // After the first blow hp may be 0 or less; the floor of 1 keeps the later ones real
        // blows.
        for (int blow = 0; blow < blows; ++blow) barrel->SetDamage(std::max(barrel->hp, 1.f), false, false, {});
        RunFrames(2);
        const float lost = before - bystander->HP;
        // Removed at once, so that the next burst meets one bystander again.
        DestroyNow(bystander->Owner());
        return lost;
    };
    const float once = burst(1);
    EXPECT_GT(once, 0);
    EXPECT_FLOAT_EQ(burst(3), once);
}

TEST_F(ContainersTest, AWallFeelsOnlyNearBlowsAndSpendsItsLootOnPickupsFirst) {
    Begin();
    const Ref<DestroyableWall> wall = Put("base: DestrWall_Catacombs, DestroyableWall: {maxLoot: 3, spawnChance_loot: "
                                          "1, spawnOnDestroy_lootItems: [silver]}")
                                          ->GetComponent<DestroyableWall>();
    // The wall starts at 4. A blow of 3 from 1.6 away changes nothing, 2 from exactly 1.5 leave 2
    // and the second crack picture, and 2 more bring it down.
    wall->SetDamage(3, kSpot + Vec2(1.6f, 0), false);
    EXPECT_EQ(wall->HP, 4);
    wall->SetDamage(2, kSpot + Vec2(1.5f, 0), false);
    EXPECT_EQ(wall->SR->sprite->AssetName(), "obj_cracks_2");
    wall->SetDamage(2, kSpot, false);
    RunFrames(2);
    EXPECT_FALSE(wall);
    EXPECT_EQ(DropsInSight(), 3);
}

TEST_F(ContainersTest, DepthAndLuckChooseOneChest) {
    Begin();
    // At depth 3 a draw of 40 still gives the good chest and 41 the common one, so the limit
    // itself belongs to the better chest.
    const std::tuple<int, double, const char*> cases[] = {
        {1, 0, "Common"}, {3, 40, "Good"}, {3, 41, "Common"}, {20, 99, "Royal"}};
    for (const auto& [depth, draw, expected] : cases) {
        Prefs::SetInt("curDeep", depth);
        const Ref<ObjectFloorRequired> choice = Spawn<ObjectFloorRequired>("chest_by_depth", kSpot);
        // Disabled so that it does not choose by itself; the choice is then made by hand while the
        // scripted draw is in place.
        choice->SetEnabled(false);
        Random::Script({draw});
        choice->OnFirstFrame();
        Random::Script({});
        RunFrames(2);
        ASSERT_EQ(choice->Owner()->ChildCount(), 1);
        EXPECT_EQ(choice->Owner()->Child(0)->Name(), expected);
    }
}

using SpawnersTest = ObjectTest;

TEST_F(SpawnersTest, ANestKeepsToItsReachAndBothLimits) {
    Begin();
    hero->Immortal = true;
    const Ref<Spawner> nest =
        Put("base: SpawnerCoffin, Spawner: {timer: 0.5, spawnChance: 1, maxCreatures_All: 3, killAllOnDestroy: true}",
            {16, 5})
            ->GetComponent<Spawner>();
    RunFor(2);
    // The hero is still in his corner, 13 away, and the nest stays quiet. From kSpot, 6 away, it
    // wakes.
    EXPECT_EQ(nest->spawnedCount, 0);
    StandAt(kSpot);
    RunFor(3);
    // Two is the limit of monsters living at once. When both are gone, just one more comes,
    // because maxCreatures_All ends the count at 3.
    ASSERT_EQ(nest->spawnedCount, 2);

    for (const Ref<SceneObject>& monster : nest->mobsList) Destroy(monster);
    RunFor(3);
    EXPECT_EQ(nest->spawnedCount, 3);
    const Ref<Creature> last = nest->mobsList.at(0)->GetComponent<Creature>();
    DestroyNow(nest->Owner());
    EXPECT_FALSE(last && last->alive);
}

TEST_F(SpawnersTest, StairsBreedOnlyUnderTheirModifierAndWhileMonstersRemain) {
    Empower("MobsOnStairs");
    Begin("location: ruins");
    const Ref<SpawnerByLocation> stairs =
        Put("base: Stairs, SpawnerByLocation: {timer: 0.2, spawnChance: 1}")->GetComponent<SpawnerByLocation>();
    // At a timer of 0.2 a second gives several chances, so 0 shows that the stairs wait for a
    // monster and not merely for time.
    RunFor(1);
    EXPECT_EQ(stairs->spawnedCount, 0);
    SpawnMonster({17, 3});
    RunFor(0.5f);
    EXPECT_GT(stairs->spawnedCount, 0);
    // The offspring are left out of mobsGo. Were they counted, they would themselves keep the
    // stairs breeding.
    EXPECT_EQ(Count(Game().mobsGo), 1);
}

TEST_F(SpawnersTest, ABrokenNestLetsItsBroodOutAndAListWithoutMonstersEnds) {
    Begin();
    SpawnMonster({17, 3});
    const Ref<SceneObject> nest = Put("SpawnOnDestroy: {obj: [Rat], minMobsCount: 2, maxMobsCount: 3, range: 1}");
    EXPECT_EQ(Count(Game().mobsGo), 1);
    DestroyNow(nest);
    // The first monster and two from the nest: of the range 2 to 3 the lower number is expected.
    EXPECT_EQ(Count(Game().mobsGo), 3);

    // Nothing is checked after this; the test passes by coming to its end.
    Put("SpawnOnDestroy: {obj: [debris], minMobsCount: 2, maxMobsCount: 3}");
}

TEST_F(SpawnersTest, APlaceholderBecomesAMonsterOfTheNamedFloor) {
    Begin();
    const Ref<RandomMob> placeholder =
        Put("RandomMob: {catacombsMobs: [Rat], tombMobs: [Wolf], range_mod: 2, disableMeleeCombat: true}")
            ->GetComponent<RandomMob>();
    // The floor is named before Init, which picks from the list belonging to it: tombMobs with the
    // wolf, not catacombsMobs with the rat.
    placeholder->next = "floor_tomb";
    placeholder->Init();
    // Taken before the next frame, in which the placeholder disappears.
    const Ref<AIController> wolf = placeholder->ai;
    RunFrames();
    EXPECT_FALSE(placeholder);
    EXPECT_TRUE(wolf->Owner()->Name().starts_with("Wolf"));
    EXPECT_FALSE(wolf->Has(AIBehavior::COMBAT_MELEE));
    EXPECT_EQ(Count(Game().mobsGo), 1);
}

}  // namespace
}  // namespace gloam
