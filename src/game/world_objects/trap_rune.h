// A rune that hurts and curses everything around it.
#pragma once

#include "game/world_objects/floor_rune.h"

namespace gloam {

class Collider;
class Creature;
class Debuff;

class TrapRune : public FloorRune {
public:
    std::vector<Shared<Debuff>> effects;
    bool RandomEffect = false;  // one of them instead of all

    void OnEnable() override;
    void OnTriggerEnter(Ref<Collider> other) override;

private:
    void Burst(const std::vector<Ref<Collider>>& caught) override;
    void Strike(Creature& victim);
};

}  // namespace gloam
