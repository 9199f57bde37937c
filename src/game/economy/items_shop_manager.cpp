#include "game/economy/items_shop_manager.h"

#include "game/base/chose_chars_manager.h"
#include "game/base/pet_ui_controller.h"
#include "game/core/file_based_prefs.h"
#include "game/economy/money_gems_panel.h"
#include "game/items/items_data_base.h"
#include "game/player/key_binding.h"
#include "game/ui/help.h"
#include "game/ui/menu_tools.h"
#include "platform/audio/audio_clip.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(ItemsShopManager, Component) {
    type.Order(5);
    FIELDS(CCManager, SO_ItemsDB, tabs, AttributesScreen, PetStatsScreen, sfx_changeTabMain, sfx_changeTab);
    METHODS(TabButton);
}

namespace {

using Prefs = FileBasedPrefs;

constexpr const char* kTabKey = "ItemsShopManager_selectedTabMain";
constexpr int kSmallestStack = 3;

}  // namespace

void ItemsShopManager::OnCreate() {
    Instance = this;
    maxConsumable = std::max(Prefs::GetInt("bld_stacks"), 0) + kSmallestStack;
    if (!SO_ItemsDB) SO_ItemsDB = Scene::FindComponent<ItemsDataBase>();
    DefaultItems();
    PetsDB::Get();
    LoadBuyed();

    menu::Show(tabs.at(static_cast<int>(ShopTabs::Pets)), Prefs::GetInt("bld_animals") > 0);
    const int stored = Prefs::GetInt(kTabKey);
    TabButton(stored > 0 && stored < static_cast<int>(ShopTabs::Crystals) && tabs.at(stored)->Owner()->ActiveSelf()
                  ? stored
                  : 0);
}

void ItemsShopManager::TabButton(int index) {
    if (static_cast<ShopTabs>(index) == ShopTabs::Crystals) return MoneyGemsPanel::Instance->Button_ShowBuyScreen();
    tab = static_cast<ShopTabs>(index);
    UpdateTabsImages();
    UpdateShopDisplay();
    Prefs::SetInt(kTabKey, index);
    if (initialized) menu::Play(sfx_changeTabMain);
}

void ItemsShopManager::UpdateTabsImages() {
    for (int index = 0; index < Count(tabs); ++index) {
        tabs[index]->GetComponent<Image>()->color = menu::Grey(index == static_cast<int>(tab) ? 1 : 0.5f);
    }
}

void ItemsShopManager::UpdateShopDisplay() {
    // TODO(economy): the equipment and item pages with their gates, the lists, buying and selling.
    AttributesScreen->SetActive(tab == ShopTabs::Attributes);
    PetStatsScreen->SetActive(tab == ShopTabs::Pets);
}

// TODO(economy): close the list and draw the equipment slots; draw the bag.
void ItemsShopManager::UpdateSlotsScreen() {}

void ItemsShopManager::DrawSlots() {}

void ItemsShopManager::OnFrame() {
    if (!KeyBinding::UsesGamepad() || MoneyGemsPanel::isShowed()) return;
    // TODO(economy): the pad in the lists and their dialogs.
    const InputDataTriggers& pressed = menu::Pressed();
    if (Help::Instance && menu::IsShown(Help::Instance->TextBox)) {
        if (pressed.Btn_B.triggered) Help::Instance->HelpClose();
        return;
    }
    if (menu::SelectionIsLost()) tabs.at(static_cast<int>(tab))->Select();
    if (pressed.Btn_B.triggered) return CCManager->ButBack();
    if (pressed.Btn_Start.triggered) return CCManager->LoadNext();
    if (pressed.Btn_X.triggered) CCManager->BuySkillButton();
    if (pressed.Btn_Y.triggered) CCManager->SelectSkill();
}

}  // namespace gloam
