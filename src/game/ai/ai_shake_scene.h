// A stomp: dust, a shake of the cameras and, if it has a range, damage and a push. An animation event sets it off.
#pragma once

#include "game/ai/ai_tag.h"

namespace gloam {

class AI_ShakeScene : public AI_Tag {
public:
    Ref<SceneObject> _dustPrefab;
    float _dustRange = 1;
    Vec2 _dustOffsetLocal;  // the centre of dust and damage
    int _dustMin = 3;
    int _dustMax = 5;  // never reached, unless it equals the least
    float _shakePower = 0.2f;
    float _shakeTime = 0.2f;
    float _damageRange = 0;
    float _damagePercent = 1;  // a factor on the creature's damage
    float _pushPower = 1;

    AI_ShakeScene() : AI_Tag(AIInvokable::SHAKE_AND_DUST) {}
    void Invoke() override;

private:
    void RaiseDust(Vec2 centre) const;
    void Strike(Collider& hit, Vec2 centre) const;
};

}  // namespace gloam
