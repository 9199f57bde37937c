// The small scripts by which single places adapt to the player's progress and settings.
// Opens a gate for every hero who comes near.
#pragma once

#include "game/world/location_manager.h"
#include "platform/scene/scene.h"

namespace gloam {

class Animator;
class Collider;
class Light;

class CastleRain_OpenGateOnTriggerEnter : public Component {
public:
    Ref<Animator> gates_anim;

    void OnTriggerEnter(Ref<Collider> other) override;
};

// Gives the location another name; under a SeasonsObject, only in its season.
class LocationCustomTitle : public Component {
public:
    std::string customTitleID;

    void OnCreate() override;
};

// A light that burns only while the player allows extra lights.
class OtherLight_OnEnable : public Component {
public:
    Ref<Light> _light;

    void OnEnable() override;
};

// A bonus that is not on offer at present.
class TempXP_Bonus : public Component {
public:
    void OnCreate() override { Owner()->SetActive(false); }
};

// An arena that puts all its heroes on one of four spots.
class LocationManager_ArenaTestinghall : public LocationManager {
public:
    std::array<Vec2, 4> defaultPositions;
    int playerIndex = -1;

    void InitialitePlayerIndex() { playerIndex = Random::Index(defaultPositions); }
    // Scene triggers may call these, but heroes do not fight each other.
    void SetPlayerHostile() {}
    void SetPlayerFriendly() {}

    void OnPlayerInstanced(Ref<SceneObject> hero) override;
};

}  // namespace gloam
