/*
 * Opens and closes the bestiary and can lead straight to one kind. That jump runs as a routine,
 * because the list must finish opening before a kind can be shown in it.
 */
#include "game/world/bestiary_ui.h"

#include "game/base/base_manager.h"
#include "game/core/game_manager.h"
#include "game/items/inventory_tabs.h"
#include "game/ui/menu_tools.h"
#include "game/world/basic_list_adapter_bestiary.h"
#include "game/world/bestiary_details_manager.h"
#include "game/world/world_manager.h"

namespace gloam {

REFLECT(BestiaryUI, Component) {
    FIELDS(UI, ListAdapter, Details);
    METHODS(Leave);
}

bool BestiaryUI::IsOpen() {
    return Instance && menu::IsShown(Instance->UI);
}

void BestiaryUI::ShowBestiary() {
    menu::Open(UI);
}

void BestiaryUI::ShowBestiary(const std::string& creatureID) {
    ShowBestiary();
    Start(ShowKind(creatureID));
}

// The id is taken by value, since the routine may outlive the caller's string. An unknown id
// leaves the bestiary open without a jump.
Routine BestiaryUI::ShowKind(std::string creatureID) {
    while (ListAdapter->IsOpening()) co_await EndOfFrame();
    const auto kind = ListAdapter->itemsDictionary.find(creatureID);
    if (kind == ListAdapter->itemsDictionary.end()) co_return;
    ListAdapter->ShowKind(kind->second);
    Details->SelectTab(static_cast<int>(BestiaryDetailsManager::DescrTabs::locations));
}

void BestiaryUI::HideBestiary() {
    menu::Close(UI);
}

// The first manager present does the closing; without one, the screen closes itself.
void BestiaryUI::Leave() {
    if (GameManager::Instance) return GameManager::Instance->InvTabs->ChangeTab(InventoryTabs::INVENTORY);
    if (BaseManager::Instance) return BaseManager::Instance->ShowBestiary(false);
    if (WorldManager::Instance) return WorldManager::Instance->ShowBestiary(false);
    HideBestiary();
}

}  // namespace gloam
