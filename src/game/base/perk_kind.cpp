/*
 * Registers the names of the perk kinds for reflection, which lets other code turn a kind into
 * text.
 */
#include "game/base/perk_kind.h"

#include "platform/reflect/enumeration.h"

namespace gloam {

// perk.cpp appends these names to "PassiveSkills/Effects/" and "PassiveSkills/Penalty/" to find a
// kind's text, so stats_HP is looked up as "PassiveSkills/Effects/stats_HP". A renamed kind loses
// its text until the term follows, and an effect without a custom term then shows " ... " on the
// card.
REFLECT_ENUM(PerkKind, stats_END, stats_STR, stats_AGL, stats_INT, stats_HP, stats_MP, stats_moveSpeed,
             stats_fightSpeed, stats_sprintSpeed, stats_DmgPhys, stats_DefPhys, dmg_mType_undead, dmg_mType_demon,
             dmg_mType_humanoid, dmg_mType_mechanism, dmg_mType_elemental, dmg_mType_animal, dmg_mType_mutant,
             def_mType_undead, def_mType_demon, def_mType_humanoid, def_mType_mechanism, def_mType_elemental,
             def_mType_animal, def_mType_mutant, stats_resist_poison, stats_resist_pertif, stats_resist_pushPersent,
             stats_viewField, params_potionsEffs, params_spheresEffs, params_coinsPrice, params_coinsGetOnDrop,
             params_coinsInHP, params_sprintPriceMP, params_xpMod, params_dashPriceMP, params_containers_destrChest,
             drop_potionsDropChance, drop_chestQuality, drop_chestItems, special_undeadKillMp, special_demonKillHp,
             special_humanoidsKill_gold, special_humanoidsKill_goldAndXP, special_sprintPush, special_doubleArmorChance,
             special_maxGetDamage, special_healOnGetLvl, special_buffOnGetLvl_def, special_dashIgnoreObjects,
             special_dashPush, special_dashDmg, special_onStay_mpReg, special_onStay_mpPriceReduce,
             special_onStay_defPhys, special_onStay_dodgeChance_END, summon_onStartFloor_rat, penalties_spheresToCoin);

}  // namespace gloam
