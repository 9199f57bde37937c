/*
 * Follows daily and main quests from their drawing, through progress in play, to their cards and
 * payment in the base. The store of saved values ties the steps together: a quest's id holds its
 * target, keys built from that id hold its progress and reward, and radiantToday lists the ids of
 * the day. Tests therefore write quests, progress and the date first, and then load the scene that
 * reads them. Random draws are scripted where the exact quest matters.
 */
#include "game/base/base_manager.h"
#include "game/base/home_test.h"
#include "game/core/character_statistic_database.h"
#include "game/core/texts.h"
#include "game/ui/menu_tools.h"
#include "game/world/daily_quests.h"
#include "game/world/quest.h"
#include "game/world/quest_base_menu_button.h"
#include "game/world/quest_list.h"
#include "game/world/quest_manager.h"
#include "game/world/quest_manager_ui.h"
#include "platform/audio/audio.h"
#include "platform/common/calendar.h"

namespace gloam {
namespace {

using enum QuestTypes;

class QuestsTest : public HomeTest {
public:
    // Seven raids are enough for quests to be offered, while six are not. The date is day 365 of
    // its year, so the next day also tests the turn of the year.
    QuestsTest() {
        Store({{"maxRaids", 7}});
        Calendar::Set({2026, 12, 31, 17, 30});
    }

    BaseManager& Visit() { return Open<BaseManager>("Base"); }
    // The cards are gathered anew on each call, because claiming a reward removes one and shifts
    // the indices of the rest.
    static std::vector<Ref<QuestBaseMenuButton>> Cards() {
        return BaseManager::Instance->QuestsContainer->GetComponentsInChildren<QuestBaseMenuButton>();
    }

    // Makes the given quests the ones of today. Target and reward are overwritten before
    // StoreAsNew, so the store holds these known numbers and not the ones that MakeDaily chose.
    static void List(std::initializer_list<std::tuple<QuestTypes, const char*, int>> tasks) {
        std::vector<Shared<Quest>> quests;
        for (const auto& [type, condition, target] : tasks) {
            quests.push_back(Quest::MakeDaily(type, condition));
            quests.back()->conditionValue = target;
            quests.back()->rewardValue = 6;
            quests.back()->StoreAsNew();
        }
        daily_quests::BeginDay(quests);
    }

    void EnterWithHero() {
        Enter();
        SpawnHero();
    }
    // Frames run on both sides of the blow, so the monster is set up before it is hit and its
    // death has been handled before the caller looks at the quests.
    void Kill(std::string_view kind) {
        const Ref<Mob> monster = SpawnMonster({3, 3}, kind);
        RunFrames(2);
        monster->SetDamage({.dmg = 1000});
        RunFrames(2);
    }
};

TEST_F(QuestsTest, TargetsAndRewardsFollowTheDayAndTheTables) {
    struct Case {
        int day;
        std::initializer_list<double> draws;
        const char* id;
        int target, reward;
    };
    // One counted Rat makes that kind eligible, and the record in the crypt differs from that in
    // the catacombs, so their targets differ too.
    Store({{"besty_count_Rat", 1}, {"catacombsEndless", 0}, {"cryptEndless", 10}});
    Visit();
    for (const Case& test : {Case{0, {0, 0, 1, 0, 0, 2}, "0~Rat", 10, 17},  // The kind drawn first was never met.
                             {8, {0, 0.9, 0, 0, 3}, "1~undead", 100, 60},
                             {9, {0, 0.9, 4, 15, 3}, "1~demon", 60, 72},
                             {-1, {0.95, 0, 0, 2}, "3~catacombs", 12, 28},
                             {0, {0.95, 0, 0, 2}, "3~catacombs", 3, 6},
                             {0, {0.95, 2, 13, 2}, "3~crypt", 18, 36}}) {
        // An id is the number of the quest type, a tilde and the condition. The two catacombs
        // cases use the same draws and differ only in the day, which moves the target from 12 to 3
        // and the reward from 28 to 6.
        Random::Script(test.draws);
        EXPECT_EQ(QuestManager::Instance->GenerateQuest(test.day)->questID, test.id);
        // An extra or a missing draw would shift the choices after it, so the script must be used
        // up exactly.
        EXPECT_EQ(Random::ScriptedDrawsLeft(), 0);
        EXPECT_EQ(Prefs::GetInt(test.id), test.target) << test.id;
        EXPECT_EQ(Prefs::GetInt(Format("{0}_reward", test.id)), test.reward) << test.id;
    }
}

TEST_F(QuestsTest, ADuplicateOverwritesNothingAndEmptyTablesEndTheDrawing) {
    Visit();
    QuestManager& giver = *QuestManager::Instance;
    // With no monsters and no places left, the class undead is the only quest that can be drawn.
    // Once it is passed in as taken, the generator has to give up and return null, not loop.
    giver.mobsNames = {};
    giver.locationsArray = {};
    giver.mobClasses = {MobClassess::undead};
    const Shared<Quest> kept = giver.GenerateQuest(0);
    EXPECT_FALSE(giver.GenerateQuest(9, {kept}));
    // The refused attempt was made for another day, and its numbers must not have reached the
    // store.
    EXPECT_EQ(Prefs::GetInt(kept->questID), kept->conditionValue);

    // Entries are separated by stars. A malformed one, an empty one and an id that merely looks
    // right are skipped, which leaves the quest given above.
    Prefs::SetString("radiantToday", "9~x*nonsense*0~Rat**" + kept->questID);
    EXPECT_EQ(Count(daily_quests::Listed()), 1);
}

TEST_F(QuestsTest, KillsAndFloorsAdvanceThemAndTheSecondOfADayCountsForTheStreak) {
    List({{KILLING_MONSTERS, "Rat", 2}, {KILLING_MONSTERS_CLASS, "undead", 1}, {MOVE_TO_FLOOR, "crypt", 7}});
    EnterWithHero();
    Kill("Rat");
    EXPECT_EQ(QuestManagerUI::Instance->questTexts[0]->Text(), "Slay 2 of the kind \"Rat\" (1/2)");
    Kill("Rat");
    // The third Rat is one more than the target, and progress stays at 2.
    Kill("Rat");
    ExpectStored({{"0~Rat_value", 2}, {"todayCompleted", 1}, {"consecutive", 0}});
    Kill("Skeleton");
    // The floor reached counts as the highest so far, not as the last or the sum: 5, 3, 9, 4
    // leaves 9, which passes the target of 7.
    for (const int floor : {5, 3, 9, 4}) QuestManager::Instance->SendCondition(MOVE_TO_FLOOR, "crypt", floor);
    ExpectStored(
        {{"3~crypt_value", 9}, {"todayCompleted", 3}, {"consecutive", 1}, {"radiantQuest_DAY_COMPLETED", 365}});
    EXPECT_EQ(CharacterStatisticDatabase::GetValue_Main(StatisticTypes::quests), 3);
}

TEST_F(QuestsTest, TheLogTurnsItsPageWhenItOpensAndWhenAQuestIsChosen) {
    List({{KILLING_MONSTERS, "Rat", 2}});
    EnterWithHero();
    // Clearing the history makes each call count only the pages turned since the call before.
    const auto pages = [] {
        const std::vector<PlayedSound> played = Audio::History();
        Audio::ClearHistory();
        return std::ranges::count(played, std::string("ui_page"), &PlayedSound::clip);
    };
    EXPECT_EQ(pages(), 1);
    QuestManagerUI::Instance->SelectQuest(QuestManagerUI::Instance->QL->questsRadiant.front());
    EXPECT_EQ(pages(), 1);
}

TEST_F(QuestsTest, EachIsPaidOnceAndANewDayBringsThreeAgain) {
    List({{KILLING_MONSTERS, "Rat", 2}, {KILLING_MONSTERS_CLASS, "undead", 1}, {MOVE_TO_FLOOR, "crypt", 7}});
    // Rat and undead have reached their targets but are unclaimed, crypt has no progress, and the
    // streak of 4 was last extended today.
    Store({{"0~Rat_value", 2}, {"1~undead_value", 1}, {"consecutive", 4}, {"radiantQuest_DAY_COMPLETED", 365}});
    BaseManager& base = Visit();
    // The crypt quest is unfinished, so claiming it pays nothing and keeps its card. Only Rat's 6
    // gems arrive.
    Cards()[2]->GetReward(true);
    Cards()[0]->GetReward(true);
    RunFor(3);
    EXPECT_EQ(Prefs::GetString("radiantToday"), "1~undead*3~crypt*");
    EXPECT_EQ(Count(Cards()), 2);
    ExpectStored({{"gems", 6}});
    // A reload closes the list and opens it again shortly after. On the same day it must not fill
    // the place of the paid quest.
    Cards()[0]->ReloadDailyQuests();
    EXPECT_FALSE(menu::IsOpen(base.QuestsListObject));
    RunFor(0.3f);
    EXPECT_TRUE(menu::IsOpen(base.QuestsListObject));
    EXPECT_EQ(Count(Cards()), 2);

    // Day 1 follows day 365, so the streak survives the new year and the label shows 4 + 1.
    Calendar::Set({2027, 1, 1, 0, 5});
    base.ShowDailyQuests(true);
    EXPECT_EQ(Count(Cards()), 3);
    EXPECT_EQ(base.EverydayQuestDayText->Text(), "DAY 5");
    Visit();
    RunFor(3);
    // The second 6 gems belong to the finished undead quest, which was left unclaimed when the day
    // changed.
    ExpectStored({{"gems", 12}, {"radiantQuest_DAY", 1}, {"todayCompleted", 0}});

    Calendar::Set({2027, 1, 2, 9});
    EXPECT_EQ(Visit().EverydayQuestDayText->Text(), "DAY 1");
    // Nothing was finished on 1 January, so the streak falls to 0 and the label starts again at 1.
    // The gems stay at 12, as nothing is paid twice.
    ExpectStored({{"gems", 12}, {"consecutive", 0}});
}

TEST_F(QuestsTest, AKnownMonsterIsNamedInOrangeAndTheRestBetweenDoubleQuotes) {
    const auto describe = [](QuestTypes type, const char* condition) {
        const Shared<Quest> quest = Quest::MakeDaily(type, condition);
        quest->conditionValue = 2;
        quest->InitBaseDescr();
        return std::pair{quest->baseDescr, quest->clearDescr};
    };
    EXPECT_EQ(describe(KILLING_MONSTERS, "Rat").first, "Slay 2 of the kind \"Rat\"");
    // The same call now answers differently, because the description looks up whether the bestiary
    // knows the monster. The clear text stays free of markup, and a class of monsters is not
    // looked up in this way.
    Store({{"bld_bestiary", 2}, {"besty_count_Rat", 1}});
    EXPECT_EQ(describe(KILLING_MONSTERS, "Rat"),
              (std::pair<std::string, std::string>{"Slay 2 of the kind '<color=orange>Rat</color>'",
                                                   "Slay 2 of the kind \"Rat\""}));
    EXPECT_TRUE(describe(KILLING_MONSTERS_CLASS, "undead").first.ends_with("\""));
}

TEST_F(QuestsTest, ACardShowsTheSignOfItsTypeOfTask) {
    List({{KILLING_MONSTERS, "Rat", 2}, {KILLING_MONSTERS_CLASS, "demon", 1}, {MOVE_TO_FLOOR, "crypt", 7}});
    Visit();
    std::vector<std::string> signs;
    for (const Ref<QuestBaseMenuButton>& card : Cards()) signs.push_back(card->typeIcon->sprite->AssetName());
    EXPECT_EQ(signs, (std::vector<std::string>{"errand_kill", "errand_cull", "sign_map"}));
}

// A card's description starts beside its sign and ends short of its reward, and of the claim button of a ready quest.
TEST_F(QuestsTest, ACardsDescriptionLeavesRoomForItsRewardAndClaim) {
    List({{KILLING_MONSTERS, "Rat", 2}, {MOVE_TO_FLOOR, "crypt", 7}});
    // Reaching the target before the scene loads gives the first card its claim button, while the
    // second stays without one for comparison.
    daily_quests::Listed()[0]->SetValue(2);
    Visit();
    RunFrames(2);
    std::vector<float> widths;
    for (const Ref<QuestBaseMenuButton>& card : Cards()) {
        const Rect text = Widget::Of(card->descriptionFrame)->ScreenRect();
        EXPECT_GT(text.Min().x, Widget::Of(card->typeIcon->Owner()->Parent())->ScreenRect().Max().x);
        EXPECT_LT(text.Max().x, Widget::Of(card->rewardValue->Owner()->Parent())->ScreenRect().Min().x);
        widths.push_back(text.width);
    }
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_TRUE(Cards()[0]->getRewardButton->ActiveSelf());
    EXPECT_LT(widths[0], widths[1] - 100) << "a ready quest's description gives way to its claim button";
}

TEST_F(QuestsTest, NoneAreOfferedToANewcomer) {
    // This replaces the fixture's value with one raid too few.
    Store({{"maxRaids", 6}});
    EXPECT_FALSE(Visit().NewQuestGo->Parent()->ActiveSelf());
    EXPECT_FALSE(Prefs::HasKey("radiantToday"));
}

TEST_F(QuestsTest, MainQuestsComeOneByOnePayAtOnceAndOutliveTheScene) {
    AddContent(R"(
Quest rat_plague: {questID: main_rats, conditionString: Rat, conditionValue: 2, instantReward: true, rewardValue: 7}
Quest wolf_hunt: {questID: wolves, conditionString: Wolf, conditionValue: 1}
scene errands: {base: test_arena, children: {GameManager: {QuestList: {questsMainList: [rat_plague, wolf_hunt]}}}})");
    List({{KILLING_MONSTERS, "Wolf", 2}, {KILLING_MONSTERS_CLASS, "undead", 1}, {MOVE_TO_FLOOR, "crypt", 7}});
    LoadScene("errands");
    RunFor(4);
    // The main quest comes first, followed by the three daily ones, so index 0 is main_rats and
    // index 2 is the undead quest.
    const std::vector<Shared<Quest>> all = QuestManager::Instance->QL->All();
    ASSERT_EQ(Count(QuestManager::Instance->QL->questsMain), 1);
    EXPECT_FALSE(Prefs::HasKey("wolves"));
    for (const int quest : {0, 2, 0}) {  // A fourth finds no room until the second daily one makes it.
        QuestManagerUI::Instance->SelectQuest(all[quest]);
        QuestManagerUI::Instance->ButtonFollowThisQuest();
    }
    EXPECT_EQ(QuestManagerUI::Instance->QuestTitle->Text(), all[0]->TypeTitle());
    EXPECT_TRUE(QuestManagerUI::Instance->QuestDescription->Text().ends_with(Localize("main_rats_descr")));

    // Loading the scene again shows that the choice was saved: main_rats sits in the slot that
    // undead gave up, between Wolf and crypt.
    LoadScene("errands");
    SpawnHero();
    Kill("Rat");
    EXPECT_TRUE(QuestManagerUI::Instance->questTexts[1]->Text().ends_with("\"Rat\" (1/2)"));
    EXPECT_EQ(Prefs::GetString("questInList2"), "3~crypt");
    EXPECT_EQ(Prefs::GetInt("gems"), 0);
    Kill("Rat");
    // The instant reward is paid with the last kill, without a claim in the base. The next main
    // quest is not stored until some seconds later.
    EXPECT_EQ(Prefs::GetInt("gems"), 7);
    EXPECT_FALSE(Prefs::HasKey("wolves"));
    RunFor(4);
    EXPECT_EQ(Prefs::GetInt("wolves"), 1);
    EXPECT_EQ(Count(QuestManagerUI::Instance->MainQuestsContainer->Children()), 2);
}

}  // namespace
}  // namespace gloam
