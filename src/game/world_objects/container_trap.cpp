/*
 * Plays a looping twitch on one part and, independently of it, breaks the container on contact
 * with a hostile creature. Without _transform only the twitch is left out.
 */
#include "game/world_objects/container_trap.h"

#include "game/actors/creature.h"
#include "game/world_objects/container.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/collider.h"

namespace gloam {
namespace {

constexpr float kTrembleSeconds = 1;
constexpr float kRestSeconds = 3;

}  // namespace

REFLECT(ContainerTrap, Component) {
    FIELDS(_transform, parentFaction, curve, shakePower, container);
}

void ContainerTrap::OnFirstFrame() {
    if (!container) container = GetComponent<Container>();
    if (_transform) Start(Tremble());
}

Routine ContainerTrap::Tremble() {
    static RandomSource twitch;
    for (float time = 0;; co_await PhysicsStep()) {
        // Negative time is the rest: after 1 second of twitching the clock jumps to -3 and counts
        // back up to 0.
        _transform->SetLocalPosition(time < 0 ? Vec2{} : twitch.InsideUnitCircle() * shakePower * curve.Evaluate(time));
        time += Time::kStep;
        if (time > kTrembleSeconds) time = -kRestSeconds;
    }
}

void ContainerTrap::OnTriggerEnter(Ref<Collider> other) {
    const Ref<Creature> creature = CreatureOf(other);
    // The damage equals the health that is left.
    if (container && creature && creature->faction != parentFaction)
        container->SetDamage(container->hp, false, false, {});
}

}  // namespace gloam
