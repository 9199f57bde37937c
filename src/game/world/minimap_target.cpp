/*
 * Puts an icon on the minimap for its object, as far as the level of the map building allows.
 * UpdateIcon decides whether an icon may be made and then colours it, by a custom colour, by worth
 * or by kind. It can be called again after the level changes, as an icon is made only once.
 */
#include "game/world/minimap_target.h"

#include "game/actors/mob.h"
#include "game/core/file_based_prefs.h"
#include "game/world_objects/container.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

// The levels of the map building from which it shows more.
constexpr int kShowsEnemies = 2;
constexpr int kShowsObjects = 3;
// Below this level an enemy without a custom colour is plain red.
constexpr int kRatesEnemies = 4;
constexpr int kRatesContainers = 5;

Color ColorByWorth(const Mob& mob) {
    // An enemy above normal priority gets some green, which turns it orange: 50 XP gives a red of
    // 0.9. A normal one with 70 XP gets 0.8 and no green.
    if (mob.mobPriority > MobPriority::normal) return {0.4f + Clamp01(mob.XP_price / 100.f), 0.2f, 0, 1};
    return {0.3f + Clamp01(mob.XP_price / 140.f), 0, 0, 1};
}

Color ColorByWorth(const Container& container) {
    // Blue is full from a price of 1000 up.
    return {0, 0.1f, Clamp01(container.price / 1000), 1};
}

}  // namespace

REFLECT_ENUM(MinimapTarget::MinimapTypes, floor, environment, enemy, character, friendly);

REFLECT(MinimapTarget, Component) {
    FIELDS(MinimapIcon, minimapType, customColor, rotateOffset);
}

void MinimapTarget::UpdateIcon() {
    const int level = FileBasedPrefs::GetInt("bld_map", 1);
    // Only enemies and environment depend on the level; the other kinds get their icon at once.
    const bool tooPoor = (minimapType == MinimapTypes::enemy && level < kShowsEnemies) ||
                         (minimapType == MinimapTypes::environment && level < kShowsObjects);
    if (!tooPoor) CreateIcon();
    // Where no colour is chosen, the icon keeps the one it has from its prefab.
    if (icon_) icon_->color = ColorOnMap(level).value_or(icon_->color);
}

std::optional<Color> MinimapTarget::ColorOnMap(int mapLevel) const {
    // White stands for "no custom colour", so it cannot itself be chosen as one.
    if (customColor != colors::kWhite) return customColor;
    if (minimapType == MinimapTypes::enemy) {
        const Ref<Mob> mob = GetComponentInChildren<Mob>();
        return mob && mapLevel >= kRatesEnemies ? ColorByWorth(*mob) : colors::kRed;
    }
    if (minimapType != MinimapTypes::environment || mapLevel < kRatesContainers) return {};
    const Ref<Container> container = GetComponentInChildren<Container>();
    return container ? std::optional(ColorByWorth(*container)) : std::nullopt;
}

void MinimapTarget::CreateIcon() {
    if (icon_ || !MinimapIcon) return;
    icon_ =
        Instantiate(MinimapIcon, Position(), Owner()->Angle() - rotateOffset, Owner())->GetComponent<SpriteRenderer>();
}

}  // namespace gloam
