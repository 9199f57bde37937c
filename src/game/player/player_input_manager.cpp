/*
 * Polls input once a frame, refreshes the display after it, and does the slower upkeep on physics
 * steps. OnFrame goes through the local players and passes held attacks, top bar and quick slot
 * presses on to the action methods. OnLateFrame redoes the layout when the display has changed,
 * names the item under the mouse and fades the boss's bar, while OnPhysicsStep updates targets,
 * wounds and hero panels. The loops meet in a few members: inputSinceLastStep_ is filled by frames
 * and emptied by steps, and BossPanelArea serves both the fading and the panels. Layout work waits
 * until initialized is set.
 */
#include "game/player/player_input_manager.h"

#include <algorithm>

#include "game/actors/character.h"
#include "game/combat/effect_icon.h"
#include "game/coop/character_network_controller.h"
#include "game/core/game_manager.h"
#include "game/items/item_drop.h"
#include "game/player/camera_controller.h"
#include "game/player/character_stats_ui.h"
#include "game/player/key_binding.h"
#include "game/player/player_controller.h"
#include "game/player/player_quick_slots.h"
#include "game/player/player_target_stats_ui.h"
#include "game/player/ui_right_top_bar.h"
#include "game/world/minimap_controller.h"
#include "game/world/tutorial/location_manager_tutorial_light.h"
#include "platform/animation/clip_player.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr float kIdleSeconds = 35;
// Also handed to UsableFoundNeighbour as the starting point when nothing is selected yet.
constexpr int kNoSlot = -1;
constexpr LayerMask kPickups = LayerMask::Of({16});
constexpr Vec2 kTitleAboveItem{0, 16};
// How strongly the boss's bar is drawn while a hero stands under it, and how fast it goes faint or comes back.
constexpr float kBossPanelOverHero = 0.3f;
constexpr float kBossPanelFadePerSecond = 5;

using ByButton = void (PlayerInputManager::*)(bool);

// KeyBinding must exist. OnFrame returns early without one, and AnyInput tests for it itself.
InputData& InputOf(int playerID) {
    return KeyBinding::Instance->InputData(playerID);
}

// Whether the strong attack fires again and again while its button is held.
bool RepeatsStrongAttack(const Character& hero) {
    // Casters need a new press for each strong attack, and so does a warrior unless he has a
    // shield to throw. Every other class repeats.
    if (hero.IsCaster()) return false;
    return hero.charClass != CharacterClasses::WARRIOR || hero.Player()->HasShieldToThrow();
}

// The smallest rectangle around both, including any gap between them: one from (0, 0) to (2, 2)
// and one from (5, 1) to (6, 4) give (0, 0) to (6, 4).
Rect Joined(const Rect& a, const Rect& b) {
    return Rect::FromCorners({std::min(a.x, b.x), std::min(a.y, b.y)},
                             {std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)});
}

// Where a hero's figure is drawn on the screen: its sprites but their shadows, else its body.
std::optional<Rect> DrawnOnScreen(const Character& hero, const Camera& camera) {
    // Empty until the first part is taken. Starting from a zero rectangle instead would stretch
    // the result to the world's origin.
    std::optional<Rect> world;
    const auto take = [&](const Rect& rect) { world = world ? Joined(*world, rect) : rect; };
    if (const Ref<SpriteRenderer> figure = hero.heroSprite()) {
        for (const Ref<SpriteRenderer>& part : figure->Owner()->GetComponentsInChildren<SpriteRenderer>()) {
            if (part->Enabled() && part->sprite && part->sortingLayer != SortingLayer::Shadows) take(part->Bounds());
        }
    }
    // Reached when there is no figure or none of its parts counts. Without a collider either, the
    // hero has no place on the screen and the caller gets nothing.
    if (!world) {
        const Ref<Collider> body = hero.GetComponent<Collider>();
        if (!body) return std::nullopt;
        take(body->Bounds());
    }
    return Rect::FromCorners(camera.WorldToScreen(world->Min()), camera.WorldToScreen(world->Max()));
}

// A held key or stick counts as well, so that a long walk is not taken for sleep.
bool AnyInput() {
    // Held input is looked up for the first player only; the checks below cover presses and
    // touches in general.
    const InputData* data = KeyBinding::Instance ? &InputOf(0) : nullptr;
    const bool holding = data && (data->movementDirection != Vec2() || data->attackMainPressed);
    return holding || Input::AnyWentDown() || !Input::Touches().empty();
}

}  // namespace

REFLECT(PlayerInputManager, Component) {
    FIELDS(characterStatsUI, playerQuickSlots, targetStatsUI, targetsRow, purse, monsterCount, centreMessage,
           redScreen_SplitScreen, Buff, mobNameColor, itemTitleText, gameUI_anim, bossHp1, bossHp2, bossNameText);
    FIELDS(SpeedAttack, StrengthAttack, SpecialAttack, SpeedAttackMin_PC, StrengthAttackMin_PC, SpecialAttackMin_PC,
           SpeedAttackMin_Gamepad, StrengthAttackMin_Gamepad, SpecialAttackMin_Gamepad, DushButton);
    FIELDS(pointBg, pointBgWar, pointBgArch, pointBgWiz, pointBgHunt, pointBgBers, pointBgNecr);
    METHODS(SpdAttackPress, StrAttackPress, UseSlotButton);
    // These names are overloaded, so a cast has to choose which version is registered. For the
    // attacks and the block it is the one without a hero.
    type.AddMethod<static_cast<ByButton>(&Self::Attack)>("Attack");
    type.AddMethod<static_cast<ByButton>(&Self::AttackStr)>("AttackStr");
    type.AddMethod<static_cast<ByButton>(&Self::Block)>("Block");
    type.AddMethod<static_cast<void (Self::*)()>(&Self::Roll)>("Roll");
    type.AddMethod<static_cast<void (Self::*)(Vec2)>(&Self::UpdateTarget)>("UpdateTarget");
}

void PlayerInputManager::OnCreate() {
    Instance = this;
    // Inactive children are searched too, so the bar is found even if it is hidden at the start.
    RightTopBar = GetComponentInChildren<UI_RightTopBar>(Inactive::Include);
    Init();
}

void PlayerInputManager::OnFrame() {
    // Stands before the early return, so that input made in a menu or during a pause also counts
    // against idleness.
    inputSinceLastStep_ |= AnyInput();
    const Ref<GameManager> game = GameManager::Instance;
    if (!game || !KeyBinding::Instance || Time::Scale() == 0 || game->screenState != ScreenStates::GAME) return;

    for (int player = 0; player < KeyBinding::activePlayersCount(); ++player) {
        const Ref<Character> hero = game->Player_Mine(player);
        if (!hero) continue;
        // A dead hero's attacks are not dispatched, but his player can still work the top bar and
        // the map.
        if (hero->alive && IsTouch(game->inputType())) {
            DispatchTouchHolds(hero, player);
        } else if (hero->alive) {
            DispatchButtonHolds(hero, player);
        }
        SteerTopBar(*hero, player);
        if (game->inputType() == InputTypes::GAMEPAD) SteerQuickSlots(hero, player);
        if (player == 0) ShowDodgeButton(*hero);
    }
}

void PlayerInputManager::DispatchTouchHolds(Ref<Character> hero, int playerID) {
    // Called with false as well, so that the release gets through. If both buttons are held, the
    // quick attack wins and the strong one is not dispatched.
    Attack(hero, spdAtck);
    if (!spdAtck && strAtck) HoldStrongAttack(hero, playerID);
}

// The triggers stand in for a press that was over within its frame.
void PlayerInputManager::DispatchButtonHolds(Ref<Character> hero, int playerID) {
    const bool inTutorial = GameManager::Instance->location == Locations::tutorial;
    // In the tutorial neither attack gets through until the quick one has been unlocked.
    if (inTutorial && !LocationManager_TutorialLight::CanUse_AttackSpd) return;
    // A click on a widget is meant for the widget. The second player and gamepads have no pointer
    // to mind.
    if (playerID == 0 && !KeyBinding::UsesGamepad() && Pointer::IsOverWidget()) return;

    const InputData& input = InputOf(playerID);
    Attack(hero, input.attackMainPressed || input.WasPressed.Btn_AttackMain.triggered);
    if (input.attackStrPressed || input.WasPressed.Btn_AttackPower.triggered) return HoldStrongAttack(hero, playerID);
    // Letting go arms the next press as a fresh one, which HoldStrongAttack uses up.
    strAttackWasReset_[playerID] = true;
    AttackStr(hero, false);
}

void PlayerInputManager::HoldStrongAttack(Ref<Character> hero, int playerID) {
    // For a warrior with no shield to throw, the first held frame passes true and the following
    // ones false until the button is released. A class that repeats gets true on every frame.
    const bool fresh = std::exchange(strAttackWasReset_[playerID], false);
    AttackStr(hero, fresh || RepeatsStrongAttack(*hero));
}

void PlayerInputManager::SteerTopBar(Character& hero, int playerID) {
    if (!RightTopBar) return;
    const InputData& input = InputOf(playerID);
    if (!input.RT_pressed) {
        const bool twoPlayers = KeyBinding::activePlayersCount() > 1;
        // The bar is shared. If the other player still holds his trigger, this one's idle trigger
        // must not close it. The index 1 - playerID relies on there being exactly two players, 0
        // and 1.
        if (twoPlayers && InputOf(1 - playerID).RT_pressed) return;
        RightTopBar->UpdateRT(false);
        // Not if the other player has just opened the map for themselves.
        const bool playing = GameManager::Instance->screenState == ScreenStates::GAME;
        if (twoPlayers && playing) KeyBinding::Instance->ActivatePlayersAll(true);
        return;
    }

    RightTopBar->UpdateRT(true);
    // The buttons below act on the minimap only; in the bar's other states they are left alone.
    if (RightTopBar->cur_state != UI_RightTopBar::States::minimap) return;
    // The map centres on whichever hero's player holds the trigger.
    RightTopBar->minimap->Follow(hero.Owner());
    if (input.WasPressed.Btn_A.triggered) {
        // The keys go to this player alone while the map is open; the branch above returns them to
        // both once play has resumed.
        KeyBinding::Instance->ActivatePlayerOnly(playerID);
        RightTopBar->ShowMapScreen(true);
    } else if (input.WasPressed.Btn_Up.triggered || input.WasPressed.Btn_Down.triggered) {
        RightTopBar->MinimapZoom(input.WasPressed.Btn_Up.triggered);
    }
}

void PlayerInputManager::SteerQuickSlots(Ref<Character> hero, int playerID) {
    const InputData& input = InputOf(playerID);
    // Kept so that the slots are redrawn only if something below has moved the selection.
    const int selectedBefore = hero->curUsableIndex;
    // Before anything can be used, an empty selection is moved to a usable slot if there is one.
    if (hero->curUsableIndex == kNoSlot) hero->UsableFoundNeighbour(kNoSlot);
    if (hero->curUsableIndex != kNoSlot && !input.RStickActive && input.WasPressed.Btn_GamepadUseSlot.triggered) {
        UseSlotButton(hero->PlayerID(), hero->curUsableIndex);
        // The use may have emptied the slot, so the selection is looked up anew.
        hero->UsableFoundNeighbour();
    }
    if (hero->usablesSize > 0 && input.WasPressed.Btn_GamepadSlotPrev.triggered) hero->UsableMoveSelection(false);
    if (hero->usablesSize > 0 && input.WasPressed.Btn_GamepadSlotNext.triggered) hero->UsableMoveSelection(true);
    if (hero->curUsableIndex != selectedBefore) UpdateSlots(hero);
}

void PlayerInputManager::ShowDodgeButton(Character& hero) {
    const bool canRoll = GameManager::Instance->veterans > 0;
    const PlayerController& control = *hero.Player();
    // The button is left untouched while it already shows the right state, which spares a call on
    // most frames.
    if ((canRoll && control._direction != Vec2()) == DushButton->ActiveSelf()) return;
    DushButton->SetActive(canRoll && control.Direction() != Vec2());
}

void PlayerInputManager::OnLateFrame() {
    const Ref<GameManager> game = GameManager::Instance;
    // Cleared every frame, so that the title vanishes as soon as the mouse leaves the item;
    // NameItemUnderMouse writes it again if there is still one.
    itemTitleText->SetText("");
    if (!game || Time::Scale() == 0 || !game->Player_Mine()) return;
    Init();
    // The layout depends on the width, so it is redone only when that changes.
    if (initialized && DisplayWidth() != laidOutForWidth_) LayOut();
    // The reminders come and go with the input and its settings, and the rows of slots make room for them.
    if (initialized && ReminderRowShown() != slotsFittedToReminders_) FitSlotsInSplit();
    if (game->screenState != ScreenStates::DEATHSCREEN && game->inputType() == InputTypes::PC) NameItemUnderMouse();
    FadeBossPanelOverHeroes();
}

// The boss's bar lies low over the floor, where a hero who keeps the boss at a distance walks to the arena's lower
// edge: while a local hero's figure is under the bar or its name the bar is drawn faint, so that the hero reads
// through it, and it comes back whole once he is clear.
void PlayerInputManager::FadeBossPanelOverHeroes() {
    const std::optional<Rect> area = BossPanelArea();
    const Ref<CameraController> cameras = CameraController::Instance;
    const Ref<SceneObject> panel = bossHp1 ? bossHp1->Owner()->Parent() : nullptr;
    if (!panel) return;
    // Its fade is made with the first fight that shows the bar, and the next fight's bar comes whole.
    const Ref<FadeGroup> own = panel->GetComponent<FadeGroup>();
    if (!area || !cameras) {
        if (own) own->alpha = 1;
        return;
    }
    FadeGroup& fade = own ? *own : *panel->AddComponent<FadeGroup>();
    bool under = false;
    // One hero under the bar is enough to make it faint, so the search ends with the first one
    // found.
    for (int playerID = 0; playerID < kLocalPlayers && !under; ++playerID) {
        const Ref<Character> hero = GameManager::Instance->Player_Mine(playerID);
        // In split screen each hero is drawn by his own camera, and the shared camera would place
        // him wrongly.
        const Ref<Camera> camera = cameras->IsSplit() ? cameras->CameraOf(playerID) : cameras->cam();
        if (!hero || !camera) continue;
        const std::optional<Rect> figure = DrawnOnScreen(*hero, *camera);
        under = figure && figure->Overlaps(*area);
    }
    const float aim = under ? kBossPanelOverHero : 1;
    const float step = kBossPanelFadePerSecond * Time::RealDelta();
    // Moves towards the aim and stops there without overshooting. At 5 per second, going from 1 to
    // 0.3 takes 0.7 / 5 = 0.14 seconds.
    fade.alpha = fade.alpha < aim ? std::min(aim, fade.alpha + step) : std::max(aim, fade.alpha - step);
}

void PlayerInputManager::NameItemUnderMouse() {
    const Camera& camera = *CameraController::Instance->cam();
    const Ref<Collider> hit = Physics::OverlapPoint(camera.ScreenToWorld(KeyBinding::MousePosition()), kPickups);
    // The collider may sit on a child of the pickup, so the drop is looked for upwards from it.
    const Ref<ItemDrop> drop = hit ? hit->GetComponentInParent<ItemDrop>() : nullptr;
    if (!drop || !drop->item) return;
    itemTitleText->SetText(GameManager::GetItemTitleAndColor(drop->item, itemTitleText->color));
    // The offset is added after the conversion, so the title keeps the same screen distance above
    // the item at any zoom.
    itemTitleText->Owner()->SetPosition2D(camera.WorldToScreen(drop->Position2D()) + kTitleAboveItem);
}

void PlayerInputManager::OnPhysicsStep() {
    if (!GameManager::Instance) return;
    if (GameManager::isConnected()) WatchForIdleness();
    ShowTargets();
    if (initialized) FitWoundsToViews();
    // Measured once for all panels, as it does not depend on the player.
    const std::optional<Rect> bossPanel = BossPanelArea();
    for (const Ref<CharacterStatsUI>& panel : characterStatsUI) {
        if (!panel->Owner()->ActiveInHierarchy()) continue;
        panel->UpdateStats();
        panel->UpdateActiveButtons();
        panel->KeepUseButtonClearOf(bossPanel);
    }
}

// The boss's bar with its frame and name, while a fight shows it.
std::optional<Rect> PlayerInputManager::BossPanelArea() const {
    const Ref<SceneObject> panel = bossHp1 ? bossHp1->Owner()->Parent() : nullptr;
    if (!panel || !panel->ActiveInHierarchy()) return std::nullopt;
    // The parts can reach beyond the panel's own rectangle, so each active direct child is joined
    // in. Hidden ones would make the area larger than what is seen.
    Rect area = Widget::Of(panel)->ScreenRect();
    for (const Ref<SceneObject>& part : panel->Children()) {
        if (!part->ActiveSelf()) continue;
        area = Joined(area, Widget::Of(part)->ScreenRect());
    }
    return area;
}

// Presses are gathered frame by frame, since not every frame has a physics step.
void PlayerInputManager::WatchForIdleness() {
    // Any input since the last step sets the time back to zero; otherwise it grows by one step.
    // The flag is cleared in the same move, so each press is counted once.
    sleepTime = std::exchange(inputSinceLastStep_, false) ? 0 : sleepTime + Time::kStep;
    const bool asleep = sleepTime > kIdleSeconds;
    // Only a change of state goes on to the network, so falling asleep and waking are each
    // announced once and not on every step.
    if (std::exchange(isPlayerSleeped, asleep) == asleep) return;
    const Ref<Character> hero = GameManager::Instance->Player_Mine();
    using enum CharacterNetworkController::Activity;
    if (hero) hero->NetEntityCharacter()->ChangeGameState(asleep ? kSleep : kPlaying);
}

}  // namespace gloam
