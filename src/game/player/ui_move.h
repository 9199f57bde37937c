// A touch control that the player can drag to another place. Its parent must cover the screen: the place is kept as
// shares of the screen's size, so it holds at every resolution.
#pragma once

#include "platform/widgets/pointer.h"

namespace gloam {

class ApexJoystick;
class Image;

class UI_move : public Component, public PointerListener {
public:
    std::string id = "butt_";       // Begins its stored keys.
    Vec2 screenPointRelative;       // The default place.
    Ref<Image> raycastTargetImage;  // Catches drags while the controls are being arranged.
    Ref<ApexJoystick> UJ;           // Gets the drags at other times.
    bool onlySingleMod = false;     // Keeps its authored place in split screen.
    bool moveUI = false;

    void ChangeMoveState(bool activate);
    void ResetMethod() { MoveTo(screenPointRelative); }

    void OnEnable() override;
    void OnDrag(const PointerEvent& event) override;

private:
    void Place(Vec2 shares);
    // Stores the place as well.
    void MoveTo(Vec2 shares);
};

}  // namespace gloam
