/*
 * Opens and closes the screens that lie over the game: inventory, chest, hiring, perks, help and
 * the custom button. Callers set the inventory's mode first and then go through ShowInventory,
 * which checks whether the change is allowed, hands the input to the right player and calls
 * OpenInventory or CloseInventory. Most screens change screenState through ChangeState, which also
 * sets the pace of time and hides what does not belong. The chest, the perk screen and the return
 * from the inventory to a chest or forge write screenState directly and so skip those effects.
 */
#include "game/core/game_manager.h"

#include "game/actors/character.h"
#include "game/base/character_stats_manager.h"
#include "game/base/hiring_controller.h"
#include "game/base/mercenary_controller.h"
#include "game/base/passive_skills_ui.h"
#include "game/base/perk_offer.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/economy/chest_container.h"
#include "game/economy/crafting_forge_ui.h"
#include "game/items/inventory_manager.h"
#include "game/items/inventory_tabs.h"
#include "game/player/camera_controller.h"
#include "game/player/character_stats_ui.h"
#include "game/player/key_binding.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/player/ui_right_top_bar.h"
#include "game/ui/death_screen_new.h"
#include "game/ui/dvui_controller.h"
#include "game/ui/interface_sound.h"
#include "game/world_objects/door.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using InventoryStates = InventoryManager::InventoryStates;

constexpr int kCharacterSheetTab = 1;
constexpr float kChestDeafSeconds = 0.2f;
constexpr int kPerksOffered = 3;
constexpr float kHiringGemsBase = 25;
constexpr float kHiringGemsStep = 5;

void SetMode(InventoryManager& inventory, InventoryStates state, bool selling) {
    inventory.CurrentState = state;
    inventory.sell = selling;
}

// The buttons' release will go to the screen, so no hero may be left holding one.
void ReleaseHeldButtons(GameManager& game) {
    // Without a KeyBinding the loop does not run at all. A player whose hero is missing still has
    // the input data reset.
    const Ref<KeyBinding> input = KeyBinding::Instance;
    for (int player = 0; input && player < input->activePlayersCount(); ++player) {
        input->InputData(player).Reset();
        const Ref<Character> hero = game.Player_Mine(player);
        if (!hero) continue;
        game.PIM->Attack(hero, false);
        game.PIM->AttackStr(hero, false);
        if (hero->Player()->blockWasPressed) game.PIM->Block(hero, false);
    }
}

}  // namespace

// While the death screen or the passive skills are up, calls to open and to close are both
// ignored.
void GameManager::ShowInventory(bool show, int playerID) {
    if (DeathScreenNew::Instance->IsShowed() || passiveSkillsUI->IsActive()) return;
    if (!show && InventoryGO->ActiveSelf() && InvTabs->currentTab == kCharacterSheetTab && CSM->canReset()) {
        // The close is put off until the player confirms. The callback drops the unsaved upgrades
        // before it calls in again, because the same canReset test is made on that second pass.
        return AskToConfirm("UI/Warning/CharStatsNotSaved", [this, playerID] {
            CSM->ResetUpgrades();
            ShowInventory(false, playerID);
        });
    }

    const Ref<Character> hero = Player_Mine(playerID);
    const bool heroIsThere = hero && hero->Owner()->ActiveSelf();
    // Opening needs a hero whose object is active, which it is not while a resurrection has it
    // lying down. Closing may go on without one.
    if (show && (!heroIsThere || screenState == ScreenStates::INPUT_SETTINGS)) return;
    // Opening leaves the input to the inventory's owner, so player 1 gives (false, true). Closing
    // gives (true, true), which wakes both players again.
    CoopActivatePlayer(!show || playerID == 0, !show || playerID == 1);
    // Just a close can reach this with an inactive hero: the input has been handed back, but the
    // screen and the camera stay as they are.
    if (hero && !heroIsThere) return;

    CameraController::Instance->inventoryOffset = show;
    CameraController::Instance->HardUpdatePosition();
    if (const Ref<CharacterStatsUI> panel = PIM->PanelOf(playerID)) panel->ActivateInvNew(false);
    if (show) {
        OpenInventory(hero);
    } else {
        CloseInventory();
    }
    if (hero) PIM->UpdateSlots(hero);
    FileBasedPrefs::SetInt("NewItem", 0);
}

void GameManager::OpenInventory(Ref<Character> hero) {
    PlayInterfaceSound(Inventory->InvOpenSound);
    // The hero is set before ChangeState, because EnterInventory picks the last active player's
    // hero when the inventory has none, and that may be the other player.
    Inventory->SetCharacter(hero);
    Inventory->ShowPlayerPreview(hero);
    CSM->SetCharacter(hero);
    ReleaseHeldButtons(*this);
    ChangeState(ScreenStates::INVENTORY);

    std::vector<Shared<SO_Item>>& bag = hero->inventory;
    // The bag is the hero's own list, not a copy, so empty slots are removed for good. This also
    // makes front() a real item when the bag is not empty.
    std::erase(bag, Shared<SO_Item>());
    if (!bag.empty()) Inventory->selectedIndex = 0;
    Inventory->DisplayInventory(bag, bag.empty() ? nullptr : bag.front());
    Inventory->UpdateStats();
    Inventory->UpdateSort();
    if (Inventory->invSizeRect) Inventory->invSizeRect->offset = {};
}

// The inventory may have been opened over a chest or the forge, which then takes over again.
void GameManager::CloseInventory() {
    PlayInterfaceSound(Inventory->InvCloseSound);
    const Ref<CraftingForgeUI> forge = CraftingForgeUI::Instance;
    if (ChestScreen->ActiveSelf() || (forge && forge->IsShowing())) {
        // Written directly, because ChangeState(GAME) would set the world moving under the chest
        // or the forge. The inventory object must therefore be hidden by hand here.
        screenState = ScreenStates::OTHER;
        InventoryGO->SetActive(false);
        if (ChestScreen->ActiveSelf()) {
            const Ref<ChestContainer> chest = ChestScreen->GetComponent<ChestContainer>();
            chest->UpdateNavigation(Control::Navigation::automatic);
            chest->UpdateSelection();
        } else {
            forge->ReturnItem({}, false);
        }
    } else {
        ChangeState(ScreenStates::GAME);
    }
    // Back to the plain mode, so that neither selling nor the chest mode leaks into the next
    // opening. EnterGame also reads the chest mode to decide where the selection goes.
    SetMode(*Inventory, InventoryStates::def, false);
}

void GameManager::ShowInventory(int playerID) {
    if (PauseGO->ActiveSelf()) return;
    // The toggle is a plain opening, so a mode left by a shop, chest or crafting screen is cleared
    // first.
    SetMode(*Inventory, InventoryStates::def, false);
    ShowInventory(!InventoryGO->ActiveSelf(), playerID);
}

void GameManager::ShowInventory_SelectItem(bool /*forge*/) {
    SetMode(*Inventory, InventoryStates::crafting, false);
    ShowInventory(true, Inventory->playerID());
}

void GameManager::DisplaySell(Ref<UO_Shop> shopObject) {
    Inventory->activeShopObject = shopObject;
    SetMode(*Inventory, InventoryStates::def, true);
    ShowInventory(true, Inventory->playerID());
}

void GameManager::DisplayChestInventory() {
    SetMode(*Inventory, InventoryStates::chest, false);
    ShowInventory(true, Inventory->playerID());
}

void GameManager::ShowChestScreen(const std::string& chestCustomID, int playerID) {
    // Switching it off first makes the next line a real activation even when the screen was
    // already open.
    ChestScreen->SetActive(false);
    ChestScreen->SetActive(true);
    CoopActivatePlayer(playerID == 0, playerID == 1);
    const Ref<Character> hero = Player_Mine(playerID);
    Inventory->SetCharacter(hero);

    const Ref<ChestContainer> chest = ChestScreen->GetComponent<ChestContainer>();
    chest->Initialize(hero, chestCustomID);
    // Counted in real time, since the game clock stands still offline while the chest is open.
    chest->waitDelay = Time::RealNow() + kChestDeafSeconds;
    chest->ShowChest_SFX();
    screenState = ScreenStates::OTHER;
    // ChangeState is not used here, so the clock has to be stopped by hand. Online the world is
    // shared and runs on.
    if (!isConnected()) Time::SetScale(0);
}

void GameManager::CoopActivatePlayer(bool playerOne, bool playerTwo) {
    const Ref<KeyBinding> input = KeyBinding::Instance;
    // Outside split screen the input is left alone, so callers need not check for it.
    if (!input || !input->IsSplitScreen()) return;
    input->ActivatePlayer(0, playerOne);
    input->ActivatePlayer(1, playerTwo);
}

void GameManager::ShowHiringScreen(bool show) {
    HiringScreen->SetActive(show);
    const ScreenStates wanted = show ? ScreenStates::OTHER : ScreenStates::GAME;
    // EnterGame calls this with false after screenState has become GAME. Without the comparison
    // the two would call each other without end.
    if (screenState != wanted) ChangeState(wanted);
}

void GameManager::SelectHiringPet(Ref<Creature> creature) {
    hiringPet = creature;
    ShowHiringScreen(true);
    HiringScreen->GetComponent<HiringController>()->ShowPetStats(creature);
}

void GameManager::HiringBuy() {
    // The exchange empties hiringPet while taking it, so a second press finds nothing and neither
    // hires nor charges again.
    if (const Ref<Creature> hired = std::exchange(hiringPet, {})) {
        MercenaryController::SetAsMercenary(hired);
        AddMoney(-hired->mobPrice, false, true);
    }
    ShowHiringScreen(false);
}

void GameManager::HiringBuyForGems() {
    if (const Ref<Creature> hired = std::exchange(hiringPet, {})) {
        MercenaryController::SetAsMercenary(hired);
        // The price grows with the creature's level: at level 10 the sum handed to the rounding is
        // 35, with a step of 5. Unlike the purchase for money, this one is followed by an explicit
        // save.
        const float price = MercenaryController::RoundToFraction(hired->lvl + kHiringGemsBase, kHiringGemsStep);
        AddCrystall(-TruncateToInt(price), false);
        FileBasedPrefs::ManualySave();
    }
    ShowHiringScreen(false);
}

void GameManager::ShowGetSkillsScreen() {
    const Ref<Character> earner = PerkOffer::Earner();
    // The hero that earned the perk chooses; if there is none, the own hero does. With neither, no
    // screen opens.
    const Ref<Character> hero = earner ? earner : Player_Mine();
    if (!hero) return;
    screenState = ScreenStates::OTHER;
    passiveSkillsUI->SetData(hero->GetRandomPerks(kPerksOffered), hero);
    passiveSkillsUI->ShowUI();
}

void GameManager::HelpShow(const std::string& text) {
    TextBox->GetComponent<DVUI_Controller>()->Show();
    const Ref<Character> hero = Player_Mine();
    // An empty text stands for the hero's current helpID; without a hero the box stays empty.
    TextBoxText->SetText(text.empty() && hero ? hero->helpID : text);
    ChangeState(ScreenStates::OTHER);
}

void GameManager::HelpClose() {
    const Ref<DVUI_Controller> panel = TextBox->GetComponent<DVUI_Controller>();
    // EnterGame calls this on every return to play, so a box that is not showing must be left
    // alone.
    if (!TextBox->Child(0)->ActiveInHierarchy() || !panel->show) return;
    panel->Hide();
    if (screenState != ScreenStates::GAME) ChangeState(ScreenStates::GAME);
}

void GameManager::ShowCustomButton() {
    const Ref<CharacterStatsUI> panel = PIM->PanelOf(0);
    // An object within use of the first player's panel takes precedence, and the button is then
    // not shown.
    if (panel && panel->CanUseObject()) return;
    showCustomTxtButton = true;
    CustomTextButton->Owner()->SetActive(true);
    CustomButtonText->SetText(LocalizeUpper("Network/UI/LetsGo"));
    CustomButtonTextTip->SetText("");
}

void GameManager::HideCustomButton() {
    showCustomTxtButton = false;
    CustomButtonTextTip->SetText("");
    CustomTextButton->Owner()->SetActive(false);
}

void GameManager::UseCustomButton() {
    HideCustomButton();
    if (DungeonNetworkManager::Instance) DungeonNetworkManager::Instance->ClientConfirmNextFloor();
}

void GameManager::OpenDoor() {
    if (doorObj) doorObj->UseDoor();
}

void GameManager::CheckPetsUiRightButton() {
    if (!rightBar) rightBar = GetComponentInChildren<UI_RightTopBar>(Inactive::Include);
    if (!rightBar) return;
    const Ref<Character> own = Player_Mine();
    const Ref<SceneObject> hero = own ? own->Owner() : Scene::FindWithTag("Player");
    if (hero) rightBar->HasPets(hero->GetComponent<PlayerController>()->HasPets());
    // Comes after the hero's own answer and overrides it, so online the bar is told of pets even
    // when the hero has none.
    if (isConnected()) rightBar->HasPets(true);
}

}  // namespace gloam
