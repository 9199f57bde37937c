// Sends its user to another teleport of the same family, and may do the same to projectiles.
#pragma once

#include "game/world_objects/iuo.h"

namespace gloam {

class Creature;
class SpriteRenderer;

class UO_RandomTeleport : public IUO {
public:
    enum class portalIndexes { Misc, Tube, TeleportRune, Portal_Blue, Portal_Red, Portal_Green, Tube_2 };

    portalIndexes portalIndex = portalIndexes::Misc;
    Ref<SceneObject> particles;  // shown where the user arrives
    float forwardOffset = 0;
    std::vector<Ref<UO_RandomTeleport>> teleports;
    bool useAlpha = false;  // it has to recharge after a use, and is dim meanwhile
    Ref<SpriteRenderer> SR;
    bool canUse = false;
    bool DestroyIfAlone = true;
    bool teleportArrows = false;

    void ResetTeleport();
    Routine Activation();

    void Initialize() override;
    bool Condition(Ref<Creature> /*t*/) override { return canUse && !teleports.empty(); }
    void OnEnter(Ref<SceneObject> obj) override;
    void OnUse() override;

private:
    void LinkWithFamily();
};

}  // namespace gloam
