// Fighting as a fair player does: melee heroes stand and trade blows, the others give ground.
#include "game/actors/character.h"
#include "game/base/so_skill.h"
#include "game/combat/buff.h"
#include "game/items/so_item_usable.h"
#include "game/player/player_controller.h"
#include "platform/physics/collider.h"
#include "playtest/bot/bot.h"

namespace gloam {
namespace {

using Classes = CharacterClasses;

constexpr float kShootingRange = 5;
// The lunge strikes along a line that is this many times the hero's attack distance.
constexpr float kLungeLine = 2.3f;
// What the foe may drift off between the press and the lunge's thrust.
constexpr float kLungeMargin = 0.1f;
constexpr float kAlarmRange = 2.5f;
constexpr float kComfortableGap = 0.7f;
constexpr float kGapPerGirth = 3;
constexpr float kWarningRadius = 1.8f;
constexpr float kFutileSeconds = 25;
constexpr float kSkillSeconds = 2.5f;
constexpr float kSpecialSeconds = 0.4f;
constexpr float kStaminaForSkills = 0.6f;
constexpr float kHurt = 0.45f;
constexpr float kExhausted = 0.1f;
constexpr float kPotionSeconds = 3;
constexpr float kSlotSeconds = 0.1f;
constexpr int kDirections = 8;
constexpr float kLookAhead = 2.5f;
constexpr float kCornerPenalty = 2;
constexpr std::array kHarmlessSteps{0.5f, 0.9f};
constexpr std::array kQuickSlotKeys{Key::digit1, Key::digit2, Key::digit3, Key::digit4, Key::digit5};

float RadiusOf(const Creature& creature) {
    return creature.coll ? creature.coll->Bounds().width / 2 : 0;
}

// The ring that a boss draws on the floor before a heavy blow.
bool WarnsOfBlow(const Creature& foe, Vec2 place) {
    const Ref<SceneObject> mark = foe.Owner()->FindDescendant("Mark");
    return mark && mark->ActiveInHierarchy() && Distance(mark->Position2D(), place) < kWarningRadius;
}

bool Needs(const Character& hero, const Buff& effect, bool threatened) {
    switch (effect.buffType) {
        case BuffTypes::HP_add:
        case BuffTypes::HP_reg: return hero.HP < hero.HP_max() * kHurt;
        case BuffTypes::MP_add:
        case BuffTypes::ST_reg: return threatened && hero.ST < hero.ST_max() * kExhausted;
        case BuffTypes::Antidot: return hero.HasDebuffDamage();
        case BuffTypes::OpenPortal: return false;
        default: return threatened;
    }
}

}  // namespace

bool Bot::KeepsDistance() const {
    return hero_->IsCaster() || hero_->charClass == Classes::ARCHER;
}

// How near a foe's edge must be for the quick attack to land. A lent lunge strikes along a line as long as the
// hero's own attack distance allows, which for a swordsman falls short of his swing.
float Bot::Reach() const {
    const float swing = hero_->attackDistance + hero_->attackRange;
    const auto* player = dynamic_cast<const PlayerController*>(hero_->ctrl.Get());
    const bool lunges = player && player->customSkill_Spd &&
                        player->customSkill_Spd->skillEffect == SO_Skill::SkillEffects::spdAttack_Lunge;
    if (!lunges) return swing;
    const float line = hero_->attackDistance * kLungeLine * (hero_->attackDistanceMod + 1);
    return std::min(swing, line - kLungeMargin);
}

Ref<Creature> Bot::NearestThreat() const {
    Ref<Creature> nearest;
    float least = KeepsDistance() ? kShootingRange : kAlarmRange;
    for (const Ref<Creature>& foe : floor_.foes) {
        if (!foe || !IsFoe(*foe, *hero_) || foe->Immortal) continue;
        const float gap = Distance(foe->Position2D(), Position()) - RadiusOf(*foe);
        if (gap >= least || (gap > 1 && Contains(floor_.abandoned, foe->Owner()))) continue;
        if (!Terrain::IsInSight(Position(), foe->Position2D(), foe->Owner(), gap > 1 ? Terrain::kShotWidth : 0))
            continue;
        nearest = foe;
        least = gap;
    }
    return nearest;
}

bool Bot::Fight() {
    const Ref<Creature> foe = NearestThreat();
    if (!foe) return false;
    if (Now() - floor_.lastProgress > kFutileSeconds) {
        if (Contains(floor_.abandoned, foe->Owner())) return false;
        Abandon(foe->Owner());
    }

    const Vec2 target = foe->Position2D();
    const float gap = Distance(target, Position()) - RadiusOf(*foe);
    const float reach = Reach();
    const bool warned = WarnsOfBlow(*foe, Position());
    if (warned) {
        Evade();
    } else if (!KeepsDistance() && gap > reach) {
        // The route knows the way round pits and traps.
        if (floor_.errand.thing != foe->Owner() && !Choose({{Errand::Kind::fight, foe->Owner()}})) return false;
        if (!floor_.route.empty() && !floor_.terrain.IsSafe(MoveTowards(Position(), target, 1))) return false;
        hands_.Walk(target - Position());
    } else {
        Strike(target);
        StepOutOfHarm(target, reach);
    }
    if (!warned && KeepsDistance() && gap < kComfortableGap + kGapPerGirth * RadiusOf(*foe)) Evade();
    hands_.Aim(Position(), target);
    UseSkills(!warned && (gap <= reach || KeepsDistance()));
    floor_.lastStep = Now();
    return true;
}

// Steps to the free side that lies farthest from all foes, judged a few steps ahead, so that it does not back into a
// corner where there is room to slip past.
void Bot::Evade() {
    const auto danger = [&](Vec2 point) {
        float sum = 0;
        for (const Ref<Creature>& foe : floor_.foes) {
            if (foe && IsFoe(*foe, *hero_)) sum += 1 / (1 + SqrDistance(foe->Position2D(), point));
        }
        return sum;
    };
    Vec2 best;
    float least = danger(Position());
    for (int index = 0; index < kDirections; ++index) {
        const Vec2 way = Vec2::FromAngle(360.0f * index / kDirections);
        if (!floor_.terrain.IsSafe(Position() + way / 2) || !floor_.terrain.IsSafe(Position() + way)) continue;
        const bool open = floor_.terrain.IsSafe(Position() + way * kLookAhead);
        const float there = danger(Position() + (open ? way * kLookAhead : way)) * (open ? 1 : kCornerPenalty);
        if (there < least) {
            best = way;
            least = there;
        }
    }
    hands_.Walk(best);
}

// A pool of venom or a cloud underfoot shows, and its gauge fills while he stands in it, so a player who fights in one
// takes a step out of it to the nearest clean ground that leaves his foe within reach, or as far off as he was.
void Bot::StepOutOfHarm(Vec2 target, float reach) {
    if (!Terrain::IsHazardous(Position())) return;
    const float wanted = KeepsDistance() ? Distance(target, Position()) : std::min(Distance(target, Position()), reach);
    std::optional<Vec2> best;
    float least = kInfinity;
    for (const float length : kHarmlessSteps) {
        for (int index = 0; index < kDirections; ++index) {
            const Vec2 place = Position() + Vec2::FromAngle(360.0f * index / kDirections) * length;
            if (Terrain::IsHazardous(place) || !floor_.terrain.IsSafe(place) || !Terrain::IsInSight(Position(), place))
                continue;
            const float off = std::abs(Distance(target, place) - wanted) + length;
            if (off < least) {
                best = place;
                least = off;
            }
        }
    }
    if (best) hands_.Walk(*best - Position());
}

// The automatic lock turns a hero to the nearest foe, whether or not a shot can reach it: one round a corner that a
// bolt clips, or one that no shot hurts. A player who shoots with the mouse holds the key that sets the lock aside
// while he aims, so that his shots go where he points.
void Bot::Strike(Vec2 target) {
    hands_.Aim(Position(), target);
    if (KeepsDistance() && !hands_.OnPad()) hands_.Hold(Key::leftCtrl);
    if (Now() >= specialHeldUntil_) hands_.Hold(MouseButton::left);
}

// The strong attack and the special take turns, while there is stamina to spare.
void Bot::UseSkills(bool inReach) {
    if (Now() < specialHeldUntil_) hands_.Hold(Key::q);
    if (!inReach || Now() < nextSkill_ || hero_->ST < hero_->ST_max() * kStaminaForSkills) return;
    nextSkill_ = Now() + kSkillSeconds;
    specialIsNext_ = !specialIsNext_;
    if (specialIsNext_) return hands_.Tap(MouseButton::right);
    specialHeldUntil_ = Now() + kSpecialSeconds;
}

// A pad has no key for each slot: it steps the selection to the slot, and then uses it.
void Bot::UsePotions() {
    if (Now() < slotUsedUntil_) return hands_.UseSlot();
    if (Now() < nextPotion_) return;
    const int slots = std::min({hero_->usablesSize, Count(hero_->usables), Count(kQuickSlotKeys)});
    for (int slot = 0; slot < slots; ++slot) {
        const Shared<SO_ItemUsable>& item = hero_->usables[slot];
        if (!item || !item->effect || !Needs(*hero_, *item->effect, bool(NearestThreat()))) continue;
        if (!hands_.OnPad()) {
            nextPotion_ = Now() + kPotionSeconds;
            return hands_.Tap(kQuickSlotKeys[slot]);
        }
        if (hero_->curUsableIndex != slot) return hands_.Tap(PadControl::dpadRight);
        nextPotion_ = Now() + kPotionSeconds;
        slotUsedUntil_ = Now() + kSlotSeconds;
        return hands_.UseSlot();
    }
}

}  // namespace gloam
