/*
 * Moves objects after a target late in the frame, from the position that Smoothing::World gives.
 * One component follows a player's hero, optionally within borders; the other follows any object
 * and can destroy itself, or its whole root, once the target is gone.
 */
#include "game/world/followers.h"

#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "platform/render/smoothing.h"

namespace gloam {

REFLECT(FollowForCharacter, Component) {
    FIELDS(playerID, useBorder, minBorder, maxBorder, offset, target, stop);
}

REFLECT(FollowForObject, Component) {
    FIELDS(target, offset, localSpaceOffset, destroyWithoutTarget, destroyRoot);
}

void FollowForCharacter::OnLateFrame() {
    const Ref<Character> hero = GameManager::Instance ? GameManager::Instance->Player_Mine(playerID) : nullptr;
    if (!hero) return;
    // The hero is only the default, but without a hero even a target that was set is not followed.
    if (!target) target = hero->Owner();
    if (Time::Scale() == 0 || stop) return;
    Vec2 point = Smoothing::World(*target).origin + offset.XY();
    if (useBorder) point = {Clamp(point.x, minBorder.x, maxBorder.x), Clamp(point.y, minBorder.y, maxBorder.y)};
    Owner()->SetPosition(point);
}

void FollowForObject::OnLateFrame() {
    if (target) {
        // In local space the offset turns with the target: (1, 0) becomes (0, 1) at 90 degrees.
        // Its z part is never turned.
        const Vec2 shift = localSpaceOffset ? offset.XY().Rotated(target->Angle()) : offset.XY();
        Owner()->SetPosition({Smoothing::World(*target).origin + shift, target->Position().z + offset.z});
    } else if (destroyWithoutTarget) {
        Destroy(destroyRoot ? Owner()->Root() : Owner());
    }
}

}  // namespace gloam
