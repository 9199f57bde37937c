/*
 * Checks how progress held in the preferences gets into the save file and the account and back
 * again: by the buttons of the base, by autosaves, across a reset and on a new device. Visit
 * writes the preferences first and then loads the base, which autosaves on the way. Answers arrive
 * over later frames, so the tests run some before they look. The last test holds the save's lists
 * of keys against the game's content.
 */
#include <gmock/gmock.h>

#include "game/actors/mob.h"
#include "game/base/base_manager.h"
#include "game/base/building.h"
#include "game/base/so_skill.h"
#include "game/core/file_based_prefs.h"
#include "game/items/so_item.h"
#include "game/saving/backend_login.h"
#include "game/saving/saving_data.h"
#include "game/ui/records_screen.h"
#include "game/world/locations_class.h"
#include "game/world/tower_mod.h"
#include "platform/common/text.h"
#include "platform/services/backend.h"
#include "platform/widgets/widgets.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

class BaseSavingTest : public WorldTest {
protected:
    void Visit(int keepLevel, int gold) {
        Prefs::SetInt("bld_base", keepLevel);
        Prefs::SetInt("money", gold);
        LoadScene("Base");
        // Gives the autosaves time to finish before a test looks at the file or the account.
        RunFor(1);
    }
    static BaseManager& Base() { return *BaseManager::Instance; }
    static std::string MessageOf(Ref<SceneObject> window) {
        // A closed window gives an empty text, so a check for a piece of its message fails.
        return window->ActiveSelf() ? window->FindDescendant("Message")->GetComponent<Label>()->Text() : "";
    }
    int GoldInTheAccount() {
        // Stays -1 if no answer comes, while an account without a copy gives 0. The callback
        // writes to this local, so the answer must arrive within the two frames below.
        int gold = -1;
        Backend::GetUserData(
            "Data", [&](const auto& text) { gold = text ? SavingDataClass::LoadFromCloud(*text).gold : 0; }, {});
        RunFrames(2);
        return gold;
    }
};

TEST_F(BaseSavingTest, TheButtonsSaveToAFileAndLoadItAfterAsking) {
    Visit(3, 700);
    Base().LocalLoad();
    RunFrames(3);
    EXPECT_TRUE(Base().LoadGameNotFoundWarning->ActiveSelf());
    Base().LocalSave();
    RunFrames(3);
    EXPECT_THAT(MessageOf(Base().SaveGameCompleteWarning), testing::HasSubstr(SavingData::FilePath()));

    Prefs::SetInt("money", 5);
    Base().LocalLoad();
    RunFrames(3);
    EXPECT_THAT(MessageOf(Base().LoadGameWarning), testing::HasSubstr("15/6/2026 12:00"));
    // The question alone leaves the 5 in place; LoadComplete is what brings back the 700.
    EXPECT_EQ(Prefs::GetInt("money"), 5);
    Base().LoadComplete();
    EXPECT_TRUE(RunUntil([] { return Scene::Name() == "mainMenu"; }));
    EXPECT_EQ(Prefs::GetInt("money"), 700);
}

TEST_F(BaseSavingTest, AFailedWriteIsShownAsSuch) {
    Visit(3, 700);
    // A plain file where the save's folder belongs makes the write fail.
    files::WriteText(DataFolder() + "/shared", "a file is in the folder's way");
    Base().LocalSave();
    RunFrames(3);
    EXPECT_THAT(MessageOf(Base().SaveGameCompleteWarning), testing::HasSubstr("could not be saved"));
    // Taking the errors also shows that the failure was logged exactly once.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(BaseSavingTest, AutosavesNeverReplaceACopyThatIsFurtherAdvanced) {
    Backend::LoginWithDevice({}, {});
    Backend::Register("anna@example.org", "Anna", "sesame-1", {}, {});
    SavingData::Load()->CreateSave();
    struct Case {
        int keepLevel, gold, inFile, inAccount;
    };
    // Level 5 reaches the file but not the account. Level 10 reaches both with 200. Level 9 is
    // behind that copy, so its 300 goes nowhere. Level 10 again is level with the copy, not behind
    // it, so 400 replaces it.
    for (const Case& visit : {Case{5, 100, 100, 0}, {10, 200, 200, 200}, {9, 300, 200, 200}, {10, 400, 400, 400}}) {
        Visit(visit.keepLevel, visit.gold);
        EXPECT_EQ(SavingData::GetDATA()->gold, visit.inFile);
        EXPECT_EQ(GoldInTheAccount(), visit.inAccount);
    }
}

TEST_F(BaseSavingTest, AResetIsNotUploadedByAnAutosaveThatWasStillWaiting) {
    Backend::LoginWithDevice({}, {});
    Backend::Register("anna@example.org", "Anna", "sesame-1", {}, {});
    Visit(10, 200);
    Prefs::SetInt("money", 300);
    Base().Autosave_Cloud();
    // No frame runs after the autosave is asked for, so the reset finds it still waiting. The
    // account must keep the 200 of the visit, neither the 300 nor an empty save.
    Base().ButResetAll();
    EXPECT_TRUE(RunUntil([] { return Scene::Name() == "mainMenu"; }));
    EXPECT_EQ(GoldInTheAccount(), 200);
}

TEST_F(BaseSavingTest, AKeptTowerRunMovesToADeviceThatHasNotSeenTheMap) {
    Prefs::SetInt("catacombsBoss", 1);
    LoadScene("world");
    Prefs::SetInt("CurDeepChar_2_location_15", 31);
    const Shared<SavingData> save = SavingData::Load();
    // The first round starts from a device that has loaded the map, the second from one that only
    // received the save. The run must be in the document both times.
    for (int move = 0; move < 2; ++move) {
        const SavingDataClass document = SavingDataClass::LoadFromCloud(save->GameDataToString());
        Prefs::DeleteAll();
        save->LoadConfirm(document);
        EXPECT_EQ(Prefs::GetInt("CurDeepChar_2_location_15"), 31);
    }
}

// What is missing here has to be appended to content/saving/save.yaml.
TEST_F(BaseSavingTest, TheDocumentHasAKeyForAllContent) {
    const SavingData& save = *SavingData::Load();
    std::map<std::string, std::vector<std::string>> missing;
    const auto require = [&](const char* list, const SavingData::Keys& keys, const std::string& key) {
        // Skips empty names and keys already noted, so each missing key is listed once.
        if (!key.empty() && !Contains(keys, key) && !Contains(missing[list], key)) missing[list].push_back(key);
    };
    // An item may stand in any of three lists, so they are searched as one.
    SavingData::Keys items = save.itemsEquipment;
    for (const auto* more : {&save.itemsUsed, &save.itemsArtifacts})
        items.insert(items.end(), more->begin(), more->end());

    for (const auto& item : Content::LoadAll<SO_Item>()) require("items", items, item->Name);
    for (const auto& skill : Content::LoadAll<SO_Skill>()) require("heroes", save.heroes, skill->LevelKey());
    for (const auto& mod : Content::LoadAll<TowerMod>())
        require("towerModifiers", save.towerModifiers, EnumName(mod->modType));
    for (const std::string& name : Content::Names("template")) {
        if (const auto mob = Content::Template(name)->GetComponent<Mob>()) require("mobs", save.mobs, mob->creatureID);
    }
    // Buildings and achievements are read from the loaded base, so it has to be entered first.
    Visit(1, 0);
    for (const auto& building : Base().buildingsDB) require("buildings", save.buildings, "bld_" + building->nameID);
    for (const auto& entry : Base().records->achievements) require("achievements", save.achievements, entry.id);
    Prefs::SetInt("catacombsBoss", 1);
    LoadScene("world");
    // Cards that are hidden at the moment need their keys as well.
    for (const auto& card : Scene::FindComponents<LocationsClass>(Inactive::Include)) {
        require("locations", save.locations, EnumName(card->location) + (card->Endless ? "Endless" : ""));
        require("locations", save.locations, card->bossCustomString);
        if (card->Endless)
            require("score", save.score, (card->IsTower() ? "tower" : EnumName(card->location)) + "_score");
    }
    // Failures are added rather than asserted, so one run names all that is missing.
    for (const auto& [list, keys] : missing) ADD_FAILURE() << list << ": " << text::Join(keys, ", ");
}

}  // namespace
}  // namespace gloam
