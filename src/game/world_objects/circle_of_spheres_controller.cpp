/*
 * Runs one timer per sphere, matched to spheresList by index. A timer counts up in OnPhysicsStep
 * only while its sphere is hidden; above 0, Wake shows the sphere with damage worked out from the
 * hero at that moment. A sphere that has struck calls ResetTimer and hides itself.
 */
#include "game/world_objects/circle_of_spheres_controller.h"

#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/world_objects/arrow_for_trap.h"

namespace gloam {
namespace {

constexpr float kSecondsBetweenFirstSpheres = 2;
constexpr float kRestSeconds = 5;
constexpr float kDelayForNextSphere = 4;

}  // namespace

REFLECT(CircleOfSpheresController, Component) {
    FIELDS(spheresList, sphereDamagePercent);
}

void CircleOfSpheresController::OnEnable() {
    timers.clear();
    for (const Ref<ArrowForTrap>& sphere : spheresList) {
        // Counted before the push, so the first sphere starts at -2 and the second at -4.
        timers.push_back(-kSecondsBetweenFirstSpheres * (Count(timers) + 1));
        sphere->Owner()->SetActive(false);
    }
}

void CircleOfSpheresController::ResetTimer(Ref<ArrowForTrap> arrow) {
    for (int i = 0; i < Count(timers); ++i) {
        // Needed although Wake set the same value, since the waking of the previous sphere may
        // have taken 4 off it in between.
        if (spheresList[i] == arrow) timers[i] = -kRestSeconds;
    }
}

void CircleOfSpheresController::OnPhysicsStep() {
    if (!parentCharacter) Destroy(Owner());
    for (int i = 0; i < Count(timers); ++i) {
        if (spheresList[i]->Owner()->ActiveSelf()) continue;
        timers[i] += Time::kStep;
        if (timers[i] > 0) Wake(i);
    }
}

void CircleOfSpheresController::Wake(int index) {
    const Ref<Character> hero = parentCharacter ? parentCharacter : GameManager::Instance->Player_Mine();
    if (!hero) return;
    spheresList[index]->Owner()->SetActive(true);
    spheresList[index]->damage = TruncateToInt((hero->Damage() + hero->WeaponDamage()) * sphereDamagePercent / 100);
    timers[index] = -kRestSeconds;
    if (HasIndex(timers, index + 1)) timers[index + 1] -= kDelayForNextSphere;
}

}  // namespace gloam
