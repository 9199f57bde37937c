/*
 * Keeps each modifier's state as an integer preference, with the edit copy under a prefix of its
 * own. The asset itself holds fixed data, which is why even the methods that change a state are
 * const. A query by type reads the stored state and needs a tower run, while switching works on
 * the edit copy and turns off the modifiers listed as incompatible.
 */
#include "game/world/tower_mod.h"

#include "game/core/file_based_prefs.h"
#include "platform/render/sprite.h"

namespace gloam {
namespace {

// A modifier worth 10 percent costs 250 gems.
constexpr int kGemsPerScorePercent = 25;

std::string StateKey(TowerMod::ModTypes type, bool temp) {
    return (temp ? "towerMods_temp_" : "towerMods_") + EnumName(type);
}

// The number is cast as it stands, so reordering the ModState values would change the meaning of
// saved games.
TowerMod::ModState StoredState(TowerMod::ModTypes type, bool temp) {
    return static_cast<TowerMod::ModState>(FileBasedPrefs::GetInt(StateKey(type, temp)));
}

}  // namespace

REFLECT_ENUM(TowerMod::ModTypes, _none, DisableInvPause, Darkness, TrapsPower, UpgradedMobs, LocationsBig,
             LocationsGiant, Ambushes, Rush, AnyMobs, RareCamp, MobsShadows, MobsMany, HeroesCaptains, HeroesTwo,
             PoisonAttacks, RareAltars, MobsLvlsUp, MobsOnStairs, ContainersExplosion, NoLifeSpheres,
             DisableMonstersPush, RandomSkillsEachFloor, RemoveXpWithDamage);

REFLECT(TowerMod, Asset) {
    FIELDS(modType, modIcon, modScoreValue, defaultAvailable, incompatibleMods);
}

bool TowerMod::IsTowerRun() {
    return FileBasedPrefs::GetInt("ObsidianTowerMode") == 1;
}

bool TowerMod::isActive(ModTypes type) {
    return IsTowerRun() && StoredState(type, false) == ModState::Active;
}

TowerMod::ModState TowerMod::State(bool temp) const {
    return StoredState(modType, temp);
}

void TowerMod::SetState(ModState state, bool temp) const {
    FileBasedPrefs::SetInt(StateKey(modType, temp), static_cast<int>(state));
}

int TowerMod::gemsPrice() const {
    return defaultAvailable ? 0 : modScoreValue * kGemsPerScorePercent;
}

bool TowerMod::CanBuy() const {
    return FileBasedPrefs::GetInt("gems") >= gemsPrice();
}

void TowerMod::Buy() const {
    if (!CanBuy()) return;
    SetState(ModState::Purchased, false);
    // The edit copy must follow, or the next SaveActiveModifiers would copy its older state over
    // the purchase.
    SetState(ModState::Purchased, true);
}

void TowerMod::ChangeStateTemp(bool newState, bool& needListRefresh) const {
    // Set before any return, so the caller gets a defined answer even for a modifier that is not
    // owned.
    needListRefresh = false;
    if (!IsBuyed()) return;
    SetState(newState ? ModState::Active : ModState::Purchased, true);
    if (!newState) return;
    // Reads this modifier's own list alone, so two modifiers that exclude each other must each
    // name the other.
    for (const Shared<TowerMod>& rival : incompatibleMods) {
        if (!rival->isActive(true)) continue;
        // The rival goes back to Purchased, so it stays owned.
        rival->SetState(ModState::Purchased, true);
        needListRefresh = true;
    }
}

}  // namespace gloam
