/*
 * Holds what usable objects share: the test of who may use them online, the lookup of the user and
 * the entity, and the refusal notice.
 */
#include "game/world_objects/iuo.h"

#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/core/texts.h"
#include "game/world_objects/usable_object.h"
#include "platform/replication/net_entity.h"
#include "platform/replication/network.h"

namespace gloam {

REFLECT(IUO, Component) {
    FIELDS(titleLocalized);
}

bool IUO::NetworkCondition(Ref<Creature> t) {
    // Offline everything passes, even an empty reference.
    if (!Network::IsConnected()) return true;
    return t && t->alive && t->NetConfirm();
}

void IUO::OnPhysicsStep() {
    if (target) OnStay();
}

Ref<Creature> IUO::FindUser() {
    // The driver is asked to look again first, then whatever target holds is returned.
    if (UO) UO->OverlapTarget();
    return target;
}

Ref<NetEntity> IUO::AttachedEntity() const {
    const Ref<NetEntity> entity = GetComponentInParent<NetEntity>();
    return Network::IsConnected() && entity && entity->IsAttached() ? entity : nullptr;
}

void IUO::Refuse(const std::string& term) const {
    // The local popup takes the translated text, the peers' popup the bare term.
    feedback::WorldPopup(Position2D(), Localize(term), colors::kRed);
    feedback::PeerPopup(Position2D(), term, colors::kRed);
}

}  // namespace gloam
