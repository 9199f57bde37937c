/*
 * Sets traps, runes, healing and slowing zones and a fading roof into a running test world and
 * checks what they do to a hero or a dummy monster. A test calls Begin, puts an object at or near
 * kSpot, brings a body within its reach and lets frames or seconds pass before it reads health,
 * buffs or the state of the object. FirstHit packs that path into one call for a single blow,
 * which lets the formula and empowerment tests compare plain numbers. An empowerment outlasts a
 * FirstHit call, so the order of measurements matters.
 */
#include "game/combat/debuff.h"
#include "game/net_schema/net_templates.h"
#include "game/world_objects/arrow_for_trap.h"
#include "game/world_objects/circle_of_spheres_controller.h"
#include "game/world_objects/house.h"
#include "game/world_objects/object_test.h"
#include "game/world_objects/trap_arrow.h"
#include "game/world_objects/trap_enable_disable.h"

namespace gloam {
namespace {

class TrapsTest : public ObjectTest {
public:
    // What the first blow takes from a monster without armour who stands on the spot.
    float FirstHit(std::string_view trap, float health, c::Factions side = c::Factions::Monster) {
        const Ref<Mob> victim = SpawnDummy(kSpot);
        victim->Owner()->SetAngle(0);
        victim->faction = side;
        victim->Armor = 0;
        victim->canRegen = false;
        victim->SetHP_max(health);
        // The loss is counted from the maximum that the mob reports, not from the health argument,
        // so an adjustment inside SetHP_max cannot pass for damage.
        const float before = victim->HP = victim->HP_max();
        Random::Seed(1);  // one that rolls no critical hit
        // The doubled braces are escapes of the format string: for "TrapSpikesTrigger: {}" the
        // text becomes "layer: Zones, CircleCollider: {trigger: true}, TrapSpikesTrigger: {}".
        // Braces within the argument are copied as they stand.
        const Ref<SceneObject> object =
            Put(Format("layer: Zones, CircleCollider: {{trigger: true}}, {0}", trap), kSpot + Vec2(0.2f, 0));
        RunFrames(3);
        const float lost = before - victim->HP;
        // Both must go before the return, or the next call in the same test would have an old trap
        // striking its new victim on the same spot.
        DestroyNow(object);
        DestroyNow(victim->Owner());
        return lost;
    }
};

TEST_F(TrapsTest, EveryTrapHasItsEffectButNotAtOnce) {
    Begin();
    const std::map<std::string_view, Vec2> stands = {
        {"CatacombsPoisonFlower", {0.7f, 0}}, {"FireBomb", {0.6f, 0}},          {"PoisonBomb", {0.6f, 0}},
        {"TrapBlades", {0.75f, 0}},           {"TrapFire_Line_x5", {0, -0.4f}}, {"TrapArrowFireball_Line_x5", {0, -2}}};
    // This walks the net ids from the first name to the last, so it relies on the traps being
    // neighbours in that numbering. A template whose id falls in between is tested as well.
    for (int id = NetTemplates().IdOf("CatacombsPoisonFlower"); id <= NetTemplates().IdOf("Trap_ArchTurrel_Stone");
         ++id) {
        const std::string_view name = NetTemplates().NameOf(id);
        SCOPED_TRACE(name);
        // Each trap gets a fresh hero, since a wound or buff left by the one before would satisfy
        // felt at once. The Begin above the loop supplies the hero that the first round destroys.
        DestroyNow(hero->Owner());
        Begin();
        const Ref<SceneObject> trap = Place(name);
        const bool reaches =
            trap->GetComponent<TrapArrow>() || name.starts_with("TrapAxe") || name.starts_with("Spawner");
        const Ref<Mob> monster = name.starts_with("MonsterPentagram") ? SpawnDummy(kSpot) : nullptr;
        // An entry in stands wins. Otherwise the hero stands 1.1 to the right of a trap that
        // strikes at a distance, and right on top of the others.
        const Vec2 stand = kSpot + (stands.contains(name) ? stands.at(name) : Vec2(reaches ? 1.1f : 0, 0));
        if (!monster) StandAt(stand);
        // Traps work in different ways, so any trace counts: lost health, a buff, poison, slowed
        // steps or a summoned mob. For a pentagram the dummy is watched in place of the hero.
        const auto felt = [&] {
            if (monster) return !monster->buffsList.empty();
            return hero->HP < kHealth || !hero->buffsList.empty() || hero->pois > 0 || Player().speed_modFloor < 1 ||
                   !Game().mobsGo.empty();
        };
        if (name.starts_with("Rune") || name.starts_with("TrapSpikes") || name.starts_with("TrapFire")) {
            EXPECT_FALSE(felt());
        }
        EXPECT_TRUE(RunUntil(felt, 40));
    }
}

TEST_F(TrapsTest, HitsFollowTheirFormulasAndBounds) {
    Begin();
    // Each case holds the trap, the victim's health and the expected loss. The loss need not grow
    // in proportion: five times the health raises 5.3 to 10, not to 26.5. A trap of the victim's
    // own faction does a tenth, 0.53, unless its modifier says otherwise.
    const std::tuple<const char*, float, float> cases[] = {
        {"TrapDamageContinus: {}", 100, 5.3f},
        {"TrapDamageContinus: {}", 500, 10},
        {"TrapDamageContinus: {faction: Monster}", 100, 0.53f},
        {"TrapDamageContinus: {faction: Monster, myFactionDamageMod: 0}", 100, 0},
        {"TrapSpikesTrigger: {}", 100, 16},
        {"Body: {}, ArrowForTrap: {damage: 10}", 200, 30},
        {"Body: {}, ArrowForTrap: {damage: 100}", 200, 70},
        {"Body: {}, ArrowForTrap: {damage: 100, faction: Monster}", 200, 0},
        {"SpriteRenderer: {}, TrapRune: {damage: 20, targets: [Mobs]}", 100, 35},
    };
    for (const auto& [trap, health, damage] : cases) EXPECT_NEAR(FirstHit(trap, health), damage, 0.01f) << trap;
    // The wide tolerance accepts a loss from 50 to 64.
    EXPECT_NEAR(FirstHit("TrapSpikesTrigger: {}", 1000), 57, 7);
}

// A coin that lies in a fire takes no turn from those who burn in it.
TEST_F(TrapsTest, ACoinInAFireLeavesTheFireItsVictims) {
    Begin();
    Place("Drop_Coins", kSpot);
    const Ref<Mob> victim = SpawnDummy(kSpot);
    victim->Armor = 0;
    victim->canRegen = false;
    victim->SetHP_max(100);
    victim->HP = 100;
    Put("layer: Zones, CircleCollider: {trigger: true}, TrapDamageContinus: {}", kSpot + Vec2(0.2f, 0));
    RunFor(1);
    // One blow against 100 health costs 5.3 in the formula test, so at least four blows, 21.2
    // points, must land within the second.
    EXPECT_GE(100 - victim->HP, 4 * 5.3f);
}

TEST_F(TrapsTest, EmpoweredTrapsSpareMonstersAndTripleOnTheHeroesSide) {
    Begin();
    // The plain blow has to be measured before Empower. The victim is on the Human side because
    // empowered traps do nothing to the default Monster side, which the loop below checks.
    const float plain = FirstHit("TrapSpikesTrigger: {}", 100, c::Factions::Human);
    Empower("TrapsPower");
    EXPECT_NEAR(FirstHit("TrapSpikesTrigger: {}", 100, c::Factions::Human), plain * 3, 1);
    for (const char* trap : {"TrapSpikesTrigger: {}", "TrapDamageContinus: {}", "Body: {}, ArrowForTrap: {}"}) {
        EXPECT_EQ(FirstHit(trap, 100), 0) << trap;
    }
}

TEST_F(TrapsTest, ATurretReplacesPooledArrowsThatStuck) {
    Begin();
    AddContent("template sticking: {base: TrapsArrow, ArrowForTrap: {destroyOnHit: false, destroyDelay: 0.5}}");
    const Ref<TrapArrow> turret =
        Put("TrapArrow: {Arrow: sticking, timeOffset: 0.2, arrowPositions: [.]}", {17, 5})->GetComponent<TrapArrow>();
    RunFor(5);
    // Six pooled arrows that had all lost their rigid would still satisfy the count below, so at
    // least one must have kept it.
    EXPECT_TRUE(std::ranges::any_of(Scene::FindComponents<ArrowForTrap>(),
                                    [](const auto& arrow) { return static_cast<bool>(arrow->rigid); }));
    EXPECT_EQ(Count(turret->arrowsPool), 6);
}

TEST_F(TrapsTest, ATimedTrapCountsFromItsCreation) {
    Begin();
    // The clock is well past zero before the trap exists, so a trap that counted from the start of
    // the game would be out of step.
    RunFor(30);
    const Ref<SceneObject> part = Put("TrapEnableDisable: {firstActiveDelay: 1, timeEnabled: 2, timeDisabled: 3, "
                                      "ActivatedGo: ./A}, children: {A: {active: false}}")
                                      ->Child(0);
    // The steps add up to 0.9, 1.1, 2.9, 3.1, 5.9 and 6.1 seconds, just before and after each
    // change: on at 1, off at 3 after two seconds, on again at 6 after three.
    for (const auto& [seconds, on] :
         {std::pair{0.9f, false}, {0.2f, true}, {1.8f, true}, {0.2f, false}, {2.8f, false}, {0.2f, true}}) {
        RunFor(seconds);
        EXPECT_EQ(part->ActiveSelf(), on);
    }
}

TEST_F(TrapsTest, TeleportRunesUseEachOtherUpAndTheLastOneHurts) {
    Begin();
    const std::vector<Ref<SceneObject>> runes{Spawn("Rune_TeleportTrap", kSpot), Spawn("Rune_TeleportTrap", {15, 4}),
                                              Spawn("Rune_TeleportTrap", {15, 8})};
    StandAt(kSpot);
    RunFor(1);
    // Both possible targets have x = 15, so the check holds whichever one is drawn.
    EXPECT_NEAR(hero->Position().x, 15, 0.1f);
    EXPECT_EQ(hero->HP, kHealth);
    // The rune stepped on is gone, and exactly one of the other two with it; the inequality of the
    // two negations is an exclusive or.
    ASSERT_TRUE(!runes[0] && !runes[1] != !runes[2]);
    StandAt((runes[1] ? runes[1] : runes[2])->Position2D());
    RunFor(1);
    EXPECT_LT(hero->HP, kHealth);
}

TEST_F(TrapsTest, SpheresComeOutInTurnAndRestAfterAHit) {
    Begin();
    StandAt(kSpot);
    const auto ring =
        Instantiate(Content::Template("circling_spheres"), hero->Owner())->GetComponent<CircleOfSpheresController>();
    ring->parentCharacter = hero;
    // One letter stands for each sphere in list order, so "o.o" means that the first and third are
    // out.
    const auto out = [&] {
        std::string state;
        for (const Ref<ArrowForTrap>& sphere : ring->spheresList) state += sphere->Owner()->ActiveSelf() ? 'o' : '.';
        return state;
    };
    for (const char* expected : {"o..", "o..", "o.o", "ooo"}) {
        RunFor(2.05f);
        EXPECT_EQ(out(), expected);
    }
    const Ref<Mob> dummy = SpawnDummy(kSpot + Vec2(0.9f, 0));
    // Long enough for all three to have gone in after striking, yet too short for the first to be
    // out again.
    RunFor(3.2f);
    EXPECT_EQ(out(), "...");
    EXPECT_LT(dummy->HP, dummy->HP_max());
}

using ZonesTest = ObjectTest;

TEST_F(ZonesTest, ASpringHealsWithinItsRangeAndLeavesTheTickListWhenItEnds) {
    Begin();
    const Ref<SceneObject> spring =
        Put("layer: Zones, CircleCollider: {radius: 4, trigger: true}, HealthRegen: {speed: 2}");
    hero->HP = 10;
    hero->bonfireRegEffects = 50;
    StandAt(kSpot);
    RunFor(1.9f);
    EXPECT_NEAR(hero->HP, 16, 0.2f);
    // A step to 3.5 stays within the radius of 4, so moving about inside must not earn an extra
    // portion of healing.
    StandAt(kSpot + Vec2(3.5f, 0));
    StandAt(kSpot);
    EXPECT_NEAR(hero->HP, 16, 0.2f);
    // The spring is only switched off, not destroyed, and even so must leave nothing behind in the
    // list.
    spring->SetActive(false);
    EXPECT_TRUE(Game().FixedUpdateList().empty());
}

TEST_F(ZonesTest, SurfacesAndDebuffZonesLetGoOnLeavingAndWhenDestroyed) {
    Begin();
    const Ref<SceneObject> zone =
        Put("layer: Zones, CircleCollider: {trigger: true}, "
            "TilemapTrigger_CustomMoveSpeed: {surfaceType: Snow, customSpeed: 0.5, useCustomSpeed: true}, "
            "DeBuffZone: {effect: debuff_CantRegen, removeOnExit: true, parentFaction: Monster}");
    // The two truth values add up to 0, 1 or 2, so a single number tells whether both effects hold
    // or both are gone.
    const auto held = [&] { return (Player().speed_modFloor < 1) + hero->BuffsContainsType(DebuffTypes::CantRegen); };
    StandAt(kSpot);
    RunFor(7);
    EXPECT_EQ(held(), 2);
    StandAt({3, 3});
    EXPECT_EQ(held(), 0);
    StandAt(kSpot);
    DestroyNow(zone);
    EXPECT_EQ(held(), 0);
}

TEST_F(ZonesTest, ARoofFadesOverAHero) {
    Begin();
    const Ref<House> tent = Place("TentGoblinTop")->GetComponent<House>();
    StandAt(kSpot);
    RunFor(0.3f);
    // The comparison is exact, so the fade must have run to its end within 0.3 seconds, not merely
    // have begun.
    EXPECT_EQ(tent->alpha, 0);
    StandAt({3, 3});
    RunFor(0.3f);
    EXPECT_EQ(tent->alpha, 1);
}

}  // namespace
}  // namespace gloam
