/*
 * Decides once, on creation, whether the object stays in the scene, and destroys it when the date
 * or the draw is against it. Switching active off skips both tests and the multiplayer handling.
 */
#include "game/world/seasons_object.h"

#include "game/world_objects/object_helpers.h"
#include "platform/common/calendar.h"
#include "platform/replication/net_entity.h"
#include "platform/replication/network.h"

namespace gloam {

REFLECT(SeasonsObject, Component) {
    FIELDS(active, chance, random, enableInMultiplayer, debugDate, startMonth, startDay, endMonth, endDay);
}

bool SeasonsObject::ActualSeason() {
    // A negative value means not drawn yet; keeping the draw makes repeated calls use the same
    // one.
    if (random < 0) random = Random::Value();
    if (random >= chance || Network::IsConnected()) return false;
    const DateTime now = Calendar::Now();
    const std::pair today{now.month, now.day};
    const bool begun = today >= std::pair{startMonth, startDay};
    const bool notOver = today <= std::pair{endMonth, endDay};
    // A range from 20 December to 10 January has endMonth < startMonth, so one bound is enough: 25
    // December passes begun, 5 January passes notOver.
    return endMonth < startMonth ? begun || notOver : begun && notOver;
}

void SeasonsObject::OnCreate() {
    if (!active) return;
    if (Network::IsConnected() && !enableInMultiplayer) WithdrawFromSession();
    if (!ActualSeason()) Destroy(Owner());
}

void SeasonsObject::WithdrawFromSession() {
    for (const Ref<NetEntity>& entity : GetComponentsInChildren<NetEntity>()) {
        entity->IsOwner() ? Network::Destroy(entity->Owner()) : entity->Owner()->SetActive(false);
    }
    ShowAll(Owner()->Children(), false);
}

}  // namespace gloam
