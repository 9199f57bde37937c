/*
 * Keeps an arrow on a hero and turns it towards a target. Each late frame it follows the bearer,
 * or the player's own hero if there is none, asks IsNeeded whether the arrow should show, and aims
 * it only then. ChangeTarget sets the target together with the rule, by sight or by distance, that
 * IsNeeded applies.
 */
#include "game/player/ui_arrow_to_target.h"

#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/world_objects/object_is_visible.h"
#include "platform/render/smoothing.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {

REFLECT(UIArrowToTarget, Component) {
    FIELDS(image, SkullIcon, needBeVisible, showDistance);
}

void UIArrowToTarget::ChangeTarget(Ref<SceneObject> newTarget, bool whileOffScreen, float sqrDistance) {
    target = newTarget;
    needBeVisible = whileOffScreen;
    showDistance = sqrDistance;
}

void UIArrowToTarget::OnFirstFrame() {
    if (!image) image = GetComponentInChildren<SpriteRenderer>(Inactive::Include)->Owner();
}

void UIArrowToTarget::OnLateFrame() {
    const Ref<Character> own = GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr;
    if (!own) return;
    // Must come before IsNeeded and the aiming, as both measure from this position.
    Owner()->SetPosition2D(Smoothing::World(bearer ? *bearer : *own->Owner()).origin);

    const bool shown = IsNeeded();
    image->SetActive(shown);
    // The target can be used here because IsNeeded returns false without one.
    if (shown) Owner()->SetAngle((target->Position2D() - Position2D()).Angle());
    if (!SkullIcon) return;
    const Ref<Creature> creature = shown ? target->GetComponent<Creature>() : nullptr;
    SkullIcon->SetActive(creature && !creature->alive);
    // Set after the arrow has turned, so the skull stays upright.
    SkullIcon->SetAngle(0);
}

bool UIArrowToTarget::IsNeeded() const {
    if (!target) return false;
    // Both sides are squared: the default of 1.5 means a distance of about 1.22.
    if (!needBeVisible) return SqrDistance(Position(), target->Position()) > showDistance;
    const Ref<ObjectIsVisible> sight = target->GetComponentInChildren<ObjectIsVisible>();
    // A target without an ObjectIsVisible gets no arrow in this mode.
    return sight && !sight->visible;
}

}  // namespace gloam
