// A Controller as its skills see it: what an action costs, what a hero's gear adds, and who counts as an enemy. The
// same questions have plain answers for a monster, so a skill is written once for both.
#pragma once

#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/controller.h"
#include "game/actors/feedback.h"
#include "game/combat/arrow_controller.h"
#include "platform/animation/animator.h"

namespace gloam {

class SO_Skill;

using Colliders = std::vector<Ref<Collider>>;

class Fighter {
public:
    // Held skills stop the regeneration of stamina, and leave it at this.
    static constexpr float kStaminaRegeneration = 4;

    explicit Fighter(Controller& controller);

    Controller& body;
    Creature& creature;
    const Ref<Character> hero;           // empty for a monster
    const Ref<PlayerController> player;  // likewise
    const Ref<AIController> brain;       // empty for a hero

    bool Is(CharacterClasses heroClass) const { return hero && hero->charClass == heroClass; }
    // The special that an enchantment lends, if any.
    Shared<SO_Skill> LentSpecial() const;
    // Another peer plays this creature; its animations only show here.
    bool IsRemote() const;

    Vec2 Position() const { return body.Position2D(); }
    Vec2 Facing() const { return body.Owner()->Right(); }
    Vec2 Ahead(float distance) const { return Position() + Facing() * distance; }
    // A direction in the fighter's own frame: x forward, y to the left.
    Vec2 Turned(Vec2 direction) const { return Facing() * direction.x + body.Owner()->Up() * direction.y; }
    // Breakables block the sight, but not the reach: they are what is being reached for.
    bool Sees(Vec2 point) const { return !body.ObstacleToTarget(point, true); }
    bool Reaches(Vec2 point) const { return !body.ObstacleToTarget(point, false); }
    // The same for the middle of a collider, which does not hide itself.
    bool Sees(const Ref<Collider>& thing) const;
    bool Reaches(const Ref<Collider>& thing) const { return Reaches(thing->Center()) || Sees(thing); }
    // Whether the fighter's body would stand clear of the scenery there: of walls, furniture and braziers, on whatever
    // layer stops it. Creatures and triggers do not count.
    bool StandsClearAt(Vec2 place) const;
    // The collider's creature, if it is of another faction.
    Ref<Creature> EnemyAt(const Ref<Collider>& collider) const;

    float Stamina() const { return creature.ST; }
    float Price(float attacks) const { return creature.GetAttackPrice(attacks); }
    // What is left of a spell's price with the book in the off hand.
    float BookFactor() const;
    float SpellPrice(float attacks) const { return Price(attacks) * BookFactor(); }
    void Spend(float stamina) const { creature.SetST_cur(creature.ST - stamina); }
    void Pay(float attacks) const { Spend(Price(attacks)); }
    // Tells the player when it is not so.
    bool Suffices(bool enoughStamina) const;
    bool IsWinded() const;
    // The factor on a shot or a spell: less than 1 while winded.
    float Vigour() const;

    float Damage() const { return creature.Damage(); }
    float WeaponDamage() const;  // one roll
    float OffHandArmor() const;
    float CriticalChance() const;
    WeaponEffectList Enchantments() const;
    bool WeaponHas(WeaponEffects kind) const;
    // How much harder a sweeping enchantment makes a blow that catches these.
    float ZoneFactor(const Colliders& caught) const;
    // The bonus of the rings of pushing, in percent, and a push with it.
    float PushBonus() const { return hero ? hero->ring_pushAttackPercentMod : 0; }
    float Push(float strength) const { return strength * PlusPercent(PushBonus()) + PushBonus() / 100; }
    // With the perk for breaking things.
    float ContainerDamage() const;

    void Shove(Creature& victim, float strength) const;
    // An effect is sent to the other peers, so a remote copy of the fighter gives none.
    void Give(Creature& receiver, const Shared<IEffect>& effect) const;
    // Bosses are not stunned.
    void Stun(Creature& victim) const;
    // Each of these tells whether the collider held such a thing.
    bool Break(const Ref<Collider>& container, float damage) const;
    bool Trip(const Ref<Collider>& lever) const;
    bool TripIfSeen(const Ref<Collider>& lever) const;
    bool Dig(const Ref<Collider>& wall) const;

    // Straight ahead, at one target, with nothing of the gear.
    Shot PlainShot(float damage) const;
    // With the stun and the critical values of the current attack, and the weapon's enchantments.
    Shot AimedShot(float damage) const;
    Ref<ArrowController> Launch(Ref<SceneObject> projectile, Vec2 from, const Shot& shot) const;

    void Say(const std::string& text, Color color) const { feedback::Popup(Position(), text, color); }
};

}  // namespace gloam
