/*
 * Registers the enchantment classes for loading and answers what items ask of them: their titles,
 * whether two are the same, and what an artifact's level gives. Loading settles the path, on which
 * StoredName later builds. Validate rejects armor and weapon enchantments of kind _addEffect that
 * lack a buff, and Matches relies on that when it compares buffs. Artifact levels count from zero
 * and index customLvls.
 */
#include "game/items/item_effect.h"

#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "platform/render/sprite.h"

namespace gloam {

REFLECT(ItemEffect, Asset) {
    FIELDS(titleLocalized, titlePostfix, titlePostfixLocalized, itemPostfixLocalized, descriptionLocalized,
           UseEffectDescription, bigDescription, Icon, effectBuff, effectDebuff, useEffectToPets, path);
}
REFLECT(ItemEffectArmor, ItemEffect) {
    FIELDS(effect, zeroingOnRemove);
}
REFLECT(ItemEffectWeapon, ItemEffect) {
    FIELDS(effect);
}
REFLECT(ItemEffectArtifact::ItemEffectLvl) {
    FIELDS(value1, value2, value3, customGO);
}
REFLECT(ItemEffectArtifact, ItemEffect) {
    FIELDS(effect, value, customLvls, customLvl, valueGO, targetStat);
}
REFLECT_ENUM(ItemEffectCurse::CurseTypes, ReduceStr, ReduceAgl, ReduceEnd, ReduceInt);
REFLECT(ItemEffectCurse, ItemEffect) {
    FIELDS(Type, value);
}

namespace {

// Enchantments that only carry a buff are told apart by the kind of that buff.
template <class Enchantment>
bool SameEnchantment(const Enchantment& a, const Enchantment& b) {
    if (a.effect != b.effect) return false;
    // The buffs are read only for _addEffect, where Validate has required them. Two such
    // enchantments match on the buff's kind alone, even if their strengths differ.
    return a.effect != decltype(a.effect)::_addEffect || a.effectBuff->buffType == b.effectBuff->buffType;
}

template <class Enchantment>
void RequireCarriedBuff(const Enchantment& enchantment) {
    // The decltype picks the enum of whichever class is checked, so armor and weapons share this
    // one rule.
    if (enchantment.effect == decltype(enchantment.effect)::_addEffect && !enchantment.effectBuff) {
        throw DataError("an _addEffect enchantment needs an effectBuff");
    }
}

}  // namespace

void ItemEffect::OnLoad(ByteSpan) {
    // An authored path wins, so such an asset can be renamed without changing its identity in
    // stored lists.
    if (path.empty()) path = AssetName();
}

std::string ItemEffect::GetTitle() const {
    const std::string& own = titleLocalized.Text();
    // An enchantment without a title of its own borrows its buff's.
    const std::string& title = own.empty() && effectBuff ? effectBuff->titleLocalized.Text() : own;
    return title + " " + titlePostfix + titlePostfixLocalized.Text();
}

std::string ItemEffect::GetPostfix() const {
    return " " + itemPostfixLocalized.Text();
}

bool ItemEffectArmor::Matches(const ItemEffectArmor& other) const {
    return SameEnchantment(*this, other);
}

void ItemEffectArmor::Validate() const {
    RequireCarriedBuff(*this);
}

bool ItemEffectWeapon::Matches(const ItemEffectWeapon& other) const {
    return SameEnchantment(*this, other);
}

void ItemEffectWeapon::Validate() const {
    RequireCarriedBuff(*this);
}

// A level outside customLvls, as with an empty list, yields value as the first number, zeros for
// the rest and no object.
ItemEffectArtifact::ItemEffectLvl ItemEffectArtifact::Level() const {
    if (HasIndex(customLvls, customLvl)) return customLvls[customLvl];
    return {static_cast<float>(value), 0, 0, {}};
}

// Both bounds count: with five entries level 3 can rise and 4 cannot, and with three entries level
// 2 is already the last.
bool ItemEffectArtifact::CanGainLevel() const {
    return customLvl < kTopLevel && customLvl + 1 < Count(customLvls);
}

std::string ItemEffectArtifact::GetLvlString() const {
    constexpr std::array kNumerals{"I", "II", "III", "IV", "V"};
    return HasIndex(kNumerals, customLvl) ? kNumerals[customLvl] : "";
}

// The level is part of the name, so path "x" at level 2 becomes "x~2".
std::string ItemEffectArtifact::StoredName() const {
    return Format("{0}~{1}", path, customLvl);
}

// The copy has its own customLvl, so raising it leaves the source unchanged; the icon and buffs
// stay shared.
Shared<ItemEffectArtifact> ItemEffectArtifact::Copy() const {
    return MakeAsset<ItemEffectArtifact>(*this);
}

}  // namespace gloam
