// The rules of the skills that a single use against a dummy does not show.
#include "game/combat/beam_controller.h"
#include "game/combat/buff.h"
#include "game/combat/combat_test.h"
#include "game/combat/debuff.h"
#include "game/items/item_effect.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"
#include "game/ui/blood_manager.h"
#include "game/world_objects/container.h"
#include "game/world_objects/destroyable_wall.h"
#include "game/world_objects/poison_trigger.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

using ClassSkillsTest = CombatTest;

// Each class dies in the middle of an action it is holding, while burning, stunned and petrified.
// The ghost must keep none of this, or the player would be left slow, stuck or without stamina.
TEST_F(ClassSkillsTest, AGhostIsFreeOfWhatHeldTheHero) {
    Pose(CharacterClasses::HUNTER);  // lives on
    using enum CharacterClasses;
    const std::vector<std::pair<CharacterClasses, void (Controller::*)(bool)>> holds{
        {WARRIOR, &Controller::Block},
        {BERSERKER, &Controller::BersRotateAttackLoop},
        {NECROM, &Controller::Necr_AttackSpd_Health}};
    for (const auto& [heroClass, hold] : holds) {
        Pose(heroClass);
        ((*body).*hold)(true);
        hero->AddFireEffect(1, 1);
        for (const char* ailment : {"debuff_Stun", "debuff_Pertification"})
            hero->AddEffect(Content::Load<Debuff>(ailment));
        hero->OnDie();
        RunFor(1);
        SCOPED_TRACE(EnumName(heroClass));
        EXPECT_FALSE(body->IsBlocking());
        // One product covers three speed factors, so a leftover slowdown or a full stop in one of
        // them shows here.
        EXPECT_EQ(body->staing * body->speed_mod * body->speed_modSlowly, 1);
        EXPECT_GT(hero->ST_reg(), 0);
        EXPECT_EQ(hero->BodySprite->color, hero->ghostPlayerColor);
    }
}

// The perk adds 20 percent, so the potion must give 1.2 times its value by this path too. Health
// starts at 10 to leave room for the gain.
TEST_F(ClassSkillsTest, AnAlchemistsPotionIsAsStrongFromAQuickSlot) {
    Pose(CharacterClasses::WARRIOR);
    const auto potion = MakeAsset<SO_ItemUsable>();
    potion->usableType = SO_ItemUsable::UsableTypes::Potion;
    potion->effect = Content::Load<Buff>("buff_HP_add");
    hero->usables = {potion};
    hero->usablesSize = 1;
    hero->PassiveSkills().AddParams(PerkKind::params_potionsEffs, 20);
    hero->HP = 10;
    hero->UseQuickSlot(0);
    EXPECT_FLOAT_EQ(hero->HP, 10 + potion->effect->value * 1.2f);
}

// The arrow has its physics switched off, as a copy whose flight another machine decides, so the
// hit arrives as a damage call and not as a contact. The block has to be up before that call. The
// reflected copy must then fly on its own and wound the archer.
TEST_F(ClassSkillsTest, ARaisedShieldSendsBackAShotThatAnotherPeerLaunched) {
    Pose(CharacterClasses::WARRIOR);
    const auto archer = Dummy({3, 0});
    const auto copy = Spawn<ArrowController>("Arrow", kCentre + Vec2{0.3f, 0});
    copy->Owner()->SetAngle(180);
    copy->rigid->simulated = false;
    body->Block(true);
    hero->SetDamageRPC({.dmg = 10, .source = archer->ctrl, .arrowSource = copy});
    RunFor(0.5f);
    EXPECT_GT(Wounds(archer), 0);
}

// The first two swings differ in stamina alone, so the drop from 15.5 to 10.3 is the price of
// being out of breath. The third strikes an animal from behind a raised shield and does an eighth
// of 13.
TEST_F(ClassSkillsTest, SwingIsWeighedByFoeBreathAndShield) {
    Pose(CharacterClasses::WARRIOR);
    struct Case {
        MobClassess foe;
        float stamina;
        bool blocking;
        float wounds;
    };
    for (const Case& swing :
         {Case{MobClassess::humanoid, 50, false, 15.5f}, Case{MobClassess::humanoid, 3, false, 10.3f},
          Case{MobClassess::animal, 50, true, 13.f / 8}}) {
        const auto dummy = Dummy({1, 0}, swing.foe);
        hero->ST = swing.stamina;
        // Sets just the animator's flag, so that no other effect of a block enters the result.
        body->anim->SetBool("Block", swing.blocking);
        body->attackDamageMod = 1.3f;
        body->AttackEvent(1);
        EXPECT_NEAR(Wounds(dummy), swing.wounds, 0.01f);
        DestroyNow(dummy->Owner());
    }
}

// All three take the same 13, so the enemies have to be counted before the first wound is dealt;
// counting along the way would favour the last one.
TEST_F(ClassSkillsTest, SweepingWeaponHitsHarderForEveryEnemyCaught) {
    Pose(CharacterClasses::WARRIOR);
    hero->Weapon = MakeAsset<SO_ItemWeapon>();
    hero->Weapon->effects = {MakeAsset<ItemEffectWeapon>()};
    hero->Weapon->effects[0]->effect = WeaponEffects::MeleeZoneMod;
    const std::array crowd{Dummy({1, 0}), Dummy({0.7f, 0.6f}), Dummy({0.7f, -0.6f})};
    body->AttackEvent(1);
    for (const auto& dummy : crowd) EXPECT_NEAR(Wounds(dummy), 13, 0.01f);
}

// A chance of 1 makes both rolls certain. The second mark needs the berserker's speed skill as
// well, so it is looked for after that is chosen.
TEST_F(ClassSkillsTest, LuckyBlowsLeaveTheirMarks) {
    Pose(CharacterClasses::BERSERKER);
    const auto dummy = Dummy({1, 0});
    body->slowlyChance = body->defenceDebuffChance = 1;
    body->AttackEvent(1);
    EXPECT_TRUE(dummy->BuffsContainsType(DebuffTypes::Slowly));
    body->bersSkill_Speed = BerserkerSkillsSpeed::bersAtckDefence;
    body->AttackEvent(1);
    EXPECT_TRUE(dummy->BuffsContainsType(DebuffTypes::HunterSign));

    // Changes the class field without posing again, so that the same dummy and controller serve
    // the third mark.
    hero->charClass = CharacterClasses::WARRIOR;
    body->warriorSkill_Speed = WarriorSkillsSpeed::spd3_Blood;
    body->warSpAtck3 = 100;
    body->AttackEvent(1);
    EXPECT_EQ(dummy->BuffsGet(DebuffTypes::Bleeding)->value, kDamage / 4);
    // The bleeding's strength is set on a copy. Writing it to the controller's own debuff would
    // carry one blow's value over into later ones.
    EXPECT_NE(body->BloodDebuff->value, kDamage / 4);
}

// The dummy has 5 health left out of 40, yet the hunter gains 20, so the gain does not come from
// the health that the blow removed.
TEST_F(ClassSkillsTest, KillingLungeFeedsTheHunter) {
    Pose(CharacterClasses::HUNTER);
    body->hunterSkill_Speed = HunterSkillsSpeed::huntAtckBlood;
    body->huntSpAtck2 = 30;
    const auto dummy = Dummy({1.4f, 0});
    dummy->SetHP_max(40);
    dummy->HP = 5;
    hero->HP = 10;
    body->HunterAttack();
    EXPECT_FLOAT_EQ(hero->HP, 30);
}

// The hero faces away from the wall and rolls towards it. With 6 of room he covers the full 3.2;
// with 1 he stops half a unit short, after 0.5; with 0.35 he is already closer than that and must
// stay where he is, not be pushed forwards.
TEST_F(ClassSkillsTest, BackRollStopsShortOfAWall) {
    Pose(CharacterClasses::ARCHER);
    body->archSpec3 = 10;
    constexpr float kWall = 1.5f;
    for (const auto& [gap, covered] : {std::pair{6.f, 3.2f}, {1.f, 0.5f}, {0.35f, 0.f}}) {
        hero->Owner()->SetPosition({kWall + gap, 7});
        body->BackRollEvent(2);
        EXPECT_NEAR(hero->Position2D().x, kWall + gap - covered, 0.02f) << gap;
    }
}

// The dash of 20 would end in the wall, so it is refused whole: no movement and no stamina spent.
// The dash of 3 has a target 2 away and must end there and not run past it.
TEST_F(ClassSkillsTest, DashIntoAWallIsFreeAndOneAtATargetStopsThere) {
    Pose(CharacterClasses::HUNTER);
    body->huntSpec1 = 0;
    body->FrontRollEvent(20);
    EXPECT_EQ(hero->Position2D(), kCentre);
    EXPECT_EQ(hero->ST, kStamina);
    body->target = Dummy({2, 0})->Owner();
    body->FrontRollEvent(3);
    EXPECT_NEAR(hero->Position2D().x, kCentre.x + 2, 0.01f);
}

// The dash's ray passes over a brazier that stands against the wall, and would land the hunter between the two,
// where his body is held by both and he cannot move. Nor would the archer's roll back.
TEST_F(ClassSkillsTest, NeitherRollLandsTheHeroWedgedBetweenABrazierAndTheWall) {
    constexpr float kWallFace = 12.5f;
    constexpr Vec2 kBrazier{10, kWallFace - 0.5f};
    // Works out as 12 - 0.28 - 0.3 = 11.42, the furthest height at which the hero still stands
    // free below the brazier.
    constexpr float kClearOfIt = kBrazier.y - 0.28f - 0.3f;  // its radius, and half the hero's breadth
    Spawn("Brazier", kBrazier);
    Pose(CharacterClasses::HUNTER);
    body->huntSpec1 = 0;
    const Vec2 start{10.1f, 10.5f};
    hero->Owner()->SetPosition(start);
    hero->Owner()->SetAngle(90);
    // Aims at a point 0.15 short of the wall, beyond the brazier's middle. The hunter's dash is
    // not shortened but refused, so his place and stamina stay the same.
    body->FrontRollEvent(kWallFace - 0.15f - start.y);
    EXPECT_EQ(hero->Position2D(), start);
    EXPECT_EQ(hero->ST, kStamina);

    Pose(CharacterClasses::ARCHER);
    body->archSpec3 = 0;
    hero->Owner()->SetPosition(start);
    // Turned to face down, so that the roll backwards goes up towards the brazier.
    hero->Owner()->SetAngle(-90);
    // Unlike the dash, the roll is cut to what fits, so the archer ends between half a unit from
    // the start and the line worked out above.
    body->BackRollEvent(kWallFace + 0.65f - start.y);
    EXPECT_LT(hero->Position2D().y, kClearOfIt + 0.01f);
    EXPECT_GT(hero->Position2D().y, start.y + 0.5f) << "it still rolls as far as it fits";
}

// Beside a brazier, on the slant, a landing that the round body fits is taken; the square round the body would touch.
TEST_F(ClassSkillsTest, TheDashLandsBesideABrazierThatTheBodyClears) {
    constexpr Vec2 kBrazier{10, 8};
    Spawn("Brazier", kBrazier);
    Pose(CharacterClasses::HUNTER);
    body->huntSpec1 = 0;
    // The two radii add up to 0.28 + 0.3 = 0.58, less than the distance of 0.62, so the round body
    // fits. The corner of a square of the same breadth would lie 0.14 from the middle on both
    // axes, about 0.2 away and inside the brazier.
    const Vec2 landing = kBrazier + Vec2{-0.44f, 0.44f};  // 0.62 off its middle, past its radius and the body's
    const Vec2 start = landing - Vec2{1.5f, 0};
    hero->Owner()->SetPosition(start);
    hero->Owner()->SetAngle(0);
    body->FrontRollEvent(1.5f);
    EXPECT_NEAR(hero->Position2D().x, landing.x, 0.01f);
    // Spent stamina shows that the dash was really made and not refused.
    EXPECT_LT(hero->ST, kStamina);
}

// Three knives, and two more for each full five levels: level 19 gives 3 + 2 * 3 = 9 and level 20
// gives 11. The pairs around 5 and 20 catch a threshold that is off by one.
TEST_F(ClassSkillsTest, TheFanOfKnivesWidensEveryFiveLevels) {
    Pose(CharacterClasses::HUNTER);
    for (const auto& [level, knives] : {std::pair{4, 3}, {5, 5}, {10, 7}, {15, 9}, {19, 9}, {20, 11}}) {
        body->huntSpec2 = level;
        hero->ST = kStamina;
        body->ThrowKnives();
        EXPECT_EQ(Projectiles(), knives) << level;
        // The knives are removed at once, since the next round counts the projectiles in the whole
        // scene.
        for (const auto& knife : Scene::FindComponents<ArrowController>()) DestroyNow(knife->Owner());
    }
}

// At skill level 10 the bash takes 6 percent of the victim's full health, so its strength grows
// with the foe. One that can't be targeted is spared though it is just as near.
TEST_F(ClassSkillsTest, TheShieldBashWeighsByHealthAndTheBlastsEchoesAreFree) {
    Pose(CharacterClasses::WARRIOR);
    body->warStrAtck2 = 10;
    const auto struck = Dummy({1, 0}), untargetable = Dummy({0, 1});
    untargetable->lockAsTarget = false;
    body->ExplosionEvent(0);
    EXPECT_NEAR(Wounds(struck), 0.06f * kDummyHealth, 0.01f);
    EXPECT_EQ(Wounds(untargetable), 0);

    Pose(CharacterClasses::ARCHER);
    // The archer's event 1 is an echo of a blast already paid for and must cost nothing; event 0
    // is the blast itself and costs twice the basic price.
    body->ExplosionEvent(1);
    EXPECT_EQ(hero->ST, kStamina);
    body->ExplosionEvent(0);
    EXPECT_NEAR(hero->ST, kStamina - 2 * kPrice, 0.01f);
}

TEST_F(ClassSkillsTest, StealthLeavesTheShieldsGlowAloneButLeavingItForGoodDoesNot) {
    Pose(CharacterClasses::ARCHER);
    body->archSpec1 = 10;
    const auto glow = Make<SpriteRenderer>(kCentre);
    // The glow hangs under the hero like the sprites that stealth fades, so it has to be told
    // apart from them, and its name is what marks it.
    glow->Owner()->SetName("ShieldEffect");
    glow->Owner()->SetParent(hero->Owner());
    constexpr Color kGlow{1, 0, 0, 1};
    glow->color = kGlow;
    body->ChangeAlpha();
    EXPECT_TRUE(body->stealth);
    EXPECT_NEAR(body->speed_mod, 0.65f, 1e-5f);
    EXPECT_EQ(hero->BodySprite->color.a, 0.3f);
    EXPECT_EQ(glow->color, kGlow);
    // The second call leaves stealth: the speed comes back to exactly 1, and the glow still keeps
    // its red.
    body->ChangeAlpha();
    EXPECT_FALSE(body->stealth);
    EXPECT_EQ(body->speed_mod, 1);
    EXPECT_EQ(glow->color, kGlow);
    // Ending stealth for good, unlike the switch above, also resets the glow to white.
    body->AlphaOff();
    EXPECT_EQ(glow->color, colors::kWhite);
}

TEST_F(ClassSkillsTest, ControlTakesTheBestCommonMonsterAndLeavesItsBuffAsAuthored) {
    Pose(CharacterClasses::WIZARD);
    body->wizardSkill_Strength = WizardSkillsStrength::strengthWizControl;
    body->wizStrAtck1 = 20;
    // An elite is the one candidate here, and it can't be controlled. The spell then finds nobody
    // and must not take stamina.
    Dummy({1, 0})->mobPriority = MobPriority::elite;
    body->WizEvent(1);
    EXPECT_FALSE(body->controlledMob);
    EXPECT_EQ(hero->ST, kStamina);

    // The closest of the three keeps its default level, while the two further ones are raised to
    // 5. Level therefore comes before distance, and distance decides between equals: 2 against 3.
    Dummy({0, 1});
    const auto far = Dummy({0, -3}), near = Dummy({-2, 0});
    far->lvl = near->lvl = 5;
    body->WizEvent(1);
    EXPECT_EQ(body->controlledMob, near->ctrl);
    EXPECT_EQ(hero->BuffsGet(BuffTypes::Control)->time, 28);
    // The duration for this skill level is written to the hero's copy, so the buff that later
    // casts start from is unchanged.
    EXPECT_NE(body->ctrl_effect->time, 28);
}

// Pools lie at 2 and 6 from the wizard and the spell reaches the first. A second cast works as a
// switch and makes the same pool harmless again.
TEST_F(ClassSkillsTest, TaintedBloodTurnsNearPoolsAndBackAgain) {
    Pose(CharacterClasses::WIZARD);
    body->wizardSkill_Strength = WizardSkillsStrength::strengthWizDeadExplosion;
    // The pools are found through this shared manager, so one is made if the scene has none.
    if (!BloodManager::Instance) BloodManager::Instance = Make<BloodManager>();
    for (const float distance : {2.f, 6.f})
        BloodManager::Instance->bloodsPool.push_back(Make<PoisonTrigger>(kCentre + Vec2{distance, 0})->Owner());
    const auto poisonous = [] {
        return std::ranges::count_if(Scene::FindComponents<PoisonTrigger>(),
                                     [](auto pool) { return pool->UsePoisoning; });
    };
    body->WizEvent(1);
    EXPECT_EQ(poisonous(), 1);
    body->WizEvent(1);
    EXPECT_EQ(poisonous(), 0);
}

// The book halves the price, and it is taken away while the fire burns. The stamina spent
// afterwards must still carry the factor 0.5, so the price is fixed at lighting and not read from
// the shield at each tick.
TEST_F(ClassSkillsTest, BlackFireKeepsThePriceOfTheBookItWasLitWith) {
    Pose(CharacterClasses::WIZARD);
    body->wizardSkill_Special = WizardSkillsSpecial::blackFire;
    const auto book = MakeAsset<SO_ItemShield>();
    book->DamageDefence = 0.5f;
    hero->Shield = book;
    body->WizSpecial(true);
    RunFor(0.3f);  // past the wind-up and the first tick
    hero->Shield = {};
    const float before = hero->ST;
    RunFor(0.35f);
    EXPECT_NEAR(before - hero->ST, kPrice * 0.3f * 0.5f, 0.01f);
    body->WizSpecial(false);
}

// During a dash the collider is off, so that the berserker passes through others. Turning the
// dummy to his own side leaves the second dash without a target, and that dash has already
// replaced the one that would have switched the collider on again. It must therefore restore the
// collider and hide the trail itself.
TEST_F(ClassSkillsTest, ADashThatReplacesAnotherAndFindsNobodyLeavesTheBerserkerSolid) {
    Pose(CharacterClasses::BERSERKER);
    const auto dummy = Dummy({4, 0});
    body->BersMoveToTargetAttack();
    EXPECT_FALSE(hero->coll->Enabled());
    dummy->faction = hero->faction;
    body->BersMoveToTargetAttack();
    EXPECT_TRUE(hero->coll->Enabled());
    EXPECT_FALSE(body->BersMoveToTargetTrail->ActiveSelf());
}

// Calls the attacks of several classes on one posed hero, since it is how each attack reaches
// objects that counts here, and not who may use it.
TEST_F(ClassSkillsTest, EveryKindOfAttackBreaksBarrelsAndWorksLevers) {
    Pose(CharacterClasses::WIZARD);
    const std::vector<std::pair<const char*, std::function<void()>>> attacks{
        {"swing", [&] { body->AttackEvent(1); }},
        {"lunge", [&] { body->HunterAttack(); }},
        {"fireball", [&] { body->WizEvent(0); }},
        {"black fire", [&] { body->WizSpecial(true); }},
        {"spin", [&] { body->BersRotateAttackLoop(true); }},
    };
    for (const auto& [name, attack] : attacks) {
        // Refills the stamina so that no attack fails for lack of it. The black fire and the spin
        // go on until told to stop, so both are stopped after each strike; for the other attacks
        // these calls change nothing.
        const auto strike = [&, attack = attack] {
            hero->ST = kStamina;
            attack();
            RunFor(0.3f);
            body->WizSpecial(false);
            body->BersRotateAttackLoop(false);
        };
        const auto barrel = Spawn<Container>("Barrel", kCentre + Vec2{0.9f, 0});
        RunFrames();
        // Set after the barrel has had its first frames, so that its own start-up can't overwrite
        // the value.
        barrel->hp = 50;
        strike();
        EXPECT_LT(barrel->hp, 50) << name;
        DestroyNow(barrel->Owner());

        const auto lever = Spawn("Usable_Switch", kCentre + Vec2{0.9f, 0});
        RunFrames();
        // Compared with the state before the blow. A lasting attack that threw the lever twice in
        // 0.3 seconds would put it back and fail here, so one strike has to count once.
        const bool wasDown = lever->Find("Down")->ActiveSelf();
        strike();
        EXPECT_NE(lever->Find("Down")->ActiveSelf(), wasDown) << name;
        DestroyNow(lever);
    }
}

TEST_F(ClassSkillsTest, SwingBreaksIntoAWeakWall) {
    Pose(CharacterClasses::WARRIOR);
    const auto wall = Spawn<DestroyableWall>("DestrWall_Catacombs", {19, 7});
    hero->Owner()->SetPosition({18, 7});
    const float health = wall->HP;
    body->AttackEvent(1);
    // The wall loses one point for a swing, so its health is a number of blows and not of damage.
    EXPECT_EQ(wall->HP, health - 1);
}

// The triggers go straight to the animator, so the distances come from the animations' own events.
// Movement is blocked by hand beforehand, and the end of the roll has to give it back and lift the
// immunity, or the hero would stay rooted or unhurt for good.
TEST_F(ClassSkillsTest, EveryRollCarriesTheHeroAndLetsGo) {
    Pose(CharacterClasses::ARCHER);
    for (const auto& [trigger, distance] : {std::pair{"roll", 2.05f}, {"rollSlow", 1.2f}, {"roll_cloakShadow", 3.3f}}) {
        hero->Owner()->SetPosition(kCentre);
        body->canMove = false;
        body->anim->SetTrigger(trigger);
        RunFor(1);
        EXPECT_NEAR(hero->Position2D().x, kCentre.x + distance, 0.25f) << trigger;
        EXPECT_TRUE(body->canMove && !hero->Immortal) << trigger;
    }
}

// Gives the necromancer's tests a way to raise one servant after another and keep hold of each.
class SummonTest : public CombatTest {
protected:
    SummonTest() { Pose(CharacterClasses::NECROM); }

    // Refills the stamina, so that a series of summons can't stop for want of it. The result is
    // the last of the list, which relies on a new servant being added at the end, even when it
    // replaces an older one.
    Ref<Mob> Raise() {
        hero->ST = kStamina;
        body->Necr_SpawnPet();
        return body->SpawnedMobs.back()->GetComponent<Mob>();
    }
};

// At this skill level three servants are allowed. The fourth pushes out the one with the least
// health and not the oldest, which is why the second of them is weakened.
TEST_F(SummonTest, OneTooManyReplacesTheWeakest) {
    body->necrSpec1 = 4;
    const auto first = Raise(), weakest = Raise(), third = Raise();
    weakest->HP = 1;
    Raise();
    // Gives the replaced servant time to be removed, so that its reference turns false.
    RunFrames(2);
    EXPECT_EQ(Count(body->SpawnedMobs), 3);
    EXPECT_TRUE(first && third);
    EXPECT_FALSE(weakest);
}

// The first and second differ in creatureID, and the third repeats the second's. While the
// strongest stands, further summons bring the lesser kind.
TEST_F(SummonTest, ThereIsOnlyOneOfTheStrongest) {
    body->necrSpec1 = 25;
    const auto first = Raise(), second = Raise();
    EXPECT_NE(first->creatureID, second->creatureID);
    EXPECT_EQ(Raise()->creatureID, second->creatureID);
}

// The book's buff and the template named by the skill are shared assets. The servant gets its own
// layer and buff, while the template must stay an ordinary monster with its layer and its
// experience price, or later monsters made from it would be changed too.
TEST_F(SummonTest, BookAndLentSkillChangeCopiesOnly) {
    hero->Shield = MakeAsset<SO_ItemShield>();
    hero->Shield->newPetsBuff = Content::Load<Buff>("buff_HP_mod");
    const float authored = hero->Shield->newPetsBuff->value;
    body->customSkill_Spec = MakeAsset<SO_Skill>();
    body->customSkill_Spec->customObject = Content::Template("monster");
    const auto summon = Raise();
    EXPECT_EQ(summon->Owner()->Layer(), Layers::ByName("Pets"));
    EXPECT_TRUE(summon->BuffsContainsType(BuffTypes::HP_mod));
    EXPECT_EQ(hero->Shield->newPetsBuff->value, authored);
    EXPECT_EQ(Content::Template("monster")->Layer(), Layers::ByName("Mobs"));
    EXPECT_GT(Content::Template("monster")->GetComponent<Mob>()->XP_price, 0);
}

TEST_F(SummonTest, EveryKindOfServantFights) {
    body->SetEnabled(true);
    // The braces copy the three lists, so replacing body->Skeletons inside the loop does not
    // disturb the walk over them.
    for (const auto& ranks : {body->Skeletons, body->SkeletonArchers, body->Zombies}) {
        for (const Ref<SceneObject>& kind : ranks) {
            const auto dummy = Dummy({3, 1});
            // Leaves one kind to choose from, so that the summon below raises exactly the one
            // under test.
            body->Skeletons = {kind};
            Raise();
            EXPECT_TRUE(RunUntil([&] { return Wounds(dummy) > 0; })) << kind->Name();
            DestroyNow(dummy->Owner());
        }
    }
}

// The beam lengthens by about 2 in 0.2 seconds and ends at the wall's face at 18.5. It passes
// through the dummy on the way without harm, since no damage is set yet. Once it is armed, the
// dummy is burned repeatedly in 0.2 seconds, more than 4 in all, while the hero at its origin is
// spared.
TEST_F(ClassSkillsTest, BeamGrowsToTheWallAndBurnsOnlyWhenArmed) {
    Pose(CharacterClasses::WARRIOR);
    AddContent(R"(
template beam:
  LineRenderer: {}
  BeamController: {_beamRenderer: ., obstacleLayers: [Walls], targetLayers: [Mobs, Character], parentFaction: Human})");
    const auto dummy = Dummy({3, 0});
    const auto beam = Spawn<BeamController>("beam", kCentre);
    RunFor(0.2f);
    EXPECT_NEAR(beam->_beamRenderer->points[1].x, kCentre.x + 2, 0.25f);
    RunFor(2);
    EXPECT_NEAR(beam->_beamRenderer->points[1].x, 18.5f, 0.05f);
    EXPECT_EQ(Wounds(dummy), 0);
    beam->SetDamage(1, body);
    RunFor(0.2f);
    EXPECT_GT(Wounds(dummy), 4);
    EXPECT_EQ(hero->HP, 100);
}

}  // namespace
}  // namespace gloam
