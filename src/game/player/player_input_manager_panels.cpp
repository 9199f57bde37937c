// Laying the display out for one player or two, and passing news on to the panels.
#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/items/item_drop.h"
#include "game/player/camera_controller.h"
#include "game/player/character_stats_ui.h"
#include "game/player/key_binding.h"
#include "game/player/key_icons.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/player/player_quick_slots.h"
#include "game/player/player_target_stats_ui.h"
#include "game/ui/settings_manager.h"
#include "game/world_objects/iuo_press.h"
#include "game/world_objects/usable_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_ending.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"

namespace gloam {
namespace {

constexpr float kSplitShare = 0.2f;
constexpr float kTargetsDropInSplit = 150;
constexpr float kPurseDropInSplit = 48;
constexpr float kSlotsScaleInSplit = 0.78f;
constexpr float kSlotsClearance = 16;  // between a row of slots and the skill reminders, or the middle of the display

// How far the heroes' bars reach in from their edge of the display at their longest, and half the width of what
// sits in the middle at the top. In a squarer window the display is narrower: what finds no room between the bars goes
// below them, as the target panels do in split screen, but the monster count of one player moves aside along the top
// instead, since the hero's effects lie under the bars.
constexpr float kBarsReach = 670;
constexpr float kTargetHalfWidth = 240;
constexpr float kCountHalfWidth = 100;
constexpr float kCountClearOfBars = 40;
constexpr float kCountDropUnderBars = 112;
constexpr float kMessageDropUnderTargets = 14;

bool FitsBetweenBars(float displayWidth, float halfWidth) {
    return displayWidth / 2 - halfWidth >= kBarsReach;
}

float CountDrop(float displayWidth) {
    return FitsBetweenBars(displayWidth, kCountHalfWidth) ? 0 : kCountDropUnderBars;
}

float CountShift(float displayWidth) {
    return std::max(0.f, kBarsReach + kCountClearOfBars + kCountHalfWidth - displayWidth / 2);
}

void MoveToX(const Component& panel, int x) {
    Widget::Of(panel.Owner())->offset.x = x;
}

}  // namespace

void PlayerInputManager::Init() {
    const Ref<GameManager> game = GameManager::Instance;
    if (initialized || !game || !game->Player_Mine() || game->screenState == ScreenStates::DEATHSCREEN) return;

    for (int player = 0; player < Count(characterStatsUI); ++player) {
        const bool plays = player < KeyBinding::activePlayersCount();
        characterStatsUI[player]->Owner()->SetActive(plays);
        characterStatsUI[player]->ActivateUseObjectButton({}, "");
        playerQuickSlots.at(player)->Owner()->SetActive(plays);
        if (plays) Start(BindPanel(player));
    }
    for (int player = 0; player < kLocalPlayers; ++player) {
        if (const Ref<CharacterStatsUI> panel = PanelOf(player)) ownWounds_.at(player) = panel->img_redScreen->sprite;
    }
    LayOut();
    initialized = true;
    UpdateSkillsIcons();
}

Routine PlayerInputManager::BindPanel(int playerID) {
    while (!GameManager::Instance->Player_Mine(playerID)) co_await PhysicsStep();
    const Ref<Character> hero = GameManager::Instance->Player_Mine(playerID);
    PanelOf(playerID)->SetCharacter(hero, playerID, GetCharacterIcon(hero->charClass));
    UpdateBuffsList(playerID);
    UpdateSlots(hero);
}

void PlayerInputManager::LayOut() {
    laidOutForWidth_ = DisplayWidth();
    if (KeyBinding::activePlayersCount() == 1) {
        LayOutForOne();
    } else {
        LayOutForTwo();
    }
    const bool alone = KeyBinding::activePlayersCount() == 1;
    const float countDrop = alone ? 0 : CountDrop(laidOutForWidth_);
    KeepTheMessageUnderTheTargets();
    if (!monsterCount) return;
    monsterCount->offset = alone ? Vec2(CountShift(laidOutForWidth_), 0) : Vec2(0, -countDrop);
}

// The centre message stands under the target panels where they hang between the bars. Where they drop below the bars
// it goes a little lower, and with two players as far again as the count and the purse push the targets down.
void PlayerInputManager::KeepTheMessageUnderTheTargets() {
    if (!centreMessage) return;
    if (!messageRest_) messageRest_ = centreMessage->offset.y;
    const bool alone = KeyBinding::activePlayersCount() == 1;
    const bool dropped = targetsRow->offset.y < 0;
    const float drop = dropped ? kMessageDropUnderTargets + (alone ? 0 : CountDrop(laidOutForWidth_)) : 0;
    centreMessage->offset.y = *messageRest_ - drop;
}

void PlayerInputManager::LayOutForOne() {
    targetsRow->offset.y = FitsBetweenBars(DisplayWidth(), kTargetHalfWidth) ? 0 : -kTargetsDropInSplit;
    PanelOf(0)->MoveStatusBars(0);
    MoveToX(*targetStatsUI.at(0), 0);
    MoveToX(*playerQuickSlots.at(0), 0);
    PanelOf(1)->DisableXPbar();
    PanelOf(1)->SetRedScreenSprite({});
    targetStatsUI.at(1)->UpdateStats({});
}

void PlayerInputManager::LayOutForTwo() {
    FitWoundsToViews();
    // The purse and the sum still to be counted into it sit under the count, and the targets under those.
    const float countDrop = CountDrop(DisplayWidth());
    targetsRow->offset.y = -(kTargetsDropInSplit + countDrop);
    purse->anchor = Anchor::top;
    purse->offset.y = -(kPurseDropInSplit + countDrop);
    for (int player = 0; player < kLocalPlayers; ++player) {
        const int x = player == 0 ? -SplitShift() : SplitShift();
        PanelOf(player)->MoveStatusBars(x);
        MoveToX(*targetStatsUI.at(player), x);
    }
    FitSlotsInSplit();
}

// A player's red flash covers their own view: their half of a split screen, or the whole of one view that both share.
// The first panel's own flash is the one for the whole screen.
void PlayerInputManager::FitWoundsToViews() {
    if (KeyBinding::activePlayersCount() < 2) return;
    const bool split = !CameraController::Instance || CameraController::Instance->IsSplit();
    for (int player = 0; player < kLocalPlayers; ++player) {
        const Ref<CharacterStatsUI> panel = PanelOf(player);
        const Shared<Sprite> wound = !split ? ownWounds_[0] : player == 0 ? redScreen_SplitScreen : ownWounds_[player];
        if (panel && panel->img_redScreen->sprite != wound) panel->SetRedScreenSprite(wound);
    }
}

// Each row of slots stands at its share of the display, as the panels do. In a squarer window that would cover the
// skill reminders in the first player's corner: both rows then come in towards the middle, mirrored, and are drawn
// smaller where even so their half has no room for them.
void PlayerInputManager::FitSlotsInSplit() {
    slotsFittedToReminders_ = ReminderRowShown();
    if (KeyBinding::activePlayersCount() < 2) return;
    const float reminders = RemindersReach();
    const float half = DisplayWidth() / 2;
    const float nearest = reminders > 0 ? reminders + kSlotsClearance : 0;
    for (int player = 0; player < kLocalPlayers; ++player) {
        Widget& row = *Widget::Of(playerQuickSlots.at(player)->Owner());
        const float width = row.Size().x;
        const float room = half - kSlotsClearance - nearest;
        const float scale = width > 0 ? std::clamp(room / width, 0.f, kSlotsScaleInSplit) : kSlotsScaleInSplit;
        const float middle = std::max(half - SplitShift(), nearest + width * scale / 2);
        row.offset.x = player == 0 ? middle - half : half - middle;
        row.Owner()->SetLocalScale(scale);
    }
}

// The keyboard's row of skill reminders and the pad's, of which one shows at most.
std::array<Ref<SceneObject>, 2> PlayerInputManager::ReminderRows() const {
    const auto rowOf = [](const Ref<Image>& icon) -> Ref<SceneObject> {
        return icon ? icon->Owner()->Parent()->Parent() : nullptr;
    };
    return {rowOf(SpeedAttackMin_PC), rowOf(SpeedAttackMin_Gamepad)};
}

int PlayerInputManager::ReminderRowShown() const {
    const std::array<Ref<SceneObject>, 2> rows = ReminderRows();
    for (int row = 0; row < Count(rows); ++row) {
        if (rows[row] && rows[row]->ActiveInHierarchy()) return row;
    }
    return -1;
}

// From the display's edge to the far side of the skill reminders, or 0 while neither row of them shows.
float PlayerInputManager::RemindersReach() const {
    float reach = 0;
    for (const Ref<SceneObject>& row : ReminderRows()) {
        if (!row || !row->ActiveInHierarchy()) continue;
        Widget& box = *Widget::Of(row);
        reach = std::max(reach, box.margin.left + box.Size().x);
    }
    return reach;
}

int PlayerInputManager::SplitShift() const {
    return TruncateToInt(DisplayWidth() * kSplitShare);
}

float PlayerInputManager::DisplayWidth() const {
    return targetsRow->GetComponentInParent<Canvas>()->Size().x;
}

// Two players who fight the same creature share one panel in the middle. A fallen hero fights nothing: his panel
// goes, rather than stay behind the result screen or beside the partner's.
void PlayerInputManager::ShowTargets() {
    std::array<Ref<Creature>, kLocalPlayers> targets;
    for (const Ref<Character>& hero : GameManager::Instance->Player_Local()) {
        if (hero->alive) targets.at(hero->PlayerID()) = hero->Player()->playerTarget;
    }
    if (KeyBinding::activePlayersCount() > 1) {
        const bool same = targets[0] && targets[0] == targets[1];
        if (same) targets[1] = {};
        MoveToX(*targetStatsUI.at(0), same ? 0 : -SplitShift());
        MoveToX(*targetStatsUI.at(1), SplitShift());
    }
    for (int player = 0; player < kLocalPlayers; ++player) targetStatsUI.at(player)->UpdateStats(targets[player]);
}

void PlayerInputManager::UpdateSlots(Ref<Character> hero) {
    if (!hero || !hero->NetConfirm()) return;
    playerQuickSlots.at(hero->PlayerID())->UpdateSlots(hero, hero->curUsableIndex);
    // The number of pockets sets the row's width.
    FitSlotsInSplit();
}

void PlayerInputManager::UpdateSlots(int playerID) {
    UpdateSlots(GameManager::Instance->Player_Mine(playerID));
}

void PlayerInputManager::CharacterStats_ShowHeal(bool show) {
    Init();
    for (const Ref<CharacterStatsUI>& panel : characterStatsUI) panel->ActivateButton_Heal(show);
}

void PlayerInputManager::CharacterStats_ShowPortal(bool show) {
    Init();
    for (const Ref<CharacterStatsUI>& panel : characterStatsUI) panel->ActivateButton_Portal(show);
}

std::string PlayerInputManager::GetInteractionTip() {
    return SettingsManager::CurrentInputType() == InputTypes::PC ? Format("-{0}-", KeyCaption::Of("ActionInteract"))
                                                                 : "";
}

void PlayerInputManager::SetUsableObject(Ref<UsableObject> uo, int playerID) {
    Init();
    const bool isHeld = uo && uo->_IUO.As<IUOPress>();
    const std::string tip = isHeld ? Format("[{0}]\n", Localize("UI/Words/Hold")) : GetInteractionTip();
    PanelOf(playerID)->ActivateUseObjectButton(uo, tip);
}

void PlayerInputManager::SetGetItem(Ref<ItemDrop> drop, int playerID) {
    Init();
    const Ref<CharacterStatsUI> panel = PanelOf(playerID);
    panel->ActivateGetItem(drop, GetInteractionTip());
    if (!drop) OfferWhereStanding(panel->character);
}

void PlayerInputManager::DisableUsableObjectButton(Ref<UsableObject> uo, int playerID) {
    for (int player = 0; player < Count(characterStatsUI); ++player) {
        const Ref<CharacterStatsUI> panel = PanelOf(player);
        if (!panel || (playerID != kEveryPlayer && playerID != player)) continue;
        if (!panel->CheckUsableObject(uo)) continue;
        panel->ActivateUseObjectButton({}, "");
        OfferWhereStanding(panel->character, uo);
    }
}

void PlayerInputManager::OfferWhereStanding(Ref<Character> hero, Ref<UsableObject> besides) {
    const Ref<Collider> body = hero ? hero->GetComponent<Collider>() : nullptr;
    if (!body || IsSceneEnding() || !hero->NetConfirm()) return;
    Ref<UsableObject> object;
    Ref<ItemDrop> drop;
    float nearest = kInfinity;
    const Rect bounds = body->Bounds();
    for (const Ref<Collider>& area : Physics::OverlapBoxAll(bounds.Center(), bounds.Size())) {
        const Ref<UsableObject> uo = area->GetComponent<UsableObject>();
        const Ref<ItemDrop> pickup =
            area->GetComponent<ItemDrop_Trigger>() ? area->GetComponentInParent<ItemDrop>() : nullptr;
        if ((!uo || uo == besides) && !pickup) continue;
        const float distance = Distance(uo ? uo->Position2D() : pickup->Position2D(), hero->Position2D());
        // An object's condition may change it, so it is asked last.
        if (distance >= nearest || !(uo ? uo->StillOffersItselfTo(hero) : pickup->IsOfferedTo(*hero))) continue;
        nearest = distance;
        object = uo;
        drop = pickup;
    }
    if (drop) SetGetItem(drop, hero->PlayerID());
    if (object) SetUsableObject(object, hero->PlayerID());
}

void PlayerInputManager::GetDamageScreen(int playerID, bool crit) {
    PanelOf(playerID)->ActivateRedScreen(crit);
}

}  // namespace gloam
