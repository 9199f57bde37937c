/*
 * Draws one bar: a fill with an optional text, end marker, pulse and trailing fill. UpdateValue
 * turns a value and its maximum into a share from 0 to 1 and applies it to the parts that are
 * present. The trail moves only inside that call, so it needs repeated calls to catch up. The end
 * marker is placed by barSize, so SetSize has to run before UpdateValue where there is a marker.
 */
#include "game/player/stats_bar.h"

#include "platform/animation/clip_player.h"
#include "platform/widgets/anchors.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

struct Band {
    int from, length, widthPerPoint;
};

constexpr int kLeastWidth = 100;
// Each band adds its width for every point of the maximum above from, for at most length points.
// All bands together give 100 + 50 + 60 + 40 + 30 + 50 = 330, so the bar stops growing at a
// maximum of 75.
constexpr Band kBands[] = {{10, 10, 5}, {20, 10, 6}, {30, 10, 4}, {40, 10, 3}, {50, 25, 2}};
constexpr float kStretchedHeight = 22;
constexpr float kTrailDelay = 0.65f;
constexpr float kTrailRate = 2;

}  // namespace

REFLECT(StatsBar) {
    FIELDS(img_bar_Bg, img_bar_current, txt_bar_value, anim_bar, img_bar_additionalFill, img_bar_valueIndicator,
           img_bar_prev, playPreviousAnimation, flipUI);
}

float StatsBar::WidthFor(float maximum) {
    if (maximum <= 0) return 0;
    int width = kLeastWidth;
    // A maximum of 25 gives 100 + 10 * 5 + 5 * 6 = 180. The clamp turns bands not yet reached into
    // 0 instead of a negative width.
    for (const Band& band : kBands) width += band.widthPerPoint * Clamp(CeilToInt(maximum) - band.from, 0, band.length);
    return width;
}

void StatsBar::SetSize(float maximum) {
    img_bar_Bg->Box()->width = barSize = WidthFor(maximum);
}

void StatsBar::SetSizeValue(float valueMin, float valueMax, float posY) {
    Widget& box = *img_bar_Bg->Box();
    const float edge = AnchorArea(box).y;
    // Both anchors share one vertical edge, so the bar stretches in width only and its height is
    // the fixed one set below.
    box.SetAnchors({valueMin, edge}, {valueMax, edge});
    box.offset = {0, posY};
    box.height = kStretchedHeight;
}

void StatsBar::UpdateValue(float valueCurrent, float valueMax) {
    const float fill = FillOf(valueCurrent, valueMax);
    // NeedPlayFillAnimation compares with previousValue, so it must be asked before this call to
    // notice a drop.
    img_bar_current->fillAmount = previousValue = fill;
    // Rounded up, so a remainder of 0.2 reads as 1 and not as 0.
    if (txt_bar_value) txt_bar_value->SetText(Format("{0} / {1}", CeilToInt(valueCurrent), CeilToInt(valueMax)));
    if (img_bar_valueIndicator) {
        img_bar_valueIndicator->Box()->offset.x = barSize * (flipUI ? -fill : fill);
        img_bar_valueIndicator->SetEnabled(fill > 0);
    }
    if (img_bar_prev) Trail(fill);
}

// A rise snaps the trail to the fill and restarts the wait. After a drop from 0.8 to 0.5 the trail
// stays at 0.8 until the timer passes kTrailDelay, then eases down; a drop to 0 skips the wait.
void StatsBar::Trail(float fill) {
    float& trail = img_bar_prev->fillAmount;
    if (trail <= fill) {
        barPreviousTimer = 0;
        trail = fill;
    } else if (fill > 0 && barPreviousTimer <= kTrailDelay) {
        barPreviousTimer += Time::Delta();
    } else {
        // It must arrive, or the next blow would find the wait already over.
        constexpr float kArrived = 0.002f;
        trail = trail - fill < kArrived ? fill : Lerp(trail, fill, kTrailRate * Time::RealDelta());
    }
}

void StatsBar::UpdateAdditionalFill(float value) {
    if (img_bar_additionalFill) img_bar_additionalFill->fillAmount = value;
}

void StatsBar::AnimationStart() {
    if (anim_bar && !anim_bar->IsPlaying()) anim_bar->Play();
}

void StatsBar::AnimationStop(Color resetColor) {
    // Colour and scale are reset only if a pulse was playing; otherwise the fill keeps its colour.
    if (!anim_bar || !anim_bar->IsPlaying()) return;
    anim_bar->Stop();
    img_bar_current->color = resetColor;
    if (txt_bar_value) txt_bar_value->Owner()->SetLocalScale(1);
}

void StatsBar::Active(bool shown) {
    img_bar_Bg->Owner()->SetActive(shown);
}

bool StatsBar::IsActive() const {
    return img_bar_Bg->Owner()->ActiveSelf();
}

}  // namespace gloam
