// Turns the raw damage of one hit into the damage that its victim takes. The order of the steps, and of the random
// draws in them, is part of the game's balance. A formula lives for one hit.
#pragma once

#include <optional>

#include "game/actors/hit.h"

namespace gloam {

class AIController;
class Character;
class Creature;
class Mob;
class PlayerController;

class HitFormula {
public:
    struct Outcome {
        float damage;
        bool critical;
    };

    HitFormula(Creature& victim, const Hit& hit);

    // Nothing when the hit is dodged. Besides the number it has effects of its own: blocks, reflections, reactions.
    std::optional<Outcome> Run();

private:
    // hit_formula.cpp
    void ApplyExposure();
    void ApplyAngle();
    void ApplyProjectileRange();
    bool MonsterDodgesOrTurns();
    void TurnOnAttacker();
    bool Dodges(float chance);
    void ApplyTowerPoison();
    bool DodgesByPerk();
    void MeasureArmor();
    void ApplyHeroAttacker();
    void ApplyHeroWards();
    void ApplyArmor();
    void ApplyMood();
    void RollCritical();
    void ApplyFinalDefences();
    void GrantLastStand();
    void SpreadHeroDamage();

    // hit_formula_enchantments.cpp
    void ApplyEnchantment(const ItemEffectWeapon& enchantment);
    float EnchantmentFactor(const ItemEffectWeapon& enchantment) const;
    void Freeze(const ItemEffectWeapon& enchantment);

    // hit_formula_blocking.cpp
    void ApplyMagicShields();
    void ApplyBlock();
    void ApplyWarriorBlock();
    void BlockAndMirror();
    void BlockAndHarden();
    void BlockAndStunUndead();
    void TestGuard();
    void ReturnProjectile(Ref<SceneObject> kind, float damage, const HitSource& shooter);

    // hit_formula_reactions.cpp
    void AlertMonsters();
    void GiveFeedback();
    void MirrorFire();
    void Flinch();
    void FlinchAsMonster();
    void FlinchAsHero();
    void Reflect();

    Creature& victim_;
    const Hit& hit_;
    // What the victim and the attacker are; empty where they are something else.
    Ref<Controller> body_;
    Ref<Character> hero_;
    Ref<Mob> mob_;
    Ref<AIController> brain_;
    Ref<PlayerController> player_;
    Ref<Controller> attacker_;
    Ref<Character> attackingHero_;  // driven by a player
    Ref<Mob> attackingMob_;

    bool defended_;
    bool ignoreShield_;
    float damage_;
    float armor_ = 0;
    float angle_ = 0;  // between the victim's facing and the way to the source
    bool critical_ = false;
};

}  // namespace gloam
