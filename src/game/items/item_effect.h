// Enchantment definitions. Items share them by reference, except that a ring holds private copies, each with its level.
// An enchantment is identified by its `path`.
#pragma once

#include "game/actors/character_classes.h"
#include "game/items/item_types.h"
#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace gloam {

class Buff;
class Debuff;
class Sprite;

class ItemEffect : public Asset {
public:
    LocalizedString titleLocalized;
    std::string titlePostfix;
    LocalizedString titlePostfixLocalized;
    LocalizedString itemPostfixLocalized;  // appended to the title of an item that carries it
    LocalizedString descriptionLocalized;
    bool UseEffectDescription = false;  // described through `effectBuff`
    bool bigDescription = false;
    Shared<Sprite> Icon;
    Shared<Buff> effectBuff;
    Shared<Debuff> effectDebuff;
    bool useEffectToPets = false;
    std::string path;  // the asset's name unless authored

    std::string GetTitle() const;
    std::string GetPostfix() const;
    // The enchantment as a stored list names it.
    virtual std::string StoredName() const { return path; }
    void OnLoad(ByteSpan) override;
};

class ItemEffectArmor : public ItemEffect {
public:
    ArmorEffect effect = ArmorEffect::mirror;
    bool zeroingOnRemove = false;  // taking it off resets its buff's whole kind

    // An item holds only one of two enchantments that match.
    bool Matches(const ItemEffectArmor& other) const;
    void Validate() const override;
};

class ItemEffectWeapon : public ItemEffect {
public:
    WeaponEffects effect = WeaponEffects::damageFire;

    bool Matches(const ItemEffectWeapon& other) const;
    void Validate() const override;
};

class ItemEffectArtifact : public ItemEffect {
public:
    struct ItemEffectLvl {
        float value1 = 0;
        float value2 = 0;
        float value3 = 0;
        Ref<SceneObject> customGO;
    };
    static constexpr int kTopLevel = 4;

    ArtifactEffects effect = ArtifactEffects::AddHP;
    int value = 1;
    std::vector<ItemEffectLvl> customLvls;
    int customLvl = 0;  // shown as I to V
    Ref<SceneObject> valueGO;
    CharacterStats targetStat = CharacterStats::_null;

    bool Matches(const ItemEffectArtifact& other) const { return effect == other.effect; }
    // The entry of the current level; without one, `value` stands in for its first number.
    ItemEffectLvl Level() const;
    bool CanGainLevel() const;
    std::string GetLvlString() const;
    std::string StoredName() const override;
    Shared<ItemEffectArtifact> Copy() const;
};

class ItemEffectCurse : public ItemEffect {
public:
    enum class CurseTypes { ReduceStr, ReduceAgl, ReduceEnd, ReduceInt };

    CurseTypes Type = CurseTypes::ReduceStr;
    int value = 0;
};

}  // namespace gloam
