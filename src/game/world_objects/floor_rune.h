// A dim sign on the floor that lights up when it is stepped on, and then bursts, once.
#pragma once

#include "game/world_objects/trap_object.h"

namespace gloam {

class AudioClip;
class Collider;

class FloorRune : public TrapObject {
public:
    float activateSpeed = 0;
    float radius = 1;
    float damage = 0;
    Ref<SceneObject> DestroyParticles;
    LayerMask targets;
    Shared<AudioClip> ActivateSound, DestroySound;
    bool activated = false;

protected:
    void GrowWithDepth();
    Routine Activate();
    virtual void Burst(const std::vector<Ref<Collider>>& caught) = 0;
    void Vanish(Ref<SceneObject> rune) const;
};

}  // namespace gloam
