/*
 * Exercises the core services that the rest of the game leans on: text scrambling, JSON lists,
 * delayed calls, the key-value store with its notice to the player, and the statistics with their
 * on-screen row. Most cases follow one path through a WorldTest world: Prefs puts a value into the
 * main store, ManualySave flushes it, Restart opens the store anew, and StorageNotice shows its
 * question or banner once a scene runs. Disk trouble is staged with real files, folders and a
 * small disk. A store file is damaged before a Restart, because the damage is met when the store
 * opens.
 */
#include "game/core/character_statistic_line.h"
#include "game/core/file_based_prefs.h"
#include "game/core/invoker.h"
#include "game/core/json_helper.h"
#include "game/core/store_components.h"
#include "game/core/texts.h"
#include "game/ui/warning_popup.h"
#include "platform/common/text.h"
#include "platform/input/virtual_input.h"
#include "platform/storage/key_value_store.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "support/small_disk.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using Statistics = CharacterStatisticDatabase;
using CoreUtilitiesTest = WorldTest;

// The scrambler XORs each 16-bit unit with a unit of a repeating word, so zero units come out as
// the word itself. Nineteen zeros show the word in use, and unit 18 has to equal unit 0, where the
// word has started over.
TEST(ScramblerTest, RunsItsWordOverSixteenBitUnits) {
    const std::u32string word = text::Decode(Prefs::DataScramblerCustom(std::string(19, '\0')));
    EXPECT_EQ(word[18], word[0]);

    // The dragon is two units: D83D and DC09.
    const std::string plain = "aЖ€🐉z";
    const std::u32string scrambled = text::Decode(Prefs::DataScramblerCustom(plain));
    // A surrogate pair carries ten bits in each half: unscrambled, 0x10000 + (0x3D << 10 | 0x09)
    // is 0x1F409, the dragon. The expected value holds as long as the word leaves the upper six
    // bits of both halves alone, so that they still form a pair. The dragon uses up word[3] and
    // word[4], which is why the z meets word[5].
    const char32_t dragon = 0x10000 + (((0xD83D ^ word[3]) & 0x3FF) << 10 | ((0xDC09 ^ word[4]) & 0x3FF));
    EXPECT_EQ(scrambled, (std::u32string{U'a' ^ word[0], U'Ж' ^ word[1], U'€' ^ word[2], dragon, U'z' ^ word[5]}));
    // XOR undoes itself, so a second pass restores the text. The added byte F0 opens a UTF-8
    // sequence that never comes, and it must survive both passes too.
    EXPECT_EQ(Prefs::DataScramblerCustom(Prefs::DataScramblerCustom(plain + "\xF0")), plain + "\xF0");
}

TEST(JsonHelperTest, WrapsListsInItems) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector{1, 2}), R"({"Items":[1,2]})");
    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Items":[1,2]})"), (std::vector{1, 2}));
    // An object without the list reads as an empty list, while text that breaks off raises
    // DataError.
    EXPECT_TRUE(JsonHelper::FromJson<int>("{}").empty());
    EXPECT_THROW(JsonHelper::FromJson<int>("[1"), DataError);
}

TEST_F(CoreUtilitiesTest, DelayedCallsRunInAPauseAndEndWithTheScene) {
    int calls = 0;
    // At scale 0 game time stands still, so the delays have to be counted in real time.
    Time::SetScale(0);
    Invoker::InvokeDelayed([&] { ++calls; }, 0.1f);
    Invoker::InvokeDelayed([&] { calls += 10; }, 1);
    RunFor(0.05f);
    EXPECT_EQ(calls, 0);
    RunFor(0.1f);
    // By now 0.15 seconds have passed: the first call has run, the second still waits for its full
    // second. Had it outlived the old scene, the count would end at 11 instead of 1.
    LoadScene("test_arena");
    RunFor(2);
    EXPECT_EQ(calls, 1);
}

// A damaged store is left as it lies until the player has read why and chosen: its last good copy, or a new game.
TEST_F(CoreUtilitiesTest, ADamagedStoreWaitsForThePlayersChoice) {
    const std::string file = DataFolder() + "/progress.db";
    const std::string garbage(4096, 'x');
    for (const bool withCopy : {true, false}) {
        // The save and the restart leave a copy holding 70 beside the store, named with .good at
        // the end. Both passes then ruin the main file, and the second one takes that copy away as
        // well.
        Prefs::SetInt("money", 70);
        ASSERT_TRUE(Prefs::ManualySave());
        Restart();
        files::WriteText(file, garbage);
        if (!withCopy) files::Remove(file + ".good");
        Restart();
        LoadScene("mainMenu");
        RunFor(1);
        const Ref<WarningPopup> question = Scene::FindComponent<StorageNotice>()->question;
        ASSERT_TRUE(question->Owner()->ActiveSelf()) << withCopy;
        EXPECT_TRUE(text::Contains(question->_txt_message->Text(), "progress.db.damaged-")) << withCopy;
        // Without a copy there is nothing to choose between, so the second button is hidden.
        EXPECT_EQ(question->_btn_cancel->Owner()->ActiveSelf(), withCopy);
        // The values to be chosen are already readable while the question stands, 70 from the copy
        // or 0 for a new game, but saving is refused so that the damaged file stays as it is.
        EXPECT_EQ(Prefs::GetInt("money"), withCopy ? 70 : 0);
        EXPECT_FALSE(Prefs::ManualySave());
        EXPECT_EQ(files::ReadText(file), garbage) << "written before the player chose";
        EXPECT_FALSE(Scene::FindComponent<StorageNotice>()->banner->ActiveSelf());

        question->Btn_Confirm();
        RunFor(1);
        EXPECT_FALSE(KeyValueStore::Main().AwaitsChoice());
        EXPECT_EQ(Prefs::GetInt("money"), withCopy ? 70 : 0);
        // Settling the question moves the damaged bytes into a file of their own, unchanged, and
        // saving works again.
        EXPECT_EQ(files::ReadText(KeyValueStore::Main().DamagedCopy().string()), garbage);
        EXPECT_TRUE(Prefs::ManualySave());
        // Removed so that the second pass does not start with the first one's leftovers.
        files::Remove(KeyValueStore::Main().DamagedCopy().string());
    }
}

// A choice that cannot be carried out, as on a full disk, leaves the game running and is asked for again.
TEST_F(CoreUtilitiesTest, AChoiceAboutDamageThatFailsIsAskedAgain) {
    const std::string file = DataFolder() + "/progress.db";
    Prefs::SetInt("money", 70);
    ASSERT_TRUE(Prefs::ManualySave());
    Restart();
    files::WriteText(file, std::string(4096, 'x'));
    std::filesystem::create_directory(file + ".new");  // Where the copy would be written.
    Restart();
    LoadScene("mainMenu");
    RunFor(1);
    const Ref<StorageNotice> notice = Scene::FindComponent<StorageNotice>();
    notice->question->Btn_Confirm();
    RunFor(2);
    EXPECT_TRUE(KeyValueStore::Main().AwaitsChoice());
    EXPECT_TRUE(notice->question->Owner()->ActiveSelf()) << "the choice is not asked again";
    EXPECT_TRUE(notice->banner->ActiveSelf());
    // The failed attempt logs a single error, although two seconds have gone by with the question
    // still open.
    EXPECT_EQ(TakeErrors().size(), 1u);

    // With the obstacle gone the same button succeeds without a restart, and 70 shows that the
    // failed attempt did not harm the good copy.
    std::filesystem::remove(file + ".new");
    notice->question->Btn_Confirm();
    RunFor(1);
    EXPECT_FALSE(KeyValueStore::Main().AwaitsChoice());
    EXPECT_FALSE(notice->banner->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt("money"), 70);
    EXPECT_TRUE(Prefs::ManualySave());
}

TEST_F(CoreUtilitiesTest, AFailedFlushIsReportedOnceAndRetried) {
    const Ref<StorageNotice> notice = Spawn<StorageNotice>("store_keeper");
    const std::filesystem::path file = DataFolder() + "/progress.db";
    // A folder where the file belongs makes the write fail, whoever runs the test and however much
    // space is free.
    std::filesystem::create_directory(file);
    Prefs::SetInt("money", 7);
    Prefs::ManualySave();
    // Seven seconds leave room for further tries, and still one error is logged while the banner
    // stays up.
    RunFor(7);
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_TRUE(notice->banner->ActiveSelf());

    std::filesystem::remove(file);
    RunFor(4);
    EXPECT_FALSE(notice->banner->ActiveSelf());
    // A second store reads the file itself, so the 7 cannot come from the first store's memory.
    KeyValueStore onDisk;
    onDisk.Open(file);
    EXPECT_EQ(onDisk.Get("money", 0), 7);
}

// Closing the window with progress that cannot be saved asks first; quitting without it takes a second yes.
TEST_F(CoreUtilitiesTest, ClosingTheWindowOnAFullDiskAsksFirst) {
    SmallDisk disk(DataFolder(), 1 << 20);
    if (!disk) GTEST_SKIP() << disk.Why();
    // The store has to be opened again on the small disk before anything is saved there.
    Restart();
    LoadScene("test_arena");
    Prefs::SetInt("money", 1);
    ASSERT_TRUE(Prefs::ManualySave());
    disk.Fill();
    Prefs::SetInt("money", 2);
    // This text alone is as large as the whole disk of 1 << 20 bytes, so the flush cannot succeed,
    // while money 1 was saved before the disk filled up.
    Prefs::SetString("snapshot", std::string(1 << 20, 's'));

    const Ref<WarningPopup> question = Scene::FindComponent<StorageNotice>()->question;
    // Presses the given button, lets a second pass for the next question to appear, and gives its
    // text, or an empty one when the popup has closed.
    const auto answer = [&](void (WarningPopup::*button)()) {
        ((*question).*button)();
        RunFor(1);
        return question->Owner()->ActiveSelf() ? question->_txt_message->Text() : "";
    };
    VirtualInput::CloseWindow();
    RunFor(1);
    EXPECT_FALSE(App::QuitRequested());
    ASSERT_TRUE(question->Owner()->ActiveSelf());
    const std::string asked = question->_txt_message->Text();
    // Cancel swaps between the two questions: from the first to the second, back to the first, and
    // to the second again. Confirm on the second is what quits.
    EXPECT_EQ(answer(&WarningPopup::Btn_Cancel), Localize("UI/Storage/QuitUnsavedSure"));
    EXPECT_EQ(answer(&WarningPopup::Btn_Cancel), asked);
    EXPECT_EQ(answer(&WarningPopup::Btn_Cancel), Localize("UI/Storage/QuitUnsavedSure"));
    EXPECT_FALSE(App::QuitRequested());
    answer(&WarningPopup::Btn_Confirm);
    EXPECT_TRUE(App::QuitRequested());
    // The quit dropped the unsaved 2, and the last value that reached the disk is back.
    Restart();
    EXPECT_EQ(Prefs::GetInt("money"), 1);
}

// Only a full disk is the player's to mend by freeing space; another failure is told as it is.
TEST_F(CoreUtilitiesTest, ClosingTheWindowWhenAnotherFailureKeepsProgressTellsThatFailure) {
    LoadScene("test_arena");
    std::filesystem::create_directory(DataFolder() + "/progress.db");
    Prefs::SetInt("money", 7);
    EXPECT_FALSE(Prefs::ManualySave());
    TakeErrors();
    VirtualInput::CloseWindow();
    RunFor(1);
    EXPECT_FALSE(App::QuitRequested());
    const Ref<WarningPopup> question = Scene::FindComponent<StorageNotice>()->question;
    ASSERT_TRUE(question->Owner()->ActiveSelf());
    const std::string asked = question->_txt_message->Text();
    EXPECT_TRUE(text::Contains(asked, KeyValueStore::Main().Failure())) << asked;
    EXPECT_FALSE(text::Contains(asked, "Free some space")) << asked;
    // Cancel leads on to the second question, and Confirm there ends the game, as on a full disk.
    question->Btn_Cancel();
    RunFor(1);
    question->Btn_Confirm();
    RunFor(1);
    EXPECT_TRUE(App::QuitRequested());
    TakeErrors();
}

TEST_F(CoreUtilitiesTest, StatisticsKeepEachClassAndPeriodApart) {
    Prefs::SetInt("curChar", 2);
    // Adding nothing must not create a key.
    Statistics::AddValue_All(StatisticTypes::itemsSell, 0, true);
    EXPECT_FALSE(Prefs::HasKey("statsMain_char2_itemsSell"));
    Statistics::AddValue_All(StatisticTypesChilds::floors_treasutres, 3);
    Statistics::UpdateValue_All(StatisticTypes::maxFloor, 7, true);
    Statistics::RemoveCurrentRaidData();
    // The final true keeps the larger value. The lasting record holds 7 against the new 5, whereas
    // the current one was wiped just before and so takes the 5.
    Statistics::UpdateValue_All(StatisticTypes::maxFloor, 5, true);

    EXPECT_EQ(Prefs::GetInt("statsMain_char2_floors_treasutres"), 3);
    // The default of -1 tells a missing key from a stored zero: wiping the current raid writes
    // zeros.
    EXPECT_EQ(Prefs::GetInt("statsCur_char2_floors_treasutres", -1), 0);
    EXPECT_EQ(Prefs::GetInt("statsMain_char2_maxFloor"), 7);
    EXPECT_EQ(Prefs::GetInt("statsCur_char2_maxFloor"), 5);
    EXPECT_EQ(Statistics::GetValue_Main(StatisticTypes::maxFloor, CharacterClasses::WARRIOR), 0);
}

TEST_F(CoreUtilitiesTest, AStatisticRowOpensToSumsAndRecords) {
    using enum StatisticTypesChilds;
    // Elite kills add up over the heroes, 400 + 900 = 1,300, while the deepest crypt floor is a
    // record, so the larger 900 stands. The current column shows the warrior's 400.
    for (const auto& [hero, value] : {std::pair{CharacterClasses::WARRIOR, 400}, {CharacterClasses::NECROM, 900}}) {
        Statistics::UpdateValue_Main(killed_elite, hero, value, false);
        Statistics::UpdateValue_Main(maxFloor_Crypt, hero, value, false);
    }
    const auto row =
        Instantiate(Content::Template("statistic_line"), Spawn("ui_canvas"))->GetComponent<CharacterStatisticLine>();
    // Three children are offered, but killed_normal has no value for either hero and gets no row,
    // so the elite row comes first.
    row->Initialize("All", 1, true)->SetChildData({killed_normal, killed_elite, maxFloor_Crypt});
    row->OnClick({});

    const auto children = row->childsRoot->GetComponentsInChildren<CharacterStatisticLine>();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->text_title->Text(), "- Elite:");
    EXPECT_EQ(children[0]->text_value_all->Text(), "1,300");
    EXPECT_EQ(children[0]->text_value_current->Text(), "400");
    EXPECT_EQ(children[1]->text_value_all->Text(), "900");
    row->OnClick({});
    RunFrames();
    EXPECT_EQ(row->childsRoot->ChildCount(), 0);
}

}  // namespace
}  // namespace gloam
