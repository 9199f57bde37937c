#include <cmath>
#include <functional>

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/ai/bosses/boss_ai_m_pumpkin_head.h"
#include "game/base/perk.h"
#include "game/coop/boss_network_ctrl_pumpkinhead.h"
#include "game/coop/creature_network_controller.h"
#include "game/coop/drop_network_controller.h"
#include "game/coop/global_event_listener_dungeon.h"
#include "game/coop/open_room.h"
#include "game/core/game_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item.h"
#include "game/net_schema/net_events.h"
#include "game/player/player_controller.h"
#include "game/saving/saving_object.h"
#include "game/world_objects/container.h"
#include "game/world_objects/uo_torch.h"
#include "platform/render/light.h"
#include "platform/replication/network.h"
#include "support/peer_test.h"

namespace gloam {

namespace {

// The host opens a room and may own a monster; a guest joins it with a hero of his own.
class HostsMonsterTest : public PeerTest {
protected:
    void SetUp() override {
        PeerTest::SetUp();
        LoadScene("test_arena");
        // Any names of the table of networked templates will do.
        AddContent(
            "template CharacterWizard_RM: {base: monster, NetEntity: {state: CreatureState}, "
            "CreatureNetworkController: {}, Mob: {hpMax: 100, mobPrice: 90, useLevelBonuses: false}}");
        AddContent("template CharacterArcher_RM: {base: hero, NetEntity: {state: CharacterState}}");
        Make<OpenRoom>();
        RunFrames(2);
    }

    // In the guest's process.
    Ref<SceneObject> JoinWithAHero() {
        EXPECT_TRUE(JoinTheFirstRoom(*this));
        EXPECT_TRUE(Await(Network::IsConnected));
        return Network::Instantiate(Content::Template("CharacterArcher_RM"), {2, 2});
    }

    // In the guest's process: joins, then waits for its copy of the host's one drop to be as `ready` asks; empty if it
    // never is.
    Ref<ItemDrop> JoinAndAwaitTheDrop(const std::function<bool(const ItemDrop&)>& ready) {
        EXPECT_TRUE(JoinTheFirstRoom(*this));
        Ref<ItemDrop> copy;
        const bool seen = Await([&] {
            copy = Scene::FindComponent<ItemDrop>();
            return copy && ready(*copy);
        });
        return seen ? copy : Ref<ItemDrop>{};
    }

    static Ref<Mob> SpawnMonster() {
        const Ref<Mob> monster =
            Network::Instantiate(Content::Template("CharacterWizard_RM"), {10, 7})->GetComponent<Mob>();
        monster->Init();
        return monster;
    }
};

// A monster dies on its owner alone, but every peer's heroes earn the score for it.
TEST_F(HostsMonsterTest, AClientsHeroScoresForAMonsterThatDiesOnTheHost) {
    Fork([&] {
        const Ref<Character> guest = JoinWithAHero()->GetComponent<Character>();
        GameManager::Instance->Player_Add(guest);
        Ref<Mob> copy;
        ASSERT_TRUE(Await([&] { return static_cast<bool>(copy = Scene::FindComponent<Mob>()); }));
        const int price = copy->mobPrice;
        Note(0) = 1;
        ASSERT_TRUE(Await([&] { return !copy; }));
        EXPECT_GT(price, 0);
        EXPECT_EQ(guest->Player()->GetScore(), price / 10);
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<Mob> monster = SpawnMonster();
    ASSERT_TRUE(AwaitNote(0));
    monster->SetDamage({.dmg = 1000, .notPlayerDamage = true});
    AwaitPeers();
    EXPECT_FALSE(monster);
}

// The owner works a monster's worth out from its level and rank, or takes it away, as from a shadow risen from a corpse
// or a creature that an altar calls up; a guest's heroes earn for its death what the host's earn, also where the
// guest's blows alone brought it down, and for one that fought on the heroes' side, as a charm makes it.
TEST_F(HostsMonsterTest, AGuestEarnsForAHostsMonsterWhatTheHostEarns) {
    constexpr int kKills = 3;
    Fork([&] {
        const Ref<Character> guest = JoinWithAHero()->GetComponent<Character>();
        GameManager::Instance->Player_Add(guest);
        int earned = 0;
        for (int i = 0; i < kKills; ++i) {
            Ref<Mob> copy;
            ASSERT_TRUE(
                Await([&] { return Note(0) == static_cast<uint64_t>(i + 1) && (copy = Scene::FindComponent<Mob>()); }));
            const int price = static_cast<int>(Note(1));
            const bool priced = Await([&] { return copy->mobPrice == price; }, 5);
            EXPECT_TRUE(priced) << "kill " << i + 1 << ": the host's price is " << price << ", the guest's "
                                << copy->mobPrice;
            // The first falls to the guest's own blow, the others to the host's.
            if (i == 0) copy->SetDamage({.dmg = copy->HP_max() * 2, .source = guest->ctrl});
            Note(2) = i + 1;
            ASSERT_TRUE(Await([&] { return !copy; }));
            earned += price;
            EXPECT_EQ(guest->Player()->GetScore(), earned / 10) << "kill " << i + 1;
        }
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    for (int i = 0; i < kKills; ++i) {
        const Ref<Mob> monster =
            Network::Instantiate(Content::Template("CharacterWizard_RM"), {10, 7})->GetComponent<Mob>();
        monster->useLevelBonuses = true;
        monster->autoSetLvl = false;
        monster->lvl = 100;
        if (i == 1) monster->StripOfRewards();
        if (i == 2) monster->faction = c::Factions::Human;
        monster->Init();
        Note(1) = static_cast<uint64_t>(monster->mobPrice);
        Note(0) = i + 1;
        ASSERT_TRUE(Await([&] { return Note(2) == static_cast<uint64_t>(i + 1); }));
        if (i > 0) monster->SetDamage({.dmg = monster->HP_max() * 2, .notPlayerDamage = true});
        ASSERT_TRUE(Await([&] { return !monster; }));
    }
    AwaitPeers();
}

// A monster that a guest has wounded, and that then flees down the stairs, is no kill: the host's heroes earn nothing
// for it, and neither do the guest's.
TEST_F(HostsMonsterTest, AMonsterThatGetsAwayIsNoKillOfAGuest) {
    Fork([&] {
        const Ref<Character> guest = JoinWithAHero()->GetComponent<Character>();
        GameManager::Instance->Player_Add(guest);
        Ref<Mob> copy;
        ASSERT_TRUE(Await([&] { return (copy = Scene::FindComponent<Mob>()) && copy->mobPrice > 0; }));
        copy->SetDamage({.dmg = 1, .source = guest->ctrl});
        Note(0) = 1;
        ASSERT_TRUE(Await([&] { return !copy; }));
        EXPECT_EQ(guest->Player()->GetScore(), 0);
        EXPECT_EQ(guest->killedMobs_normal, 0);
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<Mob> monster = SpawnMonster();
    ASSERT_TRUE(AwaitNote(0));
    RunFor(0.5);  // for the blow
    EXPECT_LT(monster->HP, monster->HP_max());
    monster->GetComponent<AIController>()->LeaveFloor();
    AwaitPeers();
}

// A blow or a heal from a guest's hero that the damage event cannot carry in one piece reaches the monster's owner
// whole, and a blow at the very end of its reach is taken at once. Nothing in the formula lowers a hit on this monster.
TEST_F(HostsMonsterTest, AGuestsBlowTooBigForTheEventReachesTheOwnerWhole) {
    constexpr std::array kBlows{1000.f, -1000.f, 128.f};
    Fork([&] {
        const Ref<Character> guest = JoinWithAHero()->GetComponent<Character>();
        Ref<Mob> copy;
        ASSERT_TRUE(Await([&] { return (copy = Scene::FindComponent<Mob>()) && copy->initialed; }));
        for (int i = 0; i < Count(kBlows); ++i) {
            ASSERT_TRUE(Await([&] { return Note(0) == static_cast<uint64_t>(i + 1); }));
            copy->SetDamage({.dmg = kBlows[i], .source = guest->ctrl});
        }
        ASSERT_TRUE(AwaitNote(1));
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<Mob> monster = SpawnMonster();
    monster->hpMax = 5000;
    monster->SetHP_cur(4500);
    for (int i = 0; i < Count(kBlows); ++i) {
        const float before = monster->HP;
        Note(0) = i + 1;
        ASSERT_TRUE(Await([&] { return monster->HP != before; })) << kBlows[i];
        EXPECT_GE((before - monster->HP) / kBlows[i], 0.99f) << kBlows[i];
        RunFor(0.5);
    }
    Note(1) = 1;
    AwaitPeers();
}

// The health rows hold up to 2048. A monster with more shows on a guest the share of its health that is left, at full
// health, wounded and nearly dead, and the guest's copy holds its true figures, from which the guest's blows work out
// shares of its maximum and whether they kill. One within their reach shows its own figures, also after it had more.
TEST_F(HostsMonsterTest, AGuestHoldsTheHealthOfAMonsterStrongerThanTheRowsHold) {
    struct Case {
        float full;
        float left;
    };
    constexpr std::array<Case, 6> kCases{
        {{3000, 3000}, {3000, 2500}, {6000, 2000}, {3000, 1500}, {9000, 20}, {1000, 400}}};
    Fork([&] {
        JoinWithAHero();
        Ref<Mob> copy;
        ASSERT_TRUE(Await([&] { return (copy = Scene::FindComponent<Mob>()) && copy->initialed; }));
        for (int i = 0; i < Count(kCases); ++i) {
            const Case& health = kCases[i];
            ASSERT_TRUE(Await([&] { return Note(0) == static_cast<uint64_t>(i + 1); }));
            // The rows' step of 0.1 stands for a little more where they are scaled.
            const float step = 0.1f * std::max(health.full / 2048, 1.f);
            const auto showsTheShare = [&] {
                return copy->HP_max() > 0 && std::abs(copy->HP / copy->HP_max() - health.left / health.full) < 1e-3f &&
                       std::abs(copy->HP_max() - health.full) < 0.1f && std::abs(copy->HP - health.left) < step;
            };
            const bool shown = Await(showsTheShare, 5);
            EXPECT_TRUE(shown) << health.left << " of " << health.full << ": the guest shows " << copy->HP << " of "
                               << copy->HP_max();
            Note(1) = i + 1;
        }
        EXPECT_FLOAT_EQ(copy->HP_max(), 1000);
        EXPECT_FLOAT_EQ(copy->HP, 400);
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<Mob> monster = SpawnMonster();
    for (int i = 0; i < Count(kCases); ++i) {
        monster->hpMax = kCases[i].full;
        monster->SetHP_cur(kCases[i].left);
        Note(0) = i + 1;
        ASSERT_TRUE(Await([&] { return Note(1) == static_cast<uint64_t>(i + 1); }));
    }
    AwaitPeers();
}

// The level row holds up to 512, which the tower's deepest rungs pass. A guest's copy holds the owner's level all the
// same, which its target panel, its result screen and its bestiary show; one within the row's reach after one beyond
// it, and one at the row's very top, as well.
TEST_F(HostsMonsterTest, AGuestHoldsTheLevelOfAMonsterAboveTheLevelRow) {
    constexpr std::array kLevels{700, 300, 513, 512, 4000};
    Fork([&] {
        JoinWithAHero();
        Ref<Mob> copy;
        ASSERT_TRUE(Await([&] { return (copy = Scene::FindComponent<Mob>()) && copy->initialed; }));
        for (int i = 0; i < Count(kLevels); ++i) {
            ASSERT_TRUE(Await([&] { return Note(0) == static_cast<uint64_t>(i + 1); }));
            const bool shown = Await([&] { return copy->lvl == kLevels[i]; }, 5);
            EXPECT_TRUE(shown) << "level " << kLevels[i] << ": the guest shows " << copy->lvl;
            Note(1) = i + 1;
        }
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<Mob> monster = SpawnMonster();
    for (int i = 0; i < Count(kLevels); ++i) {
        monster->lvl = kLevels[i];
        monster->NetEntityCreature()->SendEvent_MobStats();
        Note(0) = i + 1;
        ASSERT_TRUE(Await([&] { return Note(1) == static_cast<uint64_t>(i + 1); }));
    }
    AwaitPeers();
}

// The floor's captain is one on a guest's screen too: his rank, armour, pace and colour, and the title of his name, as
// the host made him, and once only, though the monster's stats arrive again.
TEST_F(HostsMonsterTest, AGuestsCopyOfTheCaptainIsTheCaptain) {
    Fork([&] {
        JoinWithAHero();
        Ref<Mob> copy;
        ASSERT_TRUE(Await([&] { return (copy = Scene::FindComponent<Mob>()) && copy->initialed && Note(0) == 1; }));
        const auto isCaptain = [&] {
            EXPECT_EQ(copy->upper, MobUppers::HERO_CAPTAIN);
            EXPECT_EQ(copy->mobPriority, MobPriority::hero);
            EXPECT_EQ(copy->Armor, static_cast<int>(Note(1)));
            EXPECT_FLOAT_EQ(copy->ctrl->animSpeed, 1.3f);
            EXPECT_EQ(copy->_defColor, Color::FromBytes(255, 102, 102));
            EXPECT_EQ(copy->CreatureNameFull(false), copy->NameAs(MobUppers::HERO_CAPTAIN));
        };
        Await([&] { return copy->upper == MobUppers::HERO_CAPTAIN; }, 5);
        isCaptain();
        Note(2) = 1;
        ASSERT_TRUE(Await([&] { return Note(0) == 2 && !copy->lockAsTarget; }));
        isCaptain();
        Note(3) = 1;
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<Mob> monster =
        Network::Instantiate(Content::Template("CharacterWizard_RM"), {10, 7})->GetComponent<Mob>();
    monster->SetHeroCaptain();
    monster->Init();
    Note(1) = static_cast<uint64_t>(monster->Armor);
    Note(0) = 1;
    ASSERT_TRUE(AwaitNote(2));
    monster->lockAsTarget = false;
    monster->NetEntityCreature()->SendEvent_MobStats();
    Note(0) = 2;
    ASSERT_TRUE(AwaitNote(3));
    AwaitPeers();
}

// A share of experience beyond the reach of its field reaches the other player whole, under his own limit of what
// others may give at a time, which holds for the share once. At level 200 a hero takes up to 10030 from others, at
// level 10 up to 130.
TEST_F(HostsMonsterTest, AShareOfExperienceTooBigForTheEventArrivesWhole) {
    struct Case {
        int share;
        int level;
        float gained;
    };
    constexpr std::array<Case, 4> kCases{{{5000, 200, 5000}, {4096, 200, 4096}, {300, 200, 300}, {5000, 10, 130}}};
    Fork([&] {
        ASSERT_TRUE(JoinTheFirstRoom(*this));
        ASSERT_TRUE(Await(Network::IsConnected));
        for (int i = 0; i < Count(kCases); ++i) {
            ASSERT_TRUE(Await([&] { return Note(0) == static_cast<uint64_t>(i + 1); }));
            GlobalEventListener_Dungeon::SendEvent_GetXP(kCases[i].share);
        }
        ASSERT_TRUE(AwaitNote(1));
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<Character> hero =
        Network::Instantiate(Content::Template("CharacterArcher_RM"), {2, 2})->GetComponent<Character>();
    GameManager::Instance->Player_Add(hero);
    const auto earned = [&] { return hero->xp_cur + hero->xp_mod; };
    for (int i = 0; i < Count(kCases); ++i) {
        hero->lvl = kCases[i].level;
        hero->UpdateXPmax();
        Note(0) = i + 1;
        ASSERT_TRUE(Await([&] { return earned() > 0; })) << kCases[i].share;
        RunFor(1.5);  // for the transfer to the bar, and for any part still on its way
        EXPECT_NEAR(earned(), kCases[i].gained, 0.5f) << kCases[i].share << " at level " << kCases[i].level;
    }
    Note(1) = 1;
    AwaitPeers();
}

// Gold that a guest gains beyond the reach of the gold field reaches the host whole.
TEST_F(HostsMonsterTest, GoldBeyondTheFieldReachesTheOtherPlayerWhole) {
    constexpr std::array kSums{500, 127, 254, 3};
    Fork([&] {
        ASSERT_TRUE(JoinTheFirstRoom(*this));
        ASSERT_TRUE(Await(Network::IsConnected));
        for (int i = 0; i < Count(kSums); ++i) {
            ASSERT_TRUE(Await([&] { return Note(0) == static_cast<uint64_t>(i + 1); }));
            GameManager::Instance->AddMoney(kSums[i], false, false);
        }
        ASSERT_TRUE(AwaitNote(1));
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    GameManager& game = *GameManager::Instance;
    for (int i = 0; i < Count(kSums); ++i) {
        const int before = game.coinsCounter;
        Note(0) = i + 1;
        ASSERT_TRUE(Await([&] { return game.coinsCounter != before; })) << kSums[i];
        RunFor(0.5);  // for any part still on its way
        EXPECT_EQ(game.coinsCounter - before, kSums[i]);
    }
    Note(1) = 1;
    AwaitPeers();
}

// A guest charms the host's monster for his own hero only, and may release it while his hero holds it.
TEST_F(HostsMonsterTest, AGuestCharmsAndReleasesOnlyForHisOwnHero) {
    Fork([&] {
        const Ref<NetEntity> own = JoinWithAHero()->GetComponent<NetEntity>();
        Ref<NetEntity> monster, hostsHero;
        ASSERT_TRUE(Await([&] {
            for (const Ref<NetEntity>& entity : Scene::FindComponents<NetEntity>()) {
                if (entity->IsOwner()) continue;
                (entity->GetComponent<Mob>() ? monster : hostsHero) = entity;
            }
            return monster && hostsHero;
        }));
        const auto charm = [&](bool controlled, Ref<NetEntity> wizard) {
            Event_CreatureSetAsControlled::Create(monster)->Post(controlled, wizard, 20.f);
        };
        charm(true, hostsHero);
        charm(true, {});
        Note(0) = 1;
        ASSERT_TRUE(AwaitNote(1));
        charm(true, own);
        ASSERT_TRUE(AwaitNote(2));
        charm(false, {});
        ASSERT_TRUE(AwaitNote(3));
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    Network::Instantiate(Content::Template("CharacterArcher_RM"), {4, 4});
    const Ref<Mob> monster = SpawnMonster();
    const Ref<AIController> brain = monster->GetComponent<AIController>();
    ASSERT_TRUE(AwaitNote(0));
    RunFor(1);
    EXPECT_FALSE(brain->friendly) << "nobody charms for another peer's hero, nor for none";
    Note(1) = 1;

    ASSERT_TRUE(Await([&] { return brain->friendly; }));
    EXPECT_EQ(monster->faction, c::Factions::Human);
    Note(2) = 1;
    // Well before the charm would wear off by itself.
    EXPECT_TRUE(Await([&] { return !brain->friendly; }, 5));
    EXPECT_EQ(monster->faction, c::Factions::Monster);
    Note(3) = 1;
    AwaitPeers();
}

// The pumpkin head sends its level in a row of its own as well, which holds up to 256, and which may arrive before or
// after the monster's stats. A guest's copy shows the level that the host set, beyond the row's reach too.
TEST_F(HostsMonsterTest, AGuestsPumpkinHeadShowsItsLevelBeyondItsOwnRow) {
    constexpr std::array kLevels{300, 257, 700, 200, 4000, 300, 256, 150, 400};
    Fork([&] {
        JoinWithAHero();
        Ref<BossAI_M_PumpkinHead> copy;
        ASSERT_TRUE(Await([&] { return static_cast<bool>(copy = Scene::FindComponent<BossAI_M_PumpkinHead>()); }));
        for (int i = 0; i < Count(kLevels); ++i) {
            ASSERT_TRUE(Await([&] { return Note(0) == static_cast<uint64_t>(i + 1); }));
            Await([&] { return copy->_creature->lvl == kLevels[i]; }, 3);
            RunFor(0.5);  // for a row still on its way
            EXPECT_EQ(copy->_creature->lvl, kLevels[i]) << "level " << kLevels[i];
            Note(1) = i + 1;
        }
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<SceneObject> boss = Network::Instantiate(Content::Template("MiniBoss_JACK_KILLER"), {10, 7});
    RunFrames(2);
    Mob& mob = *boss->GetComponent<Mob>();
    const std::function<void()> writeRow = [&] {
        boss->GetComponent<BossNetworkCtrl_Pumpkinhead>()->State().Lvl = mob.lvl;
    };
    const std::function<void()> writeStats = [&] { mob.NetEntityCreature()->SendEvent_MobStats(); };
    for (int i = 0; i < Count(kLevels); ++i) {
        // As the boss's set-up writes them, in one step; then one after the other, each way round.
        mob.lvl = kLevels[i];
        const int order = i % 3;
        (order == 2 ? writeStats : writeRow)();
        if (order > 0) RunFor(0.3);
        (order == 2 ? writeRow : writeStats)();
        Note(0) = i + 1;
        ASSERT_TRUE(Await([&] { return Note(1) == static_cast<uint64_t>(i + 1); }));
    }
    AwaitPeers();
}

// The host's pumpkin head changes shape by its own rules; a guest's copy takes the shape and a pace of its own.
TEST_F(HostsMonsterTest, AGuestsPumpkinHeadFollowsTheChangeOfShape) {
    Fork([&] {
        JoinWithAHero();
        Ref<BossAI_M_PumpkinHead> copy;
        ASSERT_TRUE(Await([&] { return static_cast<bool>(copy = Scene::FindComponent<BossAI_M_PumpkinHead>()); }));
        RunFrames(2);
        const float cooldown = copy->_creature->attackCD;
        Note(0) = 1;
        ASSERT_TRUE(Await([&] { return copy->phase != BossAI_M_PumpkinHead::Phases::_Def; }));
        EXPECT_EQ(copy->phase, BossAI_M_PumpkinHead::Phases::Killer);
        EXPECT_FLOAT_EQ(copy->speed_mod, 1.2f);
        EXPECT_FLOAT_EQ(copy->_creature->attackCD, cooldown * 0.8f);
        EXPECT_NEAR(copy->nextAttack - Time::Now(), 5, 0.2f);
        EXPECT_EQ(copy->_creature->creatureID, "pumpkin_head_killer");
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<SceneObject> boss = Network::Instantiate(Content::Template("MiniBoss_JACK_KILLER"), {10, 7});
    ASSERT_TRUE(AwaitNote(0));
    boss->GetComponent<BossNetworkCtrl_Pumpkinhead>()->SendAttackEvent("changePhase_Killer");
    AwaitPeers();
}

// Online a torch taken from its sconce is the hero's own drop, so that no peer counts it as a find.
TEST_F(HostsMonsterTest, ATorchTakenOnlineIsTheHerosOwnDrop) {
    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<Character> hero =
        Network::Instantiate(Content::Template("CharacterArcher_RM"), {8, 7})->GetComponent<Character>();
    GameManager::Instance->Player_Add(hero);
    const Ref<UO_Torch> torch =
        Network::Instantiate(Content::Template("TorchActive"), {8, 7})->GetComponent<UO_Torch>();
    RunFrames(3);
    ASSERT_TRUE(torch->active);
    torch->OnUse();
    Ref<ItemDrop> taken;
    ASSERT_TRUE(Await([&] {
        for (const Ref<ItemDrop>& drop : Scene::FindComponents<ItemDrop>()) {
            if (drop->item && drop->item->Name == torch->torchItem->Name) taken = drop;
        }
        return static_cast<bool>(taken);
    }));
    EXPECT_TRUE(taken->isPlayerDrop);
    EXPECT_FALSE(torch->active);
}

// A guest's copy of a drop is kept under its item's path, as the host's floor keeps it.
TEST_F(HostsMonsterTest, AGuestsCopyOfADropIsSavedUnderItsItemsPath) {
    Fork([&] {
        const Ref<ItemDrop> copy =
            JoinAndAwaitTheDrop([](const ItemDrop& drop) { return static_cast<bool>(drop.item); });
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetComponent<SavingObject>()->path, "potion_health");
        Note(0) = 1;
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<ItemDrop> drop = Network::Instantiate(Content::Template("_DropItem"), {6, 6})->GetComponent<ItemDrop>();
    drop->InitRPC("potion_health", 1, DropEffect::ITEM_USABLE);
    drop->GetComponent<DropNetworkController>()->WriteData();
    ASSERT_TRUE(AwaitNote(0));
    AwaitPeers();
}

// The owner's hero turns an orb into a coin, and the guest sees and would take that coin, not the orb.
TEST_F(HostsMonsterTest, AnOrbThatTheOwnersPerkTurnsToACoinIsACoinOnEveryPeer) {
    Fork([&] {
        const Ref<ItemDrop> copy =
            JoinAndAwaitTheDrop([](const ItemDrop& drop) { return drop.effect == DropEffect::ADD_GOLD; });
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->Value, 1);
        Note(0) = 1;
    });

    AddContent(
        "PassiveSkill perk_AllOrbsToCoins: {base: perk_GoldCollect, "
        "penaltyValue: {effects: [penalties_spheresToCoin], value: 100}}");
    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<Character> hero =
        Network::Instantiate(Content::Template("CharacterArcher_RM"), {2, 2})->GetComponent<Character>();
    GameManager::Instance->Player_Add(hero);
    hero->AddPassiveSkill(Content::Load<Perk>("perk_AllOrbsToCoins"));
    const Ref<ItemDrop> orb = Network::Instantiate(Content::Template("Drop_EatST"), {6, 6})->GetComponent<ItemDrop>();
    orb->GetComponent<DropNetworkController>()->WriteData();
    orb->Init(0);
    ASSERT_EQ(orb->effect, DropEffect::ADD_GOLD);
    ASSERT_TRUE(AwaitNote(0));
    AwaitPeers();
}

// A hero's pickpocketing leaves a pile of a share of the monster's coins, which is nothing for one that carried none:
// the guest's copy is worth what the owner's is, and would not pay a coin that the owner's would not.
TEST_F(HostsMonsterTest, APileThatTheOwnerValuesAtNothingIsWorthNothingOnEveryPeer) {
    Fork([&] {
        const Ref<ItemDrop> copy = JoinAndAwaitTheDrop([](const ItemDrop& drop) { return drop.Value != 1; });
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->Value, 0);
        Note(0) = 1;
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<ItemDrop> pile = Network::Instantiate(Content::Template("Drop_Coins"), {6, 6})->GetComponent<ItemDrop>();
    pile->UpgradeCoinsState(0);
    pile->GetComponent<DropNetworkController>()->WriteData();
    pile->Init(0);
    ASSERT_TRUE(AwaitNote(0));
    AwaitPeers();
}

// The light of other heroes is off at first, and then a guest's hero brings no light at all to the host's floor.
TEST_F(HostsMonsterTest, AGuestsHeroIsDarkWhileTheLightOfOtherHeroesIsOff) {
    Fork([&] {
        JoinWithAHero();
        ASSERT_TRUE(AwaitNote(1));
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    Ref<Character> copy;
    ASSERT_TRUE(Await([&] { return static_cast<bool>(copy = Scene::FindComponent<Character>()); }));
    GameManager::Instance->Player_Add(copy);
    const std::vector<Ref<Light>> lights = copy->GetComponentsInChildren<Light>(Inactive::Include);
    EXPECT_GE(lights.size(), 2u);
    for (const Ref<Light>& light : lights) EXPECT_FALSE(light->Enabled()) << light->Owner()->Name();
    Note(1) = 1;
    AwaitPeers();
}

// The chest of a guest's lucky find is one chest that both peers see, and it is full.
TEST_F(HostsMonsterTest, AGuestsLuckyFindIsAChestOnBothPeers) {
    Fork([&] {
        const Ref<Character> guest = JoinWithAHero()->GetComponent<Character>();
        GameManager::Instance->Player_Add(guest);
        guest->AddPassiveSkill(Content::Load<Perk>("bonus_SpawnRandomChest"));
        RunFrames(2);
        const Ref<SceneObject> chest = Scene::Find("Chest4(Clone)");
        ASSERT_TRUE(chest);
        EXPECT_FALSE(chest->GetComponent<Container>()->droped.empty());
        ASSERT_TRUE(AwaitNote(1));
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    Ref<SceneObject> copy;
    ASSERT_TRUE(Await([&] { return static_cast<bool>(copy = Scene::Find("Chest4(Clone)")); }));
    EXPECT_FALSE(copy->GetComponent<NetEntity>()->IsOwner());
    Note(1) = 1;
    AwaitPeers();
}

}  // namespace
}  // namespace gloam
