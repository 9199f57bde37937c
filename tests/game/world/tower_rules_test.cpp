// Every modifier of the tower against the rule that it names: the same trial is made without it and with it.
#include <set>

#include "game/combat/debuff.h"
#include "game/core/fading.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/items/item_drop.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/container.h"
#include "game/world_objects/spawner_by_location.h"
#include "support/location_test.h"

namespace gloam {
namespace {

using enum TowerMod::ModTypes;

// Holds one measurement for each kind of rule. They all return a float and take no arguments, so
// the table below can point to any of them. Each builds its own scene, because it is run twice
// within one test.
class Trials : public LocationTest {
public:
    static constexpr int kTries = 60;

    // The seed is reset on each call, so both trials start from the same random sequence. The hero
    // gets enough health to outlast the repeated small blows of the trials.
    Ref<Character> Arena(std::string_view fields = "") {
        Random::MakeRepeatable(1);
        Enter(fields);
        const Ref<Character> hero = SpawnHero();
        hero->SetBaseStats(1000, 100);
        hero->HP = 1000;
        return hero;
    }

    // The sum over some floors of the prison.
    float OnFloors(int floors, const std::function<float()>& measure) {
        Prefs::SetInt("helloWorld", 1);
        Prefs::SetInt("prison", 1);
        float sum = 0;
        // Both trials use the same seeds, so they compare the same set of floors. The depth and
        // place are written again on each pass, so that every floor is loaded from the same start.
        for (int seed = 1; seed <= floors; ++seed) {
            Random::MakeRepeatable(seed);
            Prefs::SetInt("curDeep", 16);
            Prefs::SetString("loc", "floor_prison");
            LoadScene("floor_prison");
            RunFrames(2);
            sum += measure();
        }
        return sum;
    }
    float Monsters(int floors, const std::function<bool(const Mob&)>& counts) {
        return OnFloors(floors, [&] {
            // Inactive monsters are included, as a floor may hold some that are not awake yet.
            return std::ranges::count_if(Scene::FindComponents<Mob>(Inactive::Include),
                                         [&](Ref<Mob> mob) { return counts(*mob); });
        });
    }

    float FloorArea() {
        return OnFloors(1, [] { return Generation::Instance->sizeX * Generation::Instance->sizeY; });
    }
    float AllMonsters() {
        return Monsters(3, [](const Mob&) { return true; });
    }
    float Variants() {
        return Monsters(3, [](const Mob& mob) { return mob.upper != MobUppers::normal; });
    }
    // The comparison at the end is strict, so the modifier has to add at least one such monster
    // over the floors summed. More floors are summed here than for the plain count.
    float Champions() {
        return Monsters(16, [](const Mob& mob) { return mob.mobPriority >= MobPriority::hero; });
    }
    float Captains() {
        return Monsters(16, [](const Mob& mob) { return mob.upper == MobUppers::HERO_CAPTAIN; });
    }
    float Strangers() {
        return Monsters(2, [](const Mob& mob) {
            // Monsters without any listed location belong to no place in particular, so they are
            // not counted as strangers.
            return !mob.locations.empty() &&
                   std::ranges::count(mob.locations, Locations::prison, &LocationData::location) == 0;
        });
    }
    // The traps that the generator laid from the floor's lists. The fixed rooms' traps and the monsters' blades do not
    // heed the modifier, and as they come and go with the layout they would drown its change.
    float Traps() {
        return OnFloors(3, [] {
            const Generation& floor = *Generation::Instance;
            std::set<std::string, std::less<>> laid;
            for (const auto* list : {&floor.trapsObjects1, &floor.trapsObjects2, &floor.trapsOnWalls})
                for (const Ref<SceneObject>& trap : *list) laid.insert(trap->Name() + "(Clone)");
            int count = 0;
            // The function has a declared type so that it can call itself for the children; traps
            // may lie at any depth below the roots.
            const std::function<void(const SceneObject&)> visit = [&](const SceneObject& object) {
                count += laid.contains(object.Name()) ? 1 : 0;
                for (const Ref<SceneObject>& child : object.Children()) visit(*child);
            };
            for (const Ref<SceneObject>& root : Scene::Roots()) visit(*root);
            return count;
        });
    }
    // An altar that is placed leaves its list.
    float UnusedAltars() {
        // The fewer altars the generator places, the more remain in its lists, so this number
        // rises when altars become rarer.
        return OnFloors(12,
                        [] { return Count(Generation::Instance->Altars) + Count(Generation::Instance->AltarsOnWall); });
    }
    float StairSpawners() {
        // The answer becomes 0 or 1, so the modifier has to turn the spawner on.
        return OnFloors(1, [] { return Scene::FindWithTag("Stairs")->GetComponent<SpawnerByLocation>()->Enabled(); });
    }

    float TimeScaleInInventory() {
        Arena();
        Game().ShowInventory(true, 0);
        // The scale is read while the inventory is open, and the inventory is closed afterwards so
        // that the next trial does not begin with it open.
        const float scale = Time::Scale();
        Game().ShowInventory(false, 0);
        return scale;
    }
    float DarkOverlay() {
        Arena();
        Game().UpdateLighting();
        return static_cast<bool>(Game().DarknessObject);
    }
    float CampChance() {
        Arena();
        Game().curDungLvl = 6;
        // The chance itself is compared, not its outcome, so a single call is enough.
        return Fading::TraderChance(3);
    }
    float Ambushed() {
        Prefs::SetInt("curDeep", 4);
        Arena("locationType: generatedDungeon");
        // The draws are scripted after the arena is up, because building it reseeds the generator.
        // With these fixed values only the modifier can decide whether the ambush happens.
        Random::Script({0.99, 0.1, 0.99});
        Fading::LoadScene("test_arena", false, true, true);
        // Waiting in vain returns false, so the trial without an ambush gives 0 and the other
        // gives 1.
        return RunUntil([] { return Scene::Name().starts_with("_ambush"); });
    }
    float MonsterLevels() {
        Prefs::SetInt("curDeep", 10);
        Arena();
        float sum = 0;
        // A single level might be the same in both trials, so the sum of many draws is compared.
        for (int i = 0; i < kTries; ++i) sum += Generation::GetRandomMobLvl(true);
        return sum;
    }
    float Pursuit() {
        Arena();
        const Ref<Mob> monster = SpawnMonster({3, 3}, "Rat");
        RunFrames(2);
        // The range is recalculated explicitly, so the value read below does not depend on when
        // the game would do it.
        Game().Recalculate_AI_Range();
        return monster->GetComponent<AIController>()->pursuitDistance;
    }
    float Risen() {
        Arena();
        std::vector<Ref<Mob>> rats;
        rats.reserve(20);
        for (int i = 0; i < 20; ++i) rats.push_back(SpawnMonster({3, 3}, "Rat"));
        RunFrames(2);
        for (const Ref<Mob>& rat : rats) rat->SetDamage({.dmg = 1000});
        RunFrames(2);
        // Each rat has taken far more damage than it can bear, so whatever still has health here
        // appeared after the deaths.
        return std::ranges::count_if(Scene::FindComponents<Mob>(), [](Ref<Mob> mob) { return mob->HP > 0; });
    }
    float Afflictions() {
        const Ref<Character> hero = Arena();
        const Ref<Mob> monster = SpawnMonster();
        RunFrames();
        // The blows cost 120 of the hero's 1000 health at most if nothing is added, and they name
        // the monster as their source because the rule concerns monsters' attacks.
        for (int i = 0; i < kTries; ++i) hero->SetDamage({.dmg = 2, .source = monster->ctrl});
        return Count(hero->buffsList);
    }
    float HealthAfterBreakingBarrel() {
        const Ref<Character> hero = Arena();
        // The barrel stands close to the centre of the arena, within reach of the hero if breaking
        // it causes a blast.
        const Ref<Container> barrel = Spawn<Container>("Barrel", kCentre + Vec2{0.7f, 0});
        RunFrames(2);
        barrel->SetDamage(100, false, false, {});
        return hero->HP;
    }
    float Orbs() {
        Arena();
        Spawn<ItemDrop>("Drop_EatHP", {3, 3})->Init(1);
        RunFor(0.2f);
        // The drop either still lies there or has been removed, so the count goes from 1 to 0.
        return Count(Scene::FindComponents<ItemDrop>());
    }
    float PushedDistance() {
        Arena();
        const Ref<Mob> monster = SpawnMonster({4, 4});
        RunFrames(2);
        // The push comes from one unit to the left, so the monster moves along x and its distance
        // from 4 is the whole effect.
        monster->ctrl->PushMeFromPoint({3, 4}, 0.4f);
        RunFor(0.2f);
        return monster->Position2D().x - 4;
    }
    float SkillSets() {
        PlayerController& player = *Arena()->Player();
        std::set<std::pair<int, int>> sets;
        for (int i = 0; i < kTries; ++i) {
            player.LoadDefault();
            // A set keeps each pair once: one fixed pair gives 1 however often it is loaded, and
            // random ones give more.
            sets.emplace(static_cast<int>(player.warriorSkill_Speed), static_cast<int>(player.warriorSkill_Special));
        }
        return Count(sets);
    }
    float ExperienceAfterWound() {
        const Ref<Character> hero = Arena();
        hero->xp_cur = 20;
        hero->SetDamage({.dmg = 5});
        return hero->xp_cur;
    }
};

// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): a table of cases, its columns in reading order
struct Rule {
    TowerMod::ModTypes modifier;
    // A pointer to a member, called on the running test, so that the measure can use the fixture.
    float (Trials::*measure)();
    // Tells which way the number has to move; false is for rules that take something away or lower
    // a chance.
    bool rises;
};

// Both modifiers of the floor's size share one measure. A modifier may appear only once, since the
// test names are made from this column.
constexpr Rule kRules[] = {{DisableInvPause, &Trials::TimeScaleInInventory, true},
                           {Darkness, &Trials::DarkOverlay, true},
                           {TrapsPower, &Trials::Traps, true},
                           {UpgradedMobs, &Trials::Variants, true},
                           {LocationsBig, &Trials::FloorArea, true},
                           {LocationsGiant, &Trials::FloorArea, true},
                           {Ambushes, &Trials::Ambushed, true},
                           {Rush, &Trials::Pursuit, true},
                           {AnyMobs, &Trials::Strangers, true},
                           {RareCamp, &Trials::CampChance, false},
                           {MobsShadows, &Trials::Risen, true},
                           {MobsMany, &Trials::AllMonsters, true},
                           {HeroesCaptains, &Trials::Captains, true},
                           {HeroesTwo, &Trials::Champions, true},
                           {PoisonAttacks, &Trials::Afflictions, true},
                           {RareAltars, &Trials::UnusedAltars, true},
                           {MobsLvlsUp, &Trials::MonsterLevels, true},
                           {MobsOnStairs, &Trials::StairSpawners, true},
                           {ContainersExplosion, &Trials::HealthAfterBreakingBarrel, false},
                           {NoLifeSpheres, &Trials::Orbs, false},
                           {DisableMonstersPush, &Trials::PushedDistance, false},
                           {RandomSkillsEachFloor, &Trials::SkillSets, true},
                           {RemoveXpWithDamage, &Trials::ExperienceAfterWound, false}};

class TowerRuleTest : public Trials, public testing::WithParamInterface<Rule> {};

TEST_P(TowerRuleTest, IsChangedByItsModifier) {
    const auto [modifier, measure, rises] = GetParam();
    // Tower mode is on for both trials, as modifiers have no effect outside it; otherwise the
    // difference could come from the mode itself.
    Prefs::SetInt("ObsidianTowerMode", 1);
    const float without = (this->*measure)();
    // State 3 means bought and switched on. It is written only after the first measurement, which
    // has to run without the modifier.
    Prefs::SetInt("towerMods_" + EnumName(modifier), 3);
    const float with = (this->*measure)();
    // Equal results fail in either direction, so a modifier without effect is caught.
    EXPECT_TRUE(rises ? with > without : with < without) << without << " became " << with;
}

INSTANTIATE_TEST_SUITE_P(Every, TowerRuleTest, testing::ValuesIn(kRules),
                         [](const auto& test) { return EnumName(test.param.modifier); });

}  // namespace
}  // namespace gloam
