// Turns a hit on this part of a usable object into a use.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Creature;
class IUO;

class ActivateOnAttack : public Component {
public:
    bool IUO_parent = true;  // the kind is looked for among the parents first

    void SetDamage(Ref<Creature> source);

private:
    Ref<IUO> cachedIUO_;
};

}  // namespace gloam
