// What happens when a hero, or a companion who gathers coins, touches a pickup.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/coop/character_network_controller.h"
#include "game/coop/custom_network.h"
#include "game/coop/drop_network_controller.h"
#include "game/coop/global_event_listener_dungeon.h"
#include "game/coop/lobby_manager.h"
#include "game/core/character_statistic_database.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/items/bag.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_equip.h"
#include "game/player/character_stats_ui.h"
#include "game/player/player_input_manager.h"
#include "game/ui/popup_new_unlocked.h"
#include "game/ui/settings_manager.h"
#include "game/world/quest_manager.h"
#include "game/world/tower_mod.h"

namespace gloam {
namespace {

constexpr float kHealthPerValue = 0.5f;
constexpr int kLargestGift = 7;
constexpr float kExperienceShare = 0.01f;
constexpr int kMostExperience = 50;
constexpr Color kGemColor{0.1f, 1, 0.2f, 1};

// An empty drop withdraws whatever the hero's button offers, so callers check IsShownTo first.
void Offer(Ref<ItemDrop> drop, const Character& hero) {
    if (PlayerInputManager::Instance) PlayerInputManager::Instance->SetGetItem(drop, hero.PlayerID());
}

// False as well when there is no input manager or the hero has no panel, so a withdrawal is then
// skipped.
bool IsShownTo(const Character& hero, Ref<ItemDrop> drop) {
    const Ref<PlayerInputManager> display = PlayerInputManager::Instance;
    const Ref<CharacterStatsUI> panel = display ? display->PanelOf(hero.PlayerID()) : nullptr;
    return panel && panel->CheckGetItem(drop);
}

Ref<Character> HeroOf(const Collider& collider) {
    return collider.Owner()->HasTag("Player") ? collider.GetComponent<Character>() : nullptr;
}

}  // namespace

// In a connected game a pickup with a network partner waits until that partner is attached. The
// local hero must exist even when a companion does the touching, because the companion's coins are
// credited to him. A refusal from GiveTo leaves the pickup in place for a later touch.
void ItemDrop::OnTriggerEnter2D_Function(Ref<Collider> other) {
    const Ref<DropNetworkController> partner = NetController();
    if (taken_ || (GameManager::isConnected() && partner && !partner->IsAttached())) return;
    const Ref<Character> local = GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr;
    if (!local) return;

    if (const Ref<Character> hero = HeroOf(*other)) {
        if (MayBeTakenBy(*hero) && GiveTo(*hero)) DisableMe();
    } else if (effect == DropEffect::ADD_GOLD && other->Owner()->HasTag("ItemsColllect")) {
        GiveCoins(*local);
        DisableMe();
    }
}

// Stepping off ends the dropper's exclusion, so he can take his own drop back on his next touch.
void ItemDrop::OnTriggerExit2D_Function(Ref<Collider> other) {
    const Ref<Character> hero = HeroOf(*other);
    if (!hero || taken_) return;
    if (dropperAbove_ == hero->Owner()) dropperAbove_ = {};
    std::erase(offeredTo_, hero);
    // The button may offer another pickup that he still stands on, or an object: that is not this pickup's to take.
    if (IsShownTo(*hero, this)) Offer({}, *hero);
    // The early return for taken pickups matters here: without it, leaving would set canGet again
    // after MarkTaken had cleared it.
    canGet = true;
}

// A dead hero can take no item, and nothing at all in a scene that CheckStaticLocation accepts. In
// a connected game only the peer that owns the hero may take for him, so the same touch seen on
// another machine gives nothing there.
bool ItemDrop::MayBeTakenBy(const Character& hero) const {
    if (!canGet || dropperAbove_ == hero.Owner()) return false;
    if (!hero.alive && (item || LobbyManager::CheckStaticLocation(Scene::Name()))) return false;
    if (!GameManager::isConnected()) return true;
    const Ref<CharacterNetworkController> player = hero.NetEntityCharacter();
    return player && player->IsOwner() && player->State().GameState() == 0;
}

bool ItemDrop::WasOfferedTo(const Character& hero) const {
    return std::ranges::any_of(offeredTo_, [&](const Ref<Character>& one) { return one == &hero; });
}

// The list holds a hero once however often he touches the pickup, but the button is set again each
// time, since it may have moved to another pickup meanwhile.
void ItemDrop::OfferTo(Character& hero) {
    if (!WasOfferedTo(hero)) offeredTo_.emplace_back(&hero);
    Offer(this, hero);
}

// Having been offered is not enough: the hero may have died or the pickup may have gone since, so
// the conditions are checked afresh.
bool ItemDrop::IsOfferedTo(const Character& hero) const {
    return WasOfferedTo(hero) && !taken_ && Owner()->ActiveInHierarchy() && MayBeTakenBy(hero);
}

// False when the pickup stays on the floor.
bool ItemDrop::GiveTo(Character& hero) {
    switch (effect) {
        case DropEffect::ADD_HP:
        case DropEffect::ADD_ST: GiveOrb(hero); return true;
        case DropEffect::ADD_GOLD: GiveCoins(hero); return true;
        case DropEffect::ITEM_EQUIP:
        case DropEffect::ITEM_USABLE:
        // These can fail, for want of room or because the item is only offered; the caller then
        // leaves the pickup active.
        case DropEffect::ITEM_TRASH: return item && GiveItem(hero);
        case DropEffect::EVENT: return GiveEventItem(hero);
        case DropEffect::ADD_CRYSTALL:
            PlayPickupSound();
            GetGemEvenet();
            return true;
        case DropEffect::ADD_XP:
            PlayPickupSound();
            // One hundredth of the hero's xp_max, cut to a whole number and held between 1 and 50:
            // 3050 gives 30, 80 gives 1 and 9000 gives 50.
            hero.AddXP(Clamp(TruncateToInt(hero.xp_max * kExperienceShare), 1, kMostExperience));
            return true;
        case DropEffect::ADD_TOWER_MOD:
            if (mod) UnlockModifier();
            return true;
        default: return false;
    }
}

void ItemDrop::PlayPickupSound() const {
    feedback::PlayAt(SFX_OnGet, Position2D());
}

// Life orbs restore half their Value and the others all of it, before the hero's artifact and
// passive bonuses are added. A life orb of Value 10 with bonuses of 2 and 1 restores 8.
void ItemDrop::GiveOrb(Character& hero) const {
    PlayPickupSound();
    const bool life = effect == DropEffect::ADD_HP;
    const float strength = life ? Value * kHealthPerValue : Value;
    const float amount = strength + (life ? hero.art_spheresMod_hp : hero.art_spheresMod_mp) +
                         hero.GetPassiveParam(PerkKind::params_spheresEffs);
    life ? hero.SetHP_cur(hero.HP + amount) : hero.SetST_cur(hero.ST + amount);
    ShowPopup("+" + ToText(amount), effect);
    if (!GameManager::isConnected()) return;
    // The gift sent to the session is taken from the strength before bonuses and held between 1
    // and 7: a life orb of Value 10 sends 5, one of Value 20 sends 7.
    const int gift = Clamp(TruncateToInt(strength), 1, kLargestGift);
    life ? GlobalEventListener_Dungeon::SendEvent_GetHP(gift) : GlobalEventListener_Dungeon::SendEvent_GetMP(gift);
}

// Peers are sent the unlocalized term or the bare unit, while the local popup uses the player's
// language. For the two orb kinds the text is a ready amount that only needs its unit.
void ItemDrop::ShowPopup(const std::string& text, DropEffect kind) const {
    if (kind != DropEffect::ADD_HP && kind != DropEffect::ADD_ST) {
        feedback::PeerPopup(Position2D(), text, colors::kWhite);
        return feedback::Popup(Position2D(), Localize(text), colors::kWhite);
    }
    const std::string unit = kind == DropEffect::ADD_HP ? "HP" : "MP";
    const Color color = kind == DropEffect::ADD_HP ? colors::kGreen : colors::kCyan;
    feedback::PeerPopup(Position2D(), text + unit, color);
    feedback::Popup(Position2D(), text + Localize("UI/Words/Popup" + unit), color);
}

// The toucher's coinsPrice is added here and the local hero's passive bonus in GetGoldEvent: Value
// 5 with 2 and 1 pays 8. The coin also leaves the manager's dropCoins list, so that list does not
// keep a spent pickup.
void ItemDrop::GiveCoins(const Character& hero) {
    PlayPickupSound();
    GetGoldEvent(Value + hero.coinsPrice);
    std::erase(GameManager::Instance->dropCoins, Owner());
}

// Also pays for items sold by the filters, so the passive bonus applies to them too.
void ItemDrop::GetGoldEvent(int value) const {
    const Ref<Character> hero = GameManager::Instance->Player_Mine();
    const int amount = value + hero->GetPassiveParam(PerkKind::params_coinsPrice);
    GameManager::Instance->AddMoney(amount, true, false);
    feedback::Popup(Position2D(), "+" + ToText(amount), colors::kWhite);
    feedback::PeerPopup(Position2D(), "+" + ToText(amount), colors::kWhite);
    CharacterStatisticDatabase::AddValue_All(StatisticTypes::coins, amount);
    int percent = 0;
    // HasPassiveParam fills in percent, and 15 becomes a chance of 0.15 to heal one point. The
    // qualified call runs Creature's own AddHP even if a derived class overrides it.
    if (hero->HasPassiveParam(PerkKind::params_coinsInHP, percent) && Chance(percent * 0.01f)) hero->Creature::AddHP(1);
}

// The peer popup gets the term itself and the local one its translation. The stored counter and
// the statistics are separate tallies, and both rise by one.
void ItemDrop::GetGemEvenet() const {
    constexpr const char* kTerm = "UI/Words/collectSingleGem";
    GameManager::Instance->AddCrystall(1, false);
    feedback::PeerPopup(Position2D(), kTerm, kGemColor);
    feedback::Popup(Position2D(), Localize(kTerm), kGemColor);
    FileBasedPrefs::AddInt("crystallsCounter", 1);
    CharacterStatisticDatabase::AddValue_All(StatisticTypes::gems, 1);
}

void ItemDrop::UnlockModifier() const {
    // Only an undiscovered modifier changes state, so one that has got further is not set back to
    // CanBuy. The popup appears either way.
    if (mod->State(false) == TowerMod::ModState::NotFounded) mod->SetState(TowerMod::ModState::CanBuy, false);
    GameManager::Instance->popup_NewUnlocked->Show(mod->modIcon, LocalizeUpper("UI/Other/MessageModifierUnlocked"),
                                                   Localize("Tower/Mods/mod_title_" + EnumName(mod->modType)),
                                                   Popup_NewUnlocked::Types::Modifiers);
}

bool ItemDrop::GiveEventItem(Character& hero) const {
    PlayPickupSound();
    // A full bag, such as 20 entries with an invSize of 20, leaves the item on the floor before
    // any quest or preference is touched.
    if (!item || Count(hero.inventory) >= static_cast<int>(hero.invSize)) return false;
    ReportToQuests();
    FileBasedPrefs::SetInt(item->Name, 1);
    // No sound is passed along, as the pickup's own was already played above.
    hero.AddItem(item, {}, true);
    return true;
}

// The order decides the outcome. A recipe is learned before the filters could sell it, a sale
// comes before the bag is considered, and an open stack is topped up without asking, even when
// automatic pickup is off.
bool ItemDrop::GiveItem(Character& hero) {
    if (recipe) {
        GetRecipe(item);
        return true;
    }
    if (CheckIfAutodestroy(item, hero)) {
        // A sold item still counts as found for quests.
        ReportToQuests();
        GetGoldEvent(item->RollScrap());
        feedback::PlayAt(SFX_OnDestroy, Position2D());
        return true;
    }
    if (InventoryAddUsable(hero)) return true;
    if (!SettingsManager::IsOn(&SettingsManager::main_autoGetDrop)) {
        // The hero gets it later through TakeInto; until then false keeps the pickup on the floor.
        OfferTo(hero);
        return false;
    }
    // Asked only after the stack test, so a bag without a free place can still add to a stack it
    // already holds.
    if (!hero.IsInventoryHasPlace()) return false;
    AddToBag(hero);
    return true;
}

bool ItemDrop::InventoryAddUsable(Character& hero) {
    if (!bag::OpenStackFor(hero, item)) return false;
    AddToBag(hero);
    return true;
}

// The button plays the pickup's own sound, where a touch plays the item's.
void ItemDrop::TakeInto(Character& hero) {
    // Time passes between the offer and the press, so the pickup may be gone or the bag full by
    // now; either way nothing changes.
    if (taken_ || !item || bag::RoomFor(hero, item) == 0) return;
    ReportToQuests();
    hero.AddItem(item, PickedSound(), true);
    DisableMe();
}

// The item's own pickup sound comes first, then the equip sound if it is gear, and last one of the
// pickup's sounds.
void ItemDrop::AddToBag(Character& hero) const {
    ReportToQuests();
    Shared<AudioClip> sound = item->sfx_get;
    if (const auto gear = item.As<SO_ItemEquip>(); gear && !sound) sound = gear->sfx_equip;
    hero.AddItem(item, sound ? sound : PickedSound(), true);
}

// One random source serves all pickups. The empty list is ruled out before Pick has to choose from
// it.
Shared<AudioClip> ItemDrop::PickedSound() const {
    static RandomSource takes;
    return SFX_OnGet.empty() ? nullptr : takes.Pick(SFX_OnGet);
}

// An item that a player dropped does not count, so dropping and lifting the same thing cannot
// advance a quest.
void ItemDrop::ReportToQuests() const {
    if (!isPlayerDrop && QuestManager::Instance)
        QuestManager::Instance->SendCondition(QuestTypes::FIND_ITEM, item->Name, 0);
}

void ItemDrop::MarkTaken() {
    taken_ = true;
    canGet = false;
    // The exchange clears the flag as it reads it, so one pickup lowers the loot counter at most
    // once.
    if (std::exchange(isActiveLoot, false) && GameManager::Instance)
        GameManager::Instance->UpdateActiveLootCounter(false);
    // The list is moved out before the loop, so the pickup holds no offers while the buttons are
    // cleared. A button that has since turned to something else is left alone.
    for (const Ref<Character>& hero : std::exchange(offeredTo_, {})) {
        if (hero && IsShownTo(*hero, this)) Offer({}, *hero);
    }
}

// The check and MarkTaken come first, so a second call neither repeats the effect nor tells the
// partner twice.
void ItemDrop::DisableMe() {
    if (taken_) return;
    MarkTaken();
    // With OnGetIfRecipe set, the effect is shown for recipes only.
    if (OnGetObject && (recipe || !OnGetIfRecipe) && SettingsManager::IsOn(&SettingsManager::vid_otherEffects))
        Instantiate(OnGetObject, Position());

    const Ref<DropNetworkController> partner = NetController();
    // Without an attached partner the object is simply switched off here. Otherwise the network
    // side is told, and this method leaves the object itself active.
    if (!GameManager::isConnected() || !partner || !partner->IsAttached()) return Owner()->SetActive(false);
    CustomNetwork::DisableReaction(partner->Entity());
    partner->OnGetItem();
}

}  // namespace gloam
