/*
 * Small scene scripts that each react to one event: a hero entering a trigger, the creation or
 * enabling of an object, or the arrival of a hero. They share no state with each other and act
 * through the game and settings managers or their own fields.
 */
#include "game/world/location_scripts.h"

#include "game/core/game_manager.h"
#include "game/ui/settings_manager.h"
#include "game/world/location_manager.h"
#include "game/world/seasons_object.h"
#include "game/world_objects/object_helpers.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"

namespace gloam {

REFLECT(CastleRain_OpenGateOnTriggerEnter, Component) {
    FIELDS(gates_anim);
}

void CastleRain_OpenGateOnTriggerEnter::OnTriggerEnter(Ref<Collider> other) {
    if (IsHero(other)) gates_anim->SetTrigger("Switch");
}

REFLECT(LocationCustomTitle, Component) {
    FIELDS(customTitleID);
}

void LocationCustomTitle::OnCreate() {
    const Ref<SeasonsObject> season = Owner()->Parent() ? Owner()->Parent()->GetComponent<SeasonsObject>() : nullptr;
    // Out of season the title is left alone, so another object can set it.
    if (season && !season->ActualSeason()) return;
    // Instance may still be unset while objects are being created, hence the search through the
    // scene.
    const Ref<GameManager> game = GameManager::Instance ? GameManager::Instance : Scene::FindComponent<GameManager>();
    if (game) game->customTitleID = customTitleID;
}

REFLECT(OtherLight_OnEnable, Component) {
    FIELDS(_light);
}

void OtherLight_OnEnable::OnEnable() {
    // A light set in the scene takes precedence over the one on this object.
    if (!_light) _light = GetComponent<Light>();
    if (_light && SettingsManager::Instance)
        _light->SetEnabled(SettingsManager::IsOn(&SettingsManager::vid_otherLight));
}

REFLECT(TempXP_Bonus, Component) {}

REFLECT(LocationManager_ArenaTestinghall, LocationManager) {
    FIELDS(defaultPositions, playerIndex);
    METHODS(InitialitePlayerIndex, SetPlayerHostile, SetPlayerFriendly);
}

void LocationManager_ArenaTestinghall::OnPlayerInstanced(Ref<SceneObject> hero) {
    // The index starts at -1, so the first hero draws a spot and later heroes share it. A valid
    // index set in the scene fixes the spot.
    if (!HasIndex(defaultPositions, playerIndex)) InitialitePlayerIndex();
    hero->SetPosition(defaultPositions[playerIndex]);
}

}  // namespace gloam
