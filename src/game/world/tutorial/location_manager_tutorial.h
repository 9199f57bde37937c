// The script of a training ground that has no lessons of its own: triggers and answers only start conversations.
#pragma once

#include "game/world/tutorial/script_manager.h"

namespace gloam {

class Creature;
class DialogueSystem;
class NPC;

class LocationManager_Tutorial : public ScriptManager {
public:
    // clang-format off
    enum class States {
        helloWorld, useQuickAttack, talkWithMentor2, useStrAttack, killWolfs, useRun, goToBridge, useShield,
        defenceBridge, defenceGates
    };
    // clang-format on

    Ref<DialogueSystem> DS;
    States currentState = States::helloWorld;
    std::vector<Ref<SceneObject>> targets;  // by state
    Ref<NPC> NPC_Mentor, NPC_Trainer;
    std::vector<Ref<Creature>> Dummies;

    void StartDialogue_Mentor() { TalkTo(NPC_Mentor); }
    void StartDialogue_Trainer() { TalkTo(NPC_Trainer); }

    void OnCreate() override;

private:
    void TalkTo(Ref<NPC> speaker);
};

}  // namespace gloam
