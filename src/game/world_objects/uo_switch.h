// A lever that shows its objects one after another, or flips them all.
#pragma once

#include "game/world_objects/iuo.h"

namespace gloam {

class Creature;

class UO_Switch : public IUO {
public:
    Ref<SceneObject> LeverAct;
    Ref<SceneObject> LeverDeact;
    std::vector<Ref<SceneObject>> objects;
    bool RandomDefaultIndex = false;
    bool RandomNextIndex = false;
    int index = 0;  // the object that the next use shows
    bool defaultActive = false;
    bool objectsQueue = true;

    void Initialize() override;
    bool Condition(Ref<Creature> t) override;
    void OnUse() override;

private:
    void ShowNext();
};

}  // namespace gloam
