/*
 * Runs the hero selection around one current class and one choosing player. SelectClass stores the
 * choice, reloads the shop, pet, skills and details for it, and Hero() then reads and writes the
 * progress of that class. Whatever changes the points ends in UpdateSkillPoints, which redraws the
 * totals and the buttons that depend on them. With two players, LoadNext and ButBack hand the turn
 * over through PassTurnTo, and only the last or first player's press leaves the scene.
 */
#include "game/base/chose_chars_manager.h"

#include "game/base/attribute_row.h"
#include "game/base/character_stats_chars_screen.h"
#include "game/base/pet_ui_controller.h"
#include "game/base/skill.h"
#include "game/base/skills_data_base.h"
#include "game/coop/lobby_manager.h"
#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/economy/items_shop_manager.h"
#include "game/economy/money_gems_panel.h"
#include "game/player/key_binding.h"
#include "game/ui/menu_tools.h"
#include "game/ui/tip_on_select.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(ChoseCharsManager::ClassEntry) {
    FIELDS(button, points, buildingName, skillsColor, enabled, disabled);
}

REFLECT(ChoseCharsManager, Component) {
    type.Order(10);
    FIELDS(CameraPrefab, WarningWindow, PetsUI, SkillsDB, CharacterStats, moneyPanel, BackButton, NextButton, classes,
           ui_classBg_def, ui_classBg_Sel, ui_classBg_def_hasChar, ui_classBg_Sel_hasChar, attributes);
    FIELDS(skillsUI, skillBG_def, skillBG_selected, skillColor_def, skillColor_selected, UI_DeatilsSkills, icon, title,
           description, upgrade, BuyButton, SelectButton);
    FIELDS(splitScreenActiveGo, splitScreenActiveText, splitScreenActiveFillImage, UI_effect, sfx_selectClass,
           sfx_upgradeAttribute, sfx_upgradeSkill, sfx_changeCurrentSkill, sfx_nextBase, sfx_nextWorld);
    METHODS(SelectClass, ChoseSkillButton, SelectSkill, BuySkillButton, UpgradeAttribute, SetGamepadAsSecondPlayer,
            ButNext, LoadNext, ButBack, WarningCancel);
}

namespace {

using Prefs = FileBasedPrefs;

constexpr float kSecondsToJoin = 1;

// How far a spare pad has held its start button.
float JoinProgress() {
    // Runs from 0 to 1: half a second of holding gives 0.5, and anything past kSecondsToJoin stays
    // at 1. OnFrame joins the player at 1.
    return Clamp01(KeyBinding::Instance->InputData(1).startButtonPressed / kSecondsToJoin);
}

// The next point costs the new value, so a value of 4 needs at least 5 points, which is what
// Points() > value tests. The cap has one share of kAttributeCapPerLevel even at building level 0,
// grows by one share per level, and stops at kMaxAttribute.
bool CanRaise(const HeroProgress& hero, Attribute attribute) {
    const int value = hero.Value(attribute);
    const int cap = HeroProgress::kAttributeCapPerLevel * (HeroProgress::AttributesBuildingLevel() + 1);
    return hero.Points() > value && value < std::min(cap, HeroProgress::kMaxAttribute);
}

// A class for the second player that is not the first one's: the last one played, or else the first that is unlocked.
int ClassForSecondPlayer() {
    const int taken = static_cast<int>(HeroProgress::ClassOf(0));
    const auto isFree = [taken](int index) { return index != taken && HeroProgress(index).BuildingLevel() > 0; };
    if (const int last = static_cast<int>(HeroProgress::ClassOf(1)); isFree(last)) return last;
    for (int index = 0; index < kCharacterClassCount; ++index) {
        if (isFree(index)) return index;
    }
    // Nothing else is unlocked, so a locked class is given rather than the same one: 1 if the
    // first player has 0, otherwise 0.
    return taken == 0 ? 1 : 0;
}

}  // namespace

int ChoseCharsManager::ChoosingPlayer() {
    // Outside split screen this is 0 whatever the last active player was.
    return KeyBinding::IsSplitScreen() ? KeyBinding::Instance->lastActivePlayer : 0;
}

void ChoseCharsManager::OnCreate() {
    menu::EnsureCameraRig(CameraPrefab);
    KeyBinding::Instance->ActivatePlayerOnly(0);
    AwakeLoad();
}

void ChoseCharsManager::AwakeLoad() {
    moneyPanel->OnUpdate();
    // A class without its building has no visible button. This runs again at each change of turn.
    for (int index = 0; index < Count(classes); ++index) {
        menu::Show(classes[index].button, HeroProgress(index).BuildingLevel() > 0);
    }
    const bool hasMap = Prefs::GetInt("catacombsBoss") != 0 || Prefs::GetInt("cryptEndless") != 0;
    NextButton->GetComponentInChildren<Label>()->SetText(
        LocalizeUpper(hasMap ? "UI/Words/NextScreen" : "UI/Words/Start"));
    // On the first load initialized is still false, so this call makes no selection sound.
    SelectClass(static_cast<int>(HeroProgress::ClassOf(ChoosingPlayer())));
    menu::Show(WarningWindow, false);
}

void ChoseCharsManager::OnFirstFrame() {
    initialized = true;
    classes.at(classIndex).button->Select();
    if (LobbyManager::Instance) Destroy(LobbyManager::Instance->Owner());
}

void ChoseCharsManager::OnFrame() {
    // The split-screen check keeps a button that is still held from adding another player in later
    // frames.
    if (!KeyBinding::IsSplitScreen() && JoinProgress() >= 1) {
        KeyBinding::SetSplitScreenMod(KeyBinding::SplitScreenMod::TwoGamepads);
        KeyBinding::Instance->AddPlayer();
    }
    DrawSecondPlayer();
}

void ChoseCharsManager::OnAppQuit() {
    Prefs::ManualySave();
}

void ChoseCharsManager::PlayOnceShown(const Shared<AudioClip>& clip) const {
    if (initialized) menu::Play(clip);
}

void ChoseCharsManager::SelectClass(int index) {
    PlayOnceShown(sfx_selectClass);
    KeyBinding::Vibrate(0.4f, 0.1f, true);
    // Set before the calls below, since Hero(), the slots and the button colours all take the
    // class from it.
    classIndex = index;
    // The key depends on the choosing player, so the two players' choices are stored apart.
    Prefs::SetInt(HeroProgress::ClassKey(ChoosingPlayer()), index);
    // The highlighted skill belonged to the previous class. Clearing it makes UpdateSkillPoints
    // skip the details, and the last DrawDetails shows the character stats instead.
    _skillIndex = kNoSkill;
    DrawClassButtons();

    ItemsShopManager& shop = *ItemsShopManager::Instance;
    shop.ReloadSlotsAll();
    shop.UpdateSlotsScreen();
    shop.ReloadItems();
    PetsUI->CheckMyPet();
    LoadCurrentSkills();
    DrawDetails();
}

void ChoseCharsManager::DrawClassButtons() {
    for (int index = 0; index < Count(classes); ++index) {
        const ClassEntry& entry = classes[index];
        const bool selected = index == classIndex;
        // Four backgrounds: selected or not, each with a variant for a class that has a kept hero.
        entry.button->GetComponent<Image>()->sprite = HeroProgress(index).HasKeptHero()
                                                          ? (selected ? ui_classBg_Sel_hasChar : ui_classBg_def_hasChar)
                                                          : (selected ? ui_classBg_Sel : ui_classBg_def);
        entry.points->Owner()->Parent()->GetComponent<Image>()->color = selected ? entry.enabled : entry.disabled;
    }
}

void ChoseCharsManager::LoadCurrentSkills() {
    RedrawSkills();
    UpdateSkillPoints();
}

// The attributes and the pet are paid from the same points, so their buttons follow.
void ChoseCharsManager::UpdateSkillPoints() {
    for (int index = 0; index < Count(classes); ++index) {
        classes[index].points->SetText(ToText(HeroProgress(index).Points()));
    }
    PetsUI->CheckUPD();
    UpdateAttributes();
    if (_skillIndex >= 0) DrawDetails();
}

void ChoseCharsManager::UpdateAttributes() {
    const HeroProgress hero = Hero();
    for (int index = 0; index < Count(attributes); ++index) {
        const auto attribute = static_cast<Attribute>(index);
        attributes[index]->Show(hero.Value(attribute), CanRaise(hero, attribute), attribute == hero.MainAttribute());
        attributes[index]->bonus->SetText(hero.BonusText(attribute, hero.Value(attribute)));
    }
    // Spending points can disable the button that has the focus. The focus then returns to the
    // class button, so that a gamepad still has a starting point.
    if (!Selection::Current() || menu::SelectionIsDisabled()) classes.at(classIndex).button->Select();
    CharacterStats->UpdateStats(classIndex, true);
}

void ChoseCharsManager::UpgradeAttribute(int index) {
    const HeroProgress hero = Hero();
    const auto attribute = static_cast<Attribute>(index);
    // Checked again here, so a call that does not come from an enabled button cannot overspend or
    // pass the cap.
    if (!CanRaise(hero, attribute)) return;
    // The value is raised first and the price is the new value: going from 4 to 5 takes 5 points.
    // Paying before raising would charge only 4 and no longer match CanRaise.
    hero.SetValue(attribute, hero.Value(attribute) + 1);
    hero.AddPoints(-hero.Value(attribute));
    menu::Bump(attributes[index]->value);
    menu::Play(sfx_upgradeAttribute);
    UpdateSkillPoints();
}

void ChoseCharsManager::GrantPoints(int points, Shared<AudioClip> sound) {
    // Points go to the selected class only, not to the player or to the other classes.
    Hero().AddPoints(points);
    UpdateSkillPoints();
    PlayOnceShown(sound);
}

void ChoseCharsManager::WarningCancel() {
    PlayOnceShown(UI_effect);
    menu::Show(WarningWindow, false);
}

void ChoseCharsManager::SetGamepadAsSecondPlayer() {
    KeyBinding& input = *KeyBinding::Instance;
    // The second player cannot change the devices during their own turn.
    if (ChoosingPlayer() != 0) return;
    input.TrySetGamepadAsSecondPlayer();
    // The mode is read again after the attempt: no split screen drops the second player, and
    // keyboard plus gamepad adds one.
    if (!KeyBinding::IsSplitScreen()) input.RemovePlayer();
    if (KeyBinding::splitScreenMod() == KeyBinding::SplitScreenMod::KeyboardAndGamepad) input.AddPlayer();
}

// The indicator invites a second player as soon as there is a pad, and then says whose turn it is.
void ChoseCharsManager::DrawSecondPlayer() {
    const bool two = KeyBinding::activePlayersCount() > 1;
    splitScreenActiveGo->SetActive(two || KeyBinding::canConnectPlayer());
    splitScreenActiveGo->GetComponent<TipOnSelect>()->SetEnabled(!two);
    splitScreenActiveFillImage->fillAmount = two ? 1 : JoinProgress();
    const char* term = !two                    ? "Network/SplitScreen/HoldToConnect"
                       : ChoosingPlayer() == 0 ? "Network/SplitScreen/FirstPlayerChoose"
                                               : "Network/SplitScreen/SecondPlayerChoose";
    // This runs each frame, so the text is set only when the term differs.
    if (splitScreenActiveText->term != term) splitScreenActiveText->SetTerm(term);
}

void ChoseCharsManager::PassTurnTo(int playerID) {
    // Stored before AwakeLoad, which selects the class of the player whose turn begins.
    if (playerID == 1) Prefs::SetInt("curCharAlt", ClassForSecondPlayer());
    // The first player's class is blocked while the second chooses and is released when the turn
    // goes back.
    classes.at(static_cast<int>(HeroProgress::ClassOf(0))).button->interactable = playerID == 0;
    // Must precede AwakeLoad, because SelectClass asks ChoosingPlayer whose key to write.
    KeyBinding::Instance->ActivatePlayerOnly(playerID);
    AwakeLoad();
    classes.at(classIndex).button->Select();
}

void ChoseCharsManager::LoadNext() {
    if (!NextButton->interactable) return;
    PlayOnceShown(sfx_nextWorld);
    // Saved before the turn passes, as it works on the class and slots that are on the screen now.
    SaveRealLvl();
    // With two players, player 0 passes the turn (0 < 1) and player 1 goes on to the world. A
    // single player goes on at once (0 < 0 is false).
    if (ChoosingPlayer() < KeyBinding::activePlayersCount() - 1) return PassTurnTo(1);
    KeyBinding::Instance->ActivatePlayerOnly(0);
    // Both buttons are switched off, so another press during the fade returns at the guard above.
    NextButton->interactable = BackButton->interactable = false;
    Fading::LoadScene("world", false, false, true);
}

void ChoseCharsManager::ButBack() {
    if (!BackButton->interactable) return;
    PlayOnceShown(sfx_nextBase);
    SaveRealLvl();
    // The second player's way back leads to the first player's turn. Only the first player returns
    // to the base.
    if (ChoosingPlayer() > 0) return PassTurnTo(0);
    NextButton->interactable = BackButton->interactable = false;
    // Needs the setting to be on; a needSync of -1 holds the sync back even then.
    const bool syncs = Prefs::GetInt("set_CloudSync") == 1 && Prefs::GetInt("needSync") != -1;
    Fading::LoadScene("Base", false, syncs, true);
}

}  // namespace gloam
