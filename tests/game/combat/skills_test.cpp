// Every skill, started by its button at its first and its last level.
#include "game/combat/combat_test.h"
#include "game/combat/debuff.h"
#include "game/player/camera_controller.h"
#include "platform/input/virtual_input.h"

namespace gloam {
namespace {

// Runs each row of a table at levels 1 and 25 through simulated mouse and key input, and compares
// the first wound, the first stamina payment and an optional visible effect with the row. The
// constructor saves the skill's level and slot before Play spawns the hero, then adds one dummy
// and aims the mouse. A second test stuns the hero in mid-skill. Both end by checking that he can
// still walk. The fixture is declared ahead because a row's check takes it while it holds a row.
class SkillTest;
using Check = bool (*)(SkillTest&);
using ByLevel = std::array<float, 2>;  // at levels 1 and 25

struct Row {
    const char* id;
    float distance;  // of the dummy
    // The first wound, with the dummy's own damage debuff divided out; 0 demands that no wound
    // shows in the 100 frames watched.
    ByLevel firstHit;
    // In stamina: 2 is an attack of weight 0.5 at a price of 4. A 0 demands that no payment is
    // seen.
    ByLevel firstPayment;
    Check sign = nullptr;  // of its other effect, which must show at some moment
    float heldSeconds = 0.1f;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.id;
}

class SkillTest : public CombatTest, public testing::WithParamInterface<std::tuple<Row, int>> {
public:
    SkillTest() {
        const Shared<SO_Skill> skill = Content::Load<SO_Skill>(Format("skill_{0}", row.id));
        const int place = IndexOf(SkillsDataBase::Load()->SkillsOf(skill->defaultClass), skill);
        // A class lists its skills in threes, one three to a button: place 7 gives button 2, the
        // key part spc and choice 1 within it.
        button = static_cast<SkillButton>(place / 3);
        Prefs::SetInt(skill->LevelKey(), top ? 25 : 1);
        Prefs::SetInt(Format("curSkill{0}_{1}", skill->defaultClass, std::array{"spd", "str", "spc"}[place / 3]),
                      place % 3);
        Play(skill->defaultClass);
        // Half of his 100 leaves room for heals to show: wizHeal must bring him to 57 or 81.
        hero->HP = 50;
        dummy = Dummy({row.distance, 0}, MobClassess::mechanism);  // which no chance can make bleed
        RunFor(0.5f);
        for (int frame = 0; frame < 60; ++frame) {
            // The screen point is worked out afresh each frame, as the camera may still be moving;
            // the aim stays on the +x line where the dummy stands.
            VirtualInput::MoveMouse(CameraController::Instance->GetScreenPoint(kCentre + Vec2{3, 0}));
            RunFrames();
        }
    }

    void Hold(bool down) const {
        if (button == SkillButton::special) return down ? VirtualInput::Press(Key::q) : VirtualInput::Release(Key::q);
        const MouseButton mouse = button == SkillButton::speed ? MouseButton::left : MouseButton::right;
        down ? VirtualInput::Press(mouse) : VirtualInput::Release(mouse);
    }

    void ExpectFreeToWalk() {
        // Stealth alters speed_mod itself, to 0.38 or 1.1 for spcArchHide, so it has to end before
        // the speed is compared with 1.
        if (body->stealth) body->AlphaOff();
        EXPECT_EQ(body->speed_mod, 1);
        EXPECT_FALSE(body->IsLockAttacks());
        EXPECT_TRUE(hero->coll->Enabled());
        const float before = hero->Position2D().y;
        VirtualInput::Press(Key::s);
        RunFor(0.5f);
        EXPECT_LT(hero->Position2D().y, before - 0.7f);
    }

    bool HeroHas(BuffTypes kind) const { return hero->BuffsContainsType(kind); }
    bool DummyHas(DebuffTypes kind) const { return dummy->BuffsContainsType(kind); }
    float Travelled() const { return hero->Position2D().x - kCentre.x; }
    bool Raised(const char* first, const char* last) const {
        // The end of the path is compared because Pet_Skeleton is also the beginning of
        // Pet_Skeleton4Knight; a search anywhere in the path would accept the wrong level's pet.
        return Count(body->SpawnedMobs) == 1 && body->SpawnedMobs[0]->TemplatePath().ends_with(top ? last : first);
    }

    // Initialised before the constructor's body runs, although declared below it, so the body can
    // use both row and top.
    const Row row = std::get<0>(GetParam());
    const bool top = std::get<1>(GetParam()) == 25;
    SkillButton button{};
    Ref<Mob> dummy;
};

// The lambda captures nothing, so it converts to the plain function pointer of Check. A comma
// outside parentheses would split the macro's argument.
#define SHOWS(condition) []([[maybe_unused]] SkillTest& t) -> bool { return condition; }

// The hero's damage is 10, and an attack of weight 1 costs 4.
const std::vector<Row> kRows{
    {"spdAtck", 1, {10.3f, 17.5f}, {2, 2}},
    {"spdAtckStun", 1, {10.3f, 17.5f}, {2, 2}},
    {"spdAtckDmg", 1, {10.3f, 17.5f}, {2, 2}},
    {"strAtck", 1.8f, {19, 31}, {5.6f, 5.6f}},
    {"strAtck360", 2, {51, 75}, {8, 8}},
    {"strAtckRange", 2.5f, {10, 10}, {0, 0}, SHOWS(t.Wounds(t.dummy) > 0 && t.body->HasShieldToThrow())},
    {"block", 2, {0, 0}, {0, 0}, SHOWS(t.body->IsBlocking() && t.HeroHas(BuffTypes::DamageMirror))},
    {"blockIron", 2, {0, 0}, {0, 0}, SHOWS(t.body->IsBlocking() && t.HeroHas(BuffTypes::PushOnEnemyAttack))},
    {"blockWalkable", 2, {0, 0}, {0, 0}, SHOWS(t.hero->HP > (t.top ? 52.5f : 50.5f)), 1},

    {"spdArch", 2.5f, {10.5f, 22.5f}, {2, 2}},
    {"spdArchSpeed",
     2.5f,
     {10.3f, 17.5f},
     {2, 2},
     SHOWS(t.body->anim->GetFloat("speedAttack") > (t.top ? 2.1f : 1.1f))},
    {"spdArchMulti", 2.5f, {7.725f, 7.292f}, {2, 2}, SHOWS(t.Projectiles() == (t.top ? 7 : 3))},
    {"strArch", 2.5f, {15.5f, 27.5f}, {8, 8}},
    {"strAtckSniper", 2.5f, {15.3f, 22.5f}, {8, 8}, SHOWS(t.body->stealthDamageMod == (t.top ? 14.5f : 2.5f))},
    {"strArchThrough", 2.5f, {15.3f, 22.5f}, {8, 8}, SHOWS(t.body->arrowThroughs == (t.top ? 14 : 2))},
    {"spcArchHide", 2, {0, 0}, {0, 0}, SHOWS(t.body->stealth&& Approximately(t.body->speed_mod, t.top ? 1.1f : 0.38f))},
    {"spcArchRoll", 2, {0, 0}, {4, 4}, SHOWS(t.Travelled() < (t.top ? -4.2f : -1.75f))},
    {"spcArchExpl", 1.5f, {0.55f, 1.75f}, {8, 8}},

    {"wizFireball", 2.5f, {10.5f, 22.5f}, {2, 2}},
    {"wizLightball", 2.5f, {10.5f, 22.5f}, {2, 2}},
    {"wizLightblade", 2.5f, {10.5f, 22.5f}, {2, 2}},
    {"wizShield", 2, {0, 0}, {0, 0}, SHOWS(t.body->IsMagicShieldUp())},
    {"wizControl", 2, {0, 0}, {12, 12}, SHOWS(t.dummy->faction == c::Factions::Human && t.HeroHas(BuffTypes::Control))},
    {"wizPoison", 2, {0, 0}, {12, 12}, SHOWS(!t.body->wizPoison)},
    {"wizBlackFire", 2.5f, {6, 30}, {1.6f, 1.6f}, SHOWS(t.body->darkFlame->ActiveSelf()), 0.8f},
    {"wizHeal", 2, {0, 0}, {16, 16}, SHOWS(t.hero->HP == (t.top ? 81 : 57))},
    {"wizInferno", 3, {1, 25}, {8, 8}},

    {"huntAtckSpd", 1.6f, {10.5f, 22.5f}, {2, 2}},
    {"huntAtckBlood", 1.6f, {10.3f, 17.5f}, {2, 2}},
    {"huntAtckRange", 1.8f, {10.5f, 22.5f}, {5.6f, 5.6f}},
    {"huntArchMain", 2.5f, {10.3f, 17.5f}, {2, 2}},
    {"huntArchMulti", 2.5f, {10.2f, 15}, {8, 8}, SHOWS(t.Projectiles() == (t.top ? 5 : 2))},
    {"huntArchStun", 2.5f, {10.25f, 16.25f}, {2, 2}},
    {"huntSpecStep", 2.8f, {0.6f, 4.5f}, {4, 4}, SHOWS(t.Travelled() > 1.75f)},  // the long one lands behind
    {"huntSpecThrow", 2.5f, {5.5f, 17.5f}, {4, 4}, SHOWS(t.Projectiles() == (t.top ? 11 : 3))},
    {"huntSpecSign", 3, {0, 0}, {2, 2}, SHOWS(Approximately(t.dummy->debuffGetDamageMod, t.top ? 1 : 0.28f))},

    {"bersAtckStun", 1, {10.5f, 22.5f}, {2, 2}},
    {"bersAtckDefence", 1, {10.4f, 20}, {2, 2}},
    {"bersAtckBloodMP", 1, {10.6f, 25}, {2, 2}},
    {"bersStrRotate", 1, {3.5f, 15.5f}, {3.92f, 2}, SHOWS(t.body->anim->CurrentState().IsName("Spin")), 0.8f},
    {"bersStrRandom", 3, {10.5f, 22.5f}, {8.8f, 8.8f}, SHOWS(t.Travelled() > 2.5f)},
    {"bersStrRangeOnce", 1.8f, {13, 25}, {5.6f, 5.6f}},
    {"bersSpecAngry", 2, {0, 0}, {0, 0}, SHOWS(t.HeroHas(BuffTypes::Rage))},
    {"bersSpecMad", 2, {0, 0}, {0, 0}, SHOWS(t.HeroHas(BuffTypes::BattleMad))},
    {"bersSpecBloodHP", 2, {0, 0}, {0, 0}, SHOWS(t.HeroHas(BuffTypes::RaptureOfBattle))},

    {"necrSpd_DarkSphere", 2.5f, {10.404f, 22.5f}, {4, 4}},
    {"necrSpd_Flame", 3, {3.075f, 4.875f}, {2.4f, 2.4f}, SHOWS(t.hero->HP > 50), 0.8f},
    // Of three souls, a lesser one arrives with the first.
    {"necrSpd_Soul", 2.5f, {10.609f, 18.025f * 1.4f}, {4, 4}, SHOWS(t.Projectiles() == (t.top ? 3 : 1))},
    {"necrStr_Spawner", 6, {0, 0}, {16, 16}, SHOWS(Count(Scene::FindComponents<Mob>()) > 1)},
    {"necrStr_Blood", 1.5f, {0, 0}, {16, 16}, SHOWS(t.DummyHas(DebuffTypes::NecroLife))},
    {"necrStr_Ress", 1.5f, {0, 0}, {16, 16}, SHOWS(t.DummyHas(DebuffTypes::NecroRessurection))},
    {"necrSpec_Skeletons", 8, {0, 0}, {18, 18}, SHOWS(t.Raised("Pet_Skeleton", "Pet_Skeleton4Knight"))},
    {"necrSpec_Archers", 8, {0, 0}, {18, 18}, SHOWS(t.Raised("Pet_SkeletonArcher", "Pet_SkeletonArcher3Dark"))},
    {"necrSpec_Zombies", 8, {0, 0}, {18, 18}, SHOWS(t.Raised("Pet_Zombie", "Pet_Zombie4"))},
};

TEST_P(SkillTest, DoesWhatItSaysAndCostsWhatItShould) {
    float firstHit = 0;
    float firstPayment = 0;
    // A row without a sign counts as shown from the start, which also keeps its null pointer from
    // being called below.
    bool shown = !row.sign;
    Hold(true);
    for (int frame = 1; frame <= 100; ++frame) {
        const float stamina = hero->ST;
        const float most = hero->ST_max();
        RunFrames();
        // At 60 frames a second 0.1 s releases the button after frame 6, and 0.8 s after frame 48.
        if (frame == RoundToInt(row.heldSeconds * 60)) Hold(false);
        // Only the first frame with a wound counts. A debuff may land in the same frame as the
        // blow: 12.8 lost at a modifier of 0.28 is a hit of 10.
        if (firstHit == 0) firstHit = Wounds(dummy) / (1 + dummy->debuffGetDamageMod);
        // Stances trickle stamina away, and seals lower its ceiling; neither is a price.
        const bool capped = hero->ST_max() < most && hero->ST == hero->ST_max();
        // A price falls within one frame by more than 0.5. If the ceiling sinks from 100 to 90 and
        // takes full stamina with it, the fall of 10 is capped and ignored.
        if (firstPayment == 0 && stamina - hero->ST > 0.5f && !capped) firstPayment = stamina - hero->ST;
        shown = shown || row.sign(*this);
    }
    EXPECT_NEAR(firstHit, row.firstHit[top], 0.02f);
    EXPECT_NEAR(firstPayment, row.firstPayment[top], 0.1f);
    EXPECT_TRUE(shown);
    ExpectFreeToWalk();
}

TEST_P(SkillTest, LeavesTheHeroFreeAfterAStun) {
    // Once in the wind-up, and once after the skill has begun to act.
    for (const int frames : {4, 16}) {
        Hold(true);
        RunFrames(frames);
        hero->AddEffect(hero->stuning);
        // The button stays down into the stun, so its release also comes while the hero is
        // stunned.
        RunFrames(10);
        Hold(false);
        RunFor(0.5f);
        EXPECT_EQ(body->staing, 0) << "the skill ended the stun";
        // Lets the stun and the skill run out before the next round or the walk.
        RunFor(3);
    }
    ExpectFreeToWalk();
}

INSTANTIATE_TEST_SUITE_P(All, SkillTest, testing::Combine(testing::ValuesIn(kRows), testing::Values(1, 25)),
                         [](const auto& info) {
                             return Format("{0}_{1}", std::get<0>(info.param).id, std::get<1>(info.param));
                         });

}  // namespace
}  // namespace gloam
