/*
 * Multiplies the velocity of an arriving arrow and ends the arrow if hardly any speed is left.
 */
#include "game/world_objects/arrow_change_zone.h"

#include "game/combat/arrow_controller.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace gloam {
namespace {

constexpr float kHaltedSqrSpeed = 0.1f;

}  // namespace

REFLECT(ArrowChangeZone, Component) {
    FIELDS(changeSpeed);
}

void ArrowChangeZone::OnTriggerEnter(Ref<Collider> other) {
    const Ref<ArrowController> arrow = other->GetComponent<ArrowController>();
    const Ref<Body> body = other->GetComponent<Body>();
    if (!arrow || !body) return;
    body->SetVelocity(body->Velocity() * changeSpeed);
    // Compared as squares: speed 3 scaled by 0.1 leaves 0.3, whose square 0.09 is below 0.1, so
    // the arrow ends.
    if (body->Velocity().SqrLength() >= kHaltedSqrSpeed) return;
    arrow->explOnDestr = true;
    arrow->EnterWallRPC();
}

}  // namespace gloam
