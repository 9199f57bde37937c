/*
 * Links teleports that share a portalIndex and moves users and projectiles between them.
 * Initialize builds the links, OnUse places the user at a random exit, and both ends then go
 * through Activation, which keeps canUse false while they recharge. Projectiles take their own
 * path through OnEnter, which neither needs canUse nor starts a recharge.
 */
#include "game/world_objects/uo_random_teleport.h"

#include <ranges>

#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/combat/arrow_controller.h"
#include "game/core/c.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/body.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr int kDestinationDraws = 11;
constexpr float kArrivalSeconds = 3;

constexpr Color kSpent{0.5f, 0.5f, 0.5f, 0.2f};
constexpr float kRechargePerFrame = 0.0015f;
constexpr float kChargedAlpha = 0.7f;

constexpr float kHeadOnAngle = 140;
constexpr float kRedirectedSpeed = 12;

}  // namespace

REFLECT_ENUM(UO_RandomTeleport::portalIndexes, Misc, Tube, TeleportRune, Portal_Blue, Portal_Red, Portal_Green, Tube_2);

REFLECT(UO_RandomTeleport, IUO) {
    FIELDS(portalIndex, particles, forwardOffset, useAlpha, DestroyIfAlone, teleportArrows);
}

void UO_RandomTeleport::Initialize() {
    SR = GetComponentInChildren<SpriteRenderer>();
    canUse = true;
    LinkWithFamily();
    // Condition reads canUse and teleports, so both must be set before the colour is chosen.
    if (useAlpha) SR->color = Condition({}) ? colors::kWhite : kSpent;
    if (teleports.empty() && DestroyIfAlone) Destroy(Owner());
}

void UO_RandomTeleport::LinkWithFamily() {
    teleports.clear();
    const std::vector<Ref<SceneObject>> portals = Scene::FindAllWithTag("Portals");
    for (const Ref<SceneObject>& portal : portals | std::views::reverse) {
        const Ref<UO_RandomTeleport> other = portal->GetComponent<UO_RandomTeleport>();
        if (!other || other == this || other->portalIndex != portalIndex) continue;
        // The link is made in both directions, so a teleport initialized earlier learns of this
        // one. The check keeps it from being listed twice, which would raise its odds of being
        // picked.
        if (!Contains(other->teleports, this)) other->teleports.push_back(this);
        teleports.push_back(other);
    }
}

void UO_RandomTeleport::OnUse() {
    if (!FindUser() || teleports.empty()) return;
    // A linked exit may be gone or hidden, so the draw is repeated, up to 11 times. If none will
    // do, the user stays put and nothing is spent.
    for (int draw = 0; draw < kDestinationDraws; ++draw) {
        const Ref<UO_RandomTeleport> exit = Random::Pick(teleports);
        if (!exit || !IsShown(exit->Owner())) continue;
        target->Owner()->SetPosition2D(exit->Position2D() + exit->Owner()->Right() * forwardOffset);
        exit->ResetTeleport();
        feedback::SpawnFor(kArrivalSeconds, particles, target->Position());
        return ResetTeleport();
    }
}

void UO_RandomTeleport::ResetTeleport() {
    // Stops an earlier recharge, which could otherwise set canUse while the new one is still
    // running.
    StopAllRoutines();
    Start(Activation());
}

Routine UO_RandomTeleport::Activation() {
    canUse = false;
    if (useAlpha) {
        // Each frame covers 0.15% of what is left to white. From an alpha of 0.2 towards 1, it
        // takes about 654 frames to reach 0.7, so the wait depends on the frame rate.
        for (SR->color = kSpent; SR->color.a < kChargedAlpha; co_await NextFrame()) {
            SR->color = Lerp(SR->color, colors::kWhite, kRechargePerFrame);
        }
    }
    canUse = true;
}

void UO_RandomTeleport::OnEnter(Ref<SceneObject> obj) {
    if (!teleportArrows || teleports.empty()) return;
    const Ref<ArrowController> arrow = obj->GetComponent<ArrowController>();
    const Ref<Body> body = obj->GetComponent<Body>();
    if (!arrow || !body || IsZero(body->Velocity())) return;
    // Only a shot flying within 40 degrees of straight against the teleport's right passes: 180 is
    // head-on, while 120 is turned away.
    if (AngleBetween(obj->Right(), Owner()->Right()) <= kHeadOnAngle) return;

    const Ref<UO_RandomTeleport> exit = PickOne(teleports);
    if (!exit) return;
    obj->SetPosition(exit->Position());
    // The shot now points along the exit's own right, so the same angle test at the exit reads
    // about 0 and does not send it back.
    obj->SetAngle(exit->Owner()->Angle());
    arrow->dmg /= 2;
    arrow->parent = c::Factions::_NoFaction;
    body->SetVelocity(exit->Owner()->Right() * kRedirectedSpeed * arrow->speedMod);
}

}  // namespace gloam
