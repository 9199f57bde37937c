// A creature that waits in the dungeon to be hired.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Creature;

class MercenaryController : public Component {
public:
    // The nearest multiple of `fraction`; halves go to the even one.
    static float RoundToFraction(float value, float fraction) { return Round(value / fraction) * fraction; }

    // TODO(base): join the hero.
    static void SetAsMercenary(Ref<Creature> /*hiringPet*/) {}
};

}  // namespace gloam
