/*
 * Sets up a hero's controller and chooses its three attack variants. The first frame starts a
 * routine that waits for the game manager before it touches the camera and the companions'
 * positions, while the skills are loaded straight away, from the stored preferences or at random
 * when the tower's modifier asks for it. Both ways end in LoadDefaultRPC, which writes the choice
 * into the fields of the hero's class.
 */
#include "game/player/player_controller.h"

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/player_input_manager.h"
#include "game/world/tower_mod.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/renderer.h"

namespace gloam {
namespace {

constexpr int kVariants = 3;

template <class... Choices>
void Choose(std::array<int, 3> variants, Choices&... choices) {
    // The fold over the comma runs from left to right, so the fields must be passed in the order
    // speed, strength, special. Each number is clamped to 0..2: a stored 5 becomes 2 and a -1
    // becomes 0.
    int button = 0;
    ((choices = static_cast<Choices>(Clamp(variants[button++], 0, kVariants - 1))), ...);
}

}  // namespace

REFLECT(PlayerController, Controller) {
    FIELDS(playerID, trails, DushSounds, _childParticles_BerserkAura_yellow, _childParticles_BerserkAura_orange,
           _childParticles_BerserkAura_red);
    METHODS(ThrowShield, Evnt_BerserkerAura, ShakeCameraInstance);
}

void PlayerController::OnFirstFrame() {
    // Comes before the check on `controlled`, so a partner's hero is kept across scenes as well.
    Owner()->KeepAcrossScenes();
    if (!controlled) return;
    Init();
    LoadDefault();
    if (Hero()->checkPet) LoadPets();
}

void PlayerController::Init() {
    // A second Init replaces a wait that is still running, so the set-up is not done twice.
    initializing_.Stop();
    initializing_ = Start(WaitGameManagerInit());
}

Routine PlayerController::WaitGameManagerInit() {
    while (!GameManager::Instance) co_await EndOfFrame();
    _creature = GetComponent<Character>();
    // A partner's hero has the first player's number too, but no claim on the camera.
    if (CameraController::Instance && controlled) {
        CameraController::Instance->SetOrthographicSize(playerID, Hero()->FOV_normal());
    }
    SetSpawnedMobsPositions(true);
}

void PlayerController::LoadDefault() {
    const CharacterClasses heroClass = Hero()->charClass;
    if (TowerMod::isActive(TowerMod::ModTypes::RandomSkillsEachFloor)) {
        LoadRandomSkills(heroClass);
    } else {
        const auto stored = [&](const char* button) {
            // The keys end in "spd", "str" and "spc", the last unlike the parameter `spec`;
            // whatever stores the choice must spell them the same way.
            return FileBasedPrefs::GetInt(Format("curSkill{0}_{1}", heroClass, button));
        };
        LoadDefaultRPC(heroClass, stored("spd"), stored("str"), stored("spc"));
    }
    if (const Ref<PlayerInputManager> display = Creature::PIM()) display->UpdateSkillsIcons();
    // The animator receives the enum's number, so reordering CharacterClasses would select other
    // animations.
    anim->SetInteger("ClassIndex", static_cast<int>(heroClass));
}

void PlayerController::LoadDefaultRPC(CharacterClasses charClass, int spd, int str, int spec) {
    using enum CharacterClasses;
    const std::array variants{spd, str, spec};
    // Only the three fields of the given class change; those of the other classes keep their
    // values.
    switch (charClass) {
        case WARRIOR: return Choose(variants, warriorSkill_Speed, warriorSkill_Strength, warriorSkill_Special);
        case ARCHER: return Choose(variants, archerSkill_Speed, archerSkill_Strength, archerSkill_Special);
        case WIZARD: return Choose(variants, wizardSkill_Speed, wizardSkill_Strength, wizardSkill_Special);
        case HUNTER: return Choose(variants, hunterSkill_Speed, hunterSkill_Strength, hunterSkill_Special);
        case BERSERKER: return Choose(variants, bersSkill_Speed, bersSkill_Strength, bersSkill_Special);
        case NECROM: return Choose(variants, NecroSPD, NecroSTR, NecroSPEC);
    }
}

// The draw is not written to the preferences, so the next LoadDefault without the modifier finds
// the player's own choice again.
void PlayerController::LoadRandomSkills(CharacterClasses charClass) {
    const int speed = Random::Range(0, kVariants);
    const int strength = Random::Range(0, kVariants);
    const int special = Random::Range(0, kVariants);
    LoadDefaultRPC(charClass, speed, strength, special);
}

void PlayerController::ClearedFloorsSet(int value) {
    // A negative count is ignored and keeps the old one, while 0 resets it.
    if (value >= 0) clearedFloors = value;
}

}  // namespace gloam
