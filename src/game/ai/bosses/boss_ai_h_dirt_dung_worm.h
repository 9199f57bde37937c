// The grotto's worm lurks in the breakable wall behind it and comes out while it senses prey. Once that wall falls it
// lies helpless.
#pragma once

#include "game/ai/bosses/duellist.h"

namespace gloam {

class BossAI_H_DirtDungWorm : public Duellist {
public:
    Ref<SceneObject> archSourceTransform;  // its mouth
    Ref<SceneObject> wormHolePrefab;

    Ref<SceneObject> wormHoleGo;
    Ref<SceneObject> destoryableWallGo;
    Vec2 targetDirArch;
    float nextChangeState = 0;

    void DDW_ArchEvent();

    void OnFirstFrame() override;
    void OnFrame() override { DecayDamageLimit(); }
    void OnPhysicsStep() override;

private:
    Vec2i CellBehind() const;
    void SettleInWall();
    void Lurk();
    void SetOut(bool out);
    void Strike(const Sighting& prey);
    void Expose();

    bool exposed_ = false;
    bool halvedWhenExposed_ = true;
};

}  // namespace gloam
