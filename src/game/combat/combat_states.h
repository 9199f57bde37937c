// Animator state behaviours of attacks and skills.
#pragma once

#include "platform/animation/state_behaviour.h"

namespace gloam {

// While the state plays, hits do not stagger the creature.
class HyperArmor : public StateBehaviour {
public:
    bool useOnEnter = true;
    bool useOnExit = true;

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
};

// Deactivates the animated object when the state is left.
class DisableOnExit : public StateBehaviour {
public:
    void OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
};

// Marks a dash; its clip does the rest.
class DashEffects : public StateBehaviour {};

// A hero commits to a skill: slowed, and deaf to other attacks, which would replace its modifiers before it lands.
// However the state ends, the hero then moves as its stance allows.
class CommitToSkill : public StateBehaviour {
public:
    float moveSpeed = 0.5f;

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
};

}  // namespace gloam
