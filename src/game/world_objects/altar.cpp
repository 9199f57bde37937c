/*
 * Keeps an altar spent for timeUseOffset seconds after DisableIUO; the first Condition check after
 * that rearms it, so asking has a side effect.
 */
#include "game/world_objects/altar.h"

#include "game/actors/creature.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/object_helpers.h"

namespace gloam {

REFLECT(Altar, IUO) {
    FIELDS(disableOnUse, enableOnUse, timeUseOffset);
}

bool Altar::Condition(Ref<Creature> t) {
    // Used at 100 with an offset of 10, it still refuses at exactly 110.
    if (Time::Now() <= readyAt_) return false;
    if (used) Rearm();
    return NetworkCondition(t);
}

void Altar::Rearm() {
    ShowAll(disableOnUse, true);
    ShowAll(enableOnUse, false);
    used = false;
}

void Altar::DisableIUO() {
    ShowAll(disableOnUse, false);
    ShowAll(enableOnUse, true);
    StartWait();
}

void Altar::StartWait() {
    used = true;
    readyAt_ = Time::Now() + timeUseOffset;
}

}  // namespace gloam
