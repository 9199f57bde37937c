// The archer's specials: stealth and the back roll. The blast is in controller_warrior.cpp.
#include "game/ai/ai_controller.h"
#include "game/base/so_skill.h"
#include "game/combat/fighter.h"
#include "game/core/game_manager.h"
#include "game/player/player_controller.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr float kVanishingSpeed = 0.2f;
constexpr float kBreathSpeed = 0.4f;
constexpr float kHiddenOpacity = 0.3f;
constexpr float kBafflementSeconds = 1;
constexpr float kBaffledSqrDistance = 4;
constexpr float kWallClearance = 0.5f;
constexpr float kFitStep = 0.1f;

// A lent skill that names an attribute takes its level from half of that attribute, so 7 gives 3;
// otherwise the archer's own archSpec1 counts.
float StealthLevel(const Fighter& me) {
    const bool lent = me.LentSpecial() && me.player->customSkill_Spec_stat != CharacterStats::_null;
    if (!lent) return me.body.archSpec1;
    const int half = me.hero->Attribute(me.player->customSkill_Spec_stat) / 2;  // rounded toward zero
    return static_cast<float>(half);
}

void SetOpacity(const Fighter& me, float opacity, bool shieldEffectToo) {
    for (const Ref<SpriteRenderer>& sprite : me.body.GetComponentsInChildren<SpriteRenderer>()) {
        const std::string& name = sprite->Owner()->Name();
        // The whole colour is replaced, so a tinted sprite turns white as well as changing its
        // alpha.
        if (name != "Light" && (shieldEffectToo || name != "ShieldEffect"))
            sprite->color = colors::kWhite.WithAlpha(opacity);
    }
    if (!me.hero) return;
    me.hero->HideOffHandIfAway();
    for (const Ref<LineRenderer>& leg : {me.hero->LegLine_R, me.hero->LegLine_L}) {
        // The leg lines are not sprites and get no alpha here, so they are hidden at any opacity
        // other than exactly 1.
        if (leg) leg->SetEnabled(opacity == 1);
    }
}

// Only a monster that has lost sight of the hero can be fooled.
void ShakeOffPursuers(const Fighter& me, float chance) {
    if (!GameManager::Instance) return;
    for (const Ref<SceneObject>& monster : GameManager::Instance->mobsGo) {
        const Ref<AIController> brain = monster ? monster->GetComponent<AIController>() : nullptr;
        // The chance is rolled for each monster separately, so some may give up while others keep
        // their target.
        if (!Chance(chance) || !brain || !brain->_target || me.Sees(monster->Position2D())) continue;
        brain->_target = {};
        brain->rigid->SetVelocity({});
        brain->After(kBafflementSeconds, [brain] { brain->Walk(kBaffledSqrDistance); });
    }
}

}  // namespace

void Controller::ArchSpecial(bool press) {
    if (!press) return;
    const Shared<SO_Skill> lent = Fighter(*this).LentSpecial();
    // The lent skill's enumIndex is read as an ArcherSkillsSpecial, so it must be a value of that
    // enumeration; one that matches no case does nothing.
    switch (lent ? static_cast<ArcherSkillsSpecial>(lent->enumIndex) : archerSkill_Special) {
        // This speed lasts until ToggleStealth() replaces it with that of the stance.
        case ArcherSkillsSpecial::stealth: speed_mod = kVanishingSpeed; return anim->SetTrigger("DarkOn");
        case ArcherSkillsSpecial::roll: return anim->SetTrigger("BackRoll");
        case ArcherSkillsSpecial::explosion: return anim->SetTrigger("ArchExpl");
    }
}

void Controller::ChangeAlpha() {
    const Fighter me(*this);
    const Shared<SO_Skill> lent = me.LentSpecial();
    // A berserker dashes here with his own special or one lent from his own class; a skill lent
    // from another class leads on to stealth.
    if (me.Is(CharacterClasses::BERSERKER) && (!lent || lent->defaultClass == CharacterClasses::BERSERKER))
        return BersMoveToTargetAttack();
    // Another player's hero is told, since one missed press would invert it for good.
    if (_creature->NetConfirm()) ToggleStealth();
}

void Controller::ToggleStealth() {
    const Fighter me(*this);
    // Tested before the flag flips, so the torch is given up on hiding and not on reappearing.
    if (!stealth && _creature->BuffsContainsType(BuffTypes::GetWeapon_Torch))
        _creature->RemoveEffect(BuffTypes::GetWeapon_Torch);
    stealth = !stealth;
    SetOpacity(me, stealth ? kHiddenOpacity : 1, false);
    // StanceSpeed() reads the stealth flag, so the flag has to flip first. At stealth level 5,
    // hiding gives 0.35 + 0.15 = 0.5.
    speed_mod = StanceSpeed();
    if (stealth) ShakeOffPursuers(me, 0.23f + 0.02f * StealthLevel(me));
}

void Controller::AlphaOff() {
    SetOpacity(Fighter(*this), 1, true);
    // The speed is reset only if stealth was really on, so a call at another time leaves other
    // slowdowns alone.
    if (std::exchange(stealth, false)) speed_mod = 1;
}

// The order is the priority: stealth outranks the spin, and the spin outranks the breath. The
// factors are not combined.
float Controller::StanceSpeed() {
    if (stealth) return 0.35f + 0.03f * StealthLevel(Fighter(*this));
    if (anim && anim->GetBool("bersRotateLoop")) return 0.35f + 0.02f * bersStrAtck1;
    return necrBreathActive ? kBreathSpeed : 1;
}

void Controller::BackRollEvent(float speed) {
    const Fighter me(*this);
    if (speed == 0) return;
    // Handed over before anything is paid, because FrontRollEvent() checks and charges the stamina
    // itself.
    if (me.Is(CharacterClasses::HUNTER)) return FrontRollEvent(speed);
    if (!me.Suffices(me.Stamina() >= me.Price(1))) return;
    // Paid before the distance is known, so a roll that obstacles shorten to nothing still costs
    // stamina.
    me.Pay(1);
    feedback::SpawnFor(2, rollParticles, Position());

    float distance = (1 + 0.06f * archSpec3) * speed;
    if (const RayHit wall = Physics::Raycast(Position2D(), -me.Facing(), distance, obstaclesLayer))
        distance = std::max(wall.distance - kWallClearance, 0.f);
    // The ray is thin, and passes beside a corner that the body would land wedged against: it rolls as far as it fits.
    while (distance > 0 && !me.StandsClearAt(me.Ahead(-distance))) distance = std::max(distance - kFitStep, 0.f);
    Owner()->SetPosition2D(me.Ahead(-distance));
    feedback::SpawnFor(0.5f, rollParticles, Position());
}

}  // namespace gloam
