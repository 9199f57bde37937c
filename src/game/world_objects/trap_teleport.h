// A rune that flings everyone around it to another of its kind, and uses both up. The last one left hurts instead.
#pragma once

#include "game/world_objects/floor_rune.h"

namespace gloam {

class Collider;
class Creature;

class TrapTeleport : public FloorRune {
public:
    Ref<SceneObject> UseParticles;  // shown where a creature arrives
    std::vector<Ref<TrapTeleport>> TT;

    TrapTeleport();

    void OnFirstFrame() override;
    void OnTriggerEnter(Ref<Collider> other) override;

private:
    void Burst(const std::vector<Ref<Collider>>& caught) override;
    void Fling(Creature& victim, Vec2 destination) const;
};

}  // namespace gloam
