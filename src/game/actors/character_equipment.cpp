// Worn gear: the start kit, what a piece does while it is worn, and how it shows on the body.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/combat/buff.h"
#include "game/combat/rotate_to_object.h"
#include "game/coop/character_network_controller.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/items/item_effect.h"
#include "game/items/items_data_base.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"
#include "game/player/player_controller.h"
#include "platform/animation/animator.h"
#include "platform/common/calendar.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

using AnimationLayers = Character::AnimationLayers;

// An item's stored number is 1 once it is known, and counts what was bought on top of that; for gear, on top of 100.
constexpr int kKnown = 1;
// A stored 102 means two pieces are waiting; 100 or less means none.
constexpr int kGearBoughtAbove = 100;
constexpr float kBigHeadChance = 0.08f;

// A stored 4 gives 3 and a stored 1 gives 0. A stored 0 gives -1, so callers test for at least 1
// or loop while the number is above 0.
int Bought(const SO_Item& item) {
    return FileBasedPrefs::GetInt(item.Name) - kKnown;
}

// Drops the whole bought count but leaves the item known. Without a GameManager the stored number
// stays as it was.
void UseUpPurchase(const SO_Item& item) {
    if (GameManager::Instance) FileBasedPrefs::SetInt(item.Name, kKnown);
}

// The three lists spend purchases differently. With a stored 4, a usable is added three times and
// the 4 stays, to be lowered by UseItemCharacter; a passive is granted once and an artifact three
// times, and both then go back to 1.
void PackSupplies(Character& hero, const ItemsDataBase& catalogue) {
    for (const auto& item : catalogue.usableItems) {
        for (int left = Bought(*item); left > 0; --left) hero.AddItem(item);
    }
    for (const auto& item : catalogue.passiveItems) {
        // A hero whose inv_mod is already above 0 gets no further AddInvSlots passive. The skip
        // comes before UseUpPurchase, so that purchase stays stored.
        const bool secondChest = item->effect && item->effect->buffType == BuffTypes::AddInvSlots && hero.inv_mod > 0;
        if (Bought(*item) < 1 || secondChest || hero.InventoryContainsItem(item)) continue;
        // A passive that is destroyed on use never enters the bag here: its effect goes straight
        // onto the hero. Others pass through AddItem, without a title and marked as made in the
        // fortress.
        item->destroyOnUsePassive ? hero.AddEffect(item->effect, false) : hero.AddItem(item, {}, false, true);
        UseUpPurchase(*item);
    }
    for (const auto& item : catalogue.artifactItems) {
        if (Bought(*item) < 1) continue;
        for (int left = Bought(*item); left > 0; --left) hero.AddItem(item, {}, false, true);
        UseUpPurchase(*item);
    }
}

// Puts on one copy of each offer with a purchase left, so a stored 103 becomes 102. When several
// offers qualify, each replaces the one before and the last in the list stays on. The onlyIfEmpty
// test is made once, before the first of them.
template <class Gear>
void WearBought(Character& hero, Shared<Gear>& slot, const std::vector<Shared<Gear>>& offers, bool onlyIfEmpty) {
    if (onlyIfEmpty && slot) return;
    for (const Shared<Gear>& offer : offers) {
        if (FileBasedPrefs::GetInt(offer->Name) <= kGearBoughtAbove) continue;
        // The old piece has to come off while the slot still holds it, or its enchantments and
        // curses would stay on the hero.
        if (slot) hero.UnequipItem(slot);
        // Quality and origin are set on a copy, which leaves the catalogue's offer as it was.
        slot = CopyOf(offer);
        slot->ChangeQuality(slot->Quality, true, true);
        slot->wasCreatedInFortress = true;
        FileBasedPrefs::AddInt(offer->Name, -1);
        hero.EquipItem(slot);
    }
}

// A body without this part is skipped, while an empty sprite is still assigned and blanks the
// part.
void Show(Ref<SpriteRenderer> part, const Shared<Sprite>& sprite) {
    if (part) part->sprite = sprite;
}

// Each sleeve falls back by itself: armor that brings only a left sleeve leaves the default on the
// right arm, and no armor gives both defaults.
void ShowSleeves(Character& hero, const Shared<SO_ItemBody>& armor) {
    Show(hero.UpperArm_L, armor && armor->EquipUpperL ? armor->EquipUpperL : hero.UpperArmL_Default);
    Show(hero.UpperArm_R, armor && armor->EquipUpperR ? armor->EquipUpperR : hero.UpperArmR_Default);
}

void ShowOnBody(Character& hero, const Shared<SO_ItemEquip>& item) {
    const Shared<Sprite>& sprite = item->EquipSprite;
    switch (item->EquipSlot) {
        case EquipmentSlots::Head: return Show(hero.HeadSprite, sprite);
        case EquipmentSlots::Shield:
        case EquipmentSlots::Book: return Show(hero.LeftHandSprite, sprite);
        case EquipmentSlots::Body: Show(hero.BodySprite, sprite); return ShowSleeves(hero, item.As<SO_ItemBody>());
        case EquipmentSlots::Weapon:
        case EquipmentSlots::Bow:
        case EquipmentSlots::Staff:  // the rig mirrors the whole left arm
            // A weapon carried in place of a shield is known by being the very object in
            // ShieldWeapon, so that field must be set before the piece is shown.
            return Show(item == hero.ShieldWeapon ? hero.LeftHandSprite : hero.RightHandSprite, sprite);
        case EquipmentSlots::Arrows:
            Show(hero._bodyParts_ArcherQuiver, sprite);
            if (const auto arrows = item.As<SO_ItemShield>())
                Show(hero._bodyParts_ArcherArrowInHand, arrows->AltProjectileSprite);
            return;
        // Pieces for other slots, such as rings, do not change the look.
        default: return;
    }
}

// The enchantments that act while the piece is worn. A ring's are artifact effects, which its wearer applies.
std::vector<Shared<ItemEffect>> WornEnchantments(const Shared<SO_ItemEquip>& item) {
    return item.As<SO_ItemWeapon>() || item.As<SO_ItemArmor>() ? item->CurrentEffects()
                                                               : std::vector<Shared<ItemEffect>>();
}

void Enchant(Character& hero, const ItemEffect& enchantment) {
    if (!enchantment.effectBuff) return;
    // A lasting buff belongs to its item, so that neither a potion nor another piece can displace it.
    const Shared<Buff> buff = enchantment.effectBuff->Copy();
    // The flag goes on the copy, so the item's own buff is unchanged. A timed buff keeps whatever
    // flag it had.
    buff->Passive |= buff->IsPermanent();
    hero.AddEffect(buff);
    if (enchantment.useEffectToPets) hero.ctrl->AddEffect_Pets(buff);
}

// Undoes Enchant. What the hero received was a copy, so the buff handed over for removal here is
// not the same object.
void Disenchant(Character& hero, const Shared<ItemEffect>& enchantment) {
    const Shared<Buff>& buff = enchantment->effectBuff;
    if (!buff) {
        const auto weapon = enchantment.As<ItemEffectWeapon>();
        // This weapon effect has no buff to take away; its lasting result is the raised skeletons,
        // which go when the weapon does.
        if (weapon && weapon->effect == WeaponEffects::ressurectSkeleton) hero.Player()->KillAll_RessurectedSkeletons();
        return;
    }
    // With zeroingOnRemove the removal names only the buff's type. Otherwise this piece's buff is
    // passed, and only if the hero has one of that type.
    if (const auto armor = enchantment.As<ItemEffectArmor>(); armor && armor->zeroingOnRemove) {
        hero.RemoveEffect(buff->buffType);
    } else if (hero.BuffsContainsType(buff->buffType)) {
        hero.RemoveEffect(buff);
    }
    if (enchantment->useEffectToPets) hero.ctrl->RemoveEffect_Pets(buff);
}

// Only a two-handed hammer, staff or spear needs a layer of its own. An empty hand, a one-handed
// weapon and other two-handed types use Default.
AnimationLayers GripOf(const Shared<SO_ItemWeapon>& weapon) {
    if (!weapon || !weapon->twoHanded) return AnimationLayers::Default;
    switch (weapon->weaponTypeAdditional) {
        case WeaponTypesAdditional::hammer:
        case WeaponTypesAdditional::staff: return AnimationLayers::TH_Hammer;
        case WeaponTypesAdditional::spear: return AnimationLayers::TH_Spear;
        default: return AnimationLayers::Default;
    }
}

}  // namespace

// ItemsDB has to be loaded first, since everything after reads it. Supplies go to player 0 alone,
// while gear is checked for every hero. The partner's look and the animation are updated last,
// once the slots are settled.
void Character::LoadItems(bool onlyEmptySlots) {
    ItemsDB = ItemsDataBase::Load();
    if (PlayerID() == 0) PackSupplies(*this, *ItemsDB);
    WearBought(*this, Head, ItemsDB->equipmentHead, onlyEmptySlots);
    WearBought(*this, Body, ItemsDB->equipmentBody, onlyEmptySlots);
    WearBought(*this, Weapon, ItemsDB->WeaponsOf(charClass), onlyEmptySlots);
    // The weapon slot is filled first because a two-handed weapon rules out an off hand; its
    // purchase then stays stored.
    if (!Weapon || !Weapon->twoHanded) WearBought(*this, Shield, ItemsDB->OffHandsOf(charClass), onlyEmptySlots);
    if (const auto partner = NetEntityCharacter()) partner->ChangeEquip();
    UpdateAnimationState();
}

// Gives the piece its look and its effects but does not store it: the caller fills the slot, as
// WearBought does just before.
void Character::EquipItem(Shared<SO_ItemEquip> item) {
    if (!item) return;
    if (item->EquipSprite) ShowOnBody(*this, item);
    for (const auto& enchantment : WornEnchantments(item)) Enchant(*this, *enchantment);
    // Curses are added outside WornEnchantments, so a ring brings its curses here too.
    AddCurses(item->curseEffects);
}

// Takes away effects only. The caller empties the slot, and the sprite stays until
// EquipCheckDefaults runs.
void Character::UnequipItem(Shared<SO_ItemEquip> item) {
    if (!item) return;
    // The stand-in comes off for the weapon that was put on.
    const Shared<SO_ItemEquip> worn = item == ShieldTemp && ShieldWeapon ? Shared<SO_ItemEquip>(ShieldWeapon) : item;
    for (const auto& enchantment : WornEnchantments(worn)) Disenchant(*this, enchantment);
    // The equiped list loses the item that was passed in, even when the effects came from
    // ShieldWeapon.
    RemoveFirst(equiped, item);
    RemoveCurses(worn->curseEffects);
}

// Restores the bare look wherever a slot is empty or its piece has no sprite. Call it after the
// slots have changed, as it reads them and not the list of worn items.
void Character::EquipCheckDefaults() {
    const auto shows = [](const Shared<SO_ItemEquip>& item) { return item && item->EquipSprite; };
    if (!shows(Head)) Show(HeadSprite, HeadDefault);
    const DateTime today = Calendar::Now();
    if (today.month == 4 && today.day == 1 && Chance(kBigHeadChance) && HeadSprite)
        HeadSprite->Owner()->SetLocalScale(1.5f);
    if (!shows(Body)) Show(BodySprite, BodyDefault);
    ShowSleeves(*this, Body);
    // The two defaults are named as seen from the front.
    if (!shows(Weapon)) Show(RightHandSprite, LeftHandDefault);
    if (!shows(Shield)) {
        Show(LeftHandSprite, RightHandDefault);
        Show(_bodyParts_ArcherQuiver, {});
        Show(_bodyParts_ArcherArrowInHand, _archerArrowSpriteDefault);
    }
    // A two-handed weapon switches the left hand's renderer off, whatever sprite was just set on
    // it.
    if (LeftHandSprite) LeftHandSprite->SetEnabled(!Weapon || !Weapon->twoHanded);
}

// Hides the hand by colour and leaves the enabled flag alone, since EquipCheckDefaults sets that
// one by the weapon.
void Character::HideOffHandIfAway() {
    if (LeftHandSprite && (torch || !ctrl->HasShieldToThrow())) LeftHandSprite->color = colors::kClear;
}

// At most one of the two grip layers has full weight. Run it after the weapon slot changes,
// because the grip is read from there.
void Character::UpdateAnimationState() {
    const AnimationLayers grip = GripOf(Weapon);
    if (const Ref<Animator> animator = GetComponent<Animator>()) {
        for (const AnimationLayers layer : {AnimationLayers::TH_Spear, AnimationLayers::TH_Hammer}) {
            // The enumerator doubles as the animator's layer index, so a rig with fewer layers is
            // passed over.
            const int index = static_cast<int>(layer);
            if (index < animator->LayerCount()) animator->SetLayerWeight(index, layer == grip ? 1 : 0);
        }
    }
    if (!RightHandSprite || !Hand_L) return;
    Ref<RotateToObject> aim = RightHandSprite->GetComponent<RotateToObject>();
    // The component is added once and found again on later calls. With a Default grip it is only
    // disabled and keeps its old target.
    if (!aim) aim = RightHandSprite->Owner()->AddComponent<RotateToObject>();
    if (grip != AnimationLayers::Default)
        aim->SetTarget(Hand_L->Owner(), {grip == AnimationLayers::TH_Hammer ? 0.06f : 0.03f, 0});
    aim->SetEnabled(grip != AnimationLayers::Default);
}

}  // namespace gloam
