/*
 * Turns the present state of the scene into errands, each a kind paired with the object it
 * concerns, and tells whether one still stands. Bot::Plan takes its foes from the fight entries of
 * the main list, and falls back on lessons and then stairs when it can choose nothing from that
 * list. Bot::Choose turns the candidates into destinations for the route search through Place. No
 * state is kept here between calls, so every answer is as old as the call that gave it.
 */
#include "playtest/bot/errands.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/items/item_drop.h"
#include "game/player/ui_arrow_to_target.h"
#include "game/world/lm_treasury_manager.h"
#include "game/world/npc.h"
#include "game/world/trigger_event.h"
#include "game/world/tutorial/location_manager_tutorial_light.h"
#include "game/world_objects/container.h"
#include "game/world_objects/uo_altar.h"
#include "game/world_objects/uo_move_to_location.h"
#include "game/world_objects/uo_open_container.h"
#include "game/world_objects/uo_stairs.h"

namespace gloam {
namespace {

using Kind = Errand::Kind;

// By kind: how near the hero has to come, and how much sooner he turns to anything else.
constexpr std::array kReaches{0.8f, 0.4f, 0.4f, 0.95f, 0.95f, 0.95f, 0.4f, 0.9f};
constexpr std::array kHandicaps{4.0f, 0.0f, 0.0f, 1.0f, 1.0f, 3.0f, 0.0f, 0.0f};
// Barrels and small change are not worth crossing the floor for.
constexpr float kSmashRange = 3;
constexpr float kGatherRange = 9;
// Plan looks for an unseal errand in a fresh list each time, so a hero who sinks to 65 of 100 HP
// on the way gives it up.
constexpr float kFitForTraps = 0.65f;

bool IsNear(const Component& thing, const Character& hero) {
    return Distance(thing.Position2D(), hero.Position2D()) < kGatherRange;
}

// The seal of a vault lies behind traps, so it is for a hero in good health.
bool IsWanted(const TriggerEvent& trigger, const Character& hero) {
    return trigger.ScriptObj && trigger.ScriptObj->GetComponent<LM_TreasuryManager>() &&
           hero.HP > hero.HP_max() * kFitForTraps;
}

// A drop without an item needs no room, so a full bag does not rule it out.
bool IsWanted(const ItemDrop& drop, const Character& hero) {
    return IsNear(drop, hero) && !drop.isPlayerDrop && (!drop.item || hero.IsInventoryHasPlace());
}

// Limits errands only: ClearWay strikes whatever breakable collider bars the way without asking
// here.
bool IsWanted(const Container& container, const Character& hero) {
    const bool harmless = container.explRange == 0 && !container.Master && !container.DestroyedSpawnObjects;
    return harmless && container.containerType == Container::ContainerType::Box &&
           Distance(container.Position2D(), hero.Position2D()) < kSmashRange;
}

}  // namespace

// Distance is not judged again, so a drop chosen at 8 units stays pending at 10. The kind must
// match the thing, since its component is used without a null check.
bool Errand::IsPending() const {
    if (!thing || !thing->ActiveInHierarchy()) return false;
    if (kind == Kind::fight) return thing->GetComponent<Creature>()->HP > 0;
    if (kind == Kind::pray) return !thing->GetComponent<UO_Altar>()->used;
    // A visit ends as soon as the lesson points at something else.
    if (kind == Kind::visit) {
        const std::vector<Errand> lessons = ListLessons();
        return !lessons.empty() && lessons.front().thing == thing;
    }
    return kind != Kind::open || !thing->GetComponent<UO_OpenContainer>()->used;
}

// Needs a live thing. The kind's numeric value indexes both tables, so a new or moved kind needs
// its entry at the same position in each; at() throws beyond their end.
Terrain::Destination Errand::Place() const {
    return {thing->Position2D(), kReaches.at(static_cast<int>(kind)), kHandicaps.at(static_cast<int>(kind))};
}

// The bot asks this again while fighting, because a foe listed at the last plan may have died
// since.
bool IsFoe(const Creature& creature, const Character& hero) {
    return creature.Owner()->ActiveInHierarchy() && creature.HP > 0 && creature.faction != hero.faction &&
           creature.faction != c::Factions::Environment;
}

// Foes and unused chests are listed at any distance, in no order of merit; the choice is left to
// the route search.
std::vector<Errand> ListErrands(const Character& hero) {
    std::vector<Errand> errands;
    for (const Ref<Component>& component : Scene::FindComponents<Component>()) {
        const auto add = [&](Kind kind, bool wanted) {
            if (wanted) errands.push_back({kind, component->Owner()});
        };
        if (const Ref<Mob> mob = component.As<Mob>()) add(Kind::fight, IsFoe(*mob, hero));
        if (const Ref<ItemDrop> drop = component.As<ItemDrop>()) add(Kind::gather, IsWanted(*drop, hero));
        if (const Ref<UO_OpenContainer> chest = component.As<UO_OpenContainer>()) add(Kind::open, !chest->used);
        if (const Ref<UO_Altar> altar = component.As<UO_Altar>()) add(Kind::pray, !altar->used && IsNear(*altar, hero));
        if (const Ref<TriggerEvent> trigger = component.As<TriggerEvent>()) add(Kind::unseal, IsWanted(*trigger, hero));
        if (const Ref<Container> container = component.As<Container>()) add(Kind::smash, IsWanted(*container, hero));
    }
    return errands;
}

std::vector<Errand> ListStairs() {
    std::vector<Errand> errands;
    for (const Ref<UO_Stairs>& stairs : Scene::FindComponents<UO_Stairs>()) {
        errands.push_back({Kind::descend, stairs->Owner()});
    }
    // A lair has no stairs: the way on is the portal back to the floor, which its master's death opens.
    if (!errands.empty()) return errands;
    for (const Ref<UO_Move_to_Location>& portal : Scene::FindComponents<UO_Move_to_Location>()) {
        if (portal->_returnToDungeon && portal->Owner()->ActiveInHierarchy())
            errands.push_back({Kind::descend, portal->Owner()});
    }
    return errands;
}

std::vector<Errand> ListLessons() {
    const Ref<LocationManager_TutorialLight> lesson = Scene::FindComponent<LocationManager_TutorialLight>();
    if (!lesson) return {};
    // Without a pointer, the way on is by the mentor.
    Ref<SceneObject> aim = lesson->arrow ? lesson->arrow->target : nullptr;
    // Only a missing target falls back on the mentor: one that is there but inactive gives no
    // lesson at all.
    if (!aim && lesson->Mentor) aim = lesson->Mentor->Owner();
    if (!aim || !aim->ActiveInHierarchy()) return {};
    return {{Kind::visit, aim}};
}

}  // namespace gloam
