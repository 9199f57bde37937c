/*
 * Lets a hero take the torch from a lit holder or put his own into an unlit one, which flips
 * active. Initialize settles whether the holder starts lit: the owner of the net entity publishes
 * its value and the other peers adopt it. The pickup is made in advance and stays switched off
 * until HandOut releases it.
 */
#include "game/world_objects/uo_torch.h"

#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/coop/usable_object_network_controller.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/items/item_drop.h"
#include "game/items/so_item.h"
#include "game/net_schema/net_states.h"
#include "game/world_objects/iuo.h"
#include "platform/replication/net_entity.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

constexpr float kHandOutThrow = 0.1f;
constexpr float kUsedPopupSize = 1.3f;

}  // namespace

REFLECT(UO_Torch, IUO) {
    FIELDS(activeTorch, torchItem, activateChance, active, manualLoaded);
}

void UO_Torch::Initialize() {
    if (!manualLoaded && Chance(activateChance)) active = true;
    Initialize(active);
    NetController = GetComponent<UsableObjectNetworkController>();

    const Ref<NetEntity> entity = AttachedEntity();
    if (!entity) return;
    IUsableObjectState& state = entity->GetState<IUsableObjectState>();
    if (entity->IsOwner()) {
        state.CustomBool = active;
    } else {
        // The owner's value replaces this peer's own roll. The pickup exists by now and is not
        // made a second time.
        Initialize(state.CustomBool());
    }
}

void UO_Torch::Initialize(bool lit) {
    active = lit;
    feedback::Show(activeTorch, lit);
    HiddenPickup();
}

// Makes the pickup when the holder has none, at first or after a hand-out, and enters it in
// allItems while it is still hidden.
Ref<ItemDrop> UO_Torch::HiddenPickup() {
    if (!torchDrop && torchItem) {
        torchDrop = torchItem->CreateDrop();
        const Ref<ItemDrop> drop = torchDrop->GetComponent<ItemDrop>();
        if (!Contains(GameManager::Instance->allItems, drop)) GameManager::Instance->allItems.push_back(drop);
        torchDrop->SetActive(false);
    }
    return torchDrop ? torchDrop->GetComponent<ItemDrop>() : nullptr;
}

bool UO_Torch::CarriesTorch(Ref<Creature> creature) const {
    const Ref<Character> hero = creature.As<Character>();
    return hero && torchItem && hero->InventoryContainsItem(torchItem);
}

bool UO_Torch::Condition(Ref<Creature> t) {
    if (Network::IsConnected() && !(t && t->NetConfirm())) return false;
    return active || CarriesTorch(t);
}

void UO_Torch::OnUse() {
    FindUser();
    // Checked again after FindUser. An unlit holder passes only with a Character who carries
    // torchItem, so TakeIn can rely on both.
    if (!active && !CarriesTorch(target)) return;
    active ? HandOut() : TakeIn(*target.As<Character>());
    active = !active;
    feedback::Show(activeTorch, active);
}

void UO_Torch::HandOut() {
    const Ref<ItemDrop> drop = HiddenPickup();
    if (!drop) return;
    torchDrop->SetPosition(Position());
    drop->Init(kHandOutThrow);
    // Online the torch is the hero's own, so that no peer counts it as a find.
    if (Network::IsConnected()) drop->isPlayerDrop = true;
    // Emptying torchDrop makes the next HiddenPickup create a new one instead of reusing the torch
    // just given away.
    GameManager::Instance->CreateLoot({std::exchange(torchDrop, {})}, Position2D());
}

void UO_Torch::TakeIn(Character& hero) {
    hero.RemoveItem(torchItem);
    // Marks the pickup that a later HandOut releases, so that the torch a hero put in himself is
    // not counted as a find, offline either.
    HiddenPickup()->isPlayerDrop = true;
    feedback::Popup(Position2D(), Localize("UI/Words/Used") + ": " + torchItem->titleLocalized.Text(), colors::kMagenta,
                    kUsedPopupSize);
}

void UO_Torch::DisableIUO() {
    feedback::Show(activeTorch, false);
}

void UO_Torch::OnUseDisable() {
    active = false;
    DisableIUO();
    if (CarriesTorch(target) && target->NetConfirm()) target.As<Character>()->RemoveItem(torchItem);
}

}  // namespace gloam
