/*
 * Turns what a dead monster leaves into pickups on the floor and compares items in lists. Loot is
 * gathered as hidden objects, extended with event items, gems and tower mods, then handed to a
 * routine that places one piece per frame. Online, that routine swaps local pickups for shared
 * ones or pays gold straight into the purse. Each hidden object must carry an ItemDrop, because
 * the routine uses it without a check.
 */
#include "game/core/game_manager.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/coop/custom_network.h"
#include "game/coop/drop_network_controller.h"
#include "game/coop/hand_over.h"
#include "game/core/file_based_prefs.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_equip.h"
#include "game/world/tower_mod.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr int kGemRollOffset = -8;
constexpr float kGemsPerRank = 1.2f;
constexpr int kGemSecondRollLow = -5;
constexpr int kGemSecondRollHigh = 3;
constexpr float kGemBounty = 1.3f;
constexpr int kMostGemsOfDemonic = 2;

constexpr float kTowerModChance = 0.44f;
constexpr int kTowerModDraws = 49;

constexpr float kFarThrowChance = 0.3f;
constexpr float kFarThrow = 0.1f;
constexpr float kNearThrow = 0.05f;

Ref<SceneObject> AddHiddenCopy(GameManager::Loot& loot, Ref<SceneObject> pickup) {
    loot.push_back(Instantiate(pickup));
    loot.back()->SetActive(false);
    return loot.back();
}

// The first roll starts 8 below the rank, so low ranks often miss and fall to the second roll. At
// rank 5, a first roll of -1 leads to 6 plus, say, -2, which is 4, and the bounty makes that 5.2,
// rounded up to 6. The result can still be negative; the caller's loop then adds nothing.
int RollGems(const Mob& mob) {
    if (mob.mobPriority == MobPriority::normal || mob.faction == c::Factions::Human) return 0;
    const int rank = static_cast<int>(mob.mobPriority);
    // Only a boss adds its level to the upper end of the roll.
    int gems = Random::Range(rank + kGemRollOffset, rank + (mob.mobPriority == MobPriority::boss ? mob.lvl : 0));
    if (gems <= 0) gems = TruncateToInt(rank * kGemsPerRank + Random::Range(kGemSecondRollLow, kGemSecondRollHigh));
    gems = CeilToInt(gems * kGemBounty);
    return mob.upper == MobUppers::demonic ? std::min(gems, kMostGemsOfDemonic) : gems;
}

Shared<TowerMod> RollTowerMod(const Mob& mob) {
    const Ref<BossAI> boss = mob.GetComponent<BossAI>();
    if (!boss || boss->dropModsList.empty() || Random::Value() >= kTowerModChance) return {};
    if (FileBasedPrefs::GetInt("obsidianTowerEndless") < 1) return {};
    // The draws are made with replacement, so an unopened mod can be missed even though one is
    // left. With one unopened mod in ten and even picks, all 49 draws fail about 0.6% of the time.
    // The limit also ends the search when every mod is open.
    for (int draw = 0; draw < kTowerModDraws; ++draw) {
        Shared<TowerMod> mod = Random::Pick(boss->dropModsList);
        if (!mod->IsOpened()) return mod;
    }
    return {};
}

// Replaces a pickup that only the host has by one that every peer sees.
Ref<ItemDrop> ShareWithPeers(Ref<ItemDrop> local, Vec2 position) {
    const std::string& name = local->Owner()->Name();
    // Equipment and other items share one template, while other pickups are found by their own
    // name up to the first bracket: Coin(Clone) gives Coin.
    const Ref<SceneObject> source = Content::Template(local->item ? "_DropItem" : name.substr(0, name.find('(')));
    // Without a shareable template the local pickup is kept, so the caller must go on with the
    // returned object either way.
    if (!hand_over::IsShareable(source)) return local;

    const Ref<ItemDrop> shared =
        CustomNetwork::Instantiate(source, position, local->Owner()->Angle())->GetComponent<ItemDrop>();
    if (local->item) {
        shared->InitRPC(local->item->savingObjectPath, local->Value, local->effect);
        shared->isPlayerDrop = local->isPlayerDrop;
    } else {
        shared->Value = local->Value;
        shared->UpgradeCoinsState(local->Value);
    }
    // Written after the fields are filled in, so the data that goes out describes the finished
    // pickup.
    shared->GetComponent<DropNetworkController>()->WriteData();
    Destroy(local->Owner());
    return shared;
}

// Null matches nothing. Names must be equal, and quality counts only when both sides are
// equipment, so a common and a rare sword of one name are different items.
bool Matches(const Shared<SO_Item>& entry, const Shared<SO_Item>& item) {
    if (!entry || !item || entry->Name != item->Name) return false;
    const auto entryGear = entry.As<SO_ItemEquip>();
    const auto itemGear = item.As<SO_ItemEquip>();
    return !entryGear || !itemGear || entryGear->Quality == itemGear->Quality;
}

}  // namespace

void GameManager::CreateLoot(Loot loot, Ref<Mob> mob) {
    // Must run before the gems are added: it gives nothing to an empty list, so an event item only
    // joins loot that the monster already had.
    AddEventDrop(loot);
    for (int gems = RollGems(*mob); gems > 0; --gems) AddHiddenCopy(loot, gemGo);
    if (const Shared<TowerMod> mod = RollTowerMod(*mob)) {
        const Ref<ItemDrop> drop =
            AddHiddenCopy(loot, Content::Template("_DropItemTowerMod"))->GetComponent<ItemDrop>();
        drop->effect = DropEffect::ADD_TOWER_MOD;
        drop->mod = mod;
    }
    CreateLoot(std::move(loot), mob->Position2D());
}

void GameManager::CreateLoot(Loot loot, Vec2 position) {
    if (Player_Mine()) Start(PlaceLoot(std::move(loot), position));
}

void GameManager::AddEventDrop(Loot& loot) {
    // A chanceGenerate of 0 switches event drops off, since the random value is then never below
    // it.
    if (dropOnThisFloor.empty() || loot.empty() || Random::Value() >= chanceGenerate) return;
    const int index = dropOnThisFloor.size() == 1 ? 0 : Random::Index(dropOnThisFloor);
    const Shared<SO_Item> item = dropOnThisFloor[index]->item;
    // A nonzero key under the item's name blocks the drop.
    if (FileBasedPrefs::GetInt(item->Name) != 0) return;

    loot.push_back(item->CreateDrop(DropEffect::EVENT));
    loot.back()->GetComponentInChildren<SpriteRenderer>(Inactive::Include)->sprite = item->Icon;
    loot.back()->SetActive(false);
    // Taken off the floor's list, so this entry drops only once.
    dropOnThisFloor.erase(dropOnThisFloor.begin() + index);
}

Routine GameManager::PlaceLoot(Loot loot, Vec2 position) {
    for (const Ref<SceneObject>& hidden : loot) {
        if (!hidden) continue;
        Ref<ItemDrop> drop = hidden->GetComponent<ItemDrop>();
        // Looked up again for each piece, because the hero may disappear during the frames between
        // them.
        const Ref<Character> hero = Player_Mine();
        if (isConnected() && hero && hero->GetGoldNow && drop->effect == DropEffect::ADD_GOLD) {
            // AddMoney tells the other peers about the coins itself, so no shared pickup is
            // needed.
            AddMoney(drop->Value, true, false);
            Destroy(hidden);
        } else {
            // Tower mods stay local, since ShareWithPeers does not carry the mod over. For the
            // rest, hidden may be destroyed in here, and only drop is valid afterwards.
            if (isConnected() && drop->effect != DropEffect::ADD_TOWER_MOD) drop = ShareWithPeers(drop, position);
            drop->Owner()->SetPosition(position);
            drop->Owner()->SetActive(true);
            drop->Init(Random::Value() < kFarThrowChance ? kFarThrow : kNearThrow);
        }
        co_await EndOfFrame();
    }
}

void GameManager::DestroyAllItems() {
    // Goes through a copy, because destroying a pickup may change allItems during the loop.
    for (const Ref<ItemDrop>& drop : std::vector(allItems)) {
        if (drop) Network::Destroy(drop->Owner());
    }
}

void GameManager::RemoveItemFromList(std::vector<Shared<SO_Item>>& list, Shared<SO_Item> obj, bool removeAll) {
    // Runs backwards so that erasing does not shift entries still to be visited. Without removeAll
    // the last match goes: A, B, A becomes A, B; with it, only B is left.
    for (int i = Count(list) - 1; i >= 0; --i) {
        if (!Matches(list[i], obj)) continue;
        list.erase(list.begin() + i);
        if (!removeAll) return;
    }
}

bool GameManager::ListContainsItem(const std::vector<Shared<SO_Item>>& list, Shared<SO_Item> obj) {
    return std::ranges::any_of(list, [&](const auto& entry) { return Matches(entry, obj); });
}

bool GameManager::ListContainsItem(const std::vector<Shared<SO_ItemEquip>>& list, Shared<SO_Item> obj) {
    return std::ranges::any_of(list, [&](const auto& entry) { return Matches(entry, obj); });
}

}  // namespace gloam
