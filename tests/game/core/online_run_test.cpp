#include "game/items/item_drop.h"
#include "game/player/player_input_manager.h"
#include "game/ui/death_screen_new.h"
#include "platform/replication/network.h"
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

}  // namespace
}  // namespace gloam
