/*
 * Spills blood on one spot and checks which stains count there, how long they last and what they
 * do to a hero, relying on a pool of 50 decals whose oldest is reused.
 */
#include "game/ui/blood_manager.h"
#include "support/location_test.h"

namespace gloam {
namespace {

class BloodTest : public LocationTest {
protected:
    BloodTest() { Enter(); }

    static void Spill(BloodType type, int count, Vec2 where = kCentre) {
        for (int i = 0; i < count; ++i) BloodManager::Instance->SpawnBlood(type, where, 0);
    }
    static int StainsUnderfoot() { return BloodManager::Instance->CheckStaingOnBlood(kCentre, 0.2f); }
};

TEST_F(BloodTest, RedStainsCountUpToFiveUntilTheyFade) {
    Spill(BloodType::normal, 3);
    EXPECT_EQ(StainsUnderfoot(), 3);
    // Eight stains have now been spilled here, but the count stops at five.
    Spill(BloodType::normal, 5);
    RunFor(11.9f);
    EXPECT_EQ(StainsUnderfoot(), 5);
    RunFor(13.2f);
    EXPECT_EQ(StainsUnderfoot(), 0);
}

TEST_F(BloodTest, AReusedDecalCountsOnceAndAsItsNewKind) {
    for (const auto& [kind, counted] :
         {std::pair{BloodType::normal, 1}, {BloodType::normal, 1}, {BloodType::poison, 0}}) {
        Spill(kind, 1);
        // These 49 use up the rest of the 50 decals, so the next round's spill takes over the one
        // at the centre instead of adding a second.
        Spill(BloodType::normal, 49, {3, 3});
        EXPECT_EQ(StainsUnderfoot(), counted);
    }
}

TEST_F(BloodTest, PoisonPoisonsAndPlasmaInItsPlaceOnlyRestoresMana) {
    const Ref<Character> hero = SpawnHero();
    hero->SetST_reg(0);
    Spill(BloodType::poison, 1);
    RunFor(0.3f);
    const float poisoned = hero->PoisonCur();
    EXPECT_GT(poisoned, 0);

    const auto manaGained = [&] {
        hero->SetST_cur(1);
        RunFor(1);
        return hero->ST_cur() - 1;
    };
    Spill(BloodType::normal, 50, {3, 3});
    const float unaided = manaGained();
    // 49 spills bring the turn back to the decal that once held the poison, which the plasma then
    // takes.
    Spill(BloodType::normal, 49, {3, 3});
    Spill(BloodType::plasma, 1);
    EXPECT_GT(manaGained(), unaided + 1);
    EXPECT_LE(hero->PoisonCur(), poisoned);
}

}  // namespace
}  // namespace gloam
