// The heads-up list of the own hero's companions.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Creature;
class Sprite;

class PetUI_container : public Component {
public:
    // TODO(player): the rows.
    void AddCompanion(Ref<Creature> /*creature*/, Shared<Sprite> /*icon*/) {}
    void OnDie(Ref<Creature> /*creature*/) {}
    void CheckComp() {}
};

}  // namespace gloam
