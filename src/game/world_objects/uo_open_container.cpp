/*
 * Opens a lidded container once and lets its animation drive the rest. OnUse tells the other peers
 * and calls Open, which sets the trigger for one of two opening clips. Events in those clips then
 * call Anim_ActivateDrop for the contents and Anim_OnLidDestroy for the debris, so nothing comes
 * out until the clip gets there.
 */
#include "game/world_objects/uo_open_container.h"

#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/ai/ai_controller.h"
#include "game/coop/container_network_controller.h"
#include "game/coop/custom_network.h"
#include "game/core/game_manager.h"
#include "game/player/camera_controller.h"
#include "game/saving/saving_object.h"
#include "game/ui/sfx_controller.h"
#include "game/world_objects/container.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/object_helpers.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"

namespace gloam {
namespace {

constexpr float kRightAngle = 90;
constexpr float kSurpriseSpread = 0.5f;
constexpr float kLidShakeSeconds = 0.1f;
constexpr float kLidShakeStrength = 0.1f;
constexpr float kLidDebrisSeconds = 10;

}  // namespace

REFLECT(ObjectWithChanceClass) {
    FIELDS(gameObject, chance, maxCount, autoDestroyTimer, rotateToTarget);
}

REFLECT(UO_OpenContainer, IUO) {
    FIELDS(altSpawn_objects, altSpawn_chance, targetContainer, onLidDestroyObjects, onLidDestroyRange,
           onLidDestroyCount, used, SFX_OnOpen, SFX_OnLidDestroy);
    METHODS(Anim_ActivateDrop, Anim_OnLidDestroy);
}

void UO_OpenContainer::OnUse() {
    // The event must go out before Open sets used, or this test would always fail.
    if (!used && targetContainer && targetContainer->CNC) targetContainer->CNC->SendEvent_Open();
    Open();
}

void UO_OpenContainer::Open() {
    // The exchange both tests and sets the flag, so a repeated call cannot start the clip or the
    // drop again.
    if (std::exchange(used, true)) return;
    // Points from the user to the container. With the container's right at (1, 0) and the user
    // standing to its left, the push is along (1, 0), the angle is 0 and the clip is OpenEvent_R.
    const Vec2 push = FindUser() ? Position2D() - target->Position2D() : Vec2{};
    GetComponent<Animator>()->SetTrigger(AngleBetween(push, Owner()->Right()) < kRightAngle ? "OpenEvent_R"
                                                                                            : "OpenEvent_L");
}

void UO_OpenContainer::Anim_ActivateDrop(float offset) {
    if (SFXController::Instance) SFXController::Instance->PlaySFX(SFX_OnOpen);
    const Vec2 aside = Owner()->Right() * offset;
    // The sound has played by now on this peer; the contents are left to the peer that decides for
    // the container.
    if (targetContainer && !targetContainer->IsDecidedHere()) return;
    // A surprise takes the place of the loot, never adds to it.
    if (!altSpawn_objects.empty() && Chance(altSpawn_chance)) {
        if (const ObjectWithChanceClass* surprise = GetRandomObject()) Release(*surprise, Position2D() + aside);
    } else if (targetContainer) {
        targetContainer->ActivateDrop(aside);
    }
    if (targetContainer) targetContainer->droped.clear();
    // A restored floor would fill it again.
    if (const Ref<SavingObject> marker = GetComponentInParent<SavingObject>()) marker->active = false;
}

void UO_OpenContainer::Release(const ObjectWithChanceClass& surprise, Vec2 centre) {
    // The upper bound is exclusive: a maxCount of 4 gives 1 to 3 copies, and a maxCount of 2 gives
    // exactly 1.
    const int count = surprise.maxCount >= 2 ? Random::Range(1, surprise.maxCount) : 1;
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> made =
            CustomNetwork::Instantiate(surprise.gameObject, centre + RandomDirection() * kSurpriseSpread);
        // Anything with an AI is registered as a mob and gets no timer, even if autoDestroyTimer
        // is set.
        if (const Ref<AIController> brain = made->GetComponent<AIController>()) {
            GameManager::Instance->AddMob(brain);
        } else if (surprise.autoDestroyTimer > 0) {
            Destroy(made, surprise.autoDestroyTimer);
        }
        if (surprise.rotateToTarget && target) made->SetAngle((target->Position2D() - made->Position2D()).Angle());
    }
}

// The pointer leads into altSpawn_objects, so it holds only as long as that vector is left
// unchanged.
const ObjectWithChanceClass* UO_OpenContainer::GetRandomObject() const {
    const int index = WeightedIndex(altSpawn_objects, &ObjectWithChanceClass::chance);
    return index >= 0 ? &altSpawn_objects[index] : nullptr;
}

void UO_OpenContainer::Anim_OnLidDestroy(float offset) {
    if (CameraController::Instance) CameraController::Instance->ShakeAll(kLidShakeSeconds, kLidShakeStrength, false);
    if (SFXController::Instance) SFXController::Instance->PlaySFX(SFX_OnLidDestroy);
    const Vec2 centre = Position2D() + Owner()->Right() * offset;
    // Without a template the loop does not run, whatever the count.
    for (int i = 0; onLidDestroyObjects && i < onLidDestroyCount; ++i) {
        feedback::SpawnFor(kLidDebrisSeconds, onLidDestroyObjects, centre + RandomDirection() * onLidDestroyRange);
    }
}

}  // namespace gloam
