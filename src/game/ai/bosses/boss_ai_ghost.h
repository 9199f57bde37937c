// The boss of the prison. It floats after its target and claws at it, and now and then casts one of three skills: a
// ring of orbs, a volley that widens as it weakens, or a burst around itself.
#pragma once

#include "game/ai/bosses/story_boss.h"

namespace gloam {

class BossAI_Ghost : public StoryBoss {
public:
    Ref<SceneObject> circleParent;  // holds the orbs, and follows the boss without turning with it
    Ref<SceneObject> circleOrb;
    float circleOrbsTimeActive = 8;
    float circleOrbsTimeNext = 15;  // the usual seconds between skills
    float circleOrbsTime = 0;       // no skill starts before this

    BossAI_Ghost();

    void OnFirstFrame() override { Start(SetUp()); }
    void OnPhysicsStep() override;
    void OnFrame() override;

    // Animation events
    void InstanceExpl();
    void ExplEffect();
    void UseSkill();

    void SkillCircleOrbs();

private:
    Routine SetUp();
    void Claw();
    void StartSkill();
    int VolleySize() const;
    void RestAfterSkill();
    void RaiseOrb(Vec3 offset);
};

}  // namespace gloam
