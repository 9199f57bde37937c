// The base of everything that can be selected and operated. Its looks (hovered, pressed, selected, disabled) are
// applied while drawing, so the colours of its images and labels stay the game's to set.
#pragma once

#include "platform/render/listed.h"
#include "platform/widgets/pointer.h"
#include "platform/widgets/widget.h"

namespace gloam {

class AudioClip;
class Painter;
class Sprite;

class Control : public Listed<Control>, public PointerListener {
public:
    // `automatic` takes the nearest control in any direction that names no neighbour; `manual` only the named ones.
    enum class Navigation { automatic, manual, none };

    // How loud all controls are; the game sets it with its effects volume.
    static inline float soundVolume = 1;

    bool interactable = true;
    Navigation navigation = Navigation::automatic;
    Ref<Control> up, down, left, right;
    Shared<Sprite> hoverMark, selectedMark;  // sliced over the widget
    float markOutset = 0;                    // how far the selected mark reaches beyond it
    bool alwaysMarked = false;               // shows the selected mark to mouse and touch as well
    Shared<AudioClip> sound;                 // played when the player operates it

    Ref<Widget> Box() const { return Widget::Of(Owner()); }
    // Active, enabled, interactable, and in no fade group that forbids it.
    bool IsUsable() const;
    bool IsSelected() const;
    bool IsHovered() const { return hovering_ > 0; }
    bool IsPressed() const { return pressed_; }
    void Select();
    Ref<Control> Neighbour(Vec2 direction);
    // Of the uncovered controls in any focus scope, the one closest to a point: where a lost selection resumes.
    static Ref<Control> NearestInWindow(Vec2 screenPoint);

    // Shades what is painted next: the control and its children.
    void Shade(Painter& painter) const;
    virtual void PaintOver(Painter& painter, Rect box);

    void OnDisable() override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnClick(const PointerEvent& event) override;
    void OnSubmit(const PointerEvent& event) override;
    void OnStep(const PointerEvent& event) override;

protected:
    // What a click or the submit button does.
    virtual void Operate() {}
    void PlaySound() const;

private:
    bool TakesNavigation() const;
    Ref<Control> NearestToward(Vec2 direction);

    int hovering_ = 0;
    bool pressed_ = false;
    float pressedUntil_ = 0;
    float hoverGlow_ = 0;
};

}  // namespace gloam
