// The pumpkin head claws, raises pumpkins and, once hurt, turns into the killer or the hunter. As a champion he is one
// of those from the start. Online only his owner decides, and the other peers replay his triggers. His front is his
// down axis.
#pragma once

#include "game/ai/bosses/duellist.h"

namespace gloam {

class BossAI_M_PumpkinHead : public Duellist {
public:
    enum class Phases { _Def, Killer, Hunter, Wizard };

    Phases BossType = Phases::Killer;  // what he turns into
    Ref<Collider> rightHandCollider, leftHandCollider;
    Ref<Collider> rightHandCollider_Box, leftHandCollider_Box;
    Ref<SceneObject> leftKillerHand, leftDefHand;
    Ref<SceneObject> crossbowOnBack, crossbowInHand;
    Ref<SceneObject> pumpkinPrefab;
    std::vector<Vec2> pumpksPositions{4};  // in the world
    std::vector<Ref<SceneObject>> Spikes;
    Ref<SceneObject> particleLoop;  // announces a spike
    bool showDebug = false;

    Phases phase = Phases::_Def;
    std::vector<Ref<AIController>> pumpkins;
    int maxPumps = 1;
    bool hunterBackMove = false;
    float hunterNextChangeDirection = 0;
    float dushNext = 0;

    BossAI_M_PumpkinHead() : Duellist(GlobalDirection::Down) {}

    // The fight (boss_ai_m_pumpkin_head.cpp)
    void Initialize();
    void EnterSecondPhase();
    // The name of the shape he has taken, the same on every peer.
    void NameAfterPhase();
    void RotateToTarget();
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    // Animation events (boss_ai_m_pumpkin_head_events.cpp)
    void ArchEvent();
    void ArchEvent_Pumpkin();
    void SpawnPumpkins();
    void GenerateSpikes();
    Routine InstantiateSpike(float x, float y);
    void SFX_Scream() const;
    void SFX_Store() const;
    void EnableLeftKillerHand_Go() const;
    void DisableLeftKillerHand_Go() const;
    void DisableBackCrossbowHunter_Go() const { Destroy(crossbowOnBack); }
    void EnableRightHand() const { Arm({rightHandCollider, leftHandCollider}, true); }
    void DisableRightHand() const { Arm({rightHandCollider, leftHandCollider}, false); }
    void EnableRightHand_Box() const { Arm({rightHandCollider_Box}, true); }
    void DisableRightHand_Box() const { Arm({rightHandCollider_Box}, false); }
    void EnableRightHand_Box_L() const { Arm({leftHandCollider_Box}, true); }
    void DisableRightHand_Box_L() const { Arm({leftHandCollider_Box}, false); }

private:
    // Forgets the dead ones.
    std::vector<Ref<AIController>> LivePumpkins();
    void Fire(const char* trigger);
    void Fire(const char* trigger, float pace);
    // Also roots him at once.
    void Commit(const Maneuver& maneuver);
    void Note(const char* line) const;

    bool TryChangePhase();
    bool TrySummon();
    void Act(const Sighting& foe);
    void LashOut(const Sighting& foe);
    void FightCloseUp();
    bool TryHunterAttack(const Sighting& foe);
    void Reach();
    void Chase(const Sighting& foe, bool turnAlongWay);
    void Stalk(const Sighting& foe);
    void Sidle(const Sighting& foe);
    void Step(Vec2 way, float pace);

    static void Arm(std::initializer_list<Ref<Collider>> colliders, bool armed);
    void RaisePumpkin(Vec2 place);
    Routine ScatterSpikes();
};

}  // namespace gloam
