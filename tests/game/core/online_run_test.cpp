#include "game/actors/mob.h"
#include "game/combat/buff.h"
#include "game/core/character_statistic_database.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_usable.h"
#include "game/player/player_input_manager.h"
#include "game/ui/death_screen_new.h"
#include "platform/replication/network.h"
#include "platform/widgets/widgets.h"
#include "support/location_test.h"

namespace gloam {
namespace {

// The host of a session that nobody has joined.
class OnlineRunTest : public LocationTest {
protected:
    void SetUp() override {
        Enter("locationType: generatedDungeon");
        AddContent(R"(template CharacterWarrior:
  base: hero
  NetEntity: {state: CharacterState}
  CharacterNetworkController: {})");
        hero = Spawn<Character>("CharacterWarrior", kCentre);
        RunFrames();
        Network::StartHost();
        ASSERT_TRUE(RunUntil(Network::IsConnected));
        Network::Attach(hero->Owner());
        ASSERT_EQ(Game().Player_Mine(), hero);
    }

    Ref<Character> hero;
};

TEST_F(OnlineRunTest, NothingStopsTimeOrSavesTheRun) {
    App::SetFocus(false);
    EXPECT_EQ(Game().screenState, ScreenStates::GAME);
    EXPECT_EQ(Prefs::GetInt("NeedLoadingAutosave"), 0);
    for (const ScreenStates state : {ScreenStates::PAUSE, ScreenStates::INVENTORY, ScreenStates::OTHER}) {
        Game().ChangeState(state);
        EXPECT_EQ(Time::Scale(), 1);
    }
}

TEST_F(OnlineRunTest, ACoinThatIsCreditedAtOnceIsNotLeftToCollect) {
    const Ref<ItemDrop> coin = Make<ItemDrop>();
    coin->Owner()->SetActive(false);
    coin->effect = DropEffect::ADD_GOLD;
    coin->Value = 40;
    hero->GetGoldNow = true;
    Game().CreateLoot({coin->Owner()}, kCentre);
    RunFrames(2);
    EXPECT_EQ(Game().moneyMod, 40);
    EXPECT_TRUE(Scene::FindComponents<ItemDrop>(Inactive::Include).empty());

    Game().PIM->isPlayerSleeped = true;
    Game().AddMoney(5, false, true);
    EXPECT_EQ(Game().moneyMod, 40);
}

TEST_F(OnlineRunTest, LeavingEndsTheSessionAndReachesTheMenu) {
    Game().FinishGame();
    Game().ButtonLeave();
    EXPECT_TRUE(RunUntil([] { return Scene::Name() == "mainMenu"; }));
    EXPECT_FALSE(Network::IsRunning());
}

TEST_F(OnlineRunTest, TheResultsAreTheOwnHerosWhoeverArrivedFirst) {
    const Ref<Character> partner = Spawn<Character>("CharacterWarrior", kCentre + Vec2(2, 0));
    ASSERT_FALSE(partner->NetConfirm());
    Prefs::SetInt("Endless", 1);
    hero->Player()->AddScore(500);
    DeathScreenNew::Instance->ShowDeathScreen({partner, hero}, DeathScreenNew::GameOverType::RaidEnd);
    EXPECT_EQ(Prefs::GetInt("crypt_score"), 50);
}

// Online a slain monster leaves the world at once, while the hero that it felled may go on as a ghost until the last
// of the party falls: the result screen and the statistics still name the killer.
TEST_F(OnlineRunTest, AGhostOutlivesItsKillerAndStillNamesIt) {
    const Ref<Character> partner = Spawn<Character>("CharacterWarrior", kCentre + Vec2(2, 0));
    Game().Player_Add(partner);
    const Ref<Mob> killer = SpawnMonster(kCentre + Vec2(0, 1.5f), "Skeleton");
    RunFrames();
    Network::Attach(killer->Owner());
    // From one point of health the blow kills for certain.
    hero->HP = 1;
    hero->SetDamage({.dmg = 9999, .source = killer->ctrl, .ignoreShield = true});
    ASSERT_FALSE(hero->alive);
    ASSERT_TRUE(hero->IsGhost());

    killer->SetDamage({.dmg = 9999, .ignoreShield = true});
    ASSERT_TRUE(RunUntil([&] { return !killer; }, 2));
    EXPECT_EQ(hero->DamageSourceStringNormalized(), "Skeleton");

    // The partner's fall on its own peer ends the run on this one.
    partner->alive = false;
    hero->Death();
    ASSERT_TRUE(RunUntil([] { return DeathScreenNew::Instance->IsShowed(); }, 15));
    EXPECT_TRUE(DeathScreenNew::Instance->text_killerName->text.starts_with("Slain by: Skeleton"))
        << DeathScreenNew::Instance->text_killerName->text;
    EXPECT_FALSE(DeathScreenNew::Instance->image_killerIcon_creature->Empty());
    EXPECT_EQ(CharacterStatisticDatabase::GetValue_Main(StatisticTypesChilds::heroesDied_monster), 1);
}

// Online each peer sees only its own bags, and the falls of two heroes may cross on the network: a ghost that carries
// a feather lets the hero who fell last rise first, and spends it only if nobody rose within its turn.
class OnlineRisingTest : public OnlineRunTest {
protected:
    void SetUp() override {
        OnlineRunTest::SetUp();
        partner = Spawn<Character>("CharacterWarrior", kCentre + Vec2(2, 0));
        auto feather = MakeAsset<SO_ItemUsable>();
        feather->Name = "Feather";
        feather->effect = MakeAsset<Buff>();
        feather->effect->buffType = BuffTypes::Ressurection;
        hero->inventory = {feather};
        Game().Player_Add(partner);
        for (const Ref<Character>& fallen : {hero, partner}) fallen->alive = false;
    }

    Ref<Character> partner;
};

TEST_F(OnlineRisingTest, TheHeroWhoFellLastRisesAtOnce) {
    Game().CharacterDeath(hero);
    RunFor(2);
    EXPECT_TRUE(hero->alive);
    EXPECT_TRUE(hero->inventory.empty());
}

TEST_F(OnlineRisingTest, AGhostRisesOnlyAfterItsTurn) {
    Game().CharacterDeath(hero, false);
    RunFor(2.5f);
    EXPECT_FALSE(hero->alive);
    EXPECT_EQ(hero->inventory.size(), 1);
    EXPECT_TRUE(RunUntil([&] { return hero->alive; }));
    EXPECT_TRUE(hero->inventory.empty());
    EXPECT_FALSE(DeathScreenNew::Instance->IsShowed());
}

TEST_F(OnlineRisingTest, AGhostKeepsItsFeatherWhenAnotherRoseMeanwhile) {
    Game().CharacterDeath(hero, false);
    RunFor(1);
    partner->alive = true;
    RunFor(8);
    EXPECT_FALSE(hero->alive);
    EXPECT_EQ(hero->inventory.size(), 1);
    EXPECT_FALSE(DeathScreenNew::Instance->IsShowed());
    EXPECT_FALSE(Game().deathOnce);
}

}  // namespace
}  // namespace gloam
