// The Controller of a hero: turns a local player's input into movement and aim, leads the companions and keeps the
// run's score. On a hero that another peer plays it only shows what that peer sends.
#pragma once

#include "game/actors/character_classes.h"
#include "game/actors/controller.h"

namespace gloam {

class ApexJoystick;
class AudioClip;
class Renderer;
class SO_Skill;
namespace c {
enum class Factions;
}

class PlayerController : public Controller {
public:
    int playerID = 0;
    int clearedFloors = 0;
    Vec2 _direction;  // The movement asked for in this frame.

    // Skills of another class that an effect lends, and the attribute that scales each.
    Shared<SO_Skill> customSkill_Spd, customSkill_Str, customSkill_Spec;
    CharacterStats customSkill_Spd_stat{}, customSkill_Str_stat{}, customSkill_Spec_stat{};

    Ref<Renderer> trails;  // Shown while running.
    std::vector<Shared<AudioClip>> DushSounds;
    Ref<SceneObject> _childParticles_BerserkAura_yellow, _childParticles_BerserkAura_orange;
    Ref<SceneObject> _childParticles_BerserkAura_red, _childParticles_BerserkAuraGo;
    std::vector<Ref<SceneObject>> RessurectedSkeletons, PetsFromAltars;
    float _dash_perkPush = 0;
    float _dash_perkDmg = 0;

    // Set-up and score (player_controller.cpp)
    void OnFirstFrame() override;
    void Init();
    void SetPlayerID(int id) { playerID = id; }
    void SetController(bool value) { controlled = value; }
    void LoadDefault();
    void LoadDefaultRPC(CharacterClasses charClass, int spd, int str, int spec);
    void LoadRandomSkills(CharacterClasses charClass);
    void AddScore(int value) { score_ += std::max(value, 0); }
    int GetScore() const { return score_ / kScoreUnits; }
    void ClearedFloorsIncrement() { ++clearedFloors; }
    void ClearedFloorsSet(int value);
    int GetClearedFloorsCount() const { return clearedFloors; }

    // Moving and aiming (player_controller_steering.cpp)
    void OnFrame() override;
    void OnPhysicsStep() override;
    // Brings a hero who stands inside an obstacle back out, over several calls.
    void CheckStablePosition();
    void ResetLastStablePosition();

    // The roll, and events of the hero's clips (player_controller_moves.cpp)
    void Roll();
    void RollEffect();
    void ThrowShield();
    void Evnt_BerserkerAura();
    void ShakeCameraInstance(float time, float str, bool ignoreControlled);

    // Companions (player_controller_pets.cpp)
    void LoadPets();
    // A temporary companion gets no row on the panel and stays behind on its floor.
    void AddPet(Ref<SceneObject> go, bool temp, bool useAutoposition);
    void AddPetResSkeleton(Ref<SceneObject> skeletonPrefab, Ref<SceneObject> sourceObject);
    void KillAll_RessurectedSkeletons();
    bool HasPets() const { return !Pets.empty() || !SpawnedMobs.empty(); }
    bool HasPet(const std::string& name) const;
    bool HasOwnPet() const;
    void ChangePetsFaction(c::Factions faction);

private:
    static constexpr int kScoreUnits = 10;

    Routine WaitGameManagerInit();

    void ReadMovement();
    bool IsRunAsked() const;
    void UpdateRun();
    void RequestZoom();
    void Aim();
    void AimWithMouse();
    void PickTargetAhead(float reach);
    void KeepTargetInRange();
    void TickCompanions(const std::vector<Ref<SceneObject>>& companions);
    void EndChatState();
    bool IsFree(Vec2 point) const;
    void FindStablePosition();

    void RollInto(Collider& other);
    Routine RollCloudCoroutine(Vec2 position);

    Ref<ApexJoystick> stick_;
    int score_ = 0;
    bool runNeedReset_ = false;  // Stamina ran out; the run button must be let go first.
    int framesWithoutMouseTarget_ = 0;
    float nextRotate_ = 0;
    std::optional<Vec2> lastStablePosition_;
    float nextStablePos_ = 0;
    bool needResetPos_ = false;
    int notStableCounter_ = 0;
    RoutineHandle initializing_;
};

}  // namespace gloam
