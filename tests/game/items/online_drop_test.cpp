/*
 * Runs a host and a forked peer together to check that a dropped weapon arrives unchanged. The
 * host leaves the weapon's fingerprint in Note(0) and drops it; the peer compares its replica with
 * the note and disables the drop, which must also remove the host's object.
 */
#include "game/coop/open_room.h"
#include "game/items/item_test.h"
#include "game/saving/dungeon_saving.h"
#include "platform/common/text.h"
#include "platform/replication/network.h"
#include "support/peer_test.h"

namespace gloam {

namespace {

using OnlineDropTest = PeerTest;

// Folds the traits that must survive the trip into one number that fits a note. The item must be a
// weapon.
uint64_t Fingerprint(const Shared<SO_Item>& item) {
    const auto weapon = item.As<SO_ItemWeapon>();
    return std::hash<std::string>()(Format("{0} {1} {2} {3}", text::Join(DungeonSaving::GetEffects(item), " "),
                                           weapon->_damageMax, weapon->PriceNormal, weapon->upgradeProgress));
}

TEST_F(OnlineDropTest, ADroppedWeaponReachesThePeerAsItWasAndGoesWhenTaken) {
    LoadScene("test_arena");
    const Ref<Character> hero = Spawn<Character>("hero", {10, 7});
    Make<OpenRoom>();
    RunFrames(2);

    Fork([&] {
        ASSERT_TRUE(JoinTheFirstRoom(*this));
        Ref<ItemDrop> drop;
        ASSERT_TRUE(Await([&] { return (drop = Scene::FindComponent<ItemDrop>()) && drop->item; }));
        EXPECT_EQ(Fingerprint(drop->item), Note(0));
        EXPECT_TRUE(drop->isPlayerDrop);
        drop->DisableMe();
        EXPECT_TRUE(Await([&] { return !drop; }));
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Shared<SO_Item> sword = ItemTest::Item("sword_ember", Qualities::RARE3);
    sword.As<SO_ItemEquip>()->upgradeProgress = 3;
    // Written before the drop, because the peer reads the note as soon as a drop with an item
    // shows up.
    Note(0) = Fingerprint(sword);
    GameManager::Instance->Inventory->SetCharacter(hero);
    GameManager::Instance->Inventory->DropNotInventory(sword);
    RunFrames();
    const Ref<ItemDrop> own = Scene::FindComponent<ItemDrop>();
    EXPECT_EQ(Fingerprint(own->item), Note(0));
    AwaitPeers();
    EXPECT_FALSE(own);
}

}  // namespace
}  // namespace gloam
