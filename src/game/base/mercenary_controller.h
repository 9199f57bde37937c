// A creature that waits in the dungeon to be hired. Most are placed only to be removed again at once.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Creature;
class Mob;

class MercenaryController : public Component {
public:
    int minFloor = 5;
    float chanceBeforeMinFloor = 0.05f;
    float chanceAfterMinFloor = 0.3f;

    // The nearest multiple of `fraction`; halves go to the even one.
    static float RoundToFraction(float value, float fraction) { return Round(value / fraction) * fraction; }
    static int GemsPrice(int level) { return TruncateToInt(RoundToFraction(level + 25.f, 5)); }
    // Makes the creature the local hero's pet.
    static void SetAsMercenary(Ref<Creature> hiringPet);

    void OnFirstFrame() override { Start(DecideToStay()); }

private:
    Routine DecideToStay();
    bool Stays(const Mob& mob, int misses) const;
};

}  // namespace gloam
