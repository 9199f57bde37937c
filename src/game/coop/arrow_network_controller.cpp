/*
 * Shares a projectile's movement and its shown or hidden state with the other peers. On the first
 * frame a scene's own copy is handed over or made anew. Once attached, the state drives the
 * projectile, until sticking in a victim cuts the position loose.
 */
#include "game/coop/arrow_network_controller.h"

#include "game/coop/hand_over.h"
#include "platform/physics/body.h"
#include "platform/replication/network.h"

namespace gloam {

namespace {
constexpr float kLodgedDistance = 0.2f;
}

REFLECT(ArrowNetworkController, NetBehaviour) {
    FIELDS(instantiateOnAwake, customObject);
    type.Order(kHandOverOrder);
}

Ref<ArrowNetworkController> ArrowNetworkController::Of(Ref<NetEntity> projectile) {
    return projectile && projectile->IsAttached() ? projectile->GetComponentInChildren<ArrowNetworkController>()
                                                  : nullptr;
}

void ArrowNetworkController::OnFirstFrame() {
    if (!hand_over::IsDue(*this)) return;
    instantiateOnAwake ? Recreate() : static_cast<void>(hand_over::Share(Owner(), false));
}

void ArrowNetworkController::Recreate() {
    // Each peer that gets here drops its copy, and only the host goes on to make the replacement.
    Destroy(Owner());
    if (!Network::IsHost()) return;
    const std::string& name = Owner()->Name();
    // Cuts the name at the first space or bracket: "Arrow (3)" and "Arrow(Clone)" both give
    // "Arrow". A name with neither is used whole.
    const Ref<SceneObject> source = Content::Template(name.substr(0, name.find_first_of(" (")));
    if (!hand_over::IsShareable(source)) return Log::Warning("Resources load waring: {0}", name);
    hand_over::Replace(Owner(), source);
}

void ArrowNetworkController::OnAttached() {
    State().ArrowTransform.Bind(Driven());
    State().Enabled = true;
    if (!IsOwner()) State().AddCallback("Enabled", [this] { OnChangeEnableState(); });
}

void ArrowNetworkController::ChangeEnableState(bool enabled) {
    if (IsOwner()) State().Enabled = enabled;
}

void ArrowNetworkController::OnChangeEnableState() {
    Owner()->SetActive(State().Enabled());
}

void ArrowNetworkController::StopReplicatingPosition() {
    if (IsAttached()) State().ArrowTransform.Unbind();
}

// The news of the hit can overtake the last of the flight, so the copy is put into the victim.
void ArrowNetworkController::StickIn(Ref<SceneObject> victim) {
    if (IsOwner()) return;
    // Comes before the move below, or a late replicated position could pull the copy out of the
    // victim again.
    StopReplicatingPosition();
    if (const Ref<Body> body = GetComponent<Body>()) body->simulated = false;
    // The copy ends up 0.2 behind the victim's position along its own flight: facing right, with
    // the victim at (5, 0), it lies at (4.8, 0).
    Driven()->SetPosition2D(victim->Position2D() - Driven()->Right() * kLodgedDistance);
    Driven()->SetParent(victim);
}

Routine ArrowNetworkController::Reparent(float delay, Ref<SceneObject> parent) {
    co_await RealSeconds(delay);
    // The parent may have gone during the wait.
    if (parent) Driven()->SetParent(parent);
}

}  // namespace gloam
