// The Controller of a hero: turns a player's input into movement and attacks, and leads the companions.
#pragma once

#include "game/actors/character_classes.h"
#include "game/actors/controller.h"

namespace gloam {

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
    Shared<SO_Skill> customSkill_Spd, customSkill_Str, customSkill_Spec;
    CharacterStats customSkill_Spd_stat{}, customSkill_Str_stat{}, customSkill_Spec_stat{};
    Ref<Renderer> trails;
    std::vector<Shared<AudioClip>> DushSounds;
    Ref<SceneObject> _childParticles_BerserkAura_yellow, _childParticles_BerserkAura_orange,
        _childParticles_BerserkAura_red;
    float _dash_perkPush = 0;
    float _dash_perkDmg = 0;

    // TODO(player): control, score and companions.
    int GetScore() const { return 0; }
    void AddScore(int /*value*/) {}
    void ClearedFloorsIncrement() { ++clearedFloors; }
    bool HasPets() const { return !Pets.empty() || !SpawnedMobs.empty(); }
    void Init() {}
    void Pets_ResetTargets() {}
    void LoadPets() {}
    void ThrowShield() {}
    void Evnt_BerserkerAura() {}
    void ShakeCameraInstance(float /*time*/, float /*str*/, bool /*ignoreControlled*/) {}
    void AddPet(Ref<SceneObject> /*go*/, bool /*temp*/, bool /*useAutoposition*/) {}
    void AddPetResSkeleton(Ref<SceneObject> /*skeletonPrefab*/, Ref<SceneObject> /*sourceObject*/) {}
    void KillAll_RessurectedSkeletons() {}
    void ChangePetsFaction(c::Factions /*faction*/) {}
    void ResetLastStablePosition() {}
    void LoadRandomSkills(CharacterClasses /*charClass*/) {}
};

}  // namespace gloam
