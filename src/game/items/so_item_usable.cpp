/*
 * Works out what a usable item does for a given hero, what it sells for and how it is described.
 * The description shows the item's own numbers, without the hero's potion bonus.
 */
#include "game/items/so_item_usable.h"

#include "game/actors/character.h"
#include "game/combat/buff.h"
#include "platform/audio/audio_clip.h"

namespace gloam {

REFLECT_ENUM(SO_ItemUsable::UsableTypes, _none, Food, Potion, Enhancement, FightConsumable, Rune, CraftIngredient,
             SummonCreature);
REFLECT(SO_ItemUsable, SO_Item) {
    FIELDS(effect, passive, destroyOnUsePassive, count, useSound, foodType, usableType, canAddInQuickSlots,
           forge_customResult);
}

float SO_ItemUsable::PotencyFor(const Character& hero) const {
    // The perk counts in percent: 25 makes a potion 1.25 times as strong.
    return usableType == UsableTypes::Potion ? 1 + hero.GetPassiveParam(PerkKind::params_potionsEffs) * 0.01f : 1;
}

Shared<Buff> SO_ItemUsable::EffectFor(const Character& hero) const {
    if (!effect) return {};
    // The scaling goes into a copy; on the shared effect it would build up with each call.
    Shared<Buff> dose = effect->Copy();
    dose->value *= PotencyFor(hero);
    return dose;
}

SO_Item::SaleTerms SO_ItemUsable::Sale() const {
    return {.share = passive ? 3 : 0.5f, .fullPriceLevel = 2};
}

std::string SO_ItemUsable::ShortDescription() const {
    return effect ? Format(effect->GetDescription(), effect->value, effect->time) : SO_Item::ShortDescription();
}

}  // namespace gloam
