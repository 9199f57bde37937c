/*
 * Watches a trigger area, offers the use button to a hero who enters and passes the use on to the
 * IUO. Entering stores the hero as the IUO's target, leaving clears it, and the use acts on that
 * target. Online, with a network controller, OnUse only sends an event, and OnUseRPC does the
 * work; otherwise OnUse calls it directly. In an EDITOR_OBJECT the trigger handlers and OnUse
 * return at once.
 */
#include "game/world_objects/usable_object.h"

#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/coop/usable_object_network_controller.h"
#include "game/core/prefabs_container_manager.h"
#include "game/player/key_binding.h"
#include "game/player/player_input_manager.h"
#include "game/world/dialogue_system.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/iuo_press.h"
#include "game/world_objects/object_helpers.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

constexpr float kReachWithoutCircle = 1;

bool IsAnyoneTalking() {
    return DialogueSystem::Instance && DialogueSystem::Instance->show;
}

}  // namespace

REFLECT(UsableObject, Component) {
    FIELDS(Icon, SFX_OnUse, SFX_OnTriggerEnter, AudioFromIUO, EDITOR_OBJECT, customUO_NetworkController);
}

void UsableObject::Validate() const {
    if (!GetComponentInChildren<IUO>()) throw DataError("a UsableObject needs a kind on its object or below it");
}

void UsableObject::OnCreate() {
    if (EDITOR_OBJECT) return;
    if (customUO_NetworkController) customUO_NetworkController->customUO = this;
    _IUO = GetComponentInChildren<IUO>();
}

void UsableObject::OnFirstFrame() {
    if (EDITOR_OBJECT) return;
    _IUO->Initialize();
    _IUO->UO = this;
}

void UsableObject::OnDestroy() {
    if (!EDITOR_OBJECT) WithdrawButton();
}

void UsableObject::WithdrawButton(int playerID) {
    if (PlayerInputManager::Instance) PlayerInputManager::Instance->DisableUsableObjectButton(this, playerID);
}

void UsableObject::OnTriggerEnter(Ref<Collider> other) {
    if (EDITOR_OBJECT || !_IUO) return;
    if (const Ref<Creature> hero = IsHero(other) ? CreatureOf(other) : nullptr) {
        // An unconfirmed hero gets neither the button nor OnEnter, while a hero whom Condition
        // refuses, or a collider that is no hero, still reaches OnEnter.
        if (!hero->NetConfirm()) return;
        if (Enabled() && _IUO->Condition(hero) && !IsAnyoneTalking()) Offer(hero);
    }
    _IUO->OnEnter(other->Owner());
}

// Replays the entry, so the kind's OnEnter also runs again for the confirmed heroes in contact.
void UsableObject::OfferAgain() {
    for (const Ref<Collider>& other : GetComponent<Collider>()->Contacts()) {
        if (IsHero(other)) OnTriggerEnter(other);
    }
}

void UsableObject::Offer(Ref<Creature> hero) {
    if (!AudioFromIUO) feedback::PlayNearby(SFX_OnTriggerEnter);
    if (PlayerInputManager::Instance) PlayerInputManager::Instance->SetUsableObject(this, PlayerIndexOf(hero));
    // There is one target at a time: a second hero takes the offer over, and the first must lose
    // his button while target still names him.
    if (_IUO->target != hero && _IUO->target.As<Character>()) WithdrawButton(PlayerIndexOf(_IUO->target));
    _IUO->target = hero;
}

bool UsableObject::StillOffersItselfTo(Ref<Creature> hero) {
    return !EDITOR_OBJECT && _IUO && hero && _IUO->target == hero && Enabled() && !IsAnyoneTalking() &&
           _IUO->Condition(hero);
}

void UsableObject::OnTriggerExit(Ref<Collider> other) {
    if (EDITOR_OBJECT || !_IUO || !IsHero(other)) return;
    const Ref<Creature> hero = CreatureOf(other);
    // Another hero's leaving must not take the button from the current target.
    if (!hero || hero != _IUO->target) return;
    // Cleared before OnExit, which therefore finds no target.
    _IUO->target = {};
    WithdrawButton(PlayerIndexOf(hero));
    _IUO->OnExit();
}

void UsableObject::OverlapTarget() {
    if (_IUO->target) return;
    const Ref<CircleCollider> area = GetComponent<CircleCollider>();
    const auto heroes = ComponentsAround<Character>(Position2D(), area ? area->Radius() : kReachWithoutCircle,
                                                    Registry().layer_creaturesAndCharacters);
    if (!heroes.empty()) _IUO->target = heroes.front();
}

void UsableObject::OnUse() {
    if (EDITOR_OBJECT) return;
    const Ref<UsableObjectNetworkController> network =
        customUO_NetworkController ? customUO_NetworkController : GetComponent<UsableObjectNetworkController>();
    // Returning here keeps the use from being performed twice, now and when the event comes back.
    if (Network::IsConnected() && network) return network->SendEvent_UO();

    // The screens that the use opens follow this player.
    if (KeyBinding::Instance && _IUO->target.As<Character>()) {
        KeyBinding::Instance->lastActivePlayer = PlayerIndexOf(_IUO->target);
    }
    OnUseRPC();
}

void UsableObject::OnUseRPC() {
    // The target may have died since the use was asked for. A use without a target goes on.
    if (_IUO->target && _IUO->target->HP <= 0) return;
    if (!AudioFromIUO) feedback::PlayAt(SFX_OnUse, Position2D());
    // A kind that is held gets the start of a press in place of OnUse.
    if (const Ref<IUOPress> held = _IUO.As<IUOPress>()) return held->OnPress(true);
    _IUO->OnUse();
}

}  // namespace gloam
