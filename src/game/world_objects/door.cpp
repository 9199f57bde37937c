/*
 * Flips a door between its open and closed pictures, and records it in the game manager's doorObj
 * while a hero is in its trigger. A door with needKey set is not recorded on entry and ignores
 * UseDoor.
 */
#include "game/world_objects/door.h"

#include "game/actors/feedback.h"
#include "game/core/game_manager.h"
#include "game/world_objects/object_helpers.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"

namespace gloam {

REFLECT(Door, Component) {
    FIELDS(opened, needKey, Opened, Closed, UseDoorSound);
    METHODS(UseDoor);
}

void Door::UseDoor() {
    if (needKey) return;
    opened = !opened;
    UpdateDoor();
    feedback::PlayNearby(UseDoorSound);
}

// Runs at creation too, so the pictures match the authored value of opened.
void Door::UpdateDoor() {
    feedback::Show(Opened, opened);
    feedback::Show(Closed, !opened);
}

void Door::OnTriggerEnter(Ref<Collider> other) {
    if (GameManager::Instance && !needKey && IsHero(other)) GameManager::Instance->doorObj = this;
}

void Door::OnTriggerExit(Ref<Collider> other) {
    if (GameManager::Instance && IsHero(other)) GameManager::Instance->doorObj = {};
}

}  // namespace gloam
