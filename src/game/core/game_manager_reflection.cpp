/*
 * Registers the manager's fields and methods by name, so that they can be set and called from
 * outside the code. Two lists do the work, one for members that hold settings and references and
 * one for actions. State that arises during play, such as curMoney or mobsGo, is not listed. A
 * member renamed or removed in the class must be changed here as well.
 */
#include "game/core/game_manager.h"

#include "game/base/character_stats_manager.h"
#include "game/base/passive_skills_ui.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/items/inventory_manager.h"
#include "game/items/inventory_tabs.h"
#include "game/items/item_drop.h"
#include "game/player/apex_joystick.h"
#include "game/ui/popup_new_unlocked.h"
#include "game/ui/settings_manager.h"
#include "game/ui/warning_consumable.h"
#include "game/ui/warning_popup.h"
#include "game/world/location_manager.h"
#include "platform/animation/clip_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

// Everything else in a location scene looks for the manager and the settings from its own creation on.
constexpr int kManagerOrder = -100;

REFLECT(GameManager, Component) {
    type.Order(kManagerOrder);
    // These describe the location itself. The value of location decides how the floor is saved and
    // where leaving leads, and dropOnThisFloor shrinks during play as its items drop.
    FIELDS(location, locationType, BossArena, bossArenaGridSize, customTitleID, ShowLocationTitle, petsCanTeleport,
           dropOnThisFloor, chanceGenerate, locationManager);
    FIELDS(CAMERA, BluePortal_Prefab, gemGo, DarknessPrefab, StairsArrow, BonusChestBuff, debuff_PoisonDeafult,
           debuff_PertDeafult, UseStairsSFX, ShowFloorNameSound, ShowLevelClearedSound, sfx_openPortal,
           ShowQuestNameSound, ShowQuestNameSound_Get, ShowQuestNameSound_Done);
    // SettingsGO, ButRes, CSM, Inventory and passiveSkillsUI are used elsewhere without a null
    // check, so they have to be assigned.
    FIELDS(PauseGO, PauseMenuContainer, DefPause, SettingsGO, BlackScreen, HelloWorldGo, locationName, locationCleared,
           ButtonExitAndSave, ButLeave, ButRes, settings, InventoryGO, DefInventory, ChestScreen, HiringScreen, TextBox,
           Inventory, InvTabs, CSM, passiveSkillsUI, TextBoxText, WarningPopup, WarningConsumable, popup_NewUnlocked);
    // The clear-progress parts may stay empty as far as ClearProgressUI goes, but ShowPurse needs
    // every coin and gem label.
    FIELDS(tmp_messageText, messageText, mobCountText, fpsText, shortMessagePen, updBestyIcon, updMapIcon, updPenSound,
           curMoneyText, moneyModText, curGemsText, gemsModText, gemsIcon, tmp_clearProgress, tmp_clears_prev,
           tmp_clears_next, clearProgress_bg, clearProgress_fill, CustomTextButton, CustomButtonText,
           CustomButtonTextTip, updateInterval);
    FIELDS(inputGO, sensChangeTargetButton, stickSetComplete, useButton, skillsButtonsSize, skillsButtonsAlpha,
           skillsButtonsSizeText, skillsButtonsAlphaText, skillsButtons, skillsButtonsIcons, defaultSkillScale,
           defaultSkillAlpha, apexJoystick);

    // Saving and exiting is listed only in the form that asks first; ButtonSaveAndExit is reached
    // through its confirmation.
    METHODS(Continue, ShowSettings, HelloWorldClose, HelpShow, HelpClose, ShowHiringScreen, HiringBuy, HiringBuyForGems,
            ShowGetSkillsScreen, DisplayChestInventory, ShowInventory_SelectItem, UseCustomButton, OpenDoor,
            StickSettings, StickSettingsReset, ButtonsSkillsChange, ButtonLeaveWarning, ButtonResurrect, Ressurect,
            ButtonLeave, ButtonRestartDungeon, ButtonSaveAndExitWarning, HealAll, KillThemAll);
    // The two buttons of the heads-up display, with the player's index.
    type.AddMethod<static_cast<void (Self::*)(int)>(&Self::ShowPauseMenu)>("ShowPauseMenu");
    // The cast picks the overload that takes an index, since the bare name would be ambiguous. The
    // string is not checked by the compiler, so it has to follow a rename by hand.
    type.AddMethod<static_cast<void (Self::*)(int)>(&Self::ShowInventory)>("ShowInventory");
}

}  // namespace gloam
