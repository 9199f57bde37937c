/*
 * Runs the life of a rune: Activate brightens the sign step by step, hands the colliders in reach
 * to the derived kind's Burst, and then Vanish leaves particles and destroys the object.
 */
#include "game/world_objects/floor_rune.h"

#include "game/actors/feedback.h"
#include "game/core/file_based_prefs.h"
#include "game/world_objects/trap_object.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr float kLeastDamagePerFloor = 0.8f;
constexpr float kMostDamagePerFloor = 1.2f;
constexpr float kLitRed = 0.7f;
constexpr float kBurstSeconds = 1.2f;

}  // namespace

REFLECT(FloorRune, TrapObject) {
    FIELDS(activateSpeed, radius, damage, DestroyParticles, targets, ActivateSound, DestroySound);
}

void FloorRune::GrowWithDepth() {
    // The roll is cut to a whole number before it is added: with realDeep at 10 the bonus lies
    // between 8 and 12.
    damage +=
        TruncateToInt(Random::Range(kLeastDamagePerFloor, kMostDamagePerFloor) * FileBasedPrefs::GetInt("realDeep"));
}

Routine FloorRune::Activate() {
    feedback::PlayAt(ActivateSound, Position2D());
    // Each step covers a share of the remaining way to white, so activateSpeed must be above zero
    // for the loop to end.
    for (const Ref<SpriteRenderer> sign = GetComponent<SpriteRenderer>(); sign->color.r < kLitRed;) {
        sign->color = Lerp(sign->color, colors::kWhite, activateSpeed * Time::kStep);
        co_await PhysicsStep();
    }
    // Colliders are gathered only now, so whoever left the radius during the lighting is spared.
    Burst(Physics::OverlapCircleAll(Position2D(), radius, targets));
    feedback::PlayAt(DestroySound, Position2D());
    Vanish(Owner());
}

void FloorRune::Vanish(Ref<SceneObject> rune) const {
    feedback::SpawnFor(kBurstSeconds, DestroyParticles, rune->Position());
    Destroy(rune);
}

}  // namespace gloam
