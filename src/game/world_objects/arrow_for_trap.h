// The simple projectile of arrow traps, of weapons that bosses throw, and of a ring's circling spheres.
#pragma once

#include "game/core/c.h"
#include "game/world_objects/trap_object.h"

namespace gloam {

class AudioClip;
class Body;
class CircleOfSpheresController;
class Collider;
class Controller;
class Creature;
class Debuff;

class ArrowForTrap : public TrapObject {
public:
    int damage = 1;
    bool usePercentDamage = true;  // adds a tenth of the victim's health
    bool destroyArrows = false;
    bool ignoreTowerMod = false;
    float speed = 1;           // multiplied by the physics step, so it is in the hundreds
    bool exploration = false;  // a hit also splashes those around
    Ref<SceneObject> DestroyParticles;
    Shared<AudioClip> initSound, destroySound;
    bool stopOnCollideContainer = true;
    bool stopOnCollideCreature = true;
    bool rotate = true;        // flies along its own x, rather than along `direction`
    bool destroyOnHit = true;  // these two: it vanishes instead of sticking
    bool destroyOnHitCreature = false;
    bool removeRotator = false;  // a spinning weapon, which passes creatures and is harmless once it sticks
    Vec3 customRotationOnStop;
    float destroyDelay = 10;
    LayerMask obstacles;
    Shared<Debuff> debuffOnHit;
    c::Factions faction = c::Factions::_NoFaction;

    Ref<CircleOfSpheresController> ParentCircleOfSpheresController;
    Ref<Controller> ParentController;
    Vec3 direction;
    Ref<Body> rigid;  // empty once it sticks
    Ref<SceneObject> _target;

    void InitDontRotate(Vec2 dir);
    // Homes in on the target; without one it flies straight ahead.
    void InitDontRotate(Ref<SceneObject> target);

    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnDestroy() override;

private:
    void Home();
    void SwatProjectile();
    // These three tell whether the flight ends at the creature.
    bool HitCreature(Ref<Collider> collider, Creature& victim);
    bool Splash(Ref<Collider> struck);
    bool HitCarried(Ref<Collider> collider) const;
    void Hurt(Creature& victim, float amount);
    void EndAtCreature(Creature& victim);
    void EndAtObstacle();
    void Stick();
    void Remove();
    void RestInRing(Ref<CircleOfSpheresController> ring);
    void Play(const Shared<AudioClip>& sound, float range) const;
    void ShowEnd(float soundRange) const;
};

}  // namespace gloam
