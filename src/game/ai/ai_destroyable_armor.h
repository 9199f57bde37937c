// Armour that takes a number of hits whole, however hard they are, and then breaks off for good.
#pragma once

#include "game/ai/ai_tag.h"

namespace gloam {

class AudioClip;
class Debuff;

class AI_DestroyableArmor : public AI_Tag {
public:
    Ref<SceneObject> _reactionPart;  // the piece that shakes and finally disappears
    float _shakeTime = 0.3f;
    float _shakePower = 0.3f;
    Ref<SceneObject> _particlesOnDestroyArmor;
    std::vector<Shared<AudioClip>> _sfxOnDamage;
    Shared<AudioClip> _sfxOnDestroyArmor;
    int _armorHits = 12;
    Shared<Debuff> _effectWhileArmorActive;

    AI_DestroyableArmor() : AI_Tag(AIInvokable::DESTROYABLE_ARMOR) {}
    void Initialize(Ref<AIController> brain) override;
    bool IsActive() const override { return _armorHits > 0; }
    // Absorbs one hit.
    void Invoke() override;

private:
    void Dent();
    void Break();
    Routine Shake();

    RoutineHandle shake_;
};

}  // namespace gloam
