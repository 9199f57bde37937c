// Keeps its object pointing away from another, as a two-handed weapon does from the rear hand.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class RotateToObject : public Component {
public:
    Ref<SceneObject> _followObject;
    Vec3 _offset;         // from the followed object, along the axes of the root
    float _modifier = 1;  // below zero the object points toward the other instead

    void SetTarget(Ref<SceneObject> newTarget, Vec3 offset);

    void OnEnable() override { restAngle_ = Owner()->LocalAngle(); }
    void OnLateFrame() override;
    void OnDisable() override { Owner()->SetLocalAngle(restAngle_); }

private:
    float restAngle_ = 0;
};

}  // namespace gloam
