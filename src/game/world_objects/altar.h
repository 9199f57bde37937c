// What both kinds of altar share: after a use they look spent, until a hero comes by once their time has passed.
#pragma once

#include "game/world_objects/iuo.h"

namespace gloam {

class Creature;

class Altar : public IUO {
public:
    std::vector<Ref<SceneObject>> disableOnUse;
    std::vector<Ref<SceneObject>> enableOnUse;
    float timeUseOffset = 0;
    bool used = false;

    bool Condition(Ref<Creature> t) override;
    void DisableIUO() override;

protected:
    virtual void Rearm();
    void StartWait();

private:
    float readyAt_ = 0;
};

}  // namespace gloam
