/*
 * Runs the shop's pages, tabs and pad input. OnCreate loads the stock and the loadout, hides what
 * has not been built and opens the last tab; from then on a tab change or a closed list redraws
 * the pages through UpdateShopDisplay. Each frame the input goes to the first taker in a fixed
 * order: the gems panel, a dialog, the open list, then the pages. The selected tab, the pending
 * deal and the last selection are shared with the code that lists, buys and sells.
 */
#include "game/economy/items_shop_manager.h"

#include "game/base/chose_chars_manager.h"
#include "game/base/hiring_controller.h"
#include "game/base/pet_ui_controller.h"
#include "game/combat/effect_icon.h"
#include "game/core/file_based_prefs.h"
#include "game/economy/buy_button.h"
#include "game/economy/money_gems_panel.h"
#include "game/economy/purchase_manager_data.h"
#include "game/items/items_data_base.h"
#include "game/player/key_binding.h"
#include "game/ui/help.h"
#include "game/ui/menu_tools.h"
#include "game/ui/warning_consumable.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(ItemsShopManager::Slot) {
    FIELDS(button, border, icon, count, effects, silhouette, badge);
}

REFLECT(ItemsShopManager, Component) {
    type.Order(5);
    FIELDS(CCManager, SO_ItemsDB, tabs, itemsTabsButtons, AttributesScreen, EquipmentShopScreen, InventorySlotsScreen,
           PetStatsScreen, NewUsables, NewArts, keptTrinkets, slots, equipmentSlots, ringSlots, artifactSlots);
    FIELDS(Shop, itemsTabsBar, BuyWarning, ScrollShop, Title, footnote, warningText, HiringScreen, WarningConsumable,
           BuyButtonGO, effectPrefab, gemIcon);
    FIELDS(SfxOpenShop, SfxCloseShop, SfxBuyItem, sfx_warningShow, sfx_warningCancel, sfx_changeTabMain, sfx_changeTab);
    METHODS(TabButton, TabButtonShop, ShowShop, ShowEquipmentShop, ShowPetsList, ShowHelp, SlotBut, WarningComplete,
            CloseWarning, Button_CloseHiringScreen);
}

namespace {

using Prefs = FileBasedPrefs;

constexpr const char* kTabKey = "ItemsShopManager_selectedTabMain";
constexpr int kSmallestStack = 3;
constexpr int kWorkshopLevelForArtifacts = 3;
constexpr float kScrollSpeed = 0.5f;
constexpr float kLeftEntryBrightness = 0.65f;

void MarkTab(const std::vector<Ref<Button>>& tabs, int open) {
    for (int index = 0; index < Count(tabs); ++index)
        tabs[index]->GetComponent<Image>()->color = menu::Grey(index == open ? 1 : 0.5f);
}

}  // namespace

int ItemsShopManager::Gems() {
    return Prefs::GetInt("gems");
}

// OnCreate opens a tab before the first frame sets the flag, so entering the shop makes no click.
void ItemsShopManager::PlayOnceShown(const Shared<AudioClip>& clip) const {
    if (initialized) menu::Play(clip);
}

void ItemsShopManager::OnCreate() {
    Instance = this;
    // A building level of 2 gives stacks of 5; a negative level counts as 0 and gives 3.
    maxConsumable = std::max(Prefs::GetInt("bld_stacks"), 0) + kSmallestStack;
    if (!SO_ItemsDB) SO_ItemsDB = Scene::FindComponent<ItemsDataBase>();
    DefaultItems();
    PetsDB::Get();
    LoadBuyed();

    // Tabs are shown or hidden before the stored one is read back below, since that check asks
    // whether its button is active.
    menu::Show(tabs.at(static_cast<int>(ShopTabs::Equipment)), Prefs::GetInt("bld_blacksmith") > 0);
    menu::Show(tabs.at(static_cast<int>(ShopTabs::Pets)), Prefs::GetInt("bld_animals") > 0);
    menu::Show(itemsTabsButtons.at(static_cast<int>(ItemsTabs::Artifacts)),
               Prefs::GetInt("bld_arts") >= kWorkshopLevelForArtifacts);
    NewUsables->SetActive(Prefs::GetInt("NewUsable") == 1);
    NewArts->SetActive(Prefs::GetInt("NewArts") == 1);
    MarkTab(itemsTabsButtons, 0);

    // A stored 3 means Pets; if the animals' building is missing, that tab is hidden and the shop
    // opens on 0. Crystals is left out because it opens another screen and has no page here.
    const int stored = Prefs::GetInt(kTabKey);
    const bool offered =
        stored > 0 && stored < static_cast<int>(ShopTabs::Crystals) && tabs.at(stored)->Owner()->ActiveSelf();
    TabButton(offered ? stored : 0);
}

// Ignored while a question, the amount picker or the gold exchange is up, so the page cannot
// change beneath it.
void ItemsShopManager::TabButton(int index) {
    const Ref<PurchaseManagerData> exchange = PurchaseManagerData::Instance;
    if (menu::IsOpen(BuyWarning) || menu::IsOpen(WarningConsumable->Owner()) ||
        (exchange && menu::IsShown(exchange->BuyGoldWarning)))
        return;
    // Returns before the tab is set or stored, so the page behind the buy screen stays as it was.
    if (static_cast<ShopTabs>(index) == ShopTabs::Crystals) return MoneyGemsPanel::Instance->Button_ShowBuyScreen();
    tab = static_cast<ShopTabs>(index);
    MarkTab(tabs, index);
    UpdateShopDisplay();
    Prefs::SetInt(kTabKey, index);
    PlayOnceShown(sfx_changeTabMain);
}

void ItemsShopManager::TabButtonShop(int index) {
    itemsTabCur = static_cast<ItemsTabs>(index);
    MarkTab(itemsTabsButtons, index);
    if (menu::IsOpen(Shop)) ShowItemsList();
    PlayOnceShown(sfx_changeTab);
}

// Wraps round and skips hidden tabs: from 0 with -1 and five tabs, (0 - 1 + 5) % 5 gives 4, and if
// that one is hidden the search goes on to 3. At least one tab must be shown, or the loop would
// not end.
void ItemsShopManager::TabButtonShop_changeValue(int modifier) {
    int index = static_cast<int>(itemsTabCur);
    do {
        index = (index + modifier + Count(itemsTabsButtons)) % Count(itemsTabsButtons);
    } while (!itemsTabsButtons[index]->Owner()->ActiveSelf());
    TabButtonShop(index);
}

void ItemsShopManager::UpdateShopDisplay() {
    AttributesScreen->SetActive(tab == ShopTabs::Attributes);
    EquipmentShopScreen->SetActive(tab == ShopTabs::Equipment);
    InventorySlotsScreen->SetActive(tab == ShopTabs::Items);
    PetStatsScreen->SetActive(tab == ShopTabs::Pets);
    // Opening this page is what counts as having seen the new items.
    if (tab == ShopTabs::Items) {
        Prefs::SetInt("NewUsable", 0);
        NewUsables->SetActive(false);
    }
    if (tab == ShopTabs::Pets) CCManager->PetsUI->CheckMyPet();
    UpdateEquipmentSlots();
    DrawSlots();
}

// Hiding also works when no list is open; it then just redraws the pages, which UpdateSlotsScreen
// relies on.
void ItemsShopManager::ShowShop(bool show) {
    if (show) return ShowItemsList();
    if (menu::IsOpen(Shop)) {
        PlayOnceShown(SfxCloseShop);
        menu::Close(Shop);
        // The focus returns to the slot that opened the list, or to the current tab's button if
        // that slot is no longer shown.
        Selection::Set(menu::IsShown(listOpener_) ? listOpener_ : tabs.at(static_cast<int>(tab))->Owner());
    }
    UpdateShopDisplay();
}

void ItemsShopManager::UpdateSlotsScreen() {
    ShowShop(false);
}

// The counters, the pages, and the hero who wears what they show.
void ItemsShopManager::RefreshHero() {
    MoneyGemsPanel::Instance->OnUpdate();
    UpdateShopDisplay();
    CCManager->UpdateSkillPoints();
}

void ItemsShopManager::ShowHelp() const {
    Help::Instance->HelpShow("Tips/Other/HelpShopEquipment");
}

void ItemsShopManager::OnFrame() {
    if (MoneyGemsPanel::isShowed()) {
        if (menu::IsOpen(Shop)) ShowShop(false);  // Its entries were drawn for a balance that is about to change.
        return;
    }
    if (AnswerDialogs()) return;
    if (menu::IsOpen(Shop)) {
        NavigateList();
    } else if (KeyBinding::UsesGamepad()) {
        NavigatePages();
    }
}

// True while a dialog has the input. The amount picker reads it itself, and keeps it until it has faded.
bool ItemsShopManager::AnswerDialogs() {
    const InputDataTriggers& pressed = menu::Pressed();
    if (Help::Instance && menu::IsShown(Help::Instance->TextBox)) {
        if (pressed.Btn_B.triggered) Help::Instance->HelpClose();
        return true;
    }
    // The amount picker leaves no deal behind, so it is recognised by being shown. Every other
    // question here has set deal_.
    if (!deal_) return menu::IsShown(WarningConsumable->Owner());
    if (pressed.Btn_B.triggered) {
        // Both kinds of question share one deal, and the open window tells which of them to
        // cancel.
        menu::IsOpen(BuyWarning) ? CloseWarning() : Button_CloseHiringScreen();
    } else if (pressed.Btn_A.triggered) {
        WarningComplete();
    }
    return true;
}

void ItemsShopManager::NavigateList() {
    const InputDataTriggers& pressed = menu::Pressed();
    if (pressed.Btn_Y.triggered) return ShowHelp();
    if (pressed.Btn_B.triggered) return ShowShop(false);
    if (tab == ShopTabs::Items && pressed.Btn_L2.triggered) TabButtonShop_changeValue(-1);
    if (tab == ShopTabs::Items && pressed.Btn_R2.triggered) TabButtonShop_changeValue(1);
    // The rest is for the pad alone: regaining a lost focus, scrolling and marking the entry.
    if (!KeyBinding::UsesGamepad()) return;

    if (menu::SelectionIsLost()) GamepadShopSelection();
    const float look = menu::Input().rotateDirection.y;
    // Scaled by the frame time: a look of 1 moves the list by half its range a second, so end to
    // end takes two seconds.
    if (look != 0) ScrollShop->SetFraction(ScrollShop->Fraction() + Vec2{0, look * kScrollSpeed * Time::Delta()});
    MarkPadEntry();
}

// The entry the pad has left stays dimmed, so the way it came shows.
void ItemsShopManager::MarkPadEntry() {
    const Ref<SceneObject> current = Selection::Current();
    if (!current || current == prevSelected_ || current->Parent() != ScrollShop->content->Owner()) return;
    // The previous selection may lie outside the list, for example the slot that opened it, and
    // must not be dimmed then.
    if (prevSelected_ && prevSelected_->IsInside(ScrollShop->content->Owner()))
        prevSelected_->GetComponent<Image>()->color = menu::Grey(kLeftEntryBrightness);
    current->GetComponent<Image>()->color = colors::kWhite;
    prevSelected_ = current;
}

void ItemsShopManager::NavigatePages() {
    const InputDataTriggers& pressed = menu::Pressed();
    if (menu::SelectionIsLost()) tabs.at(static_cast<int>(tab))->Select();
    // Back and Start end the reading for this frame, so a skill is not bought or selected in the
    // same press.
    if (pressed.Btn_B.triggered) return CCManager->ButBack();
    if (pressed.Btn_Start.triggered) return CCManager->LoadNext();
    if (pressed.Btn_X.triggered) CCManager->BuySkillButton();
    if (pressed.Btn_Y.triggered) CCManager->SelectSkill();
}

}  // namespace gloam
