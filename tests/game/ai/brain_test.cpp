// The special behaviours of monsters, each in a real fight.
#include "game/ai/brain_test.h"

#include "game/combat/range_trigger.h"
#include "game/items/so_item.h"
#include "game/world/npc.h"
#include "game/world_objects/container.h"
#include "platform/common/calendar.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"

namespace gloam {
namespace {

using enum AIBehavior;

// Where the pillar of the test room stands; what is 1.2 to one side of it is hidden from what is
// 1.2 to the other.
constexpr Vec2 kPillar{5, 10};

TEST_F(BrainTest, NoticesOnlyWhatItCanSeeAndGivesUpFarAway) {
    hero->Owner()->SetPosition(kPillar + Vec2{1.2f, 0});
    // `Meet` takes places relative to `kCentre`, while this one is known in the room's
    // coordinates, hence the subtraction.
    const Vec2 behindPillar = kPillar - Vec2{1.2f, 0} - kCentre;
    const Ref<AIController> walker = Meet("SkeletonKnight", behindPillar);
    const Ref<AIController> ghost = Meet("Ghost", behindPillar);
    RunFor(1);
    EXPECT_FALSE(walker->firstTarget);
    // The same place serves both monsters, so the difference lies in the monster: the ghost is not
    // stopped by what hides the hero from the knight.
    EXPECT_TRUE(ghost->firstTarget);
    EXPECT_TRUE(RunUntil([&] { return HeroIsHurt(); }));

    hero->Owner()->SetPosition(Vec2{3, 8});
    ASSERT_TRUE(RunUntil([&] { return walker->HasTarget(); }, 1));
    hero->Owner()->SetPosition(Vec2{18, 2});
    EXPECT_TRUE(RunUntil([&] { return !walker->HasTarget(); }, 2));
}

// A brain has a target while it is there and active; one switched off, or under an object switched off, is forgotten,
// and stays forgotten when it comes back.
TEST_F(BrainTest, ATargetSwitchedOffIsForgotten) {
    const Ref<AIController> brain = Meet("Skeleton", {-3, 0}, "AIController: {speed_move: 0}");
    const Ref<SceneObject> holder = SceneObject::Create("holder");
    const Ref<SceneObject> decoy = SceneObject::Create("decoy", holder);
    // Each pair holds the target and the object to switch off: the hero himself, and then a decoy
    // that goes out only because its parent does.
    for (const auto& [target, switched] : {std::pair(hero->Owner(), hero->Owner()), std::pair(decoy, holder)}) {
        brain->_target = target;
        EXPECT_TRUE(brain->HasTarget());
        switched->SetActive(false);
        EXPECT_FALSE(brain->HasTarget());
        // Asking `HasTarget` is what clears the field; no frame runs between the switch and these
        // checks. That is why the target stays forgotten when the object comes back.
        EXPECT_FALSE(brain->_target);
        switched->SetActive(true);
        EXPECT_FALSE(brain->HasTarget());
    }
    brain->_target = {};
    EXPECT_FALSE(brain->HasTarget());
}

// A sense lists the enemies that come into its circle, and drops each as it leaves, whoever else comes and goes.
TEST_F(BrainTest, ASenseListsTheEnemiesInsideItsCircle) {
    const Ref<AIController> watcher = Meet("Skeleton", {-3, 0}, "AIController: {speed_move: 0}");
    const Ref<AIController> ally = Meet("Skeleton", {-3, 2}, "AIController: {speed_move: 0}");
    // A reference to the live list, so each check reads what the sense holds at that moment.
    const std::vector<Ref<Creature>>& sensed = watcher->trigger->targetsList;
    const std::vector<Ref<Creature>> onlyTheHero{hero};
    const auto moveTo = [&](Ref<Creature> creature, Vec2 place) {
        creature->Owner()->SetPosition2D(place);
        RunFor(0.5f);  // the senses of a crowd look only every few steps
    };
    RunFor(0.5f);
    EXPECT_EQ(sensed, onlyTheHero);
    // The ally is no enemy and was never on the list, so neither its leaving nor its return may
    // touch the hero's entry.
    moveTo(ally->_creature, kCentre + Vec2{-3, 12});
    EXPECT_EQ(sensed, onlyTheHero) << "an ally left";
    moveTo(ally->_creature, kCentre + Vec2{-3, 1});
    EXPECT_EQ(sensed, onlyTheHero) << "an ally came";
    moveTo(hero, kCentre + Vec2{8, 0});
    EXPECT_TRUE(sensed.empty()) << "the hero left";
    moveTo(hero, kCentre);
    EXPECT_EQ(sensed, onlyTheHero) << "the hero came back";
}

TEST_F(BrainTest, OverlooksAHiddenHeroAndAConstructHisRing) {
    // Two separate reasons to be overlooked: the ring works on the golem only, stealth on both.
    // With stealth gone the knight sees the hero and the golem still does not, until it counts as
    // attacked by him.
    hero->ringEff_ignoreMechanisms = true;
    hero->ctrl->stealth = true;
    const Ref<AIController> knight = Meet("SkeletonKnight");
    const Ref<AIController> golem = Meet("GolemDirt", {3, 0});
    RunFor(1);
    EXPECT_FALSE(knight->firstTarget);
    hero->ctrl->stealth = false;
    RunFor(1);
    EXPECT_TRUE(knight->firstTarget);
    EXPECT_FALSE(golem->firstTarget);
    golem->wasAttackedFromPlayer = true;
    EXPECT_TRUE(RunUntil([&] { return golem->firstTarget; }, 1));
}

TEST_F(BrainTest, RoamerKeepsPickingNewPointsAndIsPutBackOnTheMap) {
    // A hero who cannot be targeted leaves the rat nothing to chase, so it keeps roaming.
    hero->lockAsTarget = false;
    const Ref<AIController> rat = Meet("Rat", {-1, 2});
    std::vector<Vec2> points;
    EXPECT_TRUE(RunUntil(
        [&] {
            hero->Owner()->SetPosition(kCentre);
            // A zero target means that no point has been chosen yet. The others are collected once
            // each, and three different ones must come within 20 seconds.
            if (rat->targetPos != Vec2{} && !Contains(points, rat->targetPos)) points.push_back(rat->targetPos);
            return Count(points) >= 3;
        },
        20));
    rat->Owner()->SetPosition(Vec2{0, 5});
    // A single step is called by hand, so the rat cannot have walked on from the place it was put
    // back to, and the two positions can be compared exactly.
    rat->FixedUpdateTick();
    EXPECT_EQ(rat->Position2D(), rat->startPosition);
}

TEST_F(BrainTest, LivingArcherBacksAwayAndADeadOneStands) {
    const Ref<AIController> goblin = Meet("RatmanArcher", {-2.8f, 0});
    const Ref<AIController> skeleton = Meet("SkeletonArcher", {2.8f, 0});
    // The hero cannot be pushed, so both archers keep measuring from the same point.
    hero->GetComponent<Body>()->type = Body::Type::fixed;
    RunFor(6);
    // Both start at 2.8. The living one must have gained at least 0.7, while the dead one may have
    // drifted by less than 0.4.
    EXPECT_GT(Distance(goblin->Position(), kCentre), 3.5f);
    EXPECT_LT(Distance(skeleton->Position(), kCentre), 3.2f);
}

TEST_F(BrainTest, WoundedThiefLeavesByTheStairsUncounted) {
    const Ref<AIController> thief = Meet("GoblinThief");
    thief->_creature->HP = 1;
    // The `Ref` turns false when the thief's object is destroyed. He then leaves the list of the
    // floor's monsters, but must not be counted as killed.
    ASSERT_TRUE(RunUntil([&] { return !thief; }, 20));
    EXPECT_EQ(Prefs::GetInt("besty_count_GoblinThief"), 0);
    EXPECT_TRUE(Game().mobsGo.empty());
}

TEST_F(BrainTest, WithoutStairsNobodyFlees) {
    // The stairs go before the lizard arrives, so it never has a way out and must drop the
    // behaviour instead of waiting for one.
    Destroy(Scene::FindWithTag("Stairs"));
    const Ref<AIController> lizard = Meet("GemsLizard");
    EXPECT_TRUE(RunUntil([&] { return !lizard->Has(ESCAPE_APPROACHING); }, 2));
    EXPECT_FALSE(lizard->escapeFromFloor);
}

TEST_F(BrainTest, BurrowerIsOutOfReachUntilItArrivesOrLosesItsPrey) {
    // In the first round the burrower reaches the hero; in the second he hides while it is under
    // way. Stealth is not taken back, so that round has to come last.
    for (const bool loses : {false, true}) {
        const Ref<AIController> mud = Meet("ElementalDirt", {-4.5f, 0});
        ASSERT_TRUE(RunUntil([&] { return Count(mud->customRunList) >= 2; }, 4));
        EXPECT_TRUE(mud->_creature->Immortal);
        EXPECT_FALSE(mud->_creature->Figure()->ActiveSelf());
        if (loses) hero->ctrl->stealth = true;
        ASSERT_TRUE(RunUntil([&] { return !mud->run; }, 2));
        // However the run ends, all that was changed for it must be undone: a monster left
        // immortal, invisible or on another layer could not be fought.
        EXPECT_FALSE(mud->_creature->Immortal);
        EXPECT_TRUE(mud->_creature->Figure()->ActiveSelf());
        EXPECT_EQ(mud->Owner()->Layer(), Layers::ByName("Mobs"));
        Kill(mud);
    }
}

TEST_F(BrainTest, CharmedBurrowerSurfacesAmongThePets) {
    const Ref<AIController> mud = Meet("ElementalDirt", {-4.5f, 0});
    ASSERT_TRUE(RunUntil([&] { return mud->run; }, 4));
    mud->Control({}, 5, hero->Owner());
    ASSERT_TRUE(RunUntil([&] { return !mud->run; }, 1));
    // The charm lasts 5 seconds and the monster surfaces within 1, so it is still charmed and
    // belongs on the layer of the pets, not on the one it had before it dived.
    EXPECT_EQ(mud->Owner()->Layer(), Layers::ByName("Pets"));
}

TEST_F(BrainTest, TeleporterAppearsBesideItsTarget) {
    const Ref<AIController> assassin = Meet("Skeleton_Assassin", {-4.5f, 0});
    ASSERT_TRUE(RunUntil([&] { return assassin->firstTarget; }, 1));
    RunFor(0.1f);
    // From 4.5 away to less than 2 within a tenth of a second: walking could not do it.
    EXPECT_LT(Distance(assassin->Position(), hero->Position()), 2);
}

TEST_F(BrainTest, ChargeHurtsWhoeverStandsInItsWay) {
    const Ref<AIController> beetle = Meet("BugDirt", {-4.5f, 0});
    ASSERT_TRUE(RunUntil([&] { return beetle->RA.IsRunning(); }, 4));
    ASSERT_TRUE(RunUntil([&] { return HeroIsHurt(); }, 1));
    EXPECT_TRUE(hero->BuffsContainsType(DebuffTypes::Stun));
}

// A charge that fells the hero is the charging monster's blow, and his death names it.
TEST_F(BrainTest, AFatalChargeNamesTheChargingMonster) {
    const Ref<AIController> beetle = Meet("BugDirt", {-4.5f, 0});
    ASSERT_TRUE(RunUntil([&] { return beetle->RA.IsRunning(); }, 4));
    // Lowered only once the charge is running, so that the charge is what fells him.
    hero->HP = 1;
    ASSERT_TRUE(RunUntil([&] { return !hero->alive; }, 1));
    const DeathCause cause = hero->Cause();
    EXPECT_TRUE(cause.creature && cause.monster);
    EXPECT_EQ(cause.name, beetle->_creature->creatureLocalizedName.Text());
}

TEST_F(BrainTest, SidesteppedChargeEndsStunnedAtTheWall) {
    hero->Owner()->SetPosition(Vec2{16, 7});
    const Ref<AIController> beetle = Meet("BugDirt", {1.5f, 0});
    ASSERT_TRUE(RunUntil([&] { return beetle->RA.IsRunning(); }, 4));
    // The hero steps 3 aside after the charge has begun. The beetle must hold its line past him
    // and end at the wall, stunned but with its normal speed restored.
    hero->Owner()->SetPosition(Vec2{16, 4});
    ASSERT_TRUE(RunUntil([&] { return !beetle->runAttack; }, 2));
    EXPECT_TRUE(beetle->_creature->BuffsContainsType(DebuffTypes::Stun));
    EXPECT_EQ(beetle->speed_mod, 1);
    EXPECT_FALSE(HeroIsHurt());
}

TEST_F(BrainTest, BeamStopsAtTheWallAndGivesTheMonsterItsLegsBack) {
    hero->Owner()->SetPosition(Vec2{17, 7});
    // With a limit of 0 arrows the watcher is left with its beam.
    const Ref<AIController> watcher = Meet("Beholder", {4, 0}, "AIController: {arrowsLimit: 0}");
    ASSERT_TRUE(RunUntil([&] { return watcher->continusAttack; }));
    RunFor(0.5f);
    EXPECT_TRUE(HeroIsHurt());
    EXPECT_EQ(watcher->_creature->HP, watcher->_creature->HP_max());
    // The second point is the far end of the beam. The hero stands at 17 and the wall at 18.5, so
    // the beam goes through him and ends at the wall.
    EXPECT_NEAR(watcher->LR->points.at(1).x, 18.5f, 0.05f);
    // The beam changes how the watcher stands and turns, and its end must restore all of that,
    // including the turning speed kept in `rotateSpeedOld`.
    ASSERT_TRUE(RunUntil([&] { return !watcher->continusAttack; }, 4));
    EXPECT_FALSE(watcher->CA_effectGO->ActiveSelf());
    EXPECT_EQ(watcher->staing, 1);
    EXPECT_EQ(watcher->speed_rotate, watcher->rotateSpeedOld);
}

TEST_F(BrainTest, BeamBreaksTheJugThatShieldsTheHero) {
    const Ref<AIController> watcher = Meet("Beholder", {-3, 0}, "AIController: {arrowsLimit: 0, speed_move: 0}");
    const Ref<Container> jug = Spawn<Container>("Jug", kCentre + Vec2{-1.5f, 0});
    // The jug lies halfway between the two. It counts as broken whether its object is destroyed or
    // only switched off.
    ASSERT_TRUE(RunUntil([&] { return !jug || !jug->Owner()->ActiveSelf(); }, 3));
    EXPECT_TRUE(watcher->continusAttack);
}

TEST_F(BrainTest, ShieldGoesUpOnTheApproachAndComesDownInTheMelee) {
    const Ref<AIController> warrior = Meet("SkeletonWarrior", {-4.5f, 0});
    ASSERT_TRUE(RunUntil([&] { return warrior->IsBlocking(); }, 2));
    // Both must hold at the same moment: the hero is already hurt while the shield is down.
    EXPECT_TRUE(RunUntil([&] { return !warrior->IsBlocking() && HeroIsHurt(); }, 8));
}

TEST_F(BrainTest, WolfPounces) {
    const Ref<AIController> wolf = Meet("Wolf", {-3, 0});
    ASSERT_TRUE(RunUntil([&] { return wolf->anim->CurrentState().IsName("Leap"); }, 2));
    EXPECT_TRUE(RunUntil([&] { return HeroIsHurt(); }, 3));
}

TEST_F(BrainTest, WhatIsPennedInBreaksOut) {
    for (const auto& [kind, fence, gap] :
         {std::tuple{"Skeleton", "Barrel", 0.7f}, {"ElementalRock", "DestrWall_Catacombs", 1.f}}) {
        // `HeroIsHurt` ends each round, so the wounds of the first have to be healed before the
        // second begins.
        hero->SetHP_cur(hero->HP_max());
        hero->Owner()->SetPosition(kCentre);
        const Ref<AIController> brain = Meet(kind, {-4, 0});
        std::vector<Ref<SceneObject>> pen;
        pen.reserve(12);
        for (int post = 0; post < 12; ++post)
            pen.push_back(Spawn<Collider>(fence, brain->Position2D() + Vec2{2 * gap, 0}.Rotated(30 * post))->Owner());
        const auto chase = [&] {
            // The target is given again at every check, so that the monster does not give up the
            // hero while the fence is in its way.
            brain->_target = hero->Owner();
            return HeroIsHurt();
        };
        EXPECT_TRUE(RunUntil(chase, 40)) << kind;
        Kill(brain);
        for (const Ref<SceneObject>& post : pen) Destroy(post);
    }
}

TEST_F(BrainTest, AHitOnlySlowsAZombie) {
    const Ref<AIController> zombie = Meet("Zombie", {-4, 0});
    ASSERT_TRUE(RunUntil([&] { return zombie->firstTarget; }, 1));
    zombie->anim->SetTrigger("GetDamage");
    RunFrames(3);
    EXPECT_EQ(zombie->staing, 1);
    // Its `staing` stays 1, which means that it keeps walking; only the pace drops to less than
    // half.
    EXPECT_LT(zombie->speed_mod, 0.5f);
    EXPECT_TRUE(RunUntil([&] { return HeroIsHurt(); }));
}

// A monster plays its flinch at the pace of the stun that caused it, and every other state at its own pace.
TEST_F(BrainTest, AFlinchPlaysAtTheStunsPace) {
    const Ref<AIController> skeleton = Meet("Skeleton", {-4, 0}, "AIController: {speed_move: 0}");
    ASSERT_TRUE(RunUntil([&] { return skeleton->firstTarget; }, 1));
    // Two different values, neither of them 1, so that the exact comparisons below tell which of
    // them drives the clip.
    skeleton->_creature->stunningMod = 0.25f;
    skeleton->animSpeed = 0.75f;
    const auto state = [&] { return skeleton->anim->CurrentStateName(); };
    RunFrames(2);
    EXPECT_NE(state(), "GetDamage");
    EXPECT_EQ(skeleton->anim->speed, skeleton->animSpeed);
    skeleton->anim->SetTrigger("GetDamage");
    EXPECT_TRUE(RunUntil([&] { return state() == "GetDamage" && skeleton->anim->speed == 0.25f; }, 1));
    ASSERT_TRUE(RunUntil([&] { return state() != "GetDamage"; }, 3));
    // The speed is given a moment to follow the change of state before it is compared.
    RunFrames(2);
    EXPECT_NE(state(), "GetDamage");
    EXPECT_EQ(skeleton->anim->speed, skeleton->animSpeed);
}

TEST_F(BrainTest, TraderTakesHisGoodsBackFromABeatenThief) {
    const Ref<AIController> trader = Meet("_Trader", {-2, 0}, "NPC: {faction: HumanNoFriendly}");
    const Shared<SO_Item> loot = Content::Load<SO_Item>("silver");
    hero->AddItem(loot);
    Game().AddMoney(50, false, true);
    trader->_creature.As<NPC>()->itsMyItemsList = {loot};
    // Of the hero's 50 coins 20 are marked as the trader's, so 50 - 20 = 30 must remain once he
    // has taken them back.
    trader->_creature.As<NPC>()->itsMyCoins = 20;
    hero->HP = 0.15f * hero->HP_max();
    // At 15 percent of his health the hero counts as beaten, and the trader's return to the
    // friendly side marks the end of the robbery's consequences.
    ASSERT_TRUE(RunUntil([&] { return trader->_creature->faction == c::Factions::Human; }, 3));
    EXPECT_FALSE(hero->InventoryContainsItem(loot));
    EXPECT_EQ(Game().curMoney + Game().moneyMod, 30);
}

TEST_F(BrainTest, EachAfflictionReachesTheHero) {
    const std::pair<const char*, DebuffTypes> kCases[] = {
        {"Gorgon", DebuffTypes::Pertification},        {"RatPoisoned", DebuffTypes::Poison},
        {"HalloweenWitch", DebuffTypes::HunterSign},   {"SkeletonReaper", DebuffTypes::Slowly},
        {"SkeletonTerror", DebuffTypes::TerrorDebuff}, {"Zombie_Poison", DebuffTypes::ZombieStenchDebuff}};
    for (const auto& [kind, affliction] : kCases) {
        // The fight before may have moved the hero, and `Meet` places the next monster by the
        // centre.
        hero->Owner()->SetPosition(kCentre);
        const Ref<AIController> brain = Meet(kind);
        EXPECT_TRUE(RunUntil([&, type = affliction] { return hero->BuffsContainsType(type); }, 30)) << kind;
        Kill(brain);
    }
}

TEST_F(BrainTest, ChantReachesAlliesOnly) {
    const Ref<AIController> warden = Meet("ZombieDecElite");
    const Ref<AIController> soldier = Meet("Zombie", {-3, 2});
    // The chant alone is its only spell, so choosing it costs no draw: one draw decides to bless, the other is left.
    Random::Script({0.2, 0.2});
    warden->MagicEvent();
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 1);
    // Checked straight after the call, without a frame in between, so nothing but the chant can
    // have given the buff.
    EXPECT_TRUE(soldier->_creature->BuffsContainsType(BuffTypes::damageMod));
    EXPECT_FALSE(hero->BuffsContainsType(BuffTypes::damageMod));
}

TEST_F(BrainTest, BreathBurnsTheHeroAndEnds) {
    // Without its behaviours and unable to walk, the hound stays 1.8 away, where its breath is
    // what reaches the hero.
    const Ref<AIController> hound = Meet("DemonDog", {-1.8f, 0}, "AIController: {behaviorsList: [], speed_move: 0}");
    ASSERT_TRUE(RunUntil([&] { return HeroIsHurt(); }, 4));
    EXPECT_TRUE(RunUntil([&] { return hound->staing == 1; }, 3));
    EXPECT_FALSE(hound->Owner()->Find("Breath")->ActiveSelf());
}

TEST_F(BrainTest, AreaFireCostsHealthAndSparesElementals) {
    const Ref<AIController> beetle = Meet("BugFire", {-1, 0}, "AIController: {explorateAll: true}");
    const Ref<Creature> rock = Meet("ElementalRock", {-1, 1})->_creature;
    const Ref<Creature> zombie = Meet("Zombie", {-1, -1})->_creature;
    RunFrames();
    // Started by hand. The checks follow without a frame in between, so the burst must happen in
    // the first step of the coroutine.
    beetle->Start(beetle->AreaFireCoroutine());
    EXPECT_TRUE(HeroIsHurt());
    EXPECT_LT(zombie->HP, zombie->HP_max());
    EXPECT_EQ(rock->HP, rock->HP_max());
    // The fire costs the beetle exactly half a point of its own health; the elemental beside it
    // stays whole, although it stands as near as the zombie does.
    EXPECT_EQ(beetle->_creature->HP, beetle->_creature->HP_max() - 0.5f);
    EXPECT_TRUE(RunUntil([&] { return !beetle->fireEffect; }, 3));
    EXPECT_EQ(beetle->animSpeed, 1);
}

TEST_F(BrainTest, SummonsNumberThreeAndLastAsLongAsTheFight) {
    // The two ways in which a fight ends: the mother dies, or she loses her target because the
    // hero hides. The second leaves him in stealth and therefore comes last.
    for (const bool dies : {true, false}) {
        const Ref<AIController> mother = Meet("Spider2", {-4, 0}, "AIController: {spawnTimeOffset: 0}", 9);
        RunFor(8);
        const std::vector<Ref<Mob>> young = Living("Spider1_spawned");
        ASSERT_EQ(Count(young), 3);
        // Half of the mother's level in whole numbers: 9 / 2 = 4.
        EXPECT_EQ(young[0]->lvl, 4);
        // Only the mother is on the floor's list; her young are not counted among its monsters.
        EXPECT_EQ(Count(Game().mobsGo), 1);
        if (dies) Kill(mother);
        if (!dies) hero->ctrl->stealth = true;
        EXPECT_TRUE(RunUntil([&] { return Living("Spider1_spawned").empty(); }, 3));
        hero->Owner()->SetPosition(kCentre);
    }
}

TEST_F(BrainTest, SlimeSplitsOnceAndOnlyAboveLevelTen) {
    // Ten is the last level at which nothing comes of the death, and eleven the first at which it
    // does.
    Kill(Meet("Slime", {-3, 0}, "", 10));
    EXPECT_TRUE(Living("Slime").empty());

    Kill(Meet("Slime", {-3, 0}, "", 11));
    const std::vector<Ref<Mob>> copies = Living("Slime");
    ASSERT_FALSE(copies.empty());
    EXPECT_LE(Count(copies), 3);
    // Unlike summoned young, the copies do count as monsters of the floor, so it is not cleared
    // before they are dead.
    EXPECT_EQ(Count(Game().mobsGo), Count(copies));
    EXPECT_TRUE(RunUntil([&] { return HeroIsHurt(); }));
    EXPECT_EQ(copies[0]->lvl, 2);
    EXPECT_LT(copies[0]->HP_max(), 5);
    // A copy has lost the behaviour that made it, or the splitting would never end.
    EXPECT_FALSE(copies[0]->GetComponent<AIController>()->Has(SPAWN_SELF_ON_DIE));
}

TEST_F(BrainTest, BroodKeepsTheFloorFromBeingCleared) {
    Kill(Meet("FatMan", {-3, 0}, "", 8));
    ASSERT_FALSE(Living("Rat").empty());
    EXPECT_EQ(Living("Rat")[0]->lvl, 4);
    // The only monster met here is dead, but its brood lives on, at half its level, and that must
    // hold the floor open.
    EXPECT_FALSE(Game().floorWasCleared);
}

TEST_F(BrainTest, WoundedGrubBlowsUpAndLeavesNothing) {
    const Ref<AIController> grub = Meet("BugFireYoung", {-1, 0});
    const Ref<Mob> mob = grub->_creature->AsMob();
    // The list is copied beforehand, so that each drop can be checked after the grub is gone,
    // whatever has become of its own list.
    const std::vector<Ref<SceneObject>> loot = mob->dropedGo;
    mob->HP = 1;
    ASSERT_TRUE(RunUntil([&] { return IsGone(grub); }, 4));
    RunFrames();
    EXPECT_TRUE(HeroIsHurt());
    EXPECT_EQ(mob->XP_price, 0);
    for (const Ref<SceneObject>& drop : loot) EXPECT_FALSE(drop);
}

TEST_F(BrainTest, ArmourTakesItsHitsWholeAndThenBreaksOff) {
    const Ref<Creature> golem = Meet("GolemStone")->_creature;
    RunFrames();
    const auto strike = [&] {
        golem->SetDamage({.dmg = 10, .source = hero->ctrl});
        RunFor(0.25f);
    };
    // Five hits are swallowed whole, each of them worth 10, and the fifth takes the plates off.
    // The sixth is the first to reach the golem's health.
    for (int hit = 0; hit < 5; ++hit) strike();
    EXPECT_EQ(golem->HP, golem->HP_max());
    EXPECT_FALSE(golem->Owner()->FindDescendant("Plates")->ActiveSelf());
    EXPECT_EQ(golem->Owner()->FindDescendant("Plates")->LocalPosition(), Vec3{});
    strike();
    EXPECT_LT(golem->HP, golem->HP_max());
}

TEST_F(BrainTest, StompHurtsEnemiesAheadOnly) {
    const Ref<AIController> ogre = Meet("OgrWarrior", {-2, 0});
    // The goblin stands close to the hero, within the same stomp, and is spared as an ally, not
    // because of the distance.
    const Ref<Creature> goblin = Meet("GoblinAxeman", {0, 0.8f})->_creature;
    RunFrames();
    ogre->InvokeAiComponent(static_cast<int>(AIInvokable::SHAKE_AND_DUST));
    EXPECT_TRUE(HeroIsHurt());
    EXPECT_EQ(goblin->HP, goblin->HP_max());
    EXPECT_EQ(ogre->_creature->HP, ogre->_creature->HP_max());
}

TEST_F(BrainTest, GuardSparesABeatenHero) {
    const Ref<AIController> guard = Meet("Guardsman_Warrior", {-2, 0}, "Mob: {faction: HumanNoFriendly}");
    ASSERT_TRUE(RunUntil([&] { return HeroIsHurt(); }));
    hero->HP = 0.15f * hero->HP_max();
    ASSERT_TRUE(RunUntil([&] { return guard->_creature->faction == c::Factions::Human; }, 1));
    // Changing sides is not enough: the guard must also let go of the hero he was fighting.
    EXPECT_FALSE(guard->HasTarget());
}

TEST_F(BrainTest, CharmedMonsterFightsForTheWizardAndThenTurnsBack) {
    const Ref<AIController> thrall = Meet("Skeleton", {-2, 0});
    // The zombie cannot walk, so the charmed skeleton has to come to it.
    const Ref<Creature> other = Meet("Zombie", {-4, 0}, "AIController: {speed_move: 0}")->_creature;
    const Ref<SceneObject> marker = SceneObject::Create("Marker");
    thrall->Control(marker, 5, hero->Owner());
    // The limit of 4.5 seconds lies within the 5 of the charm, so the blow falls while the
    // skeleton is still on the wizard's side.
    EXPECT_TRUE(RunUntil([&] { return other->HP < other->HP_max(); }, 4.5f));
    EXPECT_FALSE(HeroIsHurt());
    ASSERT_TRUE(RunUntil([&] { return !thrall->friendly; }, 5));
    // When the charm wears off the monster goes for the one who cast it, and the marker given to
    // `Control` is destroyed.
    EXPECT_EQ(thrall->_target, hero->Owner());
    RunFrames();
    EXPECT_FALSE(marker);
}

TEST_F(BrainTest, EarlierCharmNeitherCutsALaterOneShortNorChangesTheSideItEndsIn) {
    for (const bool releasedBetween : {true, false}) {
        const Ref<AIController> thrall = Meet("Skeleton", {-2, 0}, "Mob: {faction: Demons}");
        thrall->Control({}, 1, hero->Owner());
        if (releasedBetween) thrall->ControllOff();
        // The first charm would end after 1 second and the second after 3. At 2.5 the monster must
        // still be friendly, and at 3.5 it must be back with the demons, the side it had before
        // either charm, whether or not it was released in between.
        thrall->Control({}, 3, hero->Owner());
        RunFor(2.5f);
        EXPECT_TRUE(thrall->friendly);
        RunFor(1);
        EXPECT_EQ(thrall->_creature->faction, c::Factions::Demons);
        Kill(thrall);
    }
}

TEST_F(BrainTest, FestiveTreeStandsOnlyInItsSeasonAndItsOwnerAvengesIt) {
    Calendar::Set({.year = 2026, .month = 6, .day = 1});
    const Ref<Container> inSummer = Spawn<Container>("ChrTreeContainer", {7, 7});
    RunFrames();
    EXPECT_FALSE(inSummer);

    Calendar::Set({.year = 2026, .month = 12, .day = 31});
    const Ref<Container> tree = Spawn<Container>("ChrTreeContainer", {7, 7});
    RunFrames(2);
    // The blow is strong enough to break the tree, and the owner who then appears must hurt the
    // hero. Exactly one of him may come.
    tree->SetDamage(99, false, false, {});
    EXPECT_TRUE(RunUntil([&] { return HeroIsHurt(); }));
    EXPECT_EQ(Count(Living("Santa")), 1);
}

// A monster that fought a pet turns on the pet's owner once the pet has fallen, and keeps a hero or a standing pet.
TEST_F(BrainTest, AMonsterTurnsOnTheOwnerOfAFallenPet) {
    // Both near the monster, which then does not look around for someone nearer.
    const Ref<AIController> pet = Meet("Mercenary_Archer", {2, 2}, "AIController: {speed_move: 0}");
    pet->followTarget = hero->Owner();
    const Ref<AIController> skeleton = Meet("Skeleton", {2, 0}, "AIController: {speed_move: 0}");
    // Sets the target, lets one frame pass and returns what the monster has made of it.
    const auto targetAfterAStep = [&](Ref<SceneObject> target) {
        skeleton->_target = target;
        RunFrames(1);
        return skeleton->_target;
    };
    EXPECT_EQ(targetAfterAStep(pet->Owner()), pet->Owner());
    EXPECT_EQ(targetAfterAStep(hero->Owner()), hero->Owner());
    // Only the flag is changed. The pet's object stays in the scene, so the monster must notice
    // the death itself, not the loss of a target.
    pet->_creature->alive = false;
    EXPECT_EQ(targetAfterAStep(pet->Owner()), hero->Owner());
}

TEST_F(BrainTest, PetFollowsItsOwnerAndFetchesCoins) {
    const Ref<AIController> pet = Meet("Mercenary_Archer", {-5, 0});
    pet->followTarget = hero->Owner();
    EXPECT_TRUE(RunUntil([&] { return Distance(pet->Position(), hero->Position()) < 1.3f; }, 4));

    const Ref<SceneObject> coin = SceneObject::Create("Coin");
    coin->SetPosition(kCentre + Vec2{4, -3});
    // The pet looks for coins in this list, so a bare object at a place is all that it needs.
    Game().dropCoins.push_back(coin);
    EXPECT_TRUE(RunUntil([&] { return Distance(pet->Position(), coin->Position()) < 0.2f; }, 5));
    Destroy(coin);

    pet->Owner()->SetPosition(Vec2{2, 2});
    hero->Owner()->SetPosition(Vec2{18, 12});
    // The two are nearly 19 apart. Less than 1 after a tenth of a second means that a pet left so
    // far behind is brought to its owner and does not walk.
    RunFor(0.1f);
    EXPECT_LT(Distance(pet->Position(), hero->Position()), 1);
}

}  // namespace
}  // namespace gloam
