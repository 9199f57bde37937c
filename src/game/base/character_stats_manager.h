// The character sheet of a run. Points that are spent here act on the hero at once, but are stored only when they are
// applied; leaving the sheet takes them back.
#pragma once

#include "game/base/hero_stat_labels.h"

namespace gloam {

class AttributeRow;
class AudioClip;
class Creature;
class Help;
class ItemEffectContainer;
class SkillContainer;
class SkillsDataBase;

class CharacterStatsManager : public HeroStatLabels {
public:
    Ref<Label> txt_PointsValue;
    Ref<ItemEffectContainer> EffectPrefab;
    Ref<SceneObject> effectsContainer, lockscreen_stats, ButtonApply, ButtonReset, defSelected;
    Ref<SceneObject> effectsEmpty;  // Shown while no effect is listed.
    std::vector<Ref<AttributeRow>> attributes;
    Ref<SkillContainer> skill_1, skill_2, skill_3;
    std::vector<Color> classColors;
    Shared<AudioClip> sfx_upgradeSkill, sfx_upgradeAttribute, sfx_applyUpgrades, sfx_resetUpgrades;
    Ref<SkillsDataBase> SkillsDB;
    Ref<Character> character;
    bool initialized = false;

    // The share of damage that a creature's armour takes off.
    static float ArmorPersent(Ref<Creature> c);

    // Something is spent and not yet applied.
    bool canReset() const { return pendingPoints_ > 0; }
    // Until they are applied, the store still counts these as free.
    int PendingPoints() const { return pendingPoints_; }
    void SetCharacter(Ref<Character> hero);
    void UpgradeAttribute(int index);
    // A skill's row has raised its skill.
    void UpgradeSkill(int pricePaid);
    void ApplyUpgrades();
    void ResetUpgrades();

    void OnFrame() override;
    void OnDisable() override { ResetUpgrades(); }

private:
    std::array<Ref<SkillContainer>, 3> Rows() const { return {skill_1, skill_2, skill_3}; }
    int RealLevel() const;
    void Redraw(const Shared<AudioClip>& sound);
    void UpdateSkills();
    void UpdateStats();
    void UpdateAttributes();
    void FillSkillsContainer();
    ItemEffectContainer& AddEffectRow() const;

    int pendingPoints_ = 0;
};

}  // namespace gloam
