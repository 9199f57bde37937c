#include "playtest/bot/bot.h"

#include <functional>
#include <string>
#include <vector>

#include "game/base/so_skill.h"
#include "game/combat/combat_test.h"
#include "game/items/inventory_manager.h"
#include "game/items/item_drop.h"
#include "game/items/item_kinds.h"
#include "game/player/character_stats_ui.h"
#include "game/player/player_input_manager.h"
#include "game/ui/settings_manager.h"
#include "game/world_objects/container.h"
#include "game/world_objects/statue_spikes_trap.h"
#include "game/world_objects/usable_object.h"
#include "platform/common/text.h"
#include "platform/input/input.h"
#include "platform/widgets/toggle.h"

namespace gloam {
namespace {

// The bot's side of a script: frames of the fixture, and nothing to execute or print.
class FixturePlaytest final : public Playtest {
public:
    explicit FixturePlaytest(WorldTest& fixture) : fixture_(fixture) {}

    void RunFrames(int count) override {
        fixture_.RunFrames(count);
        if (everyFrame) everyFrame();
    }
    void Execute(std::string_view) override {}
    void Print(std::string_view line) override { printed.emplace_back(line); }

    std::function<void()> everyFrame;  // after each frame that the bot asks for
    std::vector<std::string> printed;

private:
    WorldTest& fixture_;
};

class BotTest : public CombatTest {
protected:
    // The rows of a room of `count` rows alike, each `inside`, with a wall all round.
    static std::string Walled(int count, std::string_view inside) {
        const std::string wall(inside.size() + 2, '#');
        std::string rows = wall + "\n";
        for (int i = 0; i < count; ++i) rows += "#" + std::string(inside) + "#\n";
        return rows + wall;
    }

    // A hero of `heroClass` at `heroAt` in a room of catacomb floor ('.') walled ('#') as the rows draw it, the last
    // row at `origin`.
    void PlayIn(Vec2i origin, std::string_view rows, CharacterClasses heroClass, Vec2 heroAt) {
        std::string plan = "template test_room:\n  TilePlan:\n    origin: [" + std::to_string(origin.x) + ", " +
                           std::to_string(origin.y) + "]\n    rows: |\n";
        for (const std::string& row : text::Split(rows, '\n')) plan += "      " + row + "\n";
        AddContent(plan + R"(    legend:
      "#": {tiles: {Walls: catacombs_wall}}
      ".": {tiles: {Floor: catacombs_floor}}
  children:
    Floor: {TileLayer: {sortingLayer: Floor}}
    Walls: {layer: Walls, tag: Wall, TileLayer: {sortingLayer: Walls}, TileCollider: {}}
)");
        Spawn("test_room");
        Play(heroClass);
        hero->Owner()->SetPosition(heroAt);
    }

    FixturePlaytest playtest_{*this};
};

// A run's result screen is answered by a click once the bot has stopped, while the bot is still at hand to report
// the run. A button that it held for its last blow would swallow that click.
TEST_F(BotTest, StopsWithEveryKeyAndButtonUp) {
    Play(CharacterClasses::WARRIOR);
    const Ref<Mob> dummy = Dummy({0.9f, 0});
    Bot bot(playtest_, {.seconds = 2, .staying = true});
    bot.Play();
    RunFrames();
    EXPECT_GT(Wounds(dummy), 0);
    for (const MouseButton button : {MouseButton::left, MouseButton::right}) EXPECT_FALSE(Input::IsHeld(button));
    for (const Key key : {Key::w, Key::a, Key::s, Key::d, Key::q, Key::leftShift}) EXPECT_FALSE(Input::IsHeld(key));
}

// A wizard on his way down a passage that turns a corner, to coins behind a barricade round it. From the passage his
// bolts would strike the corner, so he breaks the barricade only from where he sees it.
TEST_F(BotTest, BreaksABarricadeRoundACornerFromWhereItIsSeen) {
    PlayIn({2, 3},
           "##.######\n"
           "##.######\n"
           "##.######\n"
           "##.######\n"
           "##......#\n"
           "#########\n"
           "#########",
           CharacterClasses::WIZARD, {4, 8});
    const Ref<Container> barricade = Spawn<Container>("Barricade", {6, 5});
    const Ref<ItemDrop> coins = Spawn<ItemDrop>("Drop_Coins", {8.5f, 5});
    coins->Init(0);
    RunFrames(3);

    Bot bot(playtest_, {.seconds = 20, .staying = true});
    bot.Play();
    EXPECT_FALSE(barricade && barricade->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(coins && coins->Owner()->ActiveInHierarchy());
}

// Bones lie in the middle of a hall, between a warrior and coins beyond them. Their spikes stay hidden until someone
// steps near, but a player sees the bones and walks round them.
TEST_F(BotTest, WalksRoundBonesThatHideTheirSpikes) {
    PlayIn({1, 3}, Walled(5, "..........."), CharacterClasses::WARRIOR, {3, 6});
    const Ref<StatueSpikesTrap> bones = Spawn<StatueSpikesTrap>("Traps_UndeadTrash", {7, 6});
    const Ref<ItemDrop> coins = Spawn<ItemDrop>("Drop_Coins", {11, 6});
    coins->Init(0);
    RunFrames(3);
    const float health = hero->HP;

    Bot bot(playtest_, {.seconds = 20, .staying = true});
    bot.Play();
    EXPECT_FALSE(coins && coins->Owner()->ActiveInHierarchy());
    EXPECT_EQ(bones->offset, 0) << "the bones struck";
    EXPECT_EQ(hero->HP, health);
}

// A hero walled in, with nothing to reach, while across the wall a foe that a trap hurts heals again and again. Those
// wounds are not his doing, so the bot tells that it is getting nowhere rather than standing there for good.
TEST_F(BotTest, TellsOfAStandThatAFoesWoundsFarOffDoNotHide) {
    PlayIn({1, 3}, Walled(3, "...#########......."), CharacterClasses::WARRIOR, {3, 5});
    const Ref<Mob> foe = Dummy({8, 0});
    foe->Owner()->SetPosition({17, 5});
    RunFrames(3);
    int frame = 0;
    playtest_.everyFrame = [&] {
        if (++frame % 60 == 0) foe->HP = kDummyHealth - (frame / 60 % 2);
    };

    Bot bot(playtest_, {.seconds = 120});
    EXPECT_THROW(bot.Play(), std::runtime_error);
}

// A hero who has walked a passage to its far end, gathering coins on the way, then makes for a foe back at the other
// end, slowed to a crawl. The way back is all known ground and takes two minutes, but every step brings him nearer,
// so that is no stand.
TEST_F(BotTest, TakesALongWayBackOverKnownGroundForProgress) {
    PlayIn({21, 3}, Walled(3, std::string(34, '.')), CharacterClasses::WARRIOR, {22, 5});
    std::vector<Ref<ItemDrop>> coins;
    for (const float x : {30, 38, 46, 54}) {
        coins.push_back(Spawn<ItemDrop>("Drop_Coins", {x, 5}));
        coins.back()->Init(0);
    }
    RunFrames(3);
    struct Reached {};
    Ref<Mob> foe;
    playtest_.everyFrame = [&] {
        const bool gathered = std::ranges::none_of(
            coins, [](const Ref<ItemDrop>& coin) { return coin && coin->Owner()->ActiveInHierarchy(); });
        if (!foe && gathered) {
            foe = Dummy({0, 0});
            foe->Owner()->SetPosition({22, 5});
        }
        if (!foe) return;
        body->speed_modSlowly = 0.13f;
        if (Wounds(foe) > 0) throw Reached{};
    };

    Bot bot(playtest_, {.seconds = 240});
    EXPECT_THROW(bot.Play(), Reached);
}

// A foe that no shot can hurt stands nearer than the one the necromancer fights, and the automatic lock would turn him
// to it. He aims with the mouse at the one he fights, so that is where his bolts fly.
TEST_F(BotTest, ShootsTheFoeItAimsAtWhereTheLockWouldTurnItToAnother) {
    SettingsManager::Instance->main_autoTarget->SetOn(true);
    PlayIn({1, 3}, Walled(5, "..................."), CharacterClasses::NECROM, {4, 6});
    const Ref<Mob> foe = Dummy({0, 0});
    foe->Owner()->SetPosition({8.5f, 6});
    const Ref<Mob> untouchable = Dummy({0, 0});
    untouchable->Owner()->SetPosition({6, 7.5f});
    untouchable->Immortal = true;
    RunFrames(3);

    Bot bot(playtest_, {.seconds = 4, .staying = true});
    bot.Play();
    EXPECT_GT(Wounds(foe), 0);
}

// A warrior whose quick attack a charm turns into a lunge thrusts along a line shorter than his swing would reach. A
// foe that keeps just beyond that line is struck once he steps in; standing where his swing would land, he would
// thrust at the air for good.
TEST_F(BotTest, StepsInForALungeThatFallsShortOfHisSwing) {
    PlayIn({1, 3}, Walled(5, "..................."), CharacterClasses::WARRIOR, {4, 6});
    body->customSkill_Spd = Content::Load<SO_Skill>("skill_lent_lunge");
    const Ref<Mob> foe = Dummy({0, 0});
    const float swing = hero->attackDistance + hero->attackRange;
    foe->Owner()->SetPosition({4 + foe->coll->Bounds().width / 2 + swing - 0.05f, 6});
    RunFrames(3);

    Bot bot(playtest_, {.seconds = 4, .staying = true});
    bot.Play();
    EXPECT_GT(Wounds(foe), 0);
}

// A warrior holds a two-handed spear, and his bag holds a shield that is dearer than it. Wearing the shield puts the
// spear back into the bag, as a copy of itself; were the copy taken for new gear, the two would take each other's
// place every time he looked into his bag, and each look holds him up.
TEST_F(BotTest, TriesAShieldOnceThatPutsAwayATwoHandedWeapon) {
    Play(CharacterClasses::WARRIOR);
    InventoryManager& bag = *Game().Inventory;
    bag.SetCharacter(hero);
    bag.EquipItem(Content::Load<SO_Item>("spear_boar")->Copy());
    ASSERT_TRUE(hero->Weapon && hero->Weapon->twoHanded);
    hero->inventory.clear();
    hero->inventory.push_back(Content::Load<SO_Item>("shield_round")->Copy());
    int shieldChanges = 0;
    const SO_ItemShield* shield = hero->Shield.Get();
    playtest_.everyFrame = [&] {
        if (hero->Shield.Get() == shield) return;
        shield = hero->Shield.Get();
        ++shieldChanges;
    };

    Bot bot(playtest_, {.seconds = 4, .staying = true});
    bot.Play();
    EXPECT_EQ(shieldChanges, 1) << "the shield and the spear kept taking each other's place";
    ASSERT_TRUE(hero->Shield);
    EXPECT_EQ(hero->Shield->Name, "shield_round");
    EXPECT_EQ(hero->inventory.size(), 1u);
    EXPECT_EQ(hero->inventory.front()->Name, "spear_boar");
}

// A hero stands on the stairs, and their button is gone: it comes back only to one who steps onto them again. The bot
// steps off and on, and takes them.
TEST_F(BotTest, StepsOffAndOnStairsThatOfferNothing) {
    PlayIn({1, 3}, Walled(5, "..........."), CharacterClasses::WARRIOR, {6, 6});
    const Ref<UsableObject> stairs = Spawn<UsableObject>("Stairs", {6, 6});
    RunFrames(3);
    const Ref<CharacterStatsUI> panel = Creature::PIM()->PanelOf(0);
    ASSERT_TRUE(panel->CheckUsableObject(stairs));
    Creature::PIM()->DisableUsableObjectButton(stairs, PlayerInputManager::kEveryPlayer);
    ASSERT_FALSE(panel->CanUseObject());
    struct Taken {};
    playtest_.everyFrame = [] {
        if (Prefs::GetInt("FirstAwake") == 1) throw Taken{};
    };

    Bot bot(playtest_, {.seconds = 30});
    EXPECT_THROW(bot.Play(), Taken);
}

// A hero felled on his floor, by a foe's blow or by one that names no source (as the Paladin's thrown hammer and a
// bursting shot do): the floor's line names the killer, or says that none was named.
class BotKillerTest : public BotTest, public testing::WithParamInterface<bool> {};

TEST_P(BotKillerTest, NamesWhatFelledTheHero) {
    const bool fromFoe = GetParam();
    Play(CharacterClasses::WARRIOR);
    const Ref<Mob> foe = Dummy({6, 0});
    foe->creatureLocalizedName = "Bestiary/Mobs/rat_king";
    int frame = 0;
    playtest_.everyFrame = [&] {
        if (++frame != 30) return;
        hero->HP = 1;
        hero->SetDamage({.dmg = 1000, .source = fromFoe ? HitSource(foe->ctrl) : HitSource(), .ignoreShield = true});
    };

    Bot bot(playtest_, {.seconds = 2, .staying = true});
    bot.Play();
    ASSERT_FALSE(hero->alive);
    ASSERT_FALSE(playtest_.printed.empty());
    const std::string killer = fromFoe ? foe->creatureLocalizedName.Text() : "a blow that names no source";
    ASSERT_FALSE(killer.empty());
    EXPECT_TRUE(playtest_.printed.front().ends_with(", killed by " + killer)) << playtest_.printed.front();
}

INSTANTIATE_TEST_SUITE_P(Blows, BotKillerTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Foe" : "NoSource"; });

}  // namespace
}  // namespace gloam
