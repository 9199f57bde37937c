// The templates, effects and sounds that code all over a floor needs, kept once beside the scene manager.
#pragma once

#include "game/core/singleton_gm.h"

namespace gloam {

// Holds shared handles as public fields, which code elsewhere reads through Instance(). OnCreate
// puts the component itself into the cache that Instance() returns. A call before that makes
// SingletonGM look for the component on the scene manager's object instead.
class AudioClip;
class Buff;
class Debuff;

class PrefabsContainerManager : public Component, public SingletonGM<PrefabsContainerManager> {
public:
    using SingletonGM::Instance;

    Ref<SceneObject> ammo_fireball, ammo_fireball_mini;

    Ref<SceneObject> particles_explosion, particles_dmg_fire, particles_dmg_ice, particles_dmg_poison;
    Ref<SceneObject> particles_dmg_bleed, particles_blood_shadows, particles_blood_onDie;
    Ref<SceneObject> particles_fx_sparksOnHitWall, particles_arrows_powerShootTrail;
    Ref<SceneObject> loop_dmg_fire, loop_dmg_ice, loop_dmg_poison;

    Ref<SceneObject> prefab_container_chest5, prefab_container_randomChest;
    Ref<SceneObject> prefab_dec_destrObject, prefab_dec_destrObject_randomRotation;
    Ref<SceneObject> prefab_eff_explosion, prefab_eff_curseMagic;

    // Both are held as Buff, even the one with the eff_d_ prefix, so eff_d_weaponMurderer cannot
    // stand in the debuff array that GetRandomDebuff builds.
    Shared<Buff> eff_b_altarDefence, eff_d_weaponMurderer;
    Shared<Debuff> eff_d_damageFire, eff_d_damagePoison, eff_d_damageBleeding, eff_d_damageMirror;
    Shared<Debuff> eff_d_damageExplosion, eff_d_onAttack_slowdown, eff_d_hunterSign, eff_d_zombieStench;
    Shared<Debuff> eff_d_terror, eff_d_stun;

    LayerMask layer_creaturesAndCharacters;

    Shared<AudioClip> sfx_explosion, sfx_dmg_fire, sfx_dmg_ice, sfx_dmg_poison, sfx_dmg_bleed;
    Shared<AudioClip> sfx_dmg_criticalDamage, sfx_event_showSecretRoom;
    std::vector<Shared<AudioClip>> sfx_env_hitWallMelee;

    Shared<Debuff> GetRandomDebuff() const;

    // Assigns without a check, so the component created last is the one Instance() returns.
    void OnCreate() override { cached_ = this; }
};

}  // namespace gloam
