/*
 * Picks one object out of a list by depth and luck, shows it and rejects the others. The list is
 * sorted by rising minFloor and then walked backwards, so the most demanding entry is tried first.
 * If no entry passes, nothing is shown.
 */
#include "game/world_objects/object_floor_required.h"

#include <ranges>

#include "game/actors/feedback.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/base/perk_kind.h"
#include "game/core/game_manager.h"
#include "game/core/locations.h"
#include "game/world_objects/container.h"
#include "game/world_objects/object_helpers.h"

namespace gloam {
namespace {

int Depth() {
    const Ref<GameManager> game = GameManager::Instance;
    const bool inArena = game && game->BossArena && game->locationType == LocationTypes::bossArena;
    // In the arena the deeper of the two counts: a stored depth of 5 and a boss level of 8 give 8.
    return inArena ? std::max(StoredDepth(), BossAI::GetLvl(false)) : StoredDepth();
}

}  // namespace

REFLECT(ObjFloorReqHolder) {
    FIELDS(obj, minFloor, normalFloor, chance);
}

REFLECT(ObjectFloorRequired, Component) {
    FIELDS(objects, ignoreChance, destroyBadChildren);
}

void ObjectFloorRequired::OnFirstFrame() {
    SortObjects();
    Initialize();
}

void ObjectFloorRequired::SortObjects() {
    // Among equal minFloor values the order is kept, so the later entry is tried first.
    std::ranges::stable_sort(objects, {}, &ObjFloorReqHolder::minFloor);
}

void ObjectFloorRequired::Initialize() {
    const int depth = Depth();
    bool chosen = false;
    for (const ObjFloorReqHolder& entry : objects | std::views::reverse) {
        // Once one is chosen, no further luck is rolled.
        if (!chosen && Passes(entry, depth)) {
            chosen = true;
            feedback::Show(entry.obj, true);
        } else if (entry.obj) {
            Reject(entry.obj);
        }
    }
}

bool ObjectFloorRequired::Passes(const ObjFloorReqHolder& entry, int depth) const {
    if (entry.normalFloor != -1 && depth >= entry.normalFloor) return true;
    const int luck =
        GameManager::Instance ? GameManager::Instance->PlayersGetPerkValue(PerkKind::drop_chestQuality) : 0;
    // With chance 30 and luck 10, a roll of up to 40 passes.
    return depth >= entry.minFloor && (ignoreChance || Random::Range(0, 100) <= entry.chance + luck);
}

void ObjectFloorRequired::Reject(Ref<SceneObject> object) const {
    if (const Ref<Container> container = object->GetComponent<Container>()) {
        container->Master = {};
        Destroy(container);
    }
    if (destroyBadChildren) Destroy(object);
    // Without destroyBadChildren the object stays in the scene, hidden and stripped of its
    // Container.
    object->SetActive(false);
}

}  // namespace gloam
