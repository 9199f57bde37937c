/*
 * Flies a coin or gem to its counter and adds its value to the prefs. Initialize starts the clock,
 * without which OnFrame does nothing; arrival or the time limit destroys the object, and OnDestroy
 * credits it. Credit may also be called earlier, since it clears `active` and so pays once.
 */
#include "game/base/base_coins_upper.h"

#include "game/base/base_manager.h"
#include "game/core/file_based_prefs.h"
#include "game/ui/menu_tools.h"
#include "game/ui/popup_text_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT_ENUM(MoneyType, gold, gems);

REFLECT(BaseCoinsUpper, Component) {
    FIELDS(goldSFX, goldSpawn, value, maxLifetime);
    type.AddField("type", &Self::type);
    METHODS(Destr);
}

namespace {

constexpr float kUnitsPerFrame = 25;
// Squared, so the radius is about 14.1 units. A step of 25 is shorter than the 28 across that
// circle, so a piece coming from outside cannot leap over it.
constexpr float kArrivalSqrDistance = 200;

}  // namespace

Ref<Label> BaseCoinsUpper::Counter() const {
    const Ref<BaseManager> base = BaseManager::Instance;
    return !base ? nullptr : type == MoneyType::gems ? base->txt_gems : base->txt_coins;
}

void BaseCoinsUpper::Initialize() {
    startedAt_ = Time::Now();
    const Color color = type == MoneyType::gems ? colors::kGreen : colors::kYellow;
    static RandomSource sizes;
    PopupTextManager::Instance->CreatePopupText(Position2D(), Format("+{0}", value), color, sizes.Range(0.8f, 1.2f));
    menu::Play(goldSpawn);
}

// The counter's place depends on the shape of the display, so it is looked up rather than authored.
void BaseCoinsUpper::OnFrame() {
    if (!startedAt_) return;
    const float unit = Owner()->WorldScale().x;
    const Vec2 target = Counter()->Position2D();
    Owner()->Translate((target - Position2D()).Normalized() * kUnitsPerFrame * unit);
    const bool arrived = SqrDistance(Position2D(), target) < kArrivalSqrDistance * unit * unit;
    if (arrived || Time::Now() - *startedAt_ > maxLifetime) Destr();
}

void BaseCoinsUpper::Credit() {
    if (std::exchange(active, false)) FileBasedPrefs::AddInt(type == MoneyType::gems ? "gems" : "money", value);
}

void BaseCoinsUpper::OnDestroy() {
    Credit();
    // A piece that was never launched, or whose counter is already gone, is still credited above,
    // but without the bump and the sound.
    if (!startedAt_ || !Counter()) return;
    BaseManager::Instance->UpdateMoneyText();
    menu::Bump(Counter());
    menu::Play(goldSFX);
}

}  // namespace gloam
