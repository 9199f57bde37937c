// One bar of the heads-up display. All but the background and the fill are optional.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class ClipPlayer;
class Image;
class Label;

struct StatsBar {
    Ref<Image> img_bar_Bg;  // Its object is the whole bar.
    Ref<Image> img_bar_current;
    Ref<Label> txt_bar_value;
    Ref<ClipPlayer> anim_bar;  // The pulse at a low value.
    Ref<Image> img_bar_additionalFill;
    Ref<Image> img_bar_valueIndicator;  // Rides on the end of the fill.
    Ref<Image> img_bar_prev;            // Lags behind a drop.
    bool playPreviousAnimation = false;
    bool flipUI = false;  // Grows to the left.

    float previousValue = 1;
    float barSize = 0;
    float barPreviousTimer = 0;

    // The bar grows with the maximum, ever more slowly.
    static float WidthFor(float maximum);

    void UpdateValue(float valueCurrent, float valueMax);
    void UpdateAdditionalFill(float value);
    void SetSize(float maximum);
    // Stretches the bar between two shares of its parent's width.
    void SetSizeValue(float valueMin, float valueMax, float posY);
    void AnimationStart();
    void AnimationStop(Color resetColor);
    void Active(bool shown);
    bool IsActive() const;
    bool NeedPlayFillAnimation(float value) const { return playPreviousAnimation && value < previousValue; }

private:
    void Trail(float fill);
};

// How full a bar is; empty when there is no maximum.
inline float FillOf(float value, float maximum) {
    return maximum > 0 ? Clamp01(value / maximum) : 0;
}

}  // namespace gloam
