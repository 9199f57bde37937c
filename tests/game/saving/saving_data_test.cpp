/*
 * Checks that a player's progress passes from the key-value store into a document and back,
 * through the file, both cloud paths and the save editor. Many tests fill the store with fixed
 * progress, export it, wipe or alter the store, import, and compare. Export and import work on the
 * same store, so the wipe is what shows that the values came from the document. Malformed texts
 * and impossible values have to be refused without a trace, while odd shapes are taken as far as
 * they fit.
 */
#include "game/saving/saving_data.h"

#include <gmock/gmock.h>

#include "game/core/file_based_prefs.h"
#include "game/saving/cloud_data_manager.h"
#include "game/saving/save_generator_manager.h"
#include "platform/common/calendar.h"
#include "platform/common/text.h"
#include "platform/reflect/json.h"
#include "platform/services/game_services.h"
#include "platform/widgets/widgets.h"
#include "support/fuzz.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

class SavingDataTest : public WorldTest {
protected:
    // Short lists replace the loaded ones, and the document's arrays follow their order: bld_war
    // is second, so its level is buildingsLvls[1]. The last line sets a store key, the one under
    // which kTexts puts its recipe text.
    SavingDataTest() {
        save->buildings = {"bld_base", "bld_war"};
        save->heroes = {"skill_block", "skill_other"};
        save->mobs = {"rat", "bat"};
        save->towerModifiers = {"Rush"};
        save->forgeProgress_knownRecipes = "recipes";
    }

    void Play() {
        for (const auto& [key, value] : kNumbers) Prefs::SetInt(key, value);
        for (const auto& [key, value] : kTexts) Prefs::SetString(key, value);
    }
    void ExpectProgress() {
        for (const auto& [key, value] : kNumbers) EXPECT_EQ(Prefs::GetInt(key), value) << key;
        for (const auto& [key, value] : kTexts) EXPECT_EQ(Prefs::GetString(key), value) << key;
        // Play stores neither of these two. They appear through an import, so a test has to import
        // a sound document before it can use this check.
        EXPECT_EQ(Prefs::GetInt("skill_block"), 1);
        EXPECT_EQ(Prefs::GetInt("towerMods_temp_Rush"), 3);
    }
    SavingDataClass Export() { return SavingDataClass::LoadFromCloud(save->GameDataToString()); }

    // No value is 0, because a missing key reads as 0 and a lost one would then pass.
    static constexpr std::pair<const char*, int> kNumbers[] = {{"bld_war", 4},
                                                               {"skill_other", 7},
                                                               {"money", 1234},
                                                               {"gems", 56},
                                                               {"curPoints3", 2},
                                                               {"lynx2_def", 9},
                                                               {"curSkill4_str", 2},
                                                               {"NECROM_intelegence", 11},
                                                               {"chestSlots_Second", 6},
                                                               {"besty_count_bat", 40},
                                                               {"besty_upper_small_bat", 3},
                                                               {"towerMods_Rush", 3},
                                                               {"oblivionPriceMod", 5},
                                                               {"CurDeepChar_1_location_14", 8},
                                                               {"statsMain_char2_killed_elite", 17},
                                                               {"statsCur_char5_coins", 90}};
    static constexpr std::pair<const char*, const char*> kTexts[] = {
        {"pet2", "lynx"}, {"chest_Second5", "silver:t"}, {"recipes", "0110"}, {"CurInventory_1", "{\"Items\":[]}"}};

    Shared<SavingData> save = SavingData::Load();
};

TEST_F(SavingDataTest, AFileBringsBackAllProgressAfterAWipeAlsoWhenScrambled) {
    Play();
    save->CreateSave();
    for (int round = 0; round < 2; ++round) {
        // The first round reads the file as CreateSave wrote it, the second after the scrambler
        // has gone over it. The wipe leaves nothing but the file to restore from.
        Prefs::DeleteAll();
        save->LoadData();
        ExpectProgress();
        files::WriteText(SavingData::FilePath(), Prefs::DataScramblerCustom(files::ReadText(SavingData::FilePath())));
    }
}

TEST_F(SavingDataTest, BothSavedGamesBringItBack) {
    GameServices::SignIn({});
    RunFrames();
    Play();
    save->SaveDataCloud();
    CloudDataManager::Instance()->SaveToCloud(save->GameDataToString());
    RunFrames(3);
    Prefs::DeleteAll();
    save->LoadDataCloud(true);
    RunFrames(2);
    ExpectProgress();

    // The second path starts from an empty store too, otherwise the first load would hide its
    // failure.
    Prefs::DeleteAll();
    CloudDataManager::Instance()->LoadFromCloud([&](const std::string& text) { save->StringToGameData(text); });
    RunFrames(2);
    ExpectProgress();
}

TEST_F(SavingDataTest, WhatIsNotADocumentChangesNothing) {
    Play();
    save->loadMe = true;
    // The last text begins with a usable level list and fails only at gems, so a reader that wrote
    // as it went would leave bld_base at 1. The one before it would zero the money.
    for (const char* text : {"", "{}", "null", "{\"gold\":0}", "{\"buildingsLvls\":[1],\"gems\":\"many\"}"}) {
        EXPECT_THROW(save->StringToGameData(text), DataError) << text;
    }
    EXPECT_EQ(Prefs::GetInt("money"), 1234);
    EXPECT_EQ(Prefs::GetInt("bld_base"), 0);
}

// A damaged document either imports or is refused with a DataError before it has changed anything; a damaged file
// is no reason to stop either.
TEST_F(SavingDataTest, FuzzedDocumentsImportOrChangeNothing) {
    Play();
    save->loadMe = true;
    const std::string whole = save->GameDataToString();
    save->CreateSave();
    const std::string file = files::ReadText(SavingData::FilePath());
    const std::vector<std::string> words{"\"", "[", "]", "{", "}", ",", ":", "null", "\"\"", "[[[[", "\\u0000"};
    RandomSource random = fuzz::Source(31);
    int imported = 0;
    for (int round = 0, rounds = fuzz::Rounds(60); round < rounds; ++round) {
        const std::string before = save->GameDataToString();
        try {
            save->StringToGameData(fuzz::Mutated(whole, random, words));
            ++imported;
        } catch (const DataError&) {
            ASSERT_EQ(save->GameDataToString(), before);
        }
        TakeErrors();
        files::WriteText(SavingData::FilePath(), fuzz::Mutated(file, random, words));
        try {
            save->LoadData();
        } catch (const DataError&) {
        }
        TakeErrors();
        // An accepted mutant has written its values, so the store is rebuilt for each round.
        Prefs::DeleteAll();
        Play();
    }
    // Without this, a reader that refused everything would pass.
    EXPECT_GT(imported, 0);
}

// A document beyond what play can reach is refused, naming the field, before anything is written, from the cloud and
// from the file alike.
TEST_F(SavingDataTest, ADocumentBeyondWhatPlayReachesIsRefused) {
    Play();
    const SavingDataClass sound = Export();
    save->loadMe = true;
    // The unspoiled document has to import, which shows that each refusal below comes from the one
    // changed value. It also stores what ExpectProgress asks for beyond Play.
    save->StringToGameData(ToJson(sound));
    // Pairs a piece of the expected message with the change that causes it. The message names some
    // fields by their store key and not by the document's: gold is reported as money, chestSize as
    // chestSlots.
    const std::pair<const char*, std::function<void(SavingDataClass&)>> absurd[] = {
        {"money is -1000000000", [](SavingDataClass& doc) { doc.gold = -1'000'000'000; }},
        {"money is 2147483647", [](SavingDataClass& doc) { doc.gold = 2147483647; }},
        {"gems is -1", [](SavingDataClass& doc) { doc.gems = -1; }},
        {"buildingsLvls has 100000 entries", [](SavingDataClass& doc) { doc.buildingsLvls.assign(100'000, 1); }},
        {"buildingsLvls[1] is 520", [](SavingDataClass& doc) { doc.buildingsLvls[1] = 520; }},
        {"chestSlots is 40", [](SavingDataClass& doc) { doc.chestSize = 40; }},
        {"curSkill2_spc is 7", [](SavingDataClass& doc) { doc.defaultSkill_wizard3 = 7; }},
        {"pet level is 900", [](SavingDataClass& doc) { doc.allPets[2].pets[1].hp = 900; }},
        {"attributes_strength[0] is 5000", [](SavingDataClass& doc) { doc.attributes_Str[0] = 5000; }},
        {"date_month is 13", [](SavingDataClass& doc) { doc.date_month = 13; }},
        {"character_statistics[2] is -5", [](SavingDataClass& doc) { doc.character_statistics[2] = "-5:1|"; }},
    };
    for (const auto& [reason, spoil] : absurd) {
        SavingDataClass document = sound;
        spoil(document);
        const std::string text = ToJson(document);
        try {
            save->StringToGameData(text);
            ADD_FAILURE() << "imported: " << reason;
        } catch (const DocumentRefused& refused) {
            EXPECT_TRUE(text::Contains(refused.what(), reason)) << refused.what();
        }
        files::WriteText(SavingData::FilePath(), Prefs::DataScramblerCustom(text));
        EXPECT_THROW(save->LoadData(), DocumentRefused) << reason;
        ExpectProgress();
    }
}

// What play itself stores below zero: the marks of gems bought and of the game rated, the uses of a piece that is owned
// but not worn, and a pet that is owned but left for another. A document that holds them is the player's own.
TEST_F(SavingDataTest, WhatPlayStoresBelowZeroImports) {
    Play();
    const std::string piece = SavingData::Load()->itemsEquipment.front();
    Prefs::SetInt("ads", -1);
    Prefs::SetInt("rate", -1);
    Prefs::SetInt(piece, -4);
    Prefs::SetInt("lynx1", -1);
    save->CreateSave();
    Prefs::DeleteAll();
    save->LoadData();
    ExpectProgress();
    EXPECT_EQ(Prefs::GetInt("ads"), -1);
    EXPECT_EQ(Prefs::GetInt("rate"), -1);
    EXPECT_EQ(Prefs::GetInt(piece), -4);
    EXPECT_EQ(Prefs::GetInt("lynx1"), -1);
}

TEST_F(SavingDataTest, OddShapesImportAsFarAsTheyReach) {
    Play();
    SavingDataClass odd = Export();
    odd.allPets.resize(1);
    // With the last entry missing here, the 99 put at the end of attributes_Int is expected to be
    // left out, and the stored 11 stays.
    odd.attributes_End.pop_back();
    odd.attributes_Int.back() = 99;
    // Smaller than the 6 already stored, and the check below expects that 6 to stay.
    odd.chestSize2 = 4;
    // Too high: the import is expected to bring it down to 15.
    odd.oblivionPriceMob = 40;
    odd.characters_currentFloor = {"3:x:-1:"};
    // An older game knew one monster, so its blocks of variant kills are one long.
    odd.mobs = {5};
    // With blocks of one, the second number belongs to the rat of the next block, so
    // besty_upper_big_rat gets 2. Cut into blocks for the two monsters known here, it would go to
    // the bat of the first block instead.
    odd.mobsUppers = {1, 2, 3};
    save->LoadConfirm(odd);
    EXPECT_EQ(Prefs::GetInt("NECROM_intelegence"), 11);
    EXPECT_EQ(Prefs::GetInt("chestSlots_Second"), 6);
    EXPECT_EQ(Prefs::GetInt("oblivionPriceMod"), 15);
    EXPECT_EQ(Prefs::GetInt("CurDeepChar_0_location_1"), -1);
    EXPECT_EQ(Prefs::GetInt("besty_upper_big_rat"), 2);
    EXPECT_EQ(Prefs::GetInt("besty_upper_ghostly_bat"), 0);

    odd.mobs.clear();
    odd.mobsMax = {70, 80};
    save->LoadConfirm(odd);
    EXPECT_EQ(Prefs::GetInt("besty_max_rat"), 0) << "the bestiary comes only with its kill counts";
}

TEST_F(SavingDataTest, ChestsSharedWithinFiveDaysAreMergedAlsoAcrossNewYear) {
    Prefs::SetString("chest0", "theirs");
    const SavingDataClass document = Export();
    Calendar::Set({2027, 1, 3});
    // 3 January is day 3 of the year. A chest shared on day 363 is 3 + 365 - 363 = 5 days old, so
    // the local one stays; day 362 makes 6 days and the document's one wins. Day 3 itself makes 0
    // days. The -10 is no day of a year and does not count as recent.
    for (const auto& [sharedOn, kept] : {std::pair(3, true), {363, true}, {362, false}, {-10, false}}) {
        Prefs::SetString("chest0", "mine");
        Prefs::SetInt("lastConnectChest_local", sharedOn);
        save->LoadConfirm(document);
        EXPECT_EQ(Prefs::GetString("chest0"), kept ? "mine" : "theirs") << sharedOn;
    }
}

TEST_F(SavingDataTest, AHeroWhoPlayedCoopTodayKeepsTheirRun) {
    // Exported before Play, so it holds no progress: the money falls to 0 on import, while the run
    // of the hero marked with today's day number is kept.
    const SavingDataClass document = Export();
    Play();
    Prefs::SetInt("PlayWithChar_1", Calendar::Now().DayOfYear());
    save->LoadConfirm(document);
    EXPECT_EQ(Prefs::GetInt("CurDeepChar_1_location_14"), 8);
    EXPECT_EQ(Prefs::GetInt("money"), 0);
}

TEST_F(SavingDataTest, APreviewedCopysHandEditMarkDoesNotStick) {
    SavingDataClass edited = Export();
    edited.manualEdited = true;
    save->StringToGameData(ToJson(edited));
    EXPECT_FALSE(Export().manualEdited);
}

TEST_F(SavingDataTest, TheEditorWritesItsRowsIntoTheStoreAndTheFile) {
    Play();
    save->CreateSave();
    LoadScene("SaveGenerator");
    SaveGenerator_Manager& editor = *SaveGenerator_Manager::Instance;
    editor.dropdown->SetValue(6);
    EXPECT_EQ(editor.items.size(), 72u);
    editor.dropdown->SetValue(0);
    // Row 1 of page 0 is bld_war, by the order set in the fixture. Its 4 becomes 9, while the gold
    // in the file stays as Play stored it.
    editor.items[1]->textField->SetText("9");
    editor.SaveFunction();
    const std::optional<SavingDataClass> saved = SavingData::GetDATA();
    if (!saved) FAIL() << "the editor saved nothing";
    EXPECT_THAT(saved->buildingsLvls, testing::ElementsAre(0, 9));
    EXPECT_EQ(saved->gold, 1234);
}

}  // namespace
}  // namespace gloam
