// A part of a boss that is hit separately. It passes the damage on, and staggers the boss when it is worn down faster
// than it mends.
#pragma once

#include "game/actors/hit.h"

namespace gloam {

class AudioClip;
class BossAI;
class Creature;

class BodyPartGetDamage : public Component {
public:
    Ref<BossAI> parentAI;
    std::string getMaxDamageTrigger = "getDamageOnPart";
    int minAttacks = 4;  // it never breaks in fewer hits
    float partHP = 30;
    float hpReg = 3;
    float damageToParentPercent = 1;  // a factor: 1 is all of it
    Ref<SceneObject> particlesOnDamage, particlesOnStun;
    Shared<AudioClip> sfx_getCriticalDamage;

    int _curAttacks = 0;
    float _curHP = 0;

    void SetDamage(float damage, const HitSource& source);
    // Always true: the projectile goes on to hit `parentCreature`. Only a shot from close by also wears the part.
    bool SetDamageFromArrow(float damage, const HitSource& source, Ref<Creature>& parentCreature);

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    void Wear(float damage, const HitSource& source);
    void Break(const HitSource& source);
    void Show(Ref<SceneObject> particles) const;

    Ref<Collider> coll_;
    float nextDamageTimer_ = 0;
};

}  // namespace gloam
