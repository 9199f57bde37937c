// The circle in which a creature senses its enemies.
#pragma once

#include "game/core/c.h"
#include "platform/physics/collider.h"

namespace gloam {

class Creature;

// TODO(combat): sensing.
class RangeTrigger : public Component {
public:
    std::vector<Ref<Creature>> targetsList;
    c::Factions faction = c::Factions::Human;

    float radius() const { return GetComponent<CircleCollider>()->Radius(); }
    void UpdateList() {}
};

}  // namespace gloam
