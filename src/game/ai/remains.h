// What a dead monster leaves: a fresh copy of its look, in its size and colour, that plays a death clip.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AnimationClip;
class Creature;

class Remains : public Component {
public:
    Shared<AnimationClip> clip;

    void LayOut(const Creature& fallen);
};

}  // namespace gloam
