/*
 * Counts hits on a piece of armour and keeps an effect on the creature while the armour holds.
 * Initialize puts the effect on; each Invoke then takes one hit off _armorHits and ends in Dent,
 * or in Break for the last one. After that IsActive is false and further calls do nothing.
 */
#include "game/ai/ai_destroyable_armor.h"

#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/ai/ai_controller.h"
#include "game/combat/debuff.h"
#include "platform/audio/audio_clip.h"
#include "platform/common/scope_exit.h"

namespace gloam {

REFLECT(AI_DestroyableArmor, AI_Tag) {
    FIELDS(_reactionPart, _shakeTime, _shakePower, _particlesOnDestroyArmor, _sfxOnDamage, _sfxOnDestroyArmor,
           _armorHits, _effectWhileArmorActive);
}

namespace {
constexpr float kEffectSeconds = 9999;
constexpr float kShardSeconds = 1.5f;
constexpr float kShakeStepSeconds = 0.04f;
}  // namespace

void AI_DestroyableArmor::Initialize(Ref<AIController> brain) {
    AI_Tag::Initialize(brain);
    if (!_effectWhileArmorActive) return;
    // The copy gets its own duration, so the shared original stays unchanged, and Break can remove
    // this very instance.
    _effectWhileArmorActive = _effectWhileArmorActive->Copy();
    _effectWhileArmorActive->time = _effectWhileArmorActive->timeReal = kEffectSeconds;
    brain->_creature->AddEffect(_effectWhileArmorActive);
}

void AI_DestroyableArmor::Invoke() {
    if (!IsActive()) return;
    // The old shake ends before another starts or the piece is hidden, so two of them do not move
    // it at once.
    shake_.Stop();
    // With 12 hits, the first 11 dent and the twelfth breaks.
    --_armorHits > 0 ? Dent() : Break();
}

void AI_DestroyableArmor::Dent() {
    if (!_reactionPart) return;
    if (_shakeTime > 0 && _shakePower > 0) shake_ = Start(Shake());
    feedback::PlayAt(_sfxOnDamage, Position2D());
}

void AI_DestroyableArmor::Break() {
    if (_reactionPart) {
        _reactionPart->SetActive(false);
        feedback::PlayAt(_sfxOnDestroyArmor, Position2D());
    }
    feedback::SpawnFor(kShardSeconds, _particlesOnDestroyArmor, Position());
    if (_effectWhileArmorActive) _aiController->_creature->RemoveEffect(_effectWhileArmorActive);
}

Routine AI_DestroyableArmor::Shake() {
    static RandomSource tremble;
    // The resting place is read at the start, so the piece must not be displaced by another shake
    // at that moment.
    const Vec2 rest = _reactionPart->LocalPosition().XY();
    const ScopeExit settle([piece = _reactionPart, rest] {
        // The piece may be gone by the time the routine ends.
        if (piece) piece->SetLocalPosition(rest);
    });
    // With 0.3 seconds this makes 8 steps of 0.04, so the shake lasts about 0.32.
    for (float left = _shakeTime; left > 0; left -= kShakeStepSeconds) {
        _reactionPart->SetLocalPosition(rest + tremble.InsideUnitCircle() * _shakePower);
        co_await Seconds(kShakeStepSeconds);
    }
}

}  // namespace gloam
