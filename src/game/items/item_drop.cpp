/*
 * Takes a pickup from its creation to its rest on the floor. Init prepares the item or orb, throws
 * it and schedules Stop, which either pays loose coins out at once or settles the pickup and ends
 * its physics. DefInit calls Init for hand-placed pickups, InitRPC builds one from a path, and
 * OnFirstFrame lays a restored one straight down. The flags inited, wasLoaded, stoped and taken_
 * tell these paths apart and keep a step from running twice.
 */
#include "game/items/item_drop.h"

#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/coop/drop_network_controller.h"
#include "game/core/game_manager.h"
#include "game/items/so_item_equip.h"
#include "game/items/so_item_usable.h"
#include "game/ui/sfx_controller.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/object_helpers.h"
#include "platform/animation/clip_player.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {

REFLECT_ENUM(DropEffect, NONE, ADD_HP, ADD_ST, ADD_GOLD, ITEM_EQUIP, ITEM_USABLE, ITEM_TRASH, EXPLOSION, EVENT,
             ADD_CRYSTALL, ADD_XP, ADD_TOWER_MOD);
REFLECT(ItemDrop, Component) {
    FIELDS(effect, manualInstance, PricePerUnit, Value, item, mod, CanBeRecipe, CoinsIgnoreDeepStone, customDir,
           obstacels, itemSprite, outline, coinsSprites, RecipeBackground, OnGetObject, OnGetIfRecipe, SFX_OnDestroy,
           SFX_OnDrop, SFX_OnGet, isPlayerDrop);
    METHODS(Init, Stop, SetAsRecipe);
}
REFLECT(ItemDrop_Trigger, Component) {}
REFLECT(ItemDrop_IfPlayerHavent, Component) {}

namespace {

// Times both the call of Stop and the offline pause before the pickup can be taken.
constexpr float kHopSeconds = 0.3f;
constexpr float kOnlinePauseSeconds = 0.5f;
constexpr float kHandPlacedHop = 0.25f;
constexpr float kHopSpread = 0.8f;
constexpr float kTopHopSpeed = 4;
constexpr float kLandingVolume = 0.5f;
constexpr int kLargestPile = 100;
constexpr int kMostSwaying = 36;
constexpr float kStillChance = 0.4f;
constexpr float kOutlineDelay = 0.1f;
// UNCOMMON2 to LEGENDARY5.
constexpr std::array<Color, 4> kOutlineColors{
    {{1, 0.5f, 0, 0.55f}, {0.75f, 0.12f, 0, 0.55f}, {0.6f, 0, 0.7f, 0.55f}, {0.15f, 0.75f, 1, 0.55f}}};

Ref<Character> LocalHero() {
    return GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr;
}

// A perk whose value is a chance in percent.
bool PerkStrikes(const Character& hero, PerkKind kind) {
    int percent = 0;
    // The sign of the perk's value is ignored: -15 and 15 both give a chance of 0.15. A hero
    // without the perk causes no roll.
    return hero.HasPassiveParam(kind, percent) && Chance(std::abs(percent) * 0.01f);
}

}  // namespace

Shared<SO_Item> ItemDrop::ItemCopy(Shared<SO_Item> item) {
    return CopyOf(item);
}

DropEffect ItemDrop::KindOf(Shared<SO_Item> item) {
    if (item.As<SO_ItemEquip>()) return DropEffect::ITEM_EQUIP;
    return item.As<SO_ItemUsable>() ? DropEffect::ITEM_USABLE : DropEffect::ITEM_TRASH;
}

Ref<DropNetworkController> ItemDrop::NetController() const {
    return GetComponent<DropNetworkController>();
}

void ItemDrop::Play(std::string_view clip) const {
    if (const Ref<ClipPlayer> player = GetComponent<ClipPlayer>()) player->Play(clip);
}

void ItemDrop::OnEnable() {
    canGet = true;
    // Online this pause is not started here, and the pickup can be taken from the moment it is
    // enabled.
    if (!GameManager::isConnected()) Start(NotActive());
}

void ItemDrop::OnFirstFrame() {
    DefInit(false);
    // What a snapshot brings back already lies where it landed.
    if (wasLoaded && !inited && !GameManager::isConnected()) {
        UpgradeCoinsState(Value);
        if (const Ref<Body> body = GetComponent<Body>()) body->type = Body::Type::fixed;
        Stop();
    }
}

std::vector<Ref<Collider>> ItemDrop::Touching() const {
    const Ref<ItemDrop_Trigger> reach = GetComponentInChildren<ItemDrop_Trigger>();
    return reach ? reach->GetComponent<Collider>()->Contacts() : std::vector<Ref<Collider>>();
}

Routine ItemDrop::NotActive() {
    canGet = false;
    co_await Seconds(GameManager::isConnected() ? kOnlinePauseSeconds : kHopSeconds);
    // It may have been taken during the pause, and must not become available again.
    canGet = !taken_;
    if (!inited && !wasLoaded) co_return Destroy(Owner());
    // Whoever came during the pause was turned away, and will not enter again.
    for (const Ref<Collider>& other : Touching()) {
        // A hero standing on what was just dropped does not get it straight back; he is only
        // remembered as being above it.
        if (!isPlayerDrop) {
            OnTriggerEnter2D_Function(other);
        } else if (other->Owner()->HasTag("Player")) {
            dropperAbove_ = other->Owner();
        }
    }
}

Routine ItemDrop::DrawOutline() {
    co_await Seconds(kOutlineDelay);
    const auto gear = item.As<SO_ItemEquip>();
    // Anything but equipment gives -1, which HasIndex rejects, so the halo stays clear.
    const int grade = gear ? static_cast<int>(gear->Quality) - 1 : -1;
    if (outline && !taken_ && HasIndex(kOutlineColors, grade)) outline->color = kOutlineColors[grade];
}

void ItemDrop::DefInit(bool useRandomVelocity) {
    // The halo starts clear and DrawOutline colours it after a short delay. By then the Init call
    // below has rolled the quality that the colour depends on.
    if (outline) outline->color = colors::kClear;
    if (item.As<SO_ItemEquip>()) {
        // The pickup needs an item of its own before a quality is rolled into it. One built by
        // InitRPC already has its copy.
        if (!wasLoaded && !inited) item = ItemCopy(item);
        Start(DrawOutline());
    }
    if (manualInstance && !inited) {
        // Without the random velocity the strength is zero: the pickup plays its jump but gets no
        // push.
        Init(useRandomVelocity ? kHandPlacedHop : 0);
    } else {
        Play("drop_jump");
    }
}

void ItemDrop::InitRPC(const std::string& itemPath, int value, DropEffect dropEffect) {
    effect = dropEffect;
    if ((IsItemKind() || effect == DropEffect::EVENT) && !itemPath.empty()) {
        item = ItemCopy(Content::Load<SO_Item>(itemPath));
        if (!item) Log::Error("A pickup names \"{0}\", which is not an item", itemPath);
        // The loaded item decides which of the three item kinds this is, whatever kind was passed
        // in. An event keeps its kind.
        if (item && IsItemKind()) effect = KindOf(item);
        if (item) itemSprite->sprite = item->Icon;
        if (const auto gear = item.As<SO_ItemEquip>()) gear->useRandomQuality = false;
    }
    Value = value;
    // Must be set before DefInit, which would otherwise copy the item a second time. It also keeps
    // NotActive from removing a pickup that was not started by Init.
    wasLoaded = true;
    DefInit(true);
}

void ItemDrop::Init(float str) {
    inited = false;
    if (item) {
        // A hand-placed pickup holds the definition itself, and a roll must not reach that.
        if (item == Content::Load<SO_Item>(item->AssetName())) item = ItemCopy(item);
        PrepareItem();
    }
    // Comes before the throw, since an orb may become a coin here, and Stop then has to treat it
    // as one. If orbs are switched off, the pickup is hidden and Stop is not scheduled.
    if ((effect == DropEffect::ADD_HP || effect == DropEffect::ADD_ST) && !PrepareOrb())
        return Owner()->SetActive(false);
    if (effect == DropEffect::ADD_TOWER_MOD && mod) itemSprite->sprite = mod->modIcon;

    RigidUp(IsZero(customDir) ? Scatter(kHopSpread) : customDir, str);
    Play("drop_jump");
    inited = true;
    // Stop is found by its name, so a new name has to be changed here and in METHODS as well.
    Invoke("Stop", kHopSeconds);
    if (SFXController::Instance) {
        // An item's own landing sound goes before the pickup's general one.
        const AudioClipSet& landing = item && !item->sfx_drop.empty() ? item->sfx_drop : SFX_OnDrop;
        SFXController::Instance->PlaySFX(landing, Position2D(), kHopSeconds, kLandingVolume);
    }
}

// False when there are no orbs in this run.
bool ItemDrop::PrepareOrb() {
    if (TowerMod::isActive(TowerMod::ModTypes::NoLifeSpheres)) return false;
    const Ref<Character> hero = LocalHero();
    // Without a local hero there is no perk to ask, and the orb stays an orb.
    if (!hero || !PerkStrikes(*hero, PerkKind::penalties_spheresToCoin)) return true;
    TurnToCoin();
    // The peer that made the orb rolled for it, and the others must see the coin that it became.
    const Ref<DropNetworkController> partner = NetController();
    if (GameManager::isConnected() && partner && partner->IsAttached()) partner->WriteData();
    return true;
}

void ItemDrop::TurnToCoin() {
    effect = DropEffect::ADD_GOLD;
    Value = 1;
    if (!coinsSprites.empty()) itemSprite->sprite = coinsSprites.front();
}

void ItemDrop::PrepareItem() {
    // Sets CanBeRecipe, which RollBlueprint reads, so it has to run first.
    LimitBlueprintByPrice();
    if (IsItemKind() && RollBlueprint()) SetAsRecipe();
    // A blueprint gets no quality, and its own sprite must stay empty because the icon sits on the
    // background's child.
    if (recipe) return;
    const auto gear = item.As<SO_ItemEquip>();
    // What a player dropped keeps the quality it had, and amulets are not rolled at all.
    if (gear && IsItemKind() && !isPlayerDrop && !item.As<SO_ItemAmulet>()) SO_ItemEquip::RandomQuality(gear);
    itemSprite->sprite = item->Icon;
}

void ItemDrop::RigidUp(Vec2 dir, float str) {
    const Ref<Body> body = GetComponent<Body>();
    // With an obstacle less than one unit away in that direction there is no push, and the pickup
    // stays where it appeared.
    if (!body || Physics::Raycast(Position2D(), dir, 1, obstacels)) return;
    body->AddImpulse(dir * str);
    // Pickups are light, so that the faint throw of loot scatters it; a hero's throw must not cross the room.
    if (body->Velocity().Length() > kTopHopSpeed) body->SetVelocity(body->Velocity().Normalized() * kTopHopSpeed);
}

bool ItemDrop::CollectsItself() const {
    const Ref<Character> hero = LocalHero();
    // The perk may be rolled anew on each call, so ask once and act on that answer.
    return hero && (hero->GetGoldNow || PerkStrikes(*hero, PerkKind::params_coinsGetOnDrop));
}

void ItemDrop::Stop() {
    // The scheduled call and the one from OnFirstFrame can both arrive, and a pickup may be taken
    // while it hops.
    if (stoped || taken_) return;
    const bool looseCoins = effect == DropEffect::ADD_GOLD && !CoinsIgnoreDeepStone;
    if (looseCoins && CollectsItself()) {
        GiveCoins(*LocalHero());
        return DisableMe();
    }
    if (const Ref<Body> body = GetComponent<Body>()) Settle(*body);
    if (looseCoins && GameManager::Instance) {
        // Loose coins stop answering to touch and are listed with the game manager instead.
        GetComponent<CircleCollider>()->SetEnabled(false);
        GameManager::Instance->dropCoins.push_back(Owner());
    }
    stoped = true;
}

// A floor full of loot stays cheap: nothing that lies still is simulated, and only some of it sways.
void ItemDrop::Settle(Body& body) {
    body.SetVelocity({});
    Destroy(&body);
    // Only now is it certain that the pickup can be reached, whatever pause is still running.
    canGet = true;
    const Ref<GameManager> game = GameManager::Instance;
    // Below the limit of 36, four in ten still lie motionless. The flag and the counter change
    // together, so that a swaying pickup can later be counted out.
    if (!game || game->activeLoot >= kMostSwaying || Chance(kStillChance)) return;
    game->UpdateActiveLootCounter(true);
    isActiveLoot = true;
    if (const Ref<ClipPlayer> player = GetComponent<ClipPlayer>()) player->PlayQueued("drop_idle");
}

void ItemDrop::UpgradeCoinsState(int newPrice) {
    if (effect != DropEffect::ADD_GOLD) return;
    Value = newPrice;
    // The range up to 100 is divided evenly among the sprites. With five sprites the step is 25: a
    // value of 60 fails against 100 and 75, passes 50 and takes the third sprite, and only a value
    // above 100 takes the last. A value at or below the lowest step keeps the present sprite, and
    // without sprites only Value changes.
    const int largest = Count(coinsSprites) - 1;
    if (largest == 0) itemSprite->sprite = coinsSprites.front();
    for (int smaller = 0; smaller < largest; ++smaller) {
        if (kLargestPile - smaller * (kLargestPile / largest) >= newPrice) continue;
        itemSprite->sprite = coinsSprites[largest - smaller];
        return;
    }
}

void ItemDrop_Trigger::OnTriggerEnter(Ref<Collider> other) {
    GetComponentInParent<ItemDrop>()->OnTriggerEnter2D_Function(other);
}

void ItemDrop_Trigger::OnTriggerExit(Ref<Collider> other) {
    GetComponentInParent<ItemDrop>()->OnTriggerExit2D_Function(other);
}

void ItemDrop_IfPlayerHavent::OnEnable() {
    const Shared<SO_Item> reward = GetComponent<ItemDrop>()->item;
    const Ref<SceneObject> player = Scene::FindWithTag("Player");
    const Ref<Character> hero = player ? player->GetComponent<Character>() : nullptr;
    if (!reward || !hero) return;
    // Compared by name, so a worn copy with another quality counts as owned too. Without a reward
    // or a hero the pickup stays.
    const bool worn = std::ranges::any_of(hero->equiped, [&](const auto& gear) { return gear->Name == reward->Name; });
    if (worn || hero->InventoryContainsItem(reward)) Destroy(Owner());
}

}  // namespace gloam
