// Which items may turn up as loot, and how an item becomes a pickup.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/coop/custom_network.h"
#include "game/coop/drop_network_controller.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/items/bag.h"
#include "game/items/item_drop.h"
#include "game/items/price_caps.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_weapon.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

// Lets a passive item through about one time in four.
constexpr float kPassiveRefusedChance = 0.75f;
// Weapons dearer than this pass whatever the party wields, so from a price of 850 on the weapon
// type no longer matters.
constexpr int kDearestForeignWeapon = 849;
constexpr float kForeignWeaponChance = 0.035f;
constexpr float kEarlyCapChance = 0.987f;
constexpr float kArenaCapChance = 0.96f;
// Rows must rise by level, because ExceedsCap stops at the first one that reaches it. Floor 4 uses
// the row for 5, so a price of 1200 is too high there, while floor 12 has no early cap.
constexpr PriceCap kEarlyCaps[] = {{2, 700}, {5, 1150}, {11, 1400}};
constexpr PriceCap kDepthCaps[] = {{19, 2000}, {29, 3000}};
constexpr PriceCap kArenaCaps[] = {{2, 950}, {4, 1400}, {9, 2000}};

constexpr int kPlacingTries = 51;
constexpr float kScatterRadius = 0.5f;
constexpr float kClearance = 0.2f;
constexpr LayerMask kObstacles = LayerMask::Of({8, 21});

// Each kind has its own test, and the first that applies decides. Kinds without one, such as
// helmets and body armour, fall through to the end and pass.
bool SuitsParty(const Shared<SO_Item>& item, const GameManager::Heroes& party) {
    if (bag::IsPassive(item)) return !Chance(kPassiveRefusedChance);
    if (item.As<SO_ItemRing>()) return FileBasedPrefs::GetInt("bld_jeweler") != 0;
    if (const auto weapon = item.As<SO_ItemWeapon>()) {
        // The roll comes last and is drawn only if no hero uses this weapon type and the price is
        // not above the limit.
        return std::ranges::any_of(party, [&](const auto& hero) { return hero->weaponType == weapon->weaponType; }) ||
               item->PriceNormal > kDearestForeignWeapon || Random::Value() <= kForeignWeaponChance;
    }
    const auto offHand = item.As<SO_ItemShield>();
    return !offHand ||
           std::ranges::any_of(party, [&](const auto& hero) { return hero->charClass == offHand->characterClass; });
}

// Tries random points around the position and falls back to the position itself when all 51 are
// blocked.
Vec2 FreePointNear(Vec2 position) {
    for (int attempt = 0; attempt < kPlacingTries; ++attempt) {
        const Vec2 offset = Random::InsideUnitCircle() * kScatterRadius;
        // Pushes the offset outwards by the clearance on both axes, so (0.3, -0.1) becomes (0.5,
        // -0.3).
        const Vec2 point = position + offset + Vec2{Sign(offset.x), Sign(offset.y)} * kClearance;
        // The circle test keeps the pickup out of obstacles; the line test keeps it from landing
        // on the far side of one.
        if (!Physics::OverlapCircle(point, kClearance, kObstacles) && !Physics::Linecast(position, point, kObstacles))
            return point;
    }
    return position;
}

Ref<SceneObject> TemplateOf(const SO_Item& item) {
    return item.dropObj ? item.dropObj : Content::Template("_DropItem");
}

Ref<SceneObject> Fill(Ref<SceneObject> pickup, const SO_Item& item, DropEffect kind) {
    pickup->SetName(item.Name + "_drop");
    const Ref<ItemDrop> drop = pickup->GetComponent<ItemDrop>();
    // The pickup owns a copy, so later changes to the source item do not reach it.
    drop->item = item.Copy();
    drop->effect = kind;
    drop->itemSprite->sprite = item.Icon;
    return pickup;
}

Ref<SceneObject> LocalPickup(const SO_Item& item, Vec2 position, DropEffect kind) {
    const Ref<SceneObject> pickup = Instantiate(TemplateOf(item), position);
    // Without its network components the pickup stays on this peer. They are removed before the
    // caller receives the object.
    DestroyNow(pickup->GetComponent<DropNetworkController>());
    DestroyNow(pickup->GetComponent<NetEntity>());
    return Fill(pickup, item, kind);
}

}  // namespace

// Needs a running GameManager. The party test comes first, then the price caps, which compare
// PriceNormal without the shop's markup.
bool SO_Item::CanGenerateItem() const {
    const GameManager& game = *GameManager::Instance;
    if (!SuitsParty(this, game.Players_Alived())) return false;
    // The roll lets 1.3% of the calls skip this cap. It stands before the arena test, so it is
    // drawn in boss arenas too; reordering the conditions would change how many rolls are made.
    if (Chance(kEarlyCapChance) && !game.BossArena && ExceedsCap(kEarlyCaps, game.curDungLvl, PriceNormal))
        return false;
    // No luck gets round this cap, and it holds in arenas as well: on floor 15 nothing above 2000
    // passes.
    if (ExceedsCap(kDepthCaps, game.curDungLvl, PriceNormal)) return false;
    // In an arena the boss level picks the row, and 4% of the rolls ignore the cap.
    return !(Chance(kArenaCapChance) && game.BossArena && ExceedsCap(kArenaCaps, game.curBossLvl, PriceNormal));
}

Ref<SceneObject> SO_Item::CreateDrop() const {
    return CreateDrop(ItemDrop::KindOf(this));
}

Ref<SceneObject> SO_Item::CreateDrop(DropEffect dropEffect) const {
    return LocalPickup(*this, {}, dropEffect);
}

Ref<SceneObject> SO_Item::CreateDrop(Vec2 position, bool randomOffset) const {
    return LocalPickup(*this, randomOffset ? FreePointNear(position) : position, ItemDrop::KindOf(this));
}

// Keeps the network components that LocalPickup removes.
Ref<SceneObject> SO_Item::CreateNetworkDrop() const {
    return Fill(CustomNetwork::Instantiate(TemplateOf(*this), {}), *this, ItemDrop::KindOf(this));
}

}  // namespace gloam
