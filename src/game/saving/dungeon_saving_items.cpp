// Items to records and back.
#include "game/core/json_helper.h"
#include "game/items/item_effect.h"
#include "game/items/so_item_armor.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"
#include "game/saving/dungeon_saving.h"

namespace gloam {
namespace {

// Bounds two things read from a record: the enchantments Refill takes in and the empty slots of a
// piece of gear.
constexpr int kMostEffects = 32;
constexpr int kMostForgeSteps = 1000;

template <class Effect>
Shared<Effect> LoadEffect(std::string_view path) {
    // An unknown path yields null after the warning. Refill skips that entry, so the item keeps
    // the rest of its enchantments.
    Shared<Effect> effect = Content::Load<Effect>(path);
    if (!effect) Log::Warning("A stored item has an unknown enchantment: {0}", path);
    return effect;
}

// A ring's entry is a path, and after a "~" the level of the ring's own copy.
Shared<ItemEffectArtifact> LoadRingEffect(std::string_view entry) {
    // For "a/b~3" the tilde is at 3, which leaves "a/b" as the path and "3" as the level. Without
    // a tilde, find gives npos, and the min turns that into the length, so the whole entry is the
    // path. The second min below keeps tilde + 1 from passing the end, where substr would throw.
    const std::size_t tilde = std::min(entry.find('~'), entry.size());
    const auto definition = LoadEffect<ItemEffectArtifact>(entry.substr(0, tilde));
    if (!definition) return {};
    // The level goes into a copy because the loaded definition may be shared by other rings.
    Shared<ItemEffectArtifact> copy = definition->Copy();
    if (const auto level = ParseInt(entry.substr(std::min(tilde + 1, entry.size())))) {
        copy->customLvl = Clamp(*level, 0, ItemEffectArtifact::kTopLevel);
    }
    return copy;
}

// The stored list is the whole list, default enchantments included, so it replaces what the item has.
void Refill(auto& effects, const std::vector<std::string>& stored, auto load) {
    // Stored order is kept. Entries that fail to load do not count towards the limit, and whatever
    // comes after 32 good ones is dropped.
    effects.clear();
    for (const std::string& entry : stored) {
        const auto effect = load(entry);
        if (effect && Count(effects) < kMostEffects) effects.push_back(effect);
    }
}

// Each kind of gear has its own typed list, so the cast that succeeds also picks the loader. Other
// gear passes through unchanged.
void SetEffects(const Shared<SO_ItemEquip>& item, const std::vector<std::string>& stored) {
    if (const auto weapon = item.As<SO_ItemWeapon>()) Refill(weapon->effects, stored, LoadEffect<ItemEffectWeapon>);
    if (const auto armor = item.As<SO_ItemArmor>()) Refill(armor->effects, stored, LoadEffect<ItemEffectArmor>);
    if (const auto ring = item.As<SO_ItemRing>()) Refill(ring->RingResultEffects, stored, LoadRingEffect);
}

// The value comes from a stored integer and may match no member of the enum. Such a number becomes
// COMMON1.
Qualities KnownQuality(Qualities quality) {
    return Contains(EnumValues<Qualities>(), quality) ? quality : Qualities::COMMON1;
}

}  // namespace

Shared<SO_Item> DungeonSaving::ResourcesLoad_Item(std::string_view path) {
    return Content::Load<SO_Item>(path);
}

DungItem DungeonSaving::RecordOf(Shared<SO_Item> item) {
    if (!item) return {};
    const auto usable = item.As<SO_ItemUsable>();
    // Anything that does not stack counts as one. GetEffects gives an empty list for an item that
    // is not gear.
    DungItem record{item->savingObjectPath, usable ? usable->count : 1, GetEffects(item)};
    record.wasCreatedInFortress = item->wasCreatedInFortress;
    if (const auto gear = item.As<SO_ItemEquip>()) {
        record.quality = static_cast<int>(gear->Quality);
        record.upgradeProgress = gear->upgradeProgress;
        record.emptySlots = gear->emptySlotsCount;
        record.removedEffectsCount = gear->removedEffectsCount;
    }
    return record;
}

Shared<SO_Item> DungeonSaving::ItemFrom(const DungItem& record) {
    // The record is written into a copy, so the loaded resource keeps its defaults for the next
    // item made from it. The stack count is not applied here; RestoreLyingItem does that for
    // itself.
    Shared<SO_Item> item = CopyOf(ResourcesLoad_Item(record.path));
    if (!item) return {};
    if (const auto gear = item.As<SO_ItemEquip>()) GetEffects(gear, record);
    item->wasCreatedInFortress = record.wasCreatedInFortress;
    return item;
}

std::string DungeonSaving::GetInventoryString(const std::vector<Shared<SO_Item>>& inventory) {
    std::vector<DungItem> kept;
    for (const Shared<SO_Item>& item : inventory) {
        const auto usable = item.As<SO_ItemUsable>();
        // An item without a path could not be loaded again by ItemFrom, so it is left out along
        // with everything that is not passive.
        if (usable && usable->passive && !usable->savingObjectPath.empty()) kept.push_back(RecordOf(usable));
    }
    return JsonHelper::ToJson(kept);
}

std::vector<std::string> DungeonSaving::GetEffects(Shared<SO_Item> item) {
    const auto gear = item.As<SO_ItemEquip>();
    if (!gear) return {};
    std::vector<std::string> names;
    for (const Shared<ItemEffect>& effect : gear->CurrentEffects()) {
        if (effect) names.push_back(effect->StoredName());
    }
    return names;
}

// Counterpart of the overload above: this one writes a record into the gear. The effects go in
// last, so the stored list replaces whatever the change of quality left there.
void DungeonSaving::GetEffects(Shared<SO_ItemEquip> item, const DungItem& d_item) {
    item->useRandomQuality = false;
    item->ChangeQuality(KnownQuality(static_cast<Qualities>(d_item.quality)), false, true);
    item->upgradeProgress = Clamp(d_item.upgradeProgress, 0, kMostForgeSteps);
    item->emptySlotsCount = Clamp(d_item.emptySlots, 0, kMostEffects);
    item->removedEffectsCount = Clamp(d_item.removedEffectsCount, 0, kMostForgeSteps);
    item->wasCreatedInFortress = d_item.wasCreatedInFortress;
    // Without a list the defaults stay, unless the forge is what emptied it.
    if (!d_item.effects.empty() || d_item.removedEffectsCount > 0) SetEffects(item, d_item.effects);
}

// Works on the item it is given, not on a copy, and returns the same object, or null if it is not
// gear. Rings keep their present quality. An empty list leaves the effects as they are.
Shared<SO_ItemEquip> DungeonSaving::SetOnlyEffects(Shared<SO_Item> item, Qualities quality,
                                                   const std::vector<std::string>& effs) {
    auto gear = item.As<SO_ItemEquip>();
    if (!gear) return {};
    gear->useRandomQuality = false;
    if (!gear.As<SO_ItemRing>()) gear->ChangeQuality(KnownQuality(quality), false, true);
    if (!effs.empty()) SetEffects(gear, effs);
    return gear;
}

}  // namespace gloam
