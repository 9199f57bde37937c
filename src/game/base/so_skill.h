// One of a hero's nine skills, as the screens and the enchantments know it: its texts, its icon and its stored level.
// What it does in a fight is in combat/.
#pragma once

#include "game/actors/character_classes.h"
#include "game/base/upgrade_class.h"
#include "platform/scene/scene.h"

namespace gloam {

class Sprite;

class SO_Skill : public Asset {
public:
    enum class SkillEffects { activateAnimation, summonPet, spdAttack_Lunge };
    enum class SkillType { SpeedAttack, StrengthSkill, SpecialSkill };
    static constexpr int kTopLevel = 25;

    std::string nameID;
    CharacterClasses defaultClass = CharacterClasses::WARRIOR;
    int enumIndex = 0;  // the variant, 0..2
    int lvl = 0;
    Shared<Sprite> icon;
    bool _default = false;  // known from the start
    LocalizedString _skillTitle, _skillDescription;
    std::vector<UpgradeClass> upgrades;
    // For a skill that an item lends.
    bool workAsSkill = false;
    SkillEffects skillEffect = SkillEffects::activateAnimation;
    Ref<SceneObject> customObject;  // whom it summons

    std::string Name() const;
    std::string Description() const { return _skillDescription.Text(); }
    // A line for each value: what the next level gives, and what this one does.
    std::string Upgrage(int level) const;

    std::string LevelKey() const { return "skill_" + nameID; }
    // As it is stored, in range or not.
    int StoredLevel() const;
    // These two are for private copies: the authored assets are never written.
    void ReloadSkill() { lvl = Clamp(StoredLevel(), 0, kTopLevel); }
    void SaveSkill() const;
    static Shared<SO_Skill> CopySkill(const SO_Skill& source);
};

}  // namespace gloam
