/*
 * Turns contact into a push or into damage. One component waits for a collider to enter its
 * trigger and either pushes the creature or harms the container. The other polls on a timer: it
 * first gathers the colliders under its particles, then harms each of them.
 */
#include "game/combat/contact_hazards.h"

#include "game/actors/controller.h"
#include "game/actors/creature.h"
#include "game/world_objects/container.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"

namespace gloam {

REFLECT(PushOnTrigger, Component) {
    FIELDS(parentController, pushPower, containersDamage);
}
REFLECT(RayParticleDamage, Component) {
    FIELDS(targets, damage);
}

namespace {
constexpr float kParticleHitInterval = 0.25f;
}

void PushOnTrigger::OnCreate() {
    // A carrier that was assigned beforehand is kept; the search only fills a gap.
    if (!parentController) parentController = GetComponentInParent<Controller>();
}

void PushOnTrigger::OnTriggerEnter(Ref<Collider> other) {
    // The push comes from the carrier's position where there is one, so the victim is driven away
    // from the body and not from the part that touched it.
    if (const auto victim = other->GetComponent<Controller>(); victim && victim != parentController)
        return victim->PushMeFromPoint(parentController ? parentController->Position2D() : Position2D(), pushPower);
    const auto container = other->GetComponent<Container>();
    if (container && containersDamage > 0) container->SetDamage(containersDamage, true, false, {});
}

void RayParticleDamage::OnPhysicsStep() {
    if (Time::Now() < nextTick_) return;
    nextTick_ = Time::Now() + kParticleHitInterval;
    const Ref<ParticleSystem> spray = GetComponent<ParticleSystem>();
    std::vector<Ref<Collider>> touched;
    for (const ParticleSystem::Particle& particle : spray->Particles()) {
        for (const Ref<Collider>& other : Physics::OverlapPointAll(spray->WorldPositionOf(particle))) {
            // A collider under many particles is listed once, so the damage of a tick does not
            // grow with the number of particles.
            if (!Contains(touched, other)) touched.push_back(other);
        }
    }
    for (const Ref<Collider>& other : touched) {
        if (const auto creature = other->GetComponent<Creature>(); creature && creature->faction == targets) {
            creature->SetDamage({.dmg = damage, .notPlayerDamage = true});
        } else if (const auto container = other->GetComponent<Container>()) {
            container->SetDamage(damage, true, false, {});
        }
    }
}

}  // namespace gloam
