// The loot that a monster carries. It is rolled at set-up, out of a budget that is the monster's price.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/core/game_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_equip.h"
#include "game/items/so_item_extensions.h"

namespace gloam {
namespace {

// Splits the small change: three times in four coins, otherwise an attempt at a sphere, which
// itself succeeds half the time.
constexpr float kCoinChance = 0.75f;
constexpr float kSphereChance = 0.5f;
constexpr float kItemChance = 0.17f;
constexpr float kMaterialChance = 0.025f;
// Bounds the search for a fitting item, since a stock may hold nothing that fits.
constexpr int kItemDraws = 60;
// Weights count against maxLoot, which is checked only before a step. With the default limit of 6,
// one item (5) still leaves room for another drop, even a second item.
constexpr int kItemWeight = 5;
constexpr int kMaterialWeight = 3;
constexpr int kRoomyBag = 12;

// The first band that the monster's price reaches gives the size of a pile.
struct CoinBand {
    int price;
    int fewest, most;
    int worthPerCoin;
};
// Must run from dear to cheap, with the band of price 0 last: it accepts every monster, and
// DropCoins relies on the search finding a band.
constexpr std::array<CoinBand, 5> kCoinBands{
    {{600, 25, 33, 20}, {400, 15, 24, 17}, {240, 8, 14, 14}, {155, 5, 7, 10}, {0, 1, 4, 5}}};

// A hero who carries little finds more.
float LuckOf(const Character& hero) {
    // The result is added to each roll, and high rolls lead to items. A hero with 2 items carried
    // and 1 worn gets 0.03, one with 18 carried gets -0.04, and one with 10 carried gets nothing
    // beyond the chance modifier.
    const int carried = Count(hero.inventory);
    const int worn = Count(hero.equiped);
    float need = 0;
    if (carried <= 3 && worn <= 1) {
        need = 0.03f;
    } else if (carried <= 7 && worn <= 2) {
        need = 0.02f;
    } else if (carried >= 16) {
        need = carried >= 21 ? -0.05f : -0.04f;
    }
    return hero.art_itemDropChanceMod * 0.03f + need;
}

// Spends the monster's price step by step until it is used up, or until the weight limit and the
// least number of items are both met. The drops go straight into the monster's dropedGo and its
// stock lists shrink; the counters here last for one roll.
class LootRoll {
public:
    explicit LootRoll(Mob& mob)
        : mob_(mob), hero_(GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr) {}

    // Returns the coin piles among the drops.
    std::vector<Ref<ItemDrop>> Run() {
        while (spent_ < mob_.mobPrice && (weight_ < mob_.maxLoot || made_ < mob_.minLoot)) Step();
        return coins_;
    }

private:
    void Step() {
        const float roll = Random::Value() + (hero_ ? LuckOf(*hero_) : 0);
        // Every step costs at least 1, which ends the loop even if nothing drops: a price of 100
        // allows at most 100 steps.
        ++spent_;
        // Until minLoot is met, small change is skipped and each step tries for an item or
        // material.
        if (made_ >= mob_.minLoot && roll < SmallChangeThreshold()) {
            Chance(kCoinChance) ? DropCoins() : DropSphere();
        } else if (Chance(kItemChance) && !mob_.dropItems.empty()) {
            DropItem(roll);
        } else {
            DropMaterial();
        }
    }

    // Below this value a step gives small change. It is 0.96 for a common monster, 0.82 for a hero
    // or miniBoss and 0.74 for a boss, each 0.015 higher once a material has dropped.
    float SmallChangeThreshold() const {
        const bool champion = mob_.mobPriority == MobPriority::hero || mob_.mobPriority == MobPriority::miniBoss;
        return (materialDropped_ ? 0.975f : 0.96f) - (champion                                ? 0.14f
                                                      : mob_.mobPriority == MobPriority::boss ? 0.22f
                                                                                              : 0);
    }

    void DropCoins() {
        // Counted even when there is no coin prefab, so such a monster still moves towards its
        // weight limit.
        ++weight_;
        if (!mob_.Coins) return;
        const float roll = Random::Value();
        // Whole quotients: a monster worth less than a band's price never reaches it.
        const auto reaches = [&](const CoinBand& each) {
            if (each.price == 0) return true;
            // For a price of 500 the quotients are 0 for the band of 600 and 1 for the band of
            // 400, so a roll below 1 settles on 15 to 24 coins worth 17 each.
            const int quotient = mob_.mobPrice / each.price;
            return roll < static_cast<float>(quotient);
        };
        const CoinBand& band = *std::ranges::find_if(kCoinBands, reaches);
        // The upper bound of Range is exclusive, hence the added 1.
        const int count = Random::Range(band.fewest, band.most + 1);
        // Local until the death: online the scene manager makes each pickup it places a networked one.
        const Ref<ItemDrop> pile = Instantiate(mob_.Coins, mob_.Position())->GetComponent<ItemDrop>();
        pile->Value = count;
        pile->DefInit(false);
        coins_.push_back(pile);
        mob_._coinsDrop += count;
        Stow(pile->Owner(), band.worthPerCoin * count);
    }

    // A failed attempt costs only the step itself. The entry in dropHeals is a template, so a copy
    // of it is stowed and the list stays as it is.
    void DropSphere() {
        if (!Chance(kSphereChance) || mob_.dropHeals.empty()) return;
        const Ref<ItemDrop> sphere = Count(mob_.dropHeals) == 1 ? mob_.dropHeals.front() : Random::Pick(mob_.dropHeals);
        Stow(Instantiate(sphere->Owner(), mob_.Position()), sphere->PricePerUnit * sphere->Value);
        ++weight_;
    }

    bool IsWorthDropping(const Shared<SO_Item>& item) const {
        // Keeps poor monsters from dropping dear items: a mobPrice of 30 allows a PriceNormal of
        // up to 300.
        if (!item || item->PriceNormal / 10 > mob_.mobPrice) return false;
        if (hero_ && GameManager::ListContainsItem(hero_->inventory, item)) return false;
        // Worn pieces matter only for equipment. Without a local hero neither ownership check
        // applies.
        if (hero_ && item.As<SO_ItemEquip>() && GameManager::ListContainsItem(hero_->equiped, item)) return false;
        return item->CanGenerateItem();
    }

    void DropItem(float roll) {
        for (int draw = 0; draw < kItemDraws; ++draw) {
            const Shared<SO_Item> item = Random::Pick(mob_.dropItems);
            if (!IsWorthDropping(item)) continue;
            // Uses the roll of the step, luck included, so a common monster needs 0.98 and a boss
            // 0.88. The roll is the same for every draw, so failing here ends the search.
            if (roll >= (mob_.mobPriority == MobPriority::boss ? 0.88f : 0.98f)) return;
            const auto gear = item.As<SO_ItemEquip>();
            // Better gear uses up more of the budget: Quality 3 at a price of 40 costs 3 * 20 =
            // 60.
            return Make(item, mob_.dropItems, (gear ? static_cast<int>(gear->Quality) : 1) * (item->Price() / 2),
                        kItemWeight);
        }
    }

    void DropMaterial() {
        if (mob_.dropTrash.empty() || !Chance(kMaterialChance)) return;
        // A hero carrying 12 or more items, or no hero at all, halves the chance from 2.5 to 1.25
        // percent.
        if (!(hero_ && Count(hero_->inventory) < kRoomyBag) && !Chance(0.5f)) return;
        const Shared<SO_Item> material = Random::Pick(mob_.dropTrash);
        if (!material) return;
        Make(material, mob_.dropTrash, material->PriceNormal / 5, kMaterialWeight);
        materialDropped_ = true;
    }

    // A monster drops each item at most once.
    void Make(const Shared<SO_Item>& item, std::vector<Shared<SO_Item>>& stock, int worth, int weight) {
        const Ref<SceneObject> drop = item->CreateDrop(mob_.Position2D(), true);
        // Without a drop the stock, the counts and the budget stay untouched.
        if (!drop) return;
        drop->GetComponent<ItemDrop>()->DefInit(false);
        Stow(drop, worth);
        // Taking the item out of the stock is what prevents a second drop of it.
        GameManager::RemoveItemFromList(stock, item, true);
        ++made_;
        weight_ += weight;
    }

    // The list keeps the hidden object until Death hands it over. The worth may push spent_ past
    // the price, because the budget is checked only between steps.
    void Stow(Ref<SceneObject> drop, int worth) {
        mob_.dropedGo.push_back(drop);
        drop->SetActive(false);
        spent_ += worth;
    }

    Mob& mob_;
    Ref<Character> hero_;
    std::vector<Ref<ItemDrop>> coins_;
    int spent_ = 0;
    int weight_ = 0;
    int made_ = 0;
    bool materialDropped_ = false;
};

}  // namespace

void Mob::StripOfRewards() {
    // A price of 0 also leaves LootRoll no budget, so loot rolled afterwards would come out empty.
    mobPrice = 0;
    XP_price = 0;
    dropItems.clear();
    dropHeals.clear();
    dropTrash.clear();
    dropedGo.clear();
}

void Mob::GenerateLoot() {
    SO_ItemExtensions::Shuffle(dropItems);
    SO_ItemExtensions::Shuffle(dropTrash);
    NormalizeCoins(LootRoll(*this).Run());
}

// Merges many piles into three or four of about the same worth in all.
void Mob::NormalizeCoins(const std::vector<Ref<ItemDrop>>& coinsList) {
    if (coinsList.empty()) return;
    const int keep = Random::Range(3, 5);
    int piles = Count(coinsList);
    if (piles <= keep) return;

    int total = 0;
    for (const Ref<ItemDrop>& pile : coinsList) total += pile->Value;
    // Ten piles holding 100 coins with keep at 4 give a mean of 25, so six piles are destroyed and
    // the other four get between 17 and 30 coins each.
    const int mean = total / keep;
    // Runs backwards so that erasing an entry does not shift those still to be visited. Drops
    // other than gold are passed over.
    for (int index = Count(dropedGo) - 1; index >= 0; --index) {
        const Ref<ItemDrop> drop = dropedGo[index] ? dropedGo[index]->GetComponent<ItemDrop>() : nullptr;
        if (!drop || drop->effect != DropEffect::ADD_GOLD) continue;
        if (piles-- > keep) {
            Destroy(drop->Owner());
            dropedGo.erase(dropedGo.begin() + index);
        } else {
            // A pile of a small mean could otherwise come out empty.
            drop->UpgradeCoinsState(std::max(TruncateToInt(Random::Range(0.7f * mean, 1.2f * mean)), 1));
        }
    }
}

}  // namespace gloam
