// One modifier of the tower: a change of the rules that raises the score while it is on. It is found on a boss,
// bought once with gems, and from then on switched freely.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Sprite;

class TowerMod : public Asset {
public:
    // The names are part of stored keys and text terms.
    enum class ModTypes {
        _none,
        DisableInvPause,
        Darkness,
        TrapsPower,
        UpgradedMobs,
        LocationsBig,
        LocationsGiant,
        Ambushes,
        Rush,
        AnyMobs,
        RareCamp,
        MobsShadows,
        MobsMany,
        HeroesCaptains,
        HeroesTwo,
        PoisonAttacks,
        RareAltars,
        MobsLvlsUp,
        MobsOnStairs,
        ContainersExplosion,
        NoLifeSpheres,
        DisableMonstersPush,
        RandomSkillsEachFloor,
        RemoveXpWithDamage
    };
    enum class ModState { NotFounded, CanBuy, Purchased, Active };

    ModTypes modType = ModTypes::_none;
    Shared<Sprite> modIcon;
    int modScoreValue = 0;  // Percent added to the score.
    bool defaultAvailable = false;
    std::vector<Shared<TowerMod>> incompatibleMods;

    static bool IsTowerRun();
    // The question that every changed rule asks; false outside a tower run.
    static bool isActive(ModTypes type);

    // With `temp` these mean the edit copy that the modifier screen works on.
    bool isActive(bool temp) const { return State(temp) == ModState::Active; }
    ModState State(bool temp) const;
    void SetState(ModState state, bool temp) const;

    int gemsPrice() const;
    bool IsOpened() const { return IsFree() || State(false) > ModState::NotFounded; }
    bool IsBuyed() const { return IsFree() || State(false) > ModState::CanBuy; }
    bool CanBuy() const;
    // The caller takes the gems.
    void Buy() const;
    // `needListRefresh` tells whether an incompatible modifier was switched off.
    void ChangeStateTemp(bool newState, bool& needListRefresh) const;

private:
    bool IsFree() const { return defaultAvailable || modScoreValue == 0; }
};

}  // namespace gloam
