// The Zombie Guardian: a champion who circles his foe, throws axes, drags victims in with a chained spear, and sets
// the monsters around him on them.
#pragma once

#include "game/ai/bosses/duellist.h"
#include "platform/animation/state_behaviour.h"

namespace gloam {

class BossAI_H_ZombieGuardian : public Duellist {
public:
    // The animator's "throwState".
    enum class SpearState { away, pulling, pulled };

    Ref<SceneObject> realSpearTransform;  // spears point along their y axis
    Ref<SceneObject> throwSpearPrefab;
    Ref<SceneObject> realAxeTransform;
    Ref<SceneObject> throwAxePrefab;
    Ref<LineRenderer> chain;

    Ref<SceneObject> throwedSpear;
    bool chained = false;
    Vec2 tempTargetPosition;
    float nextChangeTargetPosition = 0;
    std::vector<Ref<Collider>> friendsColls;

    bool HasFriends();
    // Called by the animator
    void BuffFriends();
    void ThrowAxe();
    void ThrowSpear();
    void ResetThrowSpear();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override { Destroy(throwedSpear); }

private:
    void FightCloseUp(const Sighting& foe);
    void Strike(const Sighting& foe);
    Vec2 PickPointNear(Vec2 foe) const;

    void SetSpearState(SpearState state) const;
    void RunSpearRoutine(Routine routine);
    Routine AwaitAndPullSpear();
    Routine GetThrowedSpear();
    Routine StrikeCatch();
    Ref<SceneObject> Hooked() const;
    bool IsBeyondReach(Ref<SceneObject> object) const;

    RoutineHandle tempCoroutine_;
};

// Throws or catches the guardian's spear when its state is entered.
class MB_ZG_ThrowSpear : public StateBehaviour {
public:
    enum class events { throwSpear, getSpear };

    events Evnt = events::throwSpear;

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
};

}  // namespace gloam
