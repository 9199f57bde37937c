// Every creature of the bestiary, set before a hero.
#include "game/ai/brain_test.h"
#include "game/generation/generation.h"
#include "game/net_schema/net_templates.h"
#include "game/world/ai_behavior_data.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

using enum AIBehavior;

// The ids of the creatures among the networked templates, without the enemy heroes and the props.
std::vector<std::string> KindNames() {
    // Both ends of a pair are included, so {163, 165} gives three ids and {407, 407} one. The
    // ranges come to 94 names and so to 94 runs of the parameterised test below; if the template
    // ids shift, the ranges must shift with them.
    constexpr std::pair<int, int> kIds[] = {{163, 165}, {167, 240}, {244, 249}, {256, 257}, {398, 405}, {407, 407}};
    std::vector<std::string> names;
    for (const auto& [first, last] : kIds) {
        for (int id = first; id <= last; ++id) names.emplace_back(NetTemplates().NameOf(id));
    }
    return names;
}

// Tests one kind per parameter. The helpers return void because ASSERT_TRUE, used in Kill, may
// only stand in a function returning void; such a failure leaves the helper, not the test that
// called it.
class EveryMonster : public BrainTest, public testing::WithParamInterface<std::string> {
protected:
    // The Zombie gets a speed_move of 0 and stands 3 to the left and 2 up from the hero, so that
    // the fight depends on the ally going for it. The target is read as soon as the first damage
    // shows, before the ally can turn to something else.
    void ExpectToDefendHero(Ref<AIController> ally) {
        const Ref<AIController> enemy = Meet("Zombie", {-3, 2}, "AIController: {speed_move: 0}");
        EXPECT_TRUE(RunUntil([&] { return enemy->_creature->HP < enemy->_creature->HP_max(); }, 15));
        EXPECT_EQ(ally->_target, enemy->Owner());
        EXPECT_FALSE(HeroIsHurt());
    }

    // The hero is moved to a distance of 1, and since he stands still it is for the monster to
    // widen that past 2, without having hurt him on the way.
    void ExpectToKeepAway(Ref<AIController> brain) {
        hero->Owner()->SetPosition(brain->Position2D() + Vec2{1, 0});
        EXPECT_TRUE(RunUntil([&] { return Distance(brain->Position(), hero->Position()) > 2; }));
        EXPECT_FALSE(HeroIsHurt());
    }

    // The loot must be listed in dropedGo while the mob still lives, and be empty exactly when
    // mobPrice is 0. The list is copied before the kill so that the drops can be followed
    // afterwards.
    void ExpectToLeaveItsLootAndBeCounted(Ref<AIController> brain) {
        const Ref<Mob> mob = brain->_creature->AsMob();
        const std::vector<Ref<SceneObject>> loot = mob->dropedGo;
        EXPECT_EQ(loot.empty(), mob->mobPrice == 0);
        Kill(brain);
        EXPECT_EQ(mob->Score(), 1);
        EXPECT_FALSE(Contains(Game().mobsGo, mob->Owner()));
        RunFor(1);
        // Fails just for a drop that still exists, is inactive and lies where the mob died, which
        // is loot that was not let out. One already destroyed, or moved elsewhere, passes.
        for (const Ref<SceneObject>& drop : loot)
            EXPECT_TRUE(!drop || drop->ActiveSelf() || drop->Position() != mob->Position());
    }
};

// An ally is tested for defending the hero and nothing else. Another kind must first find a
// target, then either keep away or hurt the hero, and at last be gone by itself or be killed for
// its loot and score.
TEST_P(EveryMonster, DoesWhatItIsForAndDies) {
    // This kind is set 1.2 from the hero instead of 3.2.
    const bool lurks = GetParam() == "Pumpkin3_trap";
    const Ref<AIController> brain = Meet(GetParam(), {lurks ? -1.2f : -3.2f, 0});
    const Ref<Mob> mob = brain->_creature->AsMob();
    EXPECT_EQ(mob->creatureID, GetParam());
    EXPECT_TRUE(Localization::Has("Bestiary/Mobs/" + GetParam()));
    EXPECT_TRUE(Localization::Has("Bestiary/MobsDescriptions/dscr_" + GetParam()));
    if (mob->faction == c::Factions::Human) {
        // Those met on the floors would plug a corridor if heroes could not pass them.
        if (!mob->locations.empty()) {
            EXPECT_FALSE(Physics::LayersMeet(brain->Owner()->Layer(), hero->Owner()->Layer()));
        }
        // Ends the test for allies, so they are neither killed nor asked for loot.
        return ExpectToDefendHero(brain);
    }

    // Asserted rather than expected, because without a target the longer waits below would tell
    // nothing more.
    ASSERT_TRUE(RunUntil([&] { return brain->firstTarget; }, 2));
    if (brain->Has(ESCAPE_APPROACHING) || brain->Has(AIExtraBehavior::ESCAPE_SAFE_DISTANCE)) {
        ExpectToKeepAway(brain);
    } else {
        // The hero's regeneration is set to 0 by the fixture, so even a small hit stays visible
        // until this condition is next looked at.
        EXPECT_TRUE(RunUntil([&] { return HeroIsHurt(); }, 15));
    }
    // Such a kind must have gone by the time the step above is over, with no further wait, so
    // there is nothing left to kill.
    if (brain->Has(EXPLORATION_ON_DISTANCE)) {
        EXPECT_TRUE(IsGone(brain));
    } else {
        ExpectToLeaveItsLootAndBeCounted(brain);
    }
}

// The list is built while the tests are being registered, before a fixture exists, so KindNames
// may not rely on anything a fixture sets up. The kind's name becomes the end of the test's name,
// which must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bestiary, EveryMonster, testing::ValuesIn(KindNames()),
                         [](const auto& test) { return test.param; });

using BestiaryContent = WorldTest;

template <class Flag>
void ExpectEachShownAndUsed(const SerializedDictionary<Flag, AIBehaviorData>& table, size_t count) {
    // The loop visits just the flags that the table holds, so a missing entry would go unseen
    // without this count.
    EXPECT_EQ(table.size(), count);
    for (const auto& [flag, data] : table) {
        SCOPED_TRACE(EnumName(flag));
        EXPECT_TRUE(data.icon);
        EXPECT_NE(AIBehaviorData::Title(EnumName(flag)), "");
        EXPECT_NE(AIBehaviorData::Description(EnumName(flag)), "");
        // A flag that no kind from KindNames carries fails here, even if its icon and texts are in
        // place.
        EXPECT_TRUE(std::ranges::any_of(KindNames(), [wanted = flag](const std::string& name) {
            return Content::Template(name)->GetComponent<AIController>()->Has(wanted);
        }));
    }
}

TEST_F(BestiaryContent, UsesAndShowsEveryFlag) {
    const auto table = Content::Template("behaviour_table")->GetComponent<AIBehaviorDatabase>();
    ExpectEachShownAndUsed(table->behaviors, 46);
    ExpectEachShownAndUsed(table->behaviorsAdditional, 10);
}

// Takes the authored locations off each kind, works them out again from the generators' monster
// lists and compares the two. A change to those lists therefore has to be matched in the kinds'
// own locations.
TEST_F(BestiaryContent, NamesTheFloorsOnWhichTheGeneratorsPutEachKind) {
    const std::pair<Locations, const char*> kPlaces[] = {
        {Locations::catacombs, "catacombs"}, {Locations::crypt, "crypt"},      {Locations::prison, "prison"},
        {Locations::tomb, "tomb"},           {Locations::waterDung, "garden"}, {Locations::ruins, "ruins"},
        {Locations::dirtDung, "grotto"}};
    for (const auto& [location, place] : kPlaces)
        AddContent(Format("template {0}_lists: {{ base: {0}_monsters }}", place));

    for (const std::string& name : KindNames()) {
        const Ref<Mob> kind = Content::Template(name)->GetComponent<Mob>();
        // The list must be emptied first, or the places found below would be mixed with the
        // authored ones.
        const std::vector<LocationData> authored = std::exchange(kind->locations, {});
        for (const auto& [location, place] : kPlaces) {
            const auto generator = Content::Template(Format("{0}_lists", place))->GetComponent<Generation>();
            std::vector<std::vector<Ref<SceneObject>>> floors;
            for (const auto& floor : generator->monstersLevelLists) floors.push_back(floor.mobsList);
            kind->FindOnThisLocation(location, floors, generator->GenerateOnAnyFloor.mobsList);
        }
        // The young that no generator places live where the kind that brings them forth does.
        for (const std::string& parent : KindNames()) {
            const auto brain = Content::Template(parent)->GetComponent<AIController>();
            // Once a parent has given its locations the list is no longer empty, so later parents
            // are passed over.
            if (kind->locations.empty() && brain && brain->spawnedGo == kind->Owner()) {
                kind->locations = Content::Template(parent)->GetComponent<Mob>()->locations;
            }
        }
        const auto fields = [](const LocationData& home) {
            return std::tuple(home.location, home.minFloor, home.maxFloor);
        };
        // Length and order count too, so the authored entries must follow the order of kPlaces as
        // FindOnThisLocation fills them in.
        EXPECT_TRUE(std::ranges::equal(authored, kind->locations, {}, fields, fields)) << name;
    }
}

}  // namespace
}  // namespace gloam
