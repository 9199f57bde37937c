/*
 * Plays the tutorial from the language choice to the first real floor with device input, once with
 * keyboard and mouse and once with a pad. OpenBagWithAxe comes first in a test, because through
 * ChooseLanguage it fills the script and hero that the other helpers use. From then on the
 * script's state leads: the walking, talking and fighting helpers are loops around RepeatUntil
 * that press and steer until the state or the place is the wanted one. They are bound to the
 * coordinates of the scene and to the order of its states.
 */
#include "game/base/passive_skills_ui.h"
#include "game/items/inventory_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_weapon.h"
#include "game/player/control_test.h"
#include "game/world/dialogue_system.h"
#include "game/world/npc.h"
#include "game/world/tutorial/location_manager_tutorial_light.h"
#include "game/world/tutorial/tutorial_new.h"
#include "game/world_objects/uo_door.h"

namespace gloam {
namespace {

using States = LocationManager_TutorialLight::States;

// A pupil who has only the devices: keyboard and mouse, or a pad.
class TutorialTest : public ControlTest, public testing::WithParamInterface<InputTypes> {
public:
    bool UsesPad() const { return GetParam() == InputTypes::GAMEPAD; }
    void Push(Key key, PadControl button) { UsesPad() ? Tap(pad, button) : Tap(key); }
    void Use() { Push(Key::e, PadControl::a); }
    // With a pad the control is ignored: the button goes to whatever the interface has in focus,
    // so the wanted control must already be focused.
    void Click(Ref<SceneObject> control) {
        if (UsesPad()) return Tap(pad, PadControl::a);
        VirtualInput::MoveMouse(MiddleOf(control));
        Tap(MouseButton::left);
    }

    void ChooseLanguage() {
        if (UsesPad()) pad = VirtualInput::PlugPad();
        LoadScene("mainMenu");
        RunFor(5);
        Click(Scene::Find("English"));
        ASSERT_TRUE(RunUntil([] { return Scene::Name() == "_tutorial_light"; }, 40));
        RunFor(1);
        script = Scene::FindComponent<LocationManager_TutorialLight>();
        hero = Game().Player_Mine();
    }

    // Sidesteps whatever has stopped the hero.
    void Approach(Vec2 way) {
        // The exchange stores the present place and yields the one of the last call. Sixteen calls
        // in a row that moved less than 0.01 turn the hero at right angles for 0.4 seconds; once
        // that has moved him, the next call starts the count again at 0.
        const bool stuck = Distance(std::exchange(lastPlace, hero->Position2D()), hero->Position2D()) < 0.01f;
        stuckSteps = stuck ? stuckSteps + 1 : 0;
        Steer(stuckSteps > 15 ? way.Normalized().Perpendicular() : way);
        if (stuckSteps > 15) RunFor(0.4f);
    }

    // Takes an offset, not a unit vector. With keys, each of the four is either pressed or
    // released on every call, so no old direction stays held: an offset of (0.05, -2) holds s
    // alone, as 0.05 is below the threshold. An empty offset lets go of all four.
    void Steer(Vec2 way) {
        if (UsesPad()) return VirtualInput::MoveStick(pad, PadStick::left, way.Normalized());
        constexpr float kNearEnough = 0.1f;
        for (const auto& [key, lead] : {std::pair(Key::d, way.x), {Key::a, -way.x}, {Key::w, way.y}, {Key::s, -way.y}})
            lead > kNearEnough ? VirtualInput::Press(key) : VirtualInput::Release(key);
    }

    // Asks before the first step, so a condition that already holds costs none. The limit is 90
    // seconds of real time. The condition is asked again two frames after the controls are let go,
    // so it must be one that lasts.
    bool RepeatUntil(const std::function<bool()>& done, const std::function<void()>& step) {
        for (const float end = Time::RealNow() + 90; !done() && Time::RealNow() < end; RunFrames(2)) step();
        Steer({});
        RunFrames(2);
        return done();
    }

    void WalkTo(std::initializer_list<Vec2> points, float gap = 0.3f) {
        // A change of state counts as arrival. It is compared with the state at the start of the
        // whole walk, so the points that are left are then skipped too, and the hero may stand
        // short of the last one.
        const States before = script->state;
        for (const Vec2 point : points) {
            const auto stopped = [&] { return Distance(hero->Position2D(), point) < gap || script->state != before; };
            ASSERT_TRUE(RepeatUntil(stopped, [&] { Approach(point - hero->Position2D()); }))
                << point.x << " " << point.y;
        }
    }

    // Gives the first answer every time.
    void TalkUntil(States next) {
        if (!Window().show) {
            WalkTo({script->Mentor->Position2D()}, 1.3f);
            // Asked a second time because the walk itself may have opened the window.
            if (!Window().show) Use();
        }
        // The state is compared for equality every two frames, so next has to be one in which the
        // script rests; a state passed in between would be missed.
        ASSERT_TRUE(RepeatUntil([&] { return script->state == next; }, [&] { Push(Key::enter, PadControl::a); }));
    }

    // The foe is a function because the front of a list of rats changes during the fight. The hero
    // closes in to 0.9 but strikes from below 1.5, so at a distance of 1.2 he does both.
    void FightUntil(States next, const std::function<Ref<SceneObject>()>& foe) {
        ASSERT_TRUE(RepeatUntil([&] { return script->state == next; },
                                [&] {
                                    const Vec2 way = foe()->Position2D() - hero->Position2D();
                                    way.Length() > 0.9f ? Approach(way) : Steer({});
                                    if (!UsesPad()) PointAt(foe()->Position2D());
                                    if (way.Length() < 1.5f)
                                        UsesPad() ? Tap(pad, PadControl::x) : Tap(MouseButton::left);
                                }));
    }

    void OpenBagWithAxe() {
        ChooseLanguage();
        ASSERT_TRUE(RepeatUntil([&] { return script->state == States::MoveToMe; }, [&] { Use(); }));
        TalkUntil(States::FightLightStrike);
        FightUntil(States::ReturnAfterLightStrike, [&] { return script->Dummy->Owner(); });
        TalkUntil(States::GiveAxe);
        RunFor(1);
        // If the state has moved on during the second above, there is nothing left to walk to and
        // AxeDrop is not touched.
        if (script->state == States::GiveAxe) WalkTo({script->AxeDrop->Position2D()}, 0.05f);
        Push(Key::tab, PadControl::select);
        RunFor(0.5f);
        ASSERT_EQ(script->state, States::EquipAxeEquip);
    }

    void ClearBothRooms() {
        TalkUntil(States::KillThisRats);
        // Approach heads straight for a point and knows no path, so the corners of the way are
        // spelled out.
        WalkTo({{26, 23.5f}, {33.5f, 23.5f}});
        FightUntil(States::KillRatsDONE, [&] { return script->Rats.front(); });
        WalkTo({{35, 26}, {35, 29}, {36.5f, 30}, {36.5f, 36}});
        TalkUntil(States::KillThemAll2);
        WalkTo({{39, 37.3f}, {44, 37.5f}});
        FightUntil(States::TalkWithMentor2, [&] { return script->Rats2.front(); });
        WalkTo({{50.5f, 37.5f}, {56.5f, 37.5f}, {56.5f, 26.8f}, {60, 26}, {61, 23}});
    }

    static DialogueSystem& Window() { return *DialogueSystem::Instance; }

    Ref<LocationManager_TutorialLight> script;
    Vec2 lastPlace;
    int stuckSteps = 0;
};

INSTANTIATE_TEST_SUITE_P(Devices, TutorialTest, testing::Values(InputTypes::PC, InputTypes::GAMEPAD));

TEST_P(TutorialTest, LeadsANewPlayerFromTheLanguageChoiceIntoTheCatacombs) {
    // A failed ASSERT leaves just the helper it stands in; this wrapper ends the test as well,
    // which would otherwise go on with an unset script or hero.
    ASSERT_NO_FATAL_FAILURE(OpenBagWithAxe());
    Click(Game().Inventory->butEquip->Owner());
    ASSERT_EQ(hero->Weapon->Name, "axe_bearded");
    ASSERT_NO_FATAL_FAILURE(ClearBothRooms());
    TalkUntil(States::KillBossProcess);
    EXPECT_FALSE(script->door4->opened);
    FightUntil(States::RUN, [&] { return script->Boss->Owner(); });
    EXPECT_EQ(Prefs::GetInt("tutorialCheck"), 1);
    RunFor(1);
    TalkUntil(States::END);
    EXPECT_TRUE(RunUntil([&] { return !script->Mentor->Owner()->ActiveSelf(); }, 20));

    WalkTo({{64, 24.5f}, {72.3f, 24.5f}});
    Use();
    RunFor(3);
    ASSERT_TRUE(Game().passiveSkillsUI->IsActive());
    const Ref<SceneObject> card = Game().passiveSkillsUI->GetComponentInChildren<Button>()->Owner();
    ASSERT_TRUE(RepeatUntil([] { return Scene::Name() == "floor_catacombs"; },
                            [&] {
                                // The click sets off the change of scene, which takes the card
                                // with it. Steps that still run while the scene changes, or while
                                // the card is hidden, therefore do nothing.
                                if (card && card->ActiveInHierarchy()) Click(card);
                            }));
    RunFor(2);
    EXPECT_EQ(Prefs::GetInt("tutorialComplete"), 1);
    ASSERT_TRUE(Game().Player_Mine());
    // Compared with a freshly spawned warrior, so a speed altered during the tutorial would show,
    // and a new value in the template needs no change here.
    EXPECT_FLOAT_EQ(Game().Player_Mine()->Player()->speed_move,
                    Spawn<PlayerController>("CharacterWarrior")->speed_move);
}

TEST_P(TutorialTest, SurvivesAPupilWhoThrowsTheAxeAwayAndWalksOutOnTheMentor) {
    ASSERT_NO_FATAL_FAILURE(OpenBagWithAxe());
    // The bag is open at this point, so two presses close it and open it again.
    for (int toggle = 0; toggle < 2; ++toggle) {
        Push(Key::tab, PadControl::select);
        RunFor(0.2f);
    }
    Game().Inventory->OnSlotDown_MiddleClick(0);
    RunFor(0.2f);
    ASSERT_EQ(script->state, States::KillMobs);
    WalkTo({{22.5f, 21}});
    EXPECT_FALSE(Window().show);

    // Calls later steps of the script by name out of turn; none may move the state.
    for (const char* early :
         {"MentorDropAxe", "MentorOpenDoorRats_2", "YouCanRUN", "ShowBoss", "StartBattle", "EndBattle"})
        script->Owner()->CallMethod(early);
    ASSERT_EQ(script->state, States::KillMobs);

    ASSERT_NO_FATAL_FAILURE(ClearBothRooms());
    TalkUntil(States::KillBossStart);
    ASSERT_TRUE(RunUntil([] { return Window().show; }));
    Window().CloseDialog();
    hero->SetDamage({.dmg = 1000});
    RunFor(40);
    // Compares by order, so it depends on the sequence in which States are declared.
    EXPECT_GE(script->state, States::KillBossProcess);
    EXPECT_TRUE(hero->alive);
}

}  // namespace
}  // namespace gloam
