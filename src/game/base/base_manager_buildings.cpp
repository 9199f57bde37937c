/*
 * Lets the player pick a building, read its upgrade rows and buy its next level. A click or a
 * gamepad focus ends in ButtBuilding, which keeps the choice in selectedIndex and temp and redraws
 * the panel from it; the row methods then work on temp and tempLvl. A purchase goes through
 * ButBuy, which repeats the selection so that the panel shows the new level. BindBuildings has to
 * run first, since the others look up buttons by building index.
 */
#include "game/base/base_manager.h"
#include "game/base/building.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/player/key_binding.h"
#include "game/ui/menu_tools.h"
#include "game/ui/settings_manager.h"
#include "platform/input/haptics.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using UpdTypes = Building::UpdTypes;

constexpr Color kNextLevelColor{0.875f, 0.63f, 0, 1};
constexpr Color kLaterLevelColor{0.65f, 0.32f, 0, 1};
constexpr Color kEarlierLevelColor{1, 1, 0.65f, 1};
constexpr Color kAffordableColor{1, 0.82f, 0.35f, 1};
constexpr Color kTooDearColor{1, 0.42f, 0.38f, 1};
// Rows count from 0, so this is the third one.
constexpr int kFirstRowWithSkillCap = 2;
constexpr float kScrollRate = 10;
// Each step covers only a share of the remaining way, so the scroll needs a distance at which it
// counts as arrived.
constexpr float kScrollArrival = 0.001f;

}  // namespace

void BaseManager::BindBuildings() {
    for (int index = 0; index < Count(buildingsDB); ++index) {
        // Buttons are appended in building order, so an index means the same in both lists only if
        // buildButtonsDB starts out empty.
        const Ref<Button> button = buildButtonsDB.emplace_back(buildingsDB[index]->GetComponent<Button>());
        button->onClick.Listen(this, [this, index] { ButtBuilding(index); });
        button->GetComponent<EventTrigger>()->onSelect.Listen(this, [this, index] { GamepadSelectBuilding(index); });
    }
}

Ref<Button> BaseManager::BuyButton() const {
    return butBuyText->GetComponentInParent<Button>();
}

void BaseManager::ButtBuilding(int index) {
    if (!HasIndex(buildingsDB, index) || !buildButtonsDB[index]->interactable) return;
    // ButBuy selects the same index again just to redraw, and that stays silent.
    if (index != selectedIndex) {
        PlayOnceShown(sfx_selectBuilding);
        if (SettingsManager::NeedVibration(true)) Haptics::Play(HapticPreset::selection);
        KeyBinding::Vibrate(0.15f, 0.04f, true);
    }
    selectedIndex = index;
    temp = buildingsDB[index];

    const std::string title = temp->GetLocalizedTitle();
    if (text::Trim(title).empty()) {
        Log::Warning("Name {0} not found", index);
    } else {
        const bool growing = temp->lvl > 0 && !temp->IsComplete();
        nameText->SetText(growing ? Format("{0} ({1} {2})", title, temp->lvl, Localize("UI/Words/LvlShort")) : title);
    }
    descText->SetText(temp->GetLocalizedDescription());
    iconImage->sprite = temp->icon;
    DrawBuyControl();
    // Rows count from 0, so the owned level is also the row of the next one: at level 3, row 2 is
    // owned and row 3 is shown first.
    tempLvl = temp->lvl;
    UpdateUpgText();
    temp->LoadBuilding();
    CalculateGuildLvl();
}

void BaseManager::DrawBuyControl() {
    menu::Show(BuyButton(), !temp->IsComplete());
    menu::Show(butPriceText, !temp->IsComplete());
    if (temp->IsComplete()) return;
    const int price = temp->NextPrice();
    BuyButton()->interactable = temp->IsAffordable();
    butBuyText->SetText(Localize(temp->lvl > 0 ? "UI/Words/Upgrade" : "UI/Words/buy"));
    butPriceText->SetText(price == 0 ? "0" : Format("{0:0,0} {1}", price, LocalizeUpper("UI/Words/forCoins")));
    butPriceText->color = temp->IsAffordable() ? kAffordableColor : kTooDearColor;
}

void BaseManager::ButBuy() {
    if (!temp || temp->IsComplete() || !temp->IsAffordable()) return;
    if (SettingsManager::NeedVibration(true)) Haptics::Vibrate();
    KeyBinding::Vibrate(0.45f, 0.075f, true);
    // The price is taken before UpBuilding, while NextPrice still stands for the level being
    // bought.
    Prefs::AddInt("money", -temp->NextPrice());
    temp->UpBuilding();
    UpdateBuildStates();
    ButtBuilding(selectedIndex);
    ButtBuildingAnimation(selectedIndex);
    UpdateMoneyText();
    needSaving = true;
}

// The triggers page the rows before any building has been chosen too.
void BaseManager::UpgText_Change(bool next) {
    if (!temp) return;
    if (initialized) menu::Play(sfx_upgradeChange);
    // The upper bound is one past the last row, and UpdateUpgText turns that into the owned row:
    // with 5 rows and level 2, row 5 becomes row 1.
    tempLvl = Clamp(tempLvl + (next ? 1 : -1), 0, Count(temp->levels));
    UpdateUpgText();
}

void BaseManager::UpdateUpgText() {
    const int lastRow = Count(temp->levels) - 1;
    if (tempLvl > lastRow) tempLvl = Clamp(temp->lvl - 1, 0, lastRow);
    updText->SetText(RowLabel() + RowText());
    menu::Show(updBtn_prev, tempLvl > 0);
    menu::Show(updBtn_next, tempLvl < lastRow);
}

// Also colours the text by where the row stands from the level that is owned.
std::string BaseManager::RowLabel() {
    // This is -1 at level 0, so row 0 then counts as the next level and gets no label.
    const int owned = temp->lvl - 1;
    if (tempLvl == owned) {
        updText->color = colors::kYellow;
        return temp->IsComplete() ? "" : Localize("UI/Words/Current") + ": ";
    }
    if (tempLvl == owned + 1) {
        updText->color = kNextLevelColor;
        return temp->lvl == 0 ? "" : Localize("UI/Words/Next") + ": ";
    }
    if (temp->lvl == Count(temp->levels) - 1) return {};
    updText->color = tempLvl > owned ? kLaterLevelColor : kEarlierLevelColor;
    return Format("{0}{1}: ", Localize("UI/Words/LvlShort"), tempLvl + 1);
}

std::string BaseManager::RowText() const {
    std::string value;
    // The bonus grows by one step per row: a step of 5 gives 15 on row 2.
    if (temp->updType == UpdTypes::automatic) value = ToText(temp->autoLvl_lvlBonusStep * (tempLvl + 1));
    if (temp->updType == UpdTypes::character && tempLvl >= kFirstRowWithSkillCap) value = ToText(tempLvl + 1);
    return temp->GetLocalizedUpgrade(tempLvl, value);
}

void BaseManager::ButtBuildingAnimation(int index) {
    GamepadSelectBuilding(index);
    buildingsDB.at(index)->SizeOfIcon();
}

void BaseManager::GamepadSelectBuilding(int index) {
    if (!KeyBinding::UsesGamepad()) return;
    const Ref<Widget> node = buildButtonsDB.at(index)->Box();
    const Vec2 tree = Widget::Of(node->Owner()->Parent())->Size();
    // Two scrolls running at once would both write the bars and pull them apart.
    scrolling_.Stop();
    // An offset of 0 maps to the middle of the bar. On a tree 2000 wide, 500 gives 0.75, while
    // -1200 gives -0.1 and is held at 0.
    scrolling_ = Start(ScrollLerp({Clamp01(0.5f + node->offset.x / tree.x), Clamp01(0.5f + node->offset.y / tree.y)}));
    ButtBuilding(index);
}

Routine BaseManager::ScrollLerp(Vec2 target) {
    Vec2 at{buildingsScrollBG_X->Value(), buildingsScrollBG_Y->Value()};
    const auto arrived = [&target](Vec2 value) {
        return std::abs(value.x - target.x) <= kScrollArrival && std::abs(value.y - target.y) <= kScrollArrival;
    };
    while (!arrived(at)) {
        // A frame of 0.02 s covers a fifth of what remains, and one of 0.1 s or longer lands on
        // the target at once.
        at += (target - at) * Clamp01(Time::Delta() * kScrollRate);
        buildingsScrollBG_X->SetValue(at.x);
        buildingsScrollBG_Y->SetValue(at.y);
        co_await EndOfFrame();
    }
}

void BaseManager::UpdateBuildStates() {
    InvokeUpdatebuildings();
    menu::Show(bestiaryButton, Prefs::GetInt("bld_bestiary") > 0);
}

void BaseManager::InvokeUpdatebuildings() {
    for (const Ref<Building>& building : buildingsDB) building->LoadBuilding();
    // Money may have changed since the last drawing, and with it the price colour and whether the
    // button can be pressed.
    if (temp) DrawBuyControl();
}

int BaseManager::GuildLevel() const {
    int sum = 0;
    for (const Ref<Building>& building : buildingsDB) sum += building->lvl;
    return sum;
}

// The stored sum is what ActionOnLoadFromCloud compares with the level of the cloud copy.
void BaseManager::CalculateGuildLvl() const {
    Prefs::SetInt("guildLvl", GuildLevel());
}

}  // namespace gloam
