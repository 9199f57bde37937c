/*
 * Looks up a hero once, keeps it as the target, and pulls the parent towards it within two units.
 */
#include "game/world_objects/move_to_player.h"

#include "game/player/player_controller.h"

namespace gloam {
namespace {

constexpr float kReachSqr = 4;

}  // namespace

REFLECT(MoveToPlayer, Component) {}

void MoveToPlayer::OnPhysicsStep() {
    if (!target) {
        const Ref<PlayerController> hero = Scene::FindComponent<PlayerController>();
        if (!hero) return;
        target = hero->Owner();
    }
    const Vec3 gap = target->Position() - Position();
    distance = gap.SqrLength();
    // The pull weakens as the gap closes: 1.5 units away means 1.5 units per second.
    if (distance < kReachSqr) Owner()->Parent()->Translate(gap * Time::Delta());
}

}  // namespace gloam
