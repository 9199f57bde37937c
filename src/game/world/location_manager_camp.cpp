/*
 * Furnishes the camp once, on creation, from stored building levels and progress. Each helper sets
 * its objects both on and off, so the result does not depend on how the scene left them. The
 * smithy also draws random numbers for its flame and the work on its anvil, so two visits at the
 * same level can look different.
 */
#include "game/world/location_manager_camp.h"

#include "game/actors/actor_rules.h"
#include "game/actors/feedback.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/usable_object.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

using feedback::Show;
using Prefs = FileBasedPrefs;

// With this value in "tragerAngry" the trader stays away even if his building stands.
constexpr int kTraderWasKilled = -1;
constexpr int kFloorsBeforeMentor = 5;
constexpr float kForgeLitChance = 0.8f;
constexpr float kWorkOnAnvilChance = 0.3f;

}  // namespace

REFLECT(LocationManager_Camp, Component) {
    FIELDS(cauldron_obj, bonfire_obj, charChest_1, charChest_2, campLevel_usableCauldron, TraderObjs, Trader_ifDisabled,
           NPC_mentor);
    FIELDS(NPC_blacksmith, bl_helpTable_lvl_0, bl_forge_flame, bl_forge_furs, bl_table, bl_table_under, bl_table_on,
           blacksmith_Potions_obj, blacksmith_Enchanter_obj);
    FIELDS(blacksmith_forge, blacksmith_forgeBG, blacksmith_anvil, blacksmith_anvil_stuff, bl_forge_destr,
           bl_forge_normal, bl_forgeBG_destr, bl_forgeBG_normal, bl_anvil_wood, bl_anvil_wood2, bl_anvil_normal,
           blacksmith_anvil_stuffSprites);
    METHODS(ReturnToTheFortress);
}

void LocationManager_Camp::OnCreate() {
    CheckTrader(Prefs::GetInt("bld_trader") != 0 && Prefs::GetInt("tragerAngry") != kTraderWasKilled);
    // The depth test is strict: a "curDeep" of 5 is not enough and 6 is. One endless catacombs
    // floor does as well.
    Show(NPC_mentor, Prefs::GetInt("catacombsEndless") >= 1 || Prefs::GetInt("curDeep") > kFloorsBeforeMentor);
    FurnishCamp(Prefs::GetInt("bld_campLevel"));
    FurnishSmithy(Prefs::GetInt("bld_campForge"));
    Show(blacksmith_Potions_obj, Prefs::GetInt("bld_campForgeAlchemist") > 0);
    Show(blacksmith_Enchanter_obj, Prefs::GetInt("bld_campForgeEnchanter") > 0);
    // A value other than 1 leaves the stairs as the scene has them.
    if (Prefs::GetInt("NeedLoading_BossMod") == 1) Show(Scene::FindWithTag("Stairs"), false);
}

void LocationManager_Camp::CheckTrader(bool enable) {
    ShowAll(TraderObjs, enable);
    Show(Trader_ifDisabled, !enable);
}

// The levels add up, except that the bonfire gives way to the cauldron: level 2 shows the cauldron
// and the first chest, level 3 the second chest too.
void LocationManager_Camp::FurnishCamp(int level) {
    Show(bonfire_obj, level == 0);
    Show(cauldron_obj, level > 0);
    Show(charChest_1, level > 1);
    Show(charChest_2, level > 2);
    // Only the collider is switched, by the same test as the cauldron, so the two always agree.
    campLevel_usableCauldron->GetComponent<CircleCollider>()->SetEnabled(level > 0);
}

// Whether the smithy looks busy is for the eye alone.
void LocationManager_Camp::FurnishSmithy(int level) {
    // A source of its own, so these draws do not advance another random sequence. Being static, it
    // runs on from one call to the next.
    static RandomSource clutter;
    Show(NPC_blacksmith, level > 0);
    Show(bl_helpTable_lvl_0, level == 0);
    blacksmith_forge->sprite = level < 2 ? bl_forge_destr : bl_forge_normal;
    blacksmith_forgeBG->sprite = level < 2 ? bl_forgeBG_destr : bl_forgeBG_normal;
    // The level is tested first, so no number is drawn for the flame below level 3.
    Show(bl_forge_flame, level > 2 && clutter.Value() < kForgeLitChance);
    Show(bl_forge_furs, level > 3);
    Show(bl_table, level > 0);
    Show(bl_table_on, level > 2);
    Show(bl_table_under, level > 3);
    // Level 0 takes bl_anvil_wood, level 1 bl_anvil_wood2, and level 2 or more bl_anvil_normal.
    blacksmith_anvil->sprite = level >= 2 ? bl_anvil_normal : level == 1 ? bl_anvil_wood2 : bl_anvil_wood;

    const bool atWork = level > 0 && clutter.Value() < kWorkOnAnvilChance;
    Show(blacksmith_anvil_stuff->Owner(), atWork);
    if (atWork) blacksmith_anvil_stuff->sprite = clutter.Pick(blacksmith_anvil_stuffSprites);
}

void LocationManager_Camp::ReturnToTheFortress() {
    GameManager::Instance->ReturnToTheFortress();
}

}  // namespace gloam
