/*
 * A creature's entry plays the attack clip, with the idle clip queued behind it, and starts a wait
 * of two seconds.
 */
#include "game/world_objects/statue_spikes_trap.h"

#include "game/world_objects/object_helpers.h"
#include "platform/animation/clip_player.h"
#include "platform/physics/collider.h"

namespace gloam {
namespace {

constexpr float kRearmSeconds = 2;

}  // namespace

REFLECT(StatueSpikesTrap, Component) {}

void StatueSpikesTrap::OnTriggerEnter(Ref<Collider> other) {
    // Entry alone sets it off: a creature that comes in during the wait must leave and enter
    // again.
    if (!CreatureOf(other) || Time::Now() < offset) return;
    const Ref<ClipPlayer> clips = GetComponent<ClipPlayer>();
    clips->Play("StatueSpikes_attack");
    clips->PlayQueued("StatueSpikes_idle");
    offset = Time::Now() + kRearmSeconds;
}

}  // namespace gloam
