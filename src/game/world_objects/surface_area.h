// Special ground, which changes whoever steps on it and changes them back when they leave.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Collider;

class SurfaceArea : public Component {
public:
    // Those of the heroes' side, who outlive the area and must not keep its effect.
    std::vector<Ref<Collider>> collsInMe;

    void DisableEffects(Ref<Collider> collider);

    void OnTriggerExit(Ref<Collider> other) override { DisableEffects(other); }
    void OnDestroy() override;

protected:
    void RememberIfFriendly(Ref<Collider> collider);

private:
    virtual void Undo(Ref<Collider> collider) = 0;
};

}  // namespace gloam
