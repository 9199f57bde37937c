/*
 * Drives the bestiary window from stored kill counts and a library level to the list, its location
 * filter and the details with their tabs. OpenWithLibrary stores the level and opens the window,
 * and the list's CreatureSelect shows the creature of a row in the details. Sorting, filter and
 * chosen tab carry over from one opening to the next, so the order of steps within a test matters.
 */
#include "game/world/bestiary_ui.h"

#include "game/ai/ai_controller.h"
#include "game/base/home_test.h"
#include "game/world/basic_list_adapter_bestiary.h"
#include "game/world/bestiary_details_manager.h"
#include "game/world/bestiary_locations_selector.h"
#include "game/world/upgrade_data_ui.h"
#include "platform/audio/audio.h"
#include "platform/localization/localization.h"

namespace gloam {
namespace {

using Names = std::vector<std::string>;

class BestiaryTest : public HomeTest {
public:
    BestiaryTest() { Store({{"besty_count_Rat", 120}, {"besty_count_Spider1", 7}, {"besty_count_Ghost", 1234}}); }

    void OpenWithLibrary(int level) {
        Store({{"bld_bestiary", level}});
        if (!BestiaryUI::Instance) LoadScene("world");
        // The window is hidden first so that ShowBestiary really opens it when an earlier call
        // left it open; the scene is loaded here just once, unless a test reloads it.
        BestiaryUI::Instance->UI->SetActive(false);
        BestiaryUI::Instance->ShowBestiary();
        RunFrames(2);
    }
    static BasicListAdapterBestiary& List() { return *BestiaryUI::Instance->ListAdapter; }
    static BestiaryDetailsManager& Details() { return *BestiaryUI::Instance->Details; }
    static Names Listed() {
        Names names;
        for (const Ref<Mob>& kind : List().SortedMobs) names.push_back(kind->creatureID);
        return names;
    }
    // Selecting the tab changes the open window and makes a sound. Inactive labels are read too,
    // and each adds its text and a bar, so three empty labels give a length of 3.
    static std::string TabText(int tab) {
        Details().SelectTab(tab);
        std::string all;
        for (const Ref<Label>& label : Details().tabsContantRoot->GetComponentsInChildren<Label>(Inactive::Include))
            all += label->Text() + "|";
        return all;
    }
};

TEST_F(BestiaryTest, TheLibraryDecidesWhatIsListedAndTheOrderIsKept) {
    OpenWithLibrary(0);
    EXPECT_EQ(Listed(), Names{});
    OpenWithLibrary(1);
    EXPECT_EQ(Listed(), (Names{"Rat", "Spider1", "Ghost"}));
    // The first press picks the order and the second reverses it. The stored number is the
    // button's index plus 1, negative when reversed, here -(3 + 1); without the 1, button 0 could
    // not have a sign.
    for (int press = 0; press < 2; ++press) List().TopPanelButtonSelect(3);
    ExpectStored({{"bestySortType", -4}});

    OpenWithLibrary(2);
    EXPECT_EQ(Listed(), (Names{"Ghost", "Rat", "Spider1"}));
    ASSERT_EQ(Count(List().bestyLocs->selectedLocations), 2);
    // Unchecks the second location; its effect shows after the reload, where Ghost is gone from
    // the list though it still counts among the 3 kinds killed.
    List().bestyLocs->AcceptCheckmark(1);

    LoadScene("world");
    OpenWithLibrary(3);
    const Names names = Listed();
    EXPECT_EQ(Names(names.begin(), names.begin() + 2), (Names{"Rat", "Spider1"}));
    EXPECT_TRUE(Contains(names, "Slime") && !Contains(names, "Ghost") && !Contains(names, "GemsLizard"));
    EXPECT_EQ(List().bestyCounter->Text(), Format("3/{0}", Count(List().Mobs) - 2));
}

TEST_F(BestiaryTest, AnEmptyListSaysWhyAndTheLibraryNoteTakesItsPlaceBeforeTheLibrary) {
    const auto notes = [] {
        return std::pair(List().textNeedLibrary->ActiveSelf(), List().textNothingShown->ActiveSelf());
    };
    OpenWithLibrary(0);
    EXPECT_EQ(notes(), std::pair(true, false));

    OpenWithLibrary(2);
    EXPECT_EQ(notes(), std::pair(false, false));
    for (int row = 0; row < 2; ++row) List().bestyLocs->AcceptCheckmark(row);
    List().bestyLocs->HideLocationsSelector();
    EXPECT_EQ(Listed(), Names{});
    EXPECT_EQ(notes(), std::pair(false, true));

    List().bestyLocs->AcceptCheckmark(0);
    List().bestyLocs->HideLocationsSelector();
    EXPECT_NE(Listed(), Names{});
    EXPECT_EQ(notes(), std::pair(false, false));
}

TEST_F(BestiaryTest, RanksOpenTheTabsAndVariantsChangeTheFigures) {
    Store({{"besty_max_Rat", 7}, {"besty_upper_big_Rat", 3}});
    OpenWithLibrary(1);
    BestiaryDetailsManager& details = Details();
    // Row 1 is Spider1 with 7 kills, whose rank is too low for tab 2; tab 1 is held back by the
    // library's level instead.
    List().CreatureSelect(1);
    EXPECT_FALSE(details.detLvl_slider->Owner()->Parent()->ActiveSelf());
    EXPECT_TRUE(TabText(1).starts_with("<Color=red>Needs Library at level 2"));
    EXPECT_TRUE(TabText(2).starts_with("<Color=red>Requires 2"));

    List().CreatureSelect(0);
    EXPECT_EQ(details.txtDet_lvlMax->Text(), "7");
    EXPECT_FLOAT_EQ(details.img_scoreProgress[2]->fillAmount, 0.55f);
    // The typed 50 is cut to 11, the highest level offered for a rat whose recorded maximum is 7.
    details.detLvl_inputField->text = "50";
    details.OnChangeInputFieldValue();
    EXPECT_EQ(details.selectedLvl, 11);
    EXPECT_EQ(details.txtDet_hp->Text(), ToText(details.tempCreature->hpMax * 2.32f, "F1"));
    ASSERT_EQ(Count(details.VariantRows()), 2);
    details.VariantRows()[1]->OnPressUpgrade();
    EXPECT_EQ(details.txt_title->Text(), "Huge Rat");
    // The level's factor comes first, then the variant's factor, then its fixed 5: a base of 100
    // gives 232, 278.4 and at last 283.4.
    EXPECT_EQ(details.txtDet_hp->Text(), ToText(details.tempCreature->hpMax * 2.32f * 1.2f + 5, "F1"));
    EXPECT_TRUE(TabText(3).starts_with("<Color=red>Requires 3"));

    Store({{"besty_count_Rat", 200}});
    // The text is taken while the variant is still selected. Selecting the same row then closes
    // the details, and selecting it again opens them on the plain form, whose text is the
    // beginning of the variant's.
    const std::string asVariant = TabText(3);
    List().CreatureSelect(0);
    EXPECT_FALSE(details.isShowed);
    List().CreatureSelect(0);
    EXPECT_TRUE(asVariant.starts_with(TabText(3)) && asVariant != TabText(3));
}

TEST_F(BestiaryTest, TheHeaderCountsKillsWithoutSeparatorsAndTheLevelFieldTakesOnlyNumbers) {
    OpenWithLibrary(1);
    BestiaryDetailsManager& details = Details();
    List().CreatureSelect(2);
    EXPECT_EQ(details.txt_score->Text(), "1234");
    const int level = details.selectedLvl;
    // Text that is no number is left as typed and the chosen level stays, unlike a number too
    // large, which is cut.
    details.detLvl_inputField->text = "ten";
    details.OnChangeInputFieldValue();
    EXPECT_EQ(details.detLvl_inputField->Text(), "ten");
    EXPECT_EQ(details.selectedLvl, level);
}

TEST_F(BestiaryTest, TheListSoundsEachRebuildInTheStoredOrderAndTheVariantsTheirFirstRowAgain) {
    // The sort and the details' tabs sound alike.
    const auto rebuilds = [] {
        const std::vector<PlayedSound> played = Audio::History();
        Audio::ClearHistory();
        return std::ranges::count(played, std::string("ui_tab"), &PlayedSound::clip);
    };
    OpenWithLibrary(1);
    EXPECT_EQ(rebuilds(), 1);
    List().CreatureSelect(0);
    EXPECT_EQ(rebuilds(), 2);
    Details().HideBestiaryDetails();
    EXPECT_EQ(rebuilds(), 1);
    // The scene and its list already exist and nothing has changed, so opening again makes no such
    // sound.
    OpenWithLibrary(1);
    EXPECT_EQ(rebuilds(), 0);

    Details().SelectTab(2);
    Audio::ClearHistory();
    List().CreatureSelect(0);
    const std::vector<PlayedSound> played = Audio::History();
    EXPECT_EQ(std::ranges::count(played, std::string("ui_select"), &PlayedSound::clip), 1);
}

TEST_F(BestiaryTest, EveryMonsterWithAHauntHasFiveFullTabsInEveryLanguage) {
    Store({{"prison", 1},
           {"tomb", 1},
           {"waterDung", 1},
           {"ruins", 1},
           {"dirtDung", 1},
           {"catacombsBoss", 1},
           {"prisonBoss", 1},
           {"waterDungBoss", 1}});
    OpenWithLibrary(3);
    for (const std::string& name : Content::Names("template")) {
        const Ref<Mob> kind = Content::Template(name)->GetComponent<Mob>();
        if (!kind || kind->locations.empty() || kind->faction == c::Factions::Human) continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(List().itemsDictionary.contains(kind->creatureID));
        if (List().itemsDictionary.at(kind->creatureID) != kind) continue;  // Another template of a listed kind.
        // At 200 kills the tab that asks for rank 3 is open, as the test of the ranks shows; a
        // locked tab would pass the length check with its notice alone.
        Prefs::SetInt("besty_count_" + kind->creatureID, 200);
        Details().ShowBestiaryDetails(kind);
        RunFrames();
        for (const Language language : {Language::russian, Language::ukrainian, Language::english}) {
            Localization::SetLanguage(language);
            const Ref<AIController> brain = kind->GetComponent<AIController>();
            const bool hasFlags = !brain->behaviorsList.empty() || !brain->additional_behaviorsList.empty();
            for (int tab = 0; tab < 5; ++tab) {
                // Champions and bosses come in one form only, and a master of its own moves may have no common ones.
                if ((tab == 2 && kind->mobPriority > MobPriority::elite) || (tab == 3 && !hasFlags)) continue;
                EXPECT_GT(TabText(tab).size(), 3u) << tab;
            }
            Details().DrawCreatureDetails(kind, MobUppers::demonic);
            EXPECT_FALSE(Details().txt_title->Overflows());
        }
    }
    EXPECT_EQ(Warnings(), Names{});
}

}  // namespace
}  // namespace gloam
