// Every projectile of heroes, monsters and bosses. Its shooter calls Init once; from then on it flies, homes, passes
// through, jumps, explodes, sticks or comes back on its own.
#pragma once

#include "game/actors/hit.h"
#include "game/actors/mob_types.h"
#include "game/core/c.h"

namespace gloam {

class AudioClip;
class Body;
class Creature;
class Debuff;
class NetEntity;
class RangeTrigger;

// How a projectile is launched.
struct Shot {
    Vec2 direction{};  // its length scales the speed
    c::Factions parent = c::Factions::Human;
    float dmg = 0;
    float stunMod = 1;
    int maxTargets = 1;
    float criticalChance = 1;
    float criticalMod = 1;
    float explRadius = 0;
    int maxNeighbours = 1;
    bool strAttack = false;
    HitSource source{};
    WeaponEffectList effects{};
};

class ArrowController : public Component {
public:
    static constexpr float kBaseSpeed = 12;
    // One that has met nothing for this long ends, or turns back to its thrower.
    static constexpr float kFlightSeconds = 8;

    // Flight
    LayerMask obstacles;
    float speedMod = 1;
    Ref<RangeTrigger> findTargetTrigger;  // while it holds a target, the projectile darts at it
    Ref<SceneObject> followTarget;
    bool followUseNormalize = true;
    float followingForce = 0.1f;
    float followMaxAngle = 180;
    bool findNeighbours = false;  // jumps on to the nearest enemy after a hit
    bool returnToFather = false;

    // Impact
    float addPushOnHit = 0;
    bool explOnDestr = false;
    int maxTargetsMod = 0;  // added at every launch
    Shared<Debuff> debuff;
    std::vector<Shared<Debuff>> randomDebuffArray;
    float debuffChance = 0;  // percent
    bool useDoubleDamage = false;
    MobClassess doubleDamage = MobClassess::animal;
    bool ignoreContainers = false;
    int containersDamage = 1;
    Ref<SceneObject> spawnObjectOnExplosion;
    int spawnObjectsCount = 0;
    float spawnObjectsRange = 0;

    // Looks and sounds
    Ref<SceneObject> explParticles, wallParticles;
    Shared<AudioClip> StartSound, HitSound, HitWallSound, HitContainterSound;
    std::vector<Shared<AudioClip>> StartSoundAlt, HitSoundAlt, HitWallSoundAlt, HitContainterSoundAlt;

    // Set by the launch
    bool inited = false;
    Vec2 dir;
    c::Factions parent = c::Factions::Human;
    float dmg = 0;
    float stunMod = 1;
    int maxTargets = 1;
    int maxNeighbours = 1;
    float criticalChance = 1;
    float criticalMod = 1;
    float explRadius = 0;
    bool strAttack = false;
    WeaponEffectList effects;
    HitSource source;
    Ref<SceneObject> par;  // whom it is flying back to
    Ref<Body> rigid;

    // Flight (arrow_controller.cpp)
    void Init(const Shot& shot);
    void InitRPC(Vec2 direction, c::Factions faction);
    void AddMaxTargets(int value) { maxTargets += value; }
    const HitSource& GetSource() const { return source; }
    void SetSource(const HitSource& value) { source = value; }
    void SetExplRadius(float value) { explRadius = value; }
    void SetContainersDamage(int value) { containersDamage = value; }
    Ref<NetEntity> Entity() const;
    void DestroyDelay(float delay);

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    // Impacts (arrow_controller_impacts.cpp). Every peer runs them on its own contacts.
    void OnTriggerEnter(Ref<Collider> other) override;
    void EnterWallRPC();
    void EnterCreatureRPC(Ref<Creature> creature, Ref<SceneObject> hitPart);
    void EnterContainerRPC(Ref<SceneObject> containerObject);

private:
    void Fly(Vec2 velocity);
    void Home();
    void DartAtSensedTarget();
    void FlyBack();
    void GiveUp();
    void Relaunch(Vec2 direction, int targets, int jumps);
    void Return() { Relaunch({}, 0, 0); }
    void ReturnOrEnd();
    void Stick(Ref<SceneObject> into, float seconds);
    void PlayEither(const Shared<AudioClip>& usual, const std::vector<Shared<AudioClip>>& others) const;

    bool StrikesContainer(Ref<Collider> other);
    void Wound(Creature& victim);
    void SpreadFrom(Ref<Creature> victim);
    void SpendHit();
    void Scatter() const;
    void Spark() const;
    bool IsBaneOf(const Creature& victim) const;
    std::vector<Ref<Creature>> EnemiesInRadius(Ref<Creature> except) const;
    // Both harm or find nothing unless that is the projectile's kind.
    void Explode() const;
    Ref<Creature> NextTarget(Ref<Creature> except) const;
    Vec2 BeforeImpact() const;
    Vec2 Toward(const Component& target) const { return (target.Position2D() - Position2D()).Normalized(); }

    float giveUpAt_ = 0;
    bool returning_ = false;
    bool spent_ = false;  // it has ended, though its collider lasts until the end of the frame
};

// Also leaves an object or a monster where it first meets a wall or a container.
class ArrowController_SpawnOnCollision : public ArrowController {
public:
    bool spawnObjectOnEnterWall = true;
    Ref<SceneObject> SpawnedObject;
    float rotationMod = 0;
    bool done = false;

    void OnTriggerEnter(Ref<Collider> other) override;

private:
    void Hatch();
};

}  // namespace gloam
