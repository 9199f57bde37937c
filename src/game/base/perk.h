// The cards that a hero can take during a run: lasting passive skills with levels, and bonuses that pay out at once.
#pragma once

#include "game/base/perk_kind.h"
#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace gloam {

class Sprite;

class Perk : public Asset {
public:
    Shared<Sprite> icon;

    virtual std::string GetTitle() const = 0;
    virtual std::string GetDescription() const = 0;
};

struct PassiveSkillEffect {
    using EffectTypes = PerkKind;

    PerkKind type = PerkKind::stats_END;
    int value = 0;
    LocalizedString customTerm;  // replaces the kind's own text

    std::string ToString() const;
};

struct PassiveSkillLvl {
    std::vector<PassiveSkillEffect> effects;
};

// Subtracts `value` from each listed kind while the perk is held.
struct PassiveSkillPenalty {
    std::vector<PerkKind> effects;
    int value = 0;
    LocalizedString customDescription;

    std::string GetDescription() const;
    bool IsSet() const { return !effects.empty() || !customDescription.term.empty(); }
};

class PassiveSkill : public Perk {
public:
    enum class Types {
        _Null,
        Alchemist,
        UndeadKiller,
        DemonKiller,
        HumanoidKiller,
        GoldCollect,
        Sprint,
        StoneFlesh,
        HeroPath,
        DashPush,
        Concentration,
        Lockpicking
    };
    enum class RareTypes { Common, Rare, Epic, Legendary, Unique };

    Types type = Types::_Null;  // a hero holds one skill of a type
    std::vector<PassiveSkillLvl> skillLvls{3};
    PassiveSkillPenalty penaltyValue;
    std::vector<Shared<PassiveSkill>> incompatibleSkills;
    RareTypes rareType = RareTypes::Common;
    int lvl = 0;

    int maxLvl() const { return static_cast<int>(skillLvls.size()); }
    void IncrementLvl() { ++lvl; }
    // Empty for a level that the skill does not have.
    std::vector<PassiveSkillEffect> EffectsAt(int level) const;
    bool AlreadyInList(const std::vector<Shared<Perk>>& perks) const;
    std::string GetTitle() const override;
    std::string GetDescription() const override { return GetDescription(lvl); }
    std::string GetDescription(int level) const;
    std::string GetPenaltyDescription() const { return penaltyValue.GetDescription(); }
};

class OneTimeBonus : public Perk {
public:
    enum class Types { AddGold, AddGems, AddXP, AddHP, AddMP, AddDmg, SpawnRandomChest };

    Types type = Types::AddGold;
    int count = 1;

    int GetValue() const;  // on the current floor
    int GetValue(int currentFloor) const;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
};

}  // namespace gloam
