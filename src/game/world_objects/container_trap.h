// Makes a container twitch now and then, and burst when a creature of another side comes close.
#pragma once

#include "game/core/c.h"
#include "platform/common/curve.h"
#include "platform/scene/scene.h"

namespace gloam {

class Collider;
class Container;

class ContainerTrap : public Component {
public:
    Ref<SceneObject> _transform;  // the part that twitches
    c::Factions parentFaction = c::Factions::Monster;
    Curve curve;  // the strength over one second
    float shakePower = 0.05f;
    Ref<Container> container;

    void OnFirstFrame() override;
    void OnTriggerEnter(Ref<Collider> other) override;

private:
    Routine Tremble();
};

}  // namespace gloam
