/*
 * Registers the shared templates, effects and sounds with reflection and draws a random debuff
 * from a fixed group of them.
 */
#include "game/core/prefabs_container_manager.h"

#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "platform/audio/audio_clip.h"

namespace gloam {

// Every data member of the class is listed in the four groups below, so a new one has to be added
// here as well as in the header.
REFLECT(PrefabsContainerManager, Component) {
    FIELDS(ammo_fireball, ammo_fireball_mini, particles_explosion, particles_dmg_fire, particles_dmg_ice,
           particles_dmg_poison, particles_dmg_bleed, particles_blood_shadows, particles_blood_onDie,
           particles_fx_sparksOnHitWall, particles_arrows_powerShootTrail, loop_dmg_fire, loop_dmg_ice,
           loop_dmg_poison);
    FIELDS(prefab_container_chest5, prefab_container_randomChest, prefab_dec_destrObject,
           prefab_dec_destrObject_randomRotation, prefab_eff_explosion, prefab_eff_curseMagic);
    FIELDS(eff_b_altarDefence, eff_d_weaponMurderer, eff_d_damageFire, eff_d_damagePoison, eff_d_damageBleeding,
           eff_d_damageMirror, eff_d_damageExplosion, eff_d_onAttack_slowdown, eff_d_hunterSign, eff_d_zombieStench,
           eff_d_terror, eff_d_stun);
    FIELDS(layer_creaturesAndCharacters, sfx_explosion, sfx_dmg_fire, sfx_dmg_ice, sfx_dmg_poison, sfx_dmg_bleed,
           sfx_dmg_criticalDamage, sfx_event_showSecretRoom, sfx_env_hitWallMelee);
}

// Picks among six of the ten debuffs; fire, bleeding, mirror and explosion are never drawn. The
// result is the shared object held by the field, not a copy, so a change made to it reaches
// everyone else who holds it.
Shared<Debuff> PrefabsContainerManager::GetRandomDebuff() const {
    return Random::Pick(std::array{eff_d_damagePoison, eff_d_hunterSign, eff_d_zombieStench, eff_d_terror, eff_d_stun,
                                   eff_d_onAttack_slowdown});
}

}  // namespace gloam
