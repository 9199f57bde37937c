// The Skeleton Giant: a champion with two swords, which he throws, fetches back and, once hurt, sets on fire.
#pragma once

#include "game/ai/bosses/duellist.h"

namespace gloam {

class Material;
class SpriteRenderer;

class BossAI_H_SkeletonGiant : public Duellist {
public:
    Ref<SceneObject> realSwordTransform;
    Ref<SceneObject> throwSwordPrefab;
    Ref<SpriteRenderer> bladeL, bladeR;  // the first child of each is its fire
    Shared<Material> defaultMat, fireMat;
    Ref<SceneObject> defaultArrowPrefab, fireArrowPrefab;

    Ref<SceneObject> throwedSwordTemp;
    bool fireSwords = false;
    float fireSwordsTimer = 0;

    // Animation events
    void MultiArch();
    void ThrowSword();
    void GetSwordFromWall();
    void FireSwords();

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override { Destroy(throwedSwordTemp); }

private:
    void FetchSword(bool foeIsHidden);
    bool WantsToChangeFire() const;
    void FightFromAfar(const Sighting& foe);
    void FightCloseUp(const Sighting& foe);
    bool TrySpikes(const Sighting& foe);
    void Volley(int shots);
    void ShowBlades();
};

}  // namespace gloam
