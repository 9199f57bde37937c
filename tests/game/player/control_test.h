// The fixture of tests that play a hero through device events.
#pragma once

#include "game/items/so_item_usable.h"
#include "game/player/camera_controller.h"
#include "game/player/character_stats_ui.h"
#include "game/player/key_binding.h"
#include "game/player/player_input_manager.h"
#include "platform/animation/animator.h"
#include "platform/input/virtual_input.h"
#include "platform/widgets/widgets.h"
#include "support/location_test.h"

namespace gloam {

// Prepares the arena for one hero or two and plays them through virtual devices. A test calls
// Begin or BeginTogether before anything else: they enter the location, add heroes through AddHero
// and let half a second pass. The helpers that use the hero, camera or display rely on that. After
// Begin alone, partner is unset.
class ControlTest : public LocationTest {
public:
    // A hero in the middle of the arena, who can roll and has three quick slots.
    void Begin(InputTypes type = InputTypes::PC, std::string_view kind = "CharacterWarrior") {
        // These four preferences are overwritten, so a test's own value for one of them is lost
        // here; BeginTogether leaves them as the test set them.
        Prefs::SetInt("input", static_cast<int>(type));
        Prefs::SetInt("bld_veterans", 1);
        Prefs::SetInt("camSmart", 0);
        Prefs::SetInt("bld_pockets", 3);
        Enter();
        hero = AddHero(kind, kCentre, 0);
        RunFor(0.5f);
    }

    // The keyboard plays `hero` and the pad `partner`.
    void BeginTogether(std::string_view kind = "CharacterWarrior") {
        pad = VirtualInput::PlugPad();
        LoadScene("test_arena");
        RunFrames(2);
        KeyBinding::Instance->TrySetGamepadAsSecondPlayer();
        KeyBinding::Instance->AddPlayer();
        Enter();
        hero = AddHero(kind, kCentre - Vec2(1, 0), 0);
        partner = AddHero(kind, kCentre + Vec2(1, 0), 1);
        RunFor(0.5f);
    }

    Ref<Character> AddHero(std::string_view kind, Vec2 position, int playerID) {
        const Ref<Character> added = Spawn<Character>(kind, position);
        // The number is set first, so that the game takes in a hero who already has it.
        added->Player()->SetPlayerID(playerID);
        Game().Player_Add(added);
        return added;
    }

    // Stands still and takes blows.
    Ref<Mob> SpawnDummy(Vec2 position) {
        const Ref<Mob> dummy = Spawn<Mob>("monster", position);
        RunFrames(2);
        dummy->SetHP_max(500);
        // Filled after the maximum is raised, so the dummy starts with all 500.
        dummy->HP = dummy->HP_max();
        return dummy;
    }

    void Tap(auto... control) {
        VirtualInput::Press(control...);
        // Frames run between press and release, so the game sees the control held before it is let
        // go.
        RunFrames();
        VirtualInput::Release(control...);
        RunFrames();
    }
    // Uses the camera as it stands now; if the view moves later, the pointer no longer marks the
    // same place.
    void PointAt(Vec2 world) { VirtualInput::MoveMouse(Cameras().cam()->WorldToScreen(world)); }
    static Ref<SceneObject> Part(std::string_view name) { return Game().Owner()->FindDescendant(name); }
    static Vec2 MiddleOf(Ref<SceneObject> widget) { return Widget::Of(widget)->ScreenRect().Center(); }

    static CameraController& Cameras() { return *CameraController::Instance; }
    static PlayerInputManager& Hud() { return *PlayerInputManager::Instance; }
    PlayerController& Player() const { return *hero->Player(); }

    Ref<Character> hero, partner;
    PadId pad = kNoPad;
};

}  // namespace gloam
