// Damaging spheres that circle a hero. One that has struck rests for a while before it comes back.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class ArrowForTrap;
class Character;

class CircleOfSpheresController : public Component {
public:
    Ref<Character> parentCharacter;
    std::vector<Ref<ArrowForTrap>> spheresList;
    std::vector<float> timers;        // a resting sphere returns when its timer rises above 0
    float sphereDamagePercent = 100;  // of the hero's damage

    void ResetTimer(Ref<ArrowForTrap> arrow);

    void OnEnable() override;
    void OnPhysicsStep() override;

private:
    void Wake(int index);
};

}  // namespace gloam
