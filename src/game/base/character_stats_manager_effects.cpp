/*
 * Rebuilds the list of effects on the character sheet from what the hero wears and carries at that
 * moment. FillSkillsContainer clears the old rows, then walks curses, held buffs and debuffs,
 * rings, and finally the artifacts and enchantments that WornEffects gathers. Each source goes
 * through the same title check, and a row is created only for an effect that passes it.
 */
#include "game/actors/character.h"
#include "game/base/character_stats_manager.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/items/item_effect.h"
#include "game/items/item_effect_container.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_weapon.h"

namespace gloam {
namespace {

// Also false for null, so the result of a failed As cast can be passed in directly.
bool HasTitle(const auto& effect) {
    return effect && !effect->titleLocalized.Text().empty();
}

// Such an enchantment is listed through the buff that it gives.
bool GrantsBuff(const Shared<ItemEffect>& effect) {
    // The effect must not be null here: its fields are read before the title check in
    // FillSkillsContainer.
    const Shared<ItemEffectArmor> armor = effect.As<ItemEffectArmor>();
    const Shared<ItemEffectWeapon> weapon = effect.As<ItemEffectWeapon>();
    return effect->effectBuff || (armor && armor->effect == ArmorEffect::_addEffect) ||
           (weapon && weapon->effect == WeaponEffects::_addEffect);
}

// The effects of the artifacts, and the enchantments of all worn gear but the rings.
std::vector<Shared<ItemEffect>> WornEffects(const Character& hero) {
    std::vector<Shared<ItemEffect>> effects;
    for (const Shared<SO_ItemTrash>& artifact : {hero.Art1, hero.Art2, hero.Art3}) {
        if (artifact) effects.insert(effects.end(), artifact->ArtEffects.begin(), artifact->ArtEffects.end());
    }
    const Shared<SO_ItemEquip> gear[] = {hero.Head, hero.Body, hero.Weapon, hero.Shield, hero.ShieldWeapon};
    for (const Shared<SO_ItemEquip>& piece : gear) {
        // Copies what GrantsBuff rejects. An enchantment that gives a buff would otherwise be
        // listed twice, here and from buffsList. Artifact effects above are not filtered.
        if (piece) std::ranges::remove_copy_if(piece->CurrentEffects(), std::back_inserter(effects), GrantsBuff);
    }
    return effects;
}

}  // namespace

ItemEffectContainer& CharacterStatsManager::AddEffectRow() const {
    return *Instantiate(EffectPrefab, effectsContainer);
}

void CharacterStatsManager::FillSkillsContainer() {
    effectsContainer->DestroyChildren();
    int listed = 0;
    // Rows must be created through this lambda, because its count decides whether the empty notice
    // is shown.
    const auto row = [&]() -> ItemEffectContainer& {
        ++listed;
        return AddEffectRow();
    };
    for (const Shared<SO_ItemEquip>& piece : character->equiped) {
        for (const Shared<ItemEffectCurse>& curse : piece->curseEffects) {
            if (HasTitle(curse)) row().Initialize(curse, Format(" ({0})", piece->InGameTitle()));
        }
    }
    for (const Shared<IEffect>& held : character->buffsList) {
        // A held effect that is neither a Buff nor a Debuff fails both casts and gets no row.
        if (const Shared<Buff> buff = held.As<Buff>(); HasTitle(buff)) row().Initialize(buff, 1.f);
        if (const Shared<Debuff> debuff = held.As<Debuff>(); HasTitle(debuff)) row().Initialize(debuff);
    }
    for (const Shared<SO_ItemRing>& ring : {character->Ring1, character->Ring2}) {
        if (!ring) continue;
        for (const Shared<ItemEffectArtifact>& effect : ring->RingResultEffects) {
            if (!HasTitle(effect)) continue;
            // The level is added in brackets only when the effect has custom levels.
            row().Initialize(effect, effect->customLvls.empty() ? "" : Format(" ({0})", effect->GetLvlString()));
        }
    }
    for (const Shared<ItemEffect>& effect : WornEffects(*character)) {
        if (HasTitle(effect)) row().Initialize(effect, true, false);
    }
    if (effectsEmpty) effectsEmpty->SetActive(listed == 0);
}

}  // namespace gloam
