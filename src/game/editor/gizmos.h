// The three gizmos that move, turn and scale the selection, and their handles. One drag is one step of the history.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SpriteRenderer;

// Keeps its size on the screen at any zoom.
class InEditor_Gizmo : public Component {
public:
    Color colEnabled = colors::kWhite, colDisabled = colors::kGrey;

    void OnLateFrame() override;

protected:
    void Tint(Ref<SpriteRenderer> sprite, bool lit) const;
};

// An arrow for each axis and a square for both.
class InEditor_TwoAxisGizmo : public InEditor_Gizmo {
public:
    Ref<SpriteRenderer> sr_AxisX, sr_AxisY, sr_AxisXY;
    float sensitivity = 5;

    void OnEnable() override { AxisColor(false, false); }
    void AxisColor(bool x, bool y) const;
    // `pull` is how far the mouse is from where it took hold of the handle.
    virtual void Pull(Vec2 pull, bool x, bool y) const = 0;
};

class InEditor_DragAxis : public InEditor_TwoAxisGizmo {
public:
    void Pull(Vec2 pull, bool x, bool y) const override;
};

class InEditor_DragAxisScale : public InEditor_TwoAxisGizmo {
public:
    void Pull(Vec2 pull, bool x, bool y) const override;
};

class InEditor_DragAxisRot : public InEditor_Gizmo {
public:
    Ref<SpriteRenderer> sr_Axis;

    void OnEnable() override { AxisColor(false); }
    void AxisColor(bool active) const { Tint(sr_Axis, active); }
};

// Watches the mouse over the collider beside it.
class InEditor_GizmoHandle : public Component {
public:
    void OnFrame() override;
    void OnDisable() override;

private:
    virtual void Light(bool lit) = 0;
    virtual void Hold(bool held) = 0;
    virtual void Drag(Vec2 fromHandle) = 0;

    bool IsUnderMouse() const;
    void Release();

    bool hovered_ = false, held_ = false;
};

// A handle of the move gizmo or of the scale gizmo.
class InEditor_DragAxisHandler : public InEditor_GizmoHandle {
public:
    Ref<InEditor_TwoAxisGizmo> Axis;
    bool AxisX = false, AxisY = false;

private:
    void Light(bool lit) override { Axis->AxisColor(lit && AxisX, lit && AxisY); }
    void Hold(bool held) override;
    void Drag(Vec2 fromHandle) override { Axis->Pull(fromHandle - grip_, AxisX, AxisY); }

    Vec2 grip_;
};

class InEditor_DragAxisRotHandler : public InEditor_GizmoHandle {
public:
    Ref<InEditor_DragAxisRot> Axis;

private:
    void Light(bool lit) override { Axis->AxisColor(lit); }
    void Hold(bool held) override;
    void Drag(Vec2 fromHandle) override;
};

}  // namespace gloam
