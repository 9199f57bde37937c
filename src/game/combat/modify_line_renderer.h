// Ties one point of a line to an object: a chain that follows its blade, and can hurt what it crosses.
#pragma once

#include "game/actors/hit.h"
#include "game/core/c.h"

namespace gloam {

class LineRenderer;

class ModifyLineRenderer : public Component {
public:
    enum class Space { world, local };

    Ref<LineRenderer> _lineRenderer;
    int _pointIndex = 1;
    Ref<SceneObject> _followTarget;
    bool _active = false;
    bool _inverse = false;
    float _modifier = 1;
    Space _space = Space::local;  // which of the target's positions is followed
    Ref<SceneObject> _defaultTarget;

    void SetTarget(Ref<SceneObject> newTarget) { _followTarget = newTarget; }
    void ResetTarget();
    // Harmless while the line follows anything but its default target.
    void RaycastDamage(float damage, LayerMask targets, c::Factions parentFaction, const HitSource& source) const;

    void OnCreate() override;
    void OnEnable() override { OnLateFrame(); }
    void OnLateFrame() override;
};

}  // namespace gloam
