/*
 * Hides a blood decal after a delay and replicates its look. On attaching, the decal joins the
 * manager's pool and its owner publishes the sprite's index and the poison flag, from which the
 * callbacks set the sprite, the tint and the poison zone.
 */
#include "game/coop/blood_network_controller.h"

#include "game/generation/dressing/random_variants.h"
#include "game/ui/blood_manager.h"
#include "game/world_objects/poison_trigger.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {

REFLECT(BloodNetworkController, NetBehaviour) {}

void BloodNetworkController::DisableAfter(float time) {
    // Without this, a timer of 10 seconds restarted after 8 would still hide the decal 2 seconds
    // later.
    hiding_.Stop();
    hiding_ = Start(HideAfter(time));
}

Routine BloodNetworkController::HideAfter(float seconds) {
    co_await Seconds(seconds);
    Owner()->SetActive(false);
}

void BloodNetworkController::SendRandomIndex(int index) {
    if (IsAttached() && IsOwner()) State().RandomIndex = index;
}

void BloodNetworkController::OnAttached() {
    const Ref<BloodManager> manager = BloodManager::Instance;
    // A decal that is already pooled must not be listed twice.
    if (manager && !Contains(manager->bloodsPool, Owner())) manager->bloodsPool.push_back(Owner());
    State().AddCallback("RandomIndex", [this] { ApplyBloodState_RandomSprite(); });
    State().AddCallback("UsePoison", [this] { ApplyBloodState_Poison(); });
    if (!IsOwner()) return;
    State().UsePoison = GetComponent<PoisonTrigger>()->UsePoisoning;
    SendRandomIndex(IndexOf(GetComponent<RandomSprite>()->spriteList, GetComponent<SpriteRenderer>()->sprite));
}

void BloodNetworkController::ApplyBloodState_RandomSprite() {
    const std::vector<Shared<Sprite>>& sprites = GetComponent<RandomSprite>()->spriteList;
    const int index = State().RandomIndex();
    // An index outside this peer's list leaves the sprite as it is.
    if (HasIndex(sprites, index)) GetComponent<SpriteRenderer>()->sprite = sprites[index];
}

void BloodNetworkController::ApplyBloodState_Poison() {
    const bool poison = State().UsePoison();
    // One source serves all decals of this peer, so the exact shade of a decal differs from peer
    // to peer.
    static RandomSource tints;
    const float darker = tints.Range(0.f, 0.5f);
    const float tinge = tints.Range(0.f, 0.2f);
    // Poison is mostly green, blood mostly red: with a `tinge` of 0.2, blood gets (0.8, 0.1, 0.1).
    // `darker` only affects poison.
    GetComponent<SpriteRenderer>()->color = poison
                                                ? Color{tinge, 1 - darker, tinge, tints.Range(0.75f, 1.f)}
                                                : Color{1 - tinge, 0.3f - tinge, 0.3f - tinge, tints.Range(0.6f, 1.f)};
    if (const Ref<PoisonTrigger> zone = GetComponent<PoisonTrigger>()) zone->UsePoisoning = poison;
}

}  // namespace gloam
