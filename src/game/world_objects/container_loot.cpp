/*
 * Rolls a container's loot against a budget and later hands it out. ScaleLoot sets the budget,
 * which is the price, and the caps; GenerateLoot lets LootRoll spend it into the list of drops,
 * then shows the icons and hides the objects. ActivateDrop passes the list to the game manager,
 * and ClearDroplist can take the items out before that. ScaleLoot changes price and caps in place,
 * so it has to run once and ahead of GenerateLoot.
 */
#include "game/world_objects/container.h"

#include "game/actors/actor_rules.h"
#include "game/base/perk_kind.h"
#include "game/coop/container_network_controller.h"
#include "game/core/game_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item.h"
#include "game/items/so_item_equip.h"
#include "game/items/so_item_extensions.h"
#include "game/world/npc.h"
#include "game/world_objects/object_helpers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/network.h"
#include "platform/storage/sqlite.h"

namespace gloam {
namespace {

constexpr float kLeastValueFactor = 0.5f;
constexpr float kMostValueFactor = 1.5f;
constexpr float kMostValue = 25000;
constexpr int kLargestCapRaisedByOne = 4;

constexpr int kMostPasses = 100;
constexpr float kCoinPassChance = 0.35f;
constexpr float kCoinChance = 0.5f;
constexpr float kItemChance = 0.22f;
constexpr int kCandidateDraws = 25;
constexpr float kValueAfterFailedPick = 50;
constexpr float kAffordableShare = 0.25f;  // of an item's price, that the container must be worth

// The shares of the container's value that a pass uses up without giving anything.
constexpr float kCoinPassDivisor = 10;
constexpr float kCoinlessPassShare = 0.25f;
constexpr float kUnaffordableShare = 0.1f;
constexpr float kRefusedDivisor = 24;

// On the upper floors containers hold fewer items.
struct CapCut {
    int deepestFloor;
    float chance;
};
constexpr CapCut kCapCuts[] = {{14, 0.5f}, {6, 0.7f}, {std::numeric_limits<int>::max(), 0.33f}};

// Null for a missing drop and also for one that carries no item, which is how coins are told from
// items here.
Shared<SO_Item> ItemOf(Ref<SceneObject> drop) {
    return drop ? drop->GetComponent<ItemDrop>()->item : nullptr;
}

// Fills a container pass by pass, until what it has spent reaches the container's value.
class LootRoll {
public:
    explicit LootRoll(Container& container) : box_(container) {}

    void Run() {
        CutCapByDepth();
        // The limit of passes ends the roll when nothing more gets spent, for instance when
        // minDropItems asks for more than the caps allow, or when the price is so low that its
        // shares are floored to 0.
        for (int pass = 0; pass < kMostPasses && (ItemCount() < box_.minDropItems || box_.price > spent_); ++pass) {
            if (box_.coinsDrop.empty()) {
                // A container worth 100 pays 25 a pass, so it is through after four passes if all
                // its item chances fail.
                spent_ += FloorToInt(box_.price * kCoinlessPassShare);
            } else if (Chance(kCoinPassChance - box_.itemDropMod)) {
                RollCoin();
                continue;
            }
            if (!box_.itemsList.empty()) RollItem();
        }
    }

private:
    int ItemCount() const { return sundries_ + equipment_; }

    void CutCapByDepth() {
        for (const CapCut& cut : kCapCuts) {
            // Each cut is rolled on its own, so they add up: a cap of 4 can fall to 1 on floor 5,
            // to 2 on floor 10 and to 3 below floor 14. The test for 2 keeps a cut from going
            // below 1 and leaves -1, which means no cap, alone.
            if (box_.maxSumDrop >= 2 && StoredDepth() <= cut.deepestFloor && Chance(cut.chance)) --box_.maxSumDrop;
        }
        // ScaleLoot turns the -1 of an uncapped chest into 0 when the perk adds one. Left at 0, it
        // would make RollItem refuse every item.
        if (box_.maxSumDrop == 0) box_.maxSumDrop = -1;
    }

    void RollCoin() {
        // Paid before the chance is rolled, so a price of 200 loses 20 even when no coin comes of
        // it or maxCoins is reached.
        spent_ += FloorToInt(box_.price / kCoinPassDivisor);
        if (!Chance(kCoinChance) || coins_ >= box_.maxCoins) return;
        const Ref<ItemDrop> kind = PickOne(box_.coinsDrop)->GetComponent<ItemDrop>();
        Keep(Instantiate(kind->Owner(), Vec3{}), kind->PricePerUnit * kind->Value);
        ++coins_;
    }

    // -1 when the loot filter refuses every draw.
    int PickCandidate() const {
        for (int draw = 0; draw < kCandidateDraws; ++draw) {
            const int index = box_.itemsList.size() == 1 ? 0 : Random::Index(box_.itemsList);
            if (!box_.itemsList[index] || box_.itemsList[index]->CanGenerateItem()) return index;
        }
        return -1;
    }

    void RollItem() {
        const int index = PickCandidate();
        if (index < 0) {
            // The higher price gives the loop more to spend, so that a list refused by the filter
            // does not cut the roll short.
            box_.price += kValueAfterFailedPick;
            return;
        }
        // A pass turned away here spends nothing.
        if (equipment_ >= Count(box_.itemsList) || (box_.maxSumDrop != -1 && ItemCount() >= box_.maxSumDrop)) return;
        // A modifier of 0.1 lifts this chance from 22% to 32%, and lowers that of a coin pass in
        // Run from 35% to 25%.
        if (!Chance(box_.itemDropMod + kItemChance) && !box_.itemDrop100persent) return;
        // An item that throws costs only its own pass; the roll goes on with the next.
        try {
            AddItem(box_.itemsList[index]);
        } catch (const std::exception& failure) {
            Log::Error("CREATE ITEM ERROR: {0} (index: {1})\n{2}", box_.Owner()->Name(), index, failure.what());
        }
    }

    void AddItem(Shared<SO_Item> candidate) {
        const Ref<SceneObject> drop = candidate->CreateDrop();
        GameManager::RemoveItemFromList(box_.itemsList, candidate, true);
        const Shared<SO_Item> item = ItemOf(drop);
        // Sundries skip the test of the price. Once maxTrashDrop is reached, a further one falls
        // through to the branches below, is weighed like equipment and takes one of its places.
        if (!item.As<SO_ItemEquip>() && sundries_ < box_.maxTrashDrop) {
            Keep(drop, item->Price());
            ++sundries_;
        } else if (!box_.itemDrop100persent && box_.price < TruncateToInt(item->Price() * kAffordableShare)) {
            // At a price of 90 an item of 400 is out of reach, since a quarter of it is 100; the
            // attempt still costs 9.
            Discard(drop, box_.price * kUnaffordableShare);
        } else if (equipment_ < box_.maxOtherDrop && item->CanGenerateItem()) {
            Keep(drop, item->Price());
            ++equipment_;
        } else {
            Discard(drop, box_.price / kRefusedDivisor);
        }
    }

    void Keep(Ref<SceneObject> drop, int value) {
        spent_ += value;
        box_.droped.push_back(drop);
        drop->GetComponent<ItemDrop>()->DefInit(false);
    }

    void Discard(Ref<SceneObject> drop, float value) {
        spent_ += TruncateToInt(value);
        DestroyNow(drop);
    }

    Container& box_;
    int spent_ = 0;
    int coins_ = 0;
    int sundries_ = 0;
    int equipment_ = 0;
};

}  // namespace

void Container::ScaleLoot() {
    const GameManager& game = *GameManager::Instance;
    // A price of 100 on level 3 comes out between 150 and 450.
    price = Clamp(price * Random::Range(kLeastValueFactor, kMostValueFactor) * game.curDungLvl, 0, kMostValue);

    const float perk = PlusPercent(static_cast<float>(game.PlayersGetPerkValue(PerkKind::drop_chestItems)));
    if (containerType != ContainerType::Chest || perk <= 1) return;
    // Small caps take a flat step, because a product cut to a whole number could leave them
    // unchanged: with a factor of 1.2, 4 would give 4.8 and stay 4, while 10 becomes 12.
    for (int* cap : {&maxSumDrop, &maxOtherDrop, &maxTrashDrop}) {
        *cap = *cap <= kLargestCapRaisedByOne ? *cap + 1 : TruncateToInt(perk * *cap);
    }
}

void Container::GenerateLoot() {
    // Until the scene's copy has become an entity, it is the host's.
    const bool anotherPeers =
        Network::IsConnected() && CNC && !(CNC->IsAttached() ? CNC->IsOwner() : Network::IsHost());
    // A container without a network controller is rolled wherever this runs, connected or not.
    if (EDITOR_OBJECT || anotherPeers) return;
    if (GameManager::Instance->BossArena) SO_ItemExtensions::Shuffle(itemsList);
    if (!itemsList.empty() || !coinsDrop.empty()) LootRoll(*this).Run();
    ShowRolledItems();
    NormalizeLootRPC();
}

void Container::ShowRolledItems() {
    auto slot = ShowItemsSRs.begin();
    for (const Ref<SceneObject>& drop : droped) {
        const Shared<SO_Item> item = ItemOf(drop);
        // Only a drop with an item uses up a slot; items beyond the last slot are not displayed.
        if (item && slot != ShowItemsSRs.end()) (*slot++)->sprite = item->Icon;
    }
}

void Container::NormalizeLootRPC() {
    if (!EDITOR_OBJECT) ShowAll(droped, false);
}

void Container::ActivateDrop(Vec2 offset) {
    // ClearDroplist leaves null entries in place, and the loop below uses each object unchecked,
    // so they go first.
    std::erase(droped, Ref<SceneObject>());
    if (droped.empty()) return;
    // The loot is noted as the master's own only while he is shown.
    if (Master && IsShown(Master->Owner())) {
        for (const Ref<SceneObject>& object : droped) {
            const Ref<ItemDrop> drop = object->GetComponent<ItemDrop>();
            if (drop->effect == DropEffect::ADD_GOLD) Master->itsMyCoins += drop->Value;
            if (drop->item) Master->itsMyItemsList.push_back(drop->item);
        }
    }
    GameManager::Instance->CreateLoot(droped, Position2D() + offset);
}

void Container::ClearDroplist(bool destroyObjects) {
    std::erase_if(droped, [&](const Ref<SceneObject>& drop) {
        if (!ItemOf(drop)) return false;
        // When off, the objects live on in the scene and only the list forgets them.
        if (destroyObjects) Destroy(drop);
        return true;
    });
}

}  // namespace gloam
