/*
 * Shows a hero's state on the player's panel and keeps the use button and the gauges clear of a
 * given area. SetCharacter has to come first: until a character is bound, UpdateStats returns at
 * once, and afterwards it copies the hero's current values into the bars. Low health found there
 * and ActivateRedScreen both end in Flash, which keeps a single routine working on the red
 * overlay's alpha. KeepUseButtonClearOf sets the use button's height and then makes the gauges
 * follow it.
 */
#include "game/player/character_stats_ui.h"

#include "game/actors/character.h"
#include "game/player/key_binding.h"
#include "game/ui/settings_manager.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr float kLowHealth = 0.25f;
constexpr float kDireHealth = 0.15f;
constexpr float kExperienceInset = -2;
constexpr float kFadeTolerance = 0.02f;
constexpr float kClearance = 10;  // between a raised use button and what it clears

struct Pulse {
    float alpha, seconds;
};
constexpr Pulse kHit{0.8f, 0.07f}, kCriticalHit{1, 0.12f}, kWeak{0.82f, 0.22f}, kDying{0.95f, 0.16f};

void ShowGauge(StatsBar& bar, float value, float maximum) {
    bar.Active(value != 0);
    if (value != 0) bar.UpdateValue(value, maximum);
}

// Half the height of a gauge with its picture, which may stand out of it.
float HalfHeight(Widget& gauge) {
    float tallest = gauge.height;
    for (const Ref<SceneObject>& part : gauge.Owner()->Children())
        tallest = std::max(tallest, Widget::Of(part)->height);
    return tallest / 2;
}

}  // namespace

REFLECT(CharacterStatsUI, Component) {
    FIELDS(img_classIcon, HpBar, MpBar, XpBar, PoisonBar, PertificationBar, color_resetHP, txt_hasNewItem,
           txt_skillPoints, buffsRoot, img_redScreen, btn_useObject, img_useObject, img_fill_useObjPress, txt_useObject,
           txt_useObjectTip, btn_healFull, btn_createPortal, img_healFullBtnFill, img_createPortalBtnFill);
    METHODS(Btn_HealMe, Btn_CreatePortal, Btn_UseObject, Btn_Inventory, Btn_Pause);
}

void CharacterStatsUI::SetCharacter(Ref<Character> hero, int player, Shared<Sprite> classIcon) {
    character = hero;
    playerID = player;
    for (StatsBar* bar : {&HpBar, &MpBar, &XpBar}) bar->UpdateAdditionalFill(0);
    // The bars are as long as the maximums at binding; a maximum that grows later fills the same length.
    HpBar.SetSize(hero->HP_max());
    MpBar.SetSize(hero->ST_max());
    const float parentY = Widget::Of(Owner()->Parent())->offset.y;
    // The players divide the width evenly: with two of them, player 0 gets 0 to 0.5 and player 1
    // gets 0.5 to 1.
    const float share = 1.f / KeyBinding::activePlayersCount();
    XpBar.SetSizeValue(player * share, (player + 1) * share, parentY != 0 ? -parentY : kExperienceInset);
    img_classIcon->sprite = classIcon;
    ActivateInvNew(false);
    ActivateButton_Heal(false);
    ActivateButton_Portal(false);
    UpdateStats();
}

void CharacterStatsUI::UpdateStats() {
    if (!character) return;
    const Character& hero = *character;
    const float fullHealth = hero.HP_max();
    HpBar.UpdateValue(hero.HP, fullHealth);
    HpBar.UpdateAdditionalFill(FillOf(hero.ring_additionalHP, fullHealth));
    if (fullHealth > 0 && hero.HP <= kLowHealth * fullHealth) {
        // A running flash is left to finish. Restarting it on each update would keep it from ever
        // fading out. With a maximum of 100, health of 25 flashes weakly and 15 strongly.
        if (!flash_) ActivateRedScreenAnimation(hero.HP <= kDireHealth * fullHealth);
        HpBar.AnimationStart();
    } else {
        HpBar.AnimationStop(color_resetHP);
    }

    MpBar.UpdateValue(hero.ST, hero.ST_max());
    XpBar.UpdateValue(hero.xp_cur, hero.xp_max);
    // Despite the label's name, it shows the hero's level.
    txt_skillPoints->SetText(ToText(hero.lvl));
    ShowGauge(PoisonBar, hero.pois, hero.PoisonMaxFull());
    ShowGauge(PertificationBar, hero.pert, hero.PertificationMaxFull());
}

void CharacterStatsUI::ActivateInvNew(bool show) {
    if (txt_hasNewItem) txt_hasNewItem->SetEnabled(show);
}

void CharacterStatsUI::MoveStatusBars(int offset) {
    for (const Ref<Widget>& box :
         {PoisonBar.img_bar_Bg->Box(), PertificationBar.img_bar_Bg->Box(), btn_useObject->Box()}) {
        box->offset.x = offset;
    }
}

// The button's own offset is only ever this lift: its place is in its anchors, which a player may move.
void CharacterStatsUI::KeepUseButtonClearOf(std::optional<Rect> area) {
    Widget& button = *btn_useObject->Box();
    float lift = 0;
    if (area && btn_useObject->Owner()->ActiveInHierarchy()) {
        // The present lift is taken off first, so repeated calls with the same area give the same
        // result. For example, a button 80 pixels and 40 units high has 2 pixels to the unit; if
        // its unlifted bottom is at 100 and the area's top at 150, the lift is 50 / 2 + 10 = 35
        // units.
        Rect unlifted = button.ScreenRect();
        const float pixelsPerUnit = button.LaidOutSize().y > 0 ? unlifted.height / button.LaidOutSize().y : 1;
        unlifted.y -= button.offset.y * pixelsPerUnit;
        if (unlifted.Overlaps(*area)) lift = (area->Max().y - unlifted.y) / pixelsPerUnit + kClearance;
    }
    button.offset.y = lift;
    KeepGaugesByUseButton();
}

// The gauges take the button's anchors, wherever a player has put it, and its lift. Their authored heights over its
// middle are read before anything moved them; where the higher one would leave the display they hang under it.
void CharacterStatsUI::KeepGaugesByUseButton() {
    const std::array gauges{PoisonBar.img_bar_Bg->Box(), PertificationBar.img_bar_Bg->Box()};
    // Stored on the first call only, because the loop below overwrites these offsets and a later
    // reading would include the lift.
    if (!gaugesAbove_) gaugesAbove_ = {gauges[0]->offset.y, gauges[1]->offset.y};
    const Widget& button = *btn_useObject->Box();
    const float height = Widget::Of(Owner())->LaidOutSize().y;
    float reach = 0;
    for (int i = 0; i < Count(gauges); ++i) reach = std::max(reach, (*gaugesAbove_)[i] + HalfHeight(*gauges[i]));
    // In a panel 600 units high, a button anchored at 0.9 without lift stands at 540. Gauges
    // reaching 80 above it would end at 620, so they go under and an authored offset of 50 becomes
    // -50.
    const bool under = height > 0 && button.anchorMin.y * height + button.offset.y + reach > height;
    for (int i = 0; i < Count(gauges); ++i) {
        gauges[i]->SetAnchors(button.anchorMin, button.anchorMax);
        gauges[i]->offset.y = button.offset.y + (under ? -(*gaugesAbove_)[i] : (*gaugesAbove_)[i]);
    }
}

void CharacterStatsUI::SetRedScreenSprite(Shared<Sprite> sprite) {
    img_redScreen->Owner()->SetActive(static_cast<bool>(sprite));
    if (sprite) img_redScreen->sprite = sprite;
}

void CharacterStatsUI::ActivateRedScreen(bool crit) {
    const Pulse pulse = crit ? kCriticalHit : kHit;
    Flash(pulse.alpha, pulse.seconds);
}

void CharacterStatsUI::ActivateRedScreenAnimation(bool powerMod) {
    const Pulse pulse = powerMod ? kDying : kWeak;
    Flash(pulse.alpha, pulse.seconds);
}

void CharacterStatsUI::Flash(float alpha, float seconds) {
    if (!SettingsManager::Instance || !SettingsManager::IsOn(&SettingsManager::vid_efDmg)) return;
    // The new routine fades from whatever alpha the stopped one left, so the overlay does not
    // jump.
    flash_.Stop();
    flash_ = Start(RedScreenImpulse(alpha, seconds));
}

Routine CharacterStatsUI::RedScreenImpulse(float alpha, float seconds) {
    co_await FadeRedScreen(alpha, seconds);
    co_await Seconds(seconds);
    co_await FadeRedScreen(0, seconds);
    // The fade stops within kFadeTolerance of zero, which would leave a faint tint.
    img_redScreen->color.a = 0;
}

Routine CharacterStatsUI::FadeRedScreen(float alpha, float seconds) {
    // Each frame closes Delta / seconds of the gap, so seconds sets the pace and not the length.
    // At 60 frames a second, a rise from 0 to 0.8 with 0.07 takes about 14 frames, or 0.23
    // seconds.
    while (std::abs(img_redScreen->color.a - alpha) > kFadeTolerance) {
        img_redScreen->color.a = Lerp(img_redScreen->color.a, alpha, Time::Delta() / seconds);
        co_await NextFrame();
    }
}

}  // namespace gloam
