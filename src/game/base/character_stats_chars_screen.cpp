/*
 * Fills the hero selection's tabs for one class. UpdateStats is the centre: it opens the stored
 * tab if asked, makes a fresh inactive copy of the hero, and draws the title, the experience and
 * the body of the current tab. The tab and the all-classes switch live in the prefs, so ChangeTab
 * and Toggle_StatsAllCharacters store their choice first and then call UpdateStats, which reads it
 * back. A kept run, where there is one, supplies the current experience, health and mana.
 */
#include "game/base/character_stats_chars_screen.h"

#include "game/actors/character.h"
#include "game/base/chose_chars_manager.h"
#include "game/core/character_statistic_line.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/economy/items_shop_manager.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_weapon.h"
#include "game/ui/menu_tools.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(CharacterStats_CharsScreen, HeroStatLabels) {
    FIELDS(characters, portraits, CCM, UI, tabs_btns, tabs_bodies, description_text, statsLine_Prefab, statsRoot,
           statsHeader_current, statsEmpty, statsHeaders, stats_toggle_allCharacters, _StatsDatabase);
    METHODS(ChangeTab, Toggle_StatsAllCharacters);
}

namespace {

using Prefs = FileBasedPrefs;

// The position is the class index, and the name becomes part of a text term: index 1 asks for
// "Characters/Classes/ArcherDetails".
constexpr std::array kClassNames{"Warrior", "Archer", "Wizard", "Hunter", "Berserker", "Necromancer"};
constexpr float kOpenTabHeight = 67;
constexpr float kClosedTabHeight = 62;

bool ShowsAllClasses() {
    return Prefs::GetInt("charStats_toggleAllChars", 1) == 1;
}

std::string PoolText(float maximum, const int* kept) {
    const int full = CeilToInt(maximum);
    // A maximum of 120.4 shows as 121. A kept 90 gives "90 / 121", and a kept 130, possible when
    // the maximum has dropped since, gives "121 / 121". Without a kept run only the maximum is
    // shown.
    return kept ? Format("{0} / {1}", Clamp(*kept, 0, full), full) : ToText(full);
}

}  // namespace

void CharacterStats_CharsScreen::OnDestroy() {
    // The copy is made without a parent, so it has to be destroyed here by hand.
    if (character) Destroy(character->Owner());
}

void CharacterStats_CharsScreen::Show(bool show) {
    UI->SetActive(show);
    // Brings the switch in line with the stored choice; the tabs themselves are drawn by
    // UpdateStats.
    stats_toggle_allCharacters->isOn = ShowsAllClasses();
}

void CharacterStats_CharsScreen::UpdateStats(int characterIndex, bool changeTab) {
    // The clamp keeps a stored index that no longer fits the buttons from opening a tab that isn't
    // there.
    if (changeTab) OpenTab(Clamp(Prefs::GetInt("charsScreen_statsTab"), 0, Count(tabs_btns) - 1));
    // Comes before DressPreview, which reads the real level back through HeroProgress.
    CCM->SaveRealLvl();
    DressPreview(characterIndex);
    txt_ClassTitle->SetText(text::ToUpper(GameManager::charClass(characterIndex)));
    classIcon->sprite = portraits.at(characterIndex);

    // Has to live to the end of the method, since DrawAttributes gets a pointer into it. Without a
    // kept run the experience shows as 0.
    const std::optional<Dung> kept = HeroProgress(characterIndex).KeptHero();
    ShowExperience(kept ? kept->xp_cur : 0, Character::GetXPmax(character->lvl));
    switch (currentTab) {
        case Tabs::Description:
            return description_text->SetTerm(Format("Characters/Classes/{0}Details", kClassNames.at(characterIndex)));
        case Tabs::Attributes: return DrawAttributes(kept ? &*kept : nullptr);
        case Tabs::Stats: return DrawStatistics(kept.has_value());
    }
}

// The copy must never see a first frame, in which a hero takes the shop's stock along.
void CharacterStats_CharsScreen::DressPreview(int characterIndex) {
    if (character) Destroy(character->Owner());
    character = Instantiate(characters.at(characterIndex));
    // Switched off straight after it is made, before anything else can give it a frame.
    character->Owner()->SetActive(false);
    character->realLvl = HeroProgress(characterIndex).RealLevel();

    const ItemsShopManager& shop = *ItemsShopManager::Instance;
    // Head and body are the same for all classes, while weapon and shield are picked by class
    // index; at() throws if a class has no entry.
    character->Head = shop.Head;
    character->Body = shop.Body;
    character->Weapon = shop.Weapons.at(characterIndex);
    character->Shield = shop.SecondWeapons.at(characterIndex);
}

void CharacterStats_CharsScreen::DrawAttributes(const Dung* kept) {
    txt_lvlValue->SetText(ToText(character->realLvl));
    txt_hpValue->SetText(PoolText(character->HP_max(), kept ? &kept->hp_cur : nullptr));
    txt_mpValue->SetText(PoolText(character->ST_max(), kept ? &kept->mp_cur : nullptr));
    ShowStats(character, {});
}

void CharacterStats_CharsScreen::DrawStatistics(bool hasKeptRun) {
    using Database = CharacterStatisticDatabase;
    const bool allClasses = ShowsAllClasses();
    const CharacterClasses hero = CCM->SelectedClass();
    // The second column has something to show in two cases: the hero's own share beside the total
    // of all classes, or a kept run beside the hero's total.
    statsHeader_current->SetActive(hasKeptRun || allClasses);
    statsHeader_current->GetComponent<Label>()->SetTerm(allClasses ? "UI/Heroes/ThisHero" : "UI/Heroes/ThisRun");
    // The lines are made anew each time, so the old ones must go or they would pile up.
    statsRoot->DestroyChildren();
    bool listed = false;
    for (const auto& [type, data] : _StatsDatabase->Data()) {
        const int own = Database::GetValue_Main(type, hero);
        // Suppose the hero has 40, all classes together 100, and the kept run 7. With the switch
        // on, the line reads 100 and 40; with it off, 40 and 7; with it off and no kept run, the
        // second number is hidden. A total below 1 gets no line.
        const int total = allClasses ? Database::GetValue_AllClasses(type) : own;
        if (total < 1) continue;
        listed = true;
        const int thisRun = hasKeptRun ? Database::GetValue_CurrentRaid(type, hero) : CharacterStatisticLine::kHidden;
        Instantiate(statsLine_Prefab, statsRoot)
            ->Initialize(Localize("Characters/Statistics/" + EnumName(type)), total, allClasses)
            ->SetCurrent(allClasses ? own : thisRun)
            ->SetChildData(data.childsData);
    }
    if (statsEmpty) statsEmpty->SetActive(!listed);
    if (statsHeaders) statsHeaders->SetActive(listed);
}

void CharacterStats_CharsScreen::ChangeTab(int newTabIndex) {
    if (newTabIndex != static_cast<int>(currentTab)) menu::Play(ItemsShopManager::Instance->sfx_changeTab);
    // Stored before UpdateStats, which takes the tab from the prefs and not from an argument.
    Prefs::SetInt("charsScreen_statsTab", newTabIndex);
    UpdateStats(CCM->classIndex, true);
}

void CharacterStats_CharsScreen::OpenTab(int index) {
    currentTab = static_cast<Tabs>(index);
    for (int tab = 0; tab < Count(tabs_btns); ++tab) {
        tabs_btns[tab]->GetComponent<Image>()->color = menu::Grey(tab == index ? 1 : 0.5f);
        tabs_btns[tab]->Box()->height = tab == index ? kOpenTabHeight : kClosedTabHeight;
        // There must be a body for each button, or at() throws.
        tabs_bodies.at(tab)->SetActive(tab == index);
    }
}

void CharacterStats_CharsScreen::Toggle_StatsAllCharacters() {
    menu::Play(ItemsShopManager::Instance->sfx_changeTabMain);
    // Stored first because DrawStatistics reads the choice from the prefs. The tab is left as it
    // is.
    Prefs::SetInt("charStats_toggleAllChars", stats_toggle_allCharacters->IsOn());
    UpdateStats(CCM->classIndex, false);
}

}  // namespace gloam
