/*
 * Switches a door between two scene objects, one shown while it is open and the other while it is
 * shut. OnUse goes through OnUseRPC, which flips the state and has UpdateDoor bring the scene into
 * line. OnStay withdraws the button when Condition fails, and otherwise lets OfferAgain time how
 * long the hero has gone without one.
 */
#include "game/world_objects/uo_door.h"

#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/net_schema/net_states.h"
#include "game/player/character_stats_ui.h"
#include "game/player/player_input_manager.h"
#include "game/world_objects/container.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/usable_object.h"
#include "platform/replication/net_entity.h"

namespace gloam {
namespace {

constexpr int kOpenedDoorsLayer = 10;
constexpr float kOfferAgainSeconds = 0.6f;  // Online, a use takes a while to come back.

}  // namespace

REFLECT(UO_Door, IUO) {
    FIELDS(opened, needKey, changeLayerAfterUse, Opened, Closed, contForSecretTiles);
    METHODS(OnUseRPC, ChangeNeedKeyState);
}

void UO_Door::OnStay() {
    if (!UO) return;
    if (!Condition({})) return UO->WithdrawButton();
    OfferAgain();
}

// A hero who has shut the door, or stood before it while it was unlocked, need not step away to get its button back.
void UO_Door::OfferAgain() {
    const Ref<PlayerInputManager> display = PlayerInputManager::Instance;
    const Ref<CharacterStatsUI> panel = display ? display->PanelOf(PlayerIndexOf(target)) : nullptr;
    const bool lacking = panel && !opened && target->NetConfirm() && !panel->CanUseObject() && !panel->CanGetItem();
    // A single step with the door open, or with something else on offer, restarts the count, so
    // the 0.6 seconds must pass unbroken.
    secondsWithoutButton_ = lacking ? secondsWithoutButton_ + Time::kStep : 0;
    // A count above 0 implies a panel, and with it a display, so neither is tested again.
    if (secondsWithoutButton_ >= kOfferAgainSeconds) display->SetUsableObject(UO, PlayerIndexOf(target));
}

void UO_Door::OnUseRPC() {
    if (needKey) return;
    opened = !opened;
    UpdateDoor();
}

void UO_Door::UpdateDoor() {
    feedback::Show(Opened, opened);
    feedback::Show(Closed, !opened);
    // Closed is tested first, so the flag is spent only when there is an object to move.
    if (Closed && std::exchange(changeLayerAfterUse, false)) Closed->SetLayer(kOpenedDoorsLayer);
    if (opened && contForSecretTiles) contForSecretTiles->ShowSecretTiles(false);
}

void UO_Door::ChangeNeedKeyState(bool locked) {
    needKey = locked;
    if (UO && !locked) UO->OverlapTarget();
    // Only the owner of the replicated entity writes the lock into its state.
    if (const Ref<NetEntity> entity = AttachedEntity(); entity && entity->IsOwner()) {
        entity->GetState<IUsableObjectState>().CustomBool = locked;
    }
}

}  // namespace gloam
