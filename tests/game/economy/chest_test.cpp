/*
 * Checks that whatever goes into a chest comes out the same. An item is written by
 * chest_item_string as one line of text, kept in Prefs under its cell's key, and read back when
 * the chest opens or LoadItem is called. Text that cannot be read must neither stop the game nor
 * be lost, which the damaged and fuzzed cells try out. The last cases cover the buying of cells
 * and the taking of stacks by a second player.
 */
#include "game/economy/chest_container.h"
#include "game/economy/chest_item_slot.h"
#include "game/economy/chest_item_string.h"
#include "game/items/bag.h"
#include "game/items/item_test.h"
#include "game/saving/dungeon_saving.h"
#include "platform/reflect/json.h"
#include "support/fuzz.h"

namespace gloam {
namespace {

class ChestTest : public ItemTest {
public:
    static ChestContainer& Open(const std::string& id = "", int player = 0) {
        Game().ShowChestScreen(id, player);
        return *ChestContainer::Instance;
    }
    // Two items count as equal when their saved records and their prices agree, so a lost field
    // shows up even if the name matches. The item must not be null, as its price is asked for.
    static std::string State(const Shared<SO_Item>& item) {
        return ToJson(DungeonSaving::RecordOf(item)) + ToText(item->Price());
    }
};

TEST_F(ChestTest, EveryItemSurvivesAChestAndARestart) {
    std::vector<std::string> before;
    for (const auto& definition : Content::LoadAll<SO_Item>()) {
        // Qualities alternate by position: the first item gets 1, the second 4, the third 1 again.
        const Shared<SO_Item> item = Item(definition->AssetName(), static_cast<Qualities>(before.size() % 2 ? 4 : 1));
        if (const auto stack = item.As<SO_ItemUsable>()) stack->count = 7;
        if (const auto gear = item.As<SO_ItemEquip>()) {
            // Four different marks are set, so that a field dropped or swapped on the way through
            // the text changes the record.
            gear->upgradeProgress = 1;
            gear->emptySlotsCount = 2;
            gear->removedEffectsCount = 3;
            gear->wasCreatedInFortress = true;
        }
        ChestItemSlot::SaveItem(item, Count(before), "_Second");
        before.push_back(State(item));
    }
    // The restart forgets what was not flushed, so the items below come from the disk.
    Prefs::ManualySave();
    Restart();
    for (int cell = 0; cell < Count(before); ++cell)
        EXPECT_EQ(State(ChestItemSlot::LoadItem(cell, "_Second")), before[cell]);
    // Items above were given other qualities and marks. The shared definition must not have picked
    // them up.
    EXPECT_EQ(Content::Load<SO_ItemEquip>("sword_soldier")->Quality, Qualities::COMMON1);
}

TEST_F(ChestTest, TheStoredFormIsKept) {
    // After the name stands the kind: e for gear, u for stacks with a count, t for trash. Gear
    // goes on with its quality and its effects, then after the bar come upgrade progress, empty
    // slots, removed effects and the fortress mark.
    for (const char* stored : {"sword_soldier:e:2:ench_fire:ench_frost:|1:0:0:1",
                               "ring_steel:e:3:band_aegis~2:|0:0:0:0", "potion_health:u:3", "silver:t:"}) {
        EXPECT_EQ(chest_item_string::Write(chest_item_string::Read(stored)), stored);
    }
    // A count below one is raised to 1. In the next case both effects are dropped, ench_thorns as
    // well as gone, and the missing tail is written as zeros.
    EXPECT_EQ(chest_item_string::Write(chest_item_string::Read("potion_health:u:-1")), "potion_health:u:1");
    EXPECT_EQ(chest_item_string::Write(chest_item_string::Read("sword_ember:e:1:ench_thorns:gone:")),
              "sword_ember:e:1:|0:0:0:0");
}

TEST_F(ChestTest, AnUnreadableCellLooksEmptyAndItsTextIsKept) {
    Begin();
    const std::array damaged{"silver", "potion_health:u:many", "sword_rusty:e:1:|0:0:0",
                             "ring_steel:e:1:gone~1:", "gone:t:"};
    for (int cell = 0; cell < Count(damaged); ++cell) Prefs::SetString(Format("chest{0}", cell), damaged[cell]);
    ChestContainer& chest = Open();
    // Five cells give four errors, because a name that belongs to no item, as in gone:t:, reads as
    // an empty cell without one.
    EXPECT_EQ(TakeErrors().size(), 4u);
    for (int cell = 0; cell < Count(damaged); ++cell) {
        EXPECT_FALSE(chest.Slot(cell).item);
        EXPECT_EQ(Prefs::GetString(Format("chest{0}", cell)), damaged[cell]);
    }
    // The ruby goes into cell 0, which looks empty, so the text found there is first moved to a
    // key of its own.
    chest.PutInTheChest_Item(Item("gem_ruby"));
    EXPECT_EQ(Prefs::GetString("chest0_unread"), "silver");
}

// A damaged cell is refused with a DataError, or read as an item that is then written as it will be read again.
TEST_F(ChestTest, FuzzedCellsAreReadWholeOrRefused) {
    std::vector<std::string> samples{"sword_soldier:e:2:ench_fire:ench_frost:|1:0:0:1",
                                     "ring_steel:e:3:band_aegis~2:|0:0:0:0", "potion_health:u:3", "silver:t:"};
    // Pieces of the format and real names, for the mutation to splice in. Random characters alone
    // would seldom get past the first checks.
    std::vector<std::string> words{":", "|", "~", ":e:", ":u:", ":t:", "ench_fire:", "band_aegis~", "-"};
    for (const auto& definition : Content::LoadAll<SO_Item>()) {
        samples.push_back(chest_item_string::Write(Item(definition->AssetName(), Qualities::RARE3)));
        words.push_back(definition->AssetName());
    }
    RandomSource random = fuzz::Source(23);
    int read = 0;
    for (int round = 0, rounds = fuzz::Rounds(3000); round < rounds; ++round) {
        const std::string damaged = fuzz::Mutated(samples[random.Range(0, Count(samples))], random, words);
        Shared<SO_Item> item;
        try {
            item = chest_item_string::Read(damaged);
        } catch (const DataError&) {
            continue;
        }
        if (!item) continue;  // names nothing that exists: an empty cell
        ++read;
        const std::string written = chest_item_string::Write(item);
        // The damaged text need not come back as it was, but once written, an item must read and
        // write the same from then on.
        ASSERT_EQ(chest_item_string::Write(chest_item_string::Read(written)), written) << damaged;
    }
    // Were each round refused, the loop would pass without having tested a single item.
    EXPECT_GT(read, 0);
}

TEST_F(ChestTest, CellsGetDearerAndAreSoldOnlyToThoseWhoCanPay) {
    Begin();
    Game().curMoney = 14999;
    ChestContainer& chest = Open();
    EXPECT_EQ(chest.NextCellPrice(), (RunPrice{5000, 75}));
    // The first cell brings 14999 down to 9999, one coin short of the next price of 10000, so the
    // second gold purchase is refused and the gems buy that cell instead.
    chest.BuySlot_Gold();
    EXPECT_EQ(chest.NextCellPrice(), (RunPrice{10000, 100}));
    chest.BuySlot_Gold();
    chest.BuySlot_Gems();
    EXPECT_EQ(Money(), 9999);
    EXPECT_EQ(Prefs::GetInt("chestSlots"), 6);
    // Index 5 is the sixth cell. It was bought for the first chest, and the second one does not
    // share it.
    EXPECT_TRUE(Open("_Second").Slot(5).locked);
}

TEST_F(ChestTest, ItServesWhoeverOpenedItAndDropsWhatDoesNotFit) {
    BeginTogether();
    Prefs::SetString("chest0", "potion_health:u:7");
    while (Count(partner->inventory) < bag::Capacity(*partner) - 1) partner->inventory.push_back(Item("silver"));
    ChestContainer& chest = Open("", 1);
    // One place is left in the partner's bag. Of the 7 potions 5 are taken and 2 stay; 3 fill the
    // free place as one stack, and the other 2 fall to the ground one by one.
    chest.GetConsumables(5);
    EXPECT_EQ(Prefs::GetString("chest0"), "potion_health:u:2");
    EXPECT_EQ(bag::UnitsIn(partner->inventory.back()), 3);
    EXPECT_TRUE(hero->inventory.empty());
    EXPECT_EQ(Scene::FindComponents<ItemDrop>().size(), 2u);
    EXPECT_EQ(Game().screenState, ScreenStates::GAME);
}

}  // namespace
}  // namespace gloam
