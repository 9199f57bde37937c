/*
 * On entry, moves parts of whatever comes in to the Environment sorting layer and gives creatures
 * other step particles. SurfaceArea calls Undo when they leave or the area is destroyed, which
 * restores the layers and starts the after-exit particles for a set time. The two effects are
 * independent: showHeadOnly turns on the first, a filled customStepsParticles the second.
 */
#include "game/world_objects/tilemap_trigger_custom_appearance.h"

#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/actors/mob.h"
#include "game/world_objects/container.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/surface_area.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/sorting.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr int kSunkenContainerOrder = 98;
constexpr int kDryContainerOrder = -35;

// An empty part is skipped, and a part for which no order is given keeps its own.
void Sort(Ref<Renderer> part, SortingLayer layer, std::optional<int> order = std::nullopt) {
    if (!part) return;
    part->sortingLayer = layer;
    part->sortingOrder = order.value_or(part->sortingOrder);
}

// Works from a table of limb pairs, in which the body goes to order 99 on the way in and back to 0
// on the way out. The dry orders are fixed numbers, not values saved on entry, so a change to a
// hero's normal orders has to be made here as well.
void SubmergeHero(const Character& hero, bool under) {
    struct Limbs {
        Ref<Renderer> left, right;
        int dryOrder;
        std::optional<int> sunkenOrder;  // hands stay above the surface
    };
    // The body has no partner; Sort passes over its empty right side.
    const Limbs body[] = {
        {hero.BodySprite, {}, 0, 99},
        {hero.UpperArm_L, hero.UpperArm_R, -10, 89},
        {hero.ForeArm_L, hero.ForeArm_R, -20, 79},
        {hero.Hand_L, hero.Hand_R, -30, {}},
        {hero.LeftHandSprite, hero.RightHandSprite, -50, {}},
        {hero.Leg_L, hero.Leg_R, -100, 1},
        {hero.LegLine_L, hero.LegLine_R, -90, 10},
    };
    for (const Limbs& limbs : body) {
        for (const Ref<Renderer>& part : {limbs.left, limbs.right}) {
            if (!under) Sort(part, SortingLayer::Character, limbs.dryOrder);
            // Without a sunken order the hands are left where they are. The way out still sets
            // them, to the same dry values as always.
            if (under && limbs.sunkenOrder) Sort(part, SortingLayer::Environment, limbs.sunkenOrder);
        }
    }
}

// The first match decides: a hero, then a creature with a headSprite, then a container. Objects
// that are none of these are left alone.
void Submerge(const SceneObject& object, bool under) {
    if (const Ref<Character> hero = object.GetComponent<Character>()) return SubmergeHero(*hero, under);
    const SortingLayer layer = under ? SortingLayer::Environment : SortingLayer::Mob;
    if (const Ref<Creature> creature = object.GetComponent<Creature>(); creature && creature->headSprite) {
        // A creature that lists no parts to hide has its whole heroSprite moved; otherwise the
        // listed parts alone are moved, and the rest stays visible above the ground.
        if (creature->underWater_spritesHide.empty()) Sort(creature->heroSprite(), layer);
        for (const Ref<SpriteRenderer>& part : creature->underWater_spritesHide) Sort(part, layer);
    } else if (const Ref<Container> container = object.GetComponent<Container>()) {
        for (const Ref<SpriteRenderer>& part : container->hideUnderWaterSprites) {
            // Containers get an order as well as a layer, 98 below the surface and -35 outside it,
            // while the parts of creatures keep their order.
            Sort(part, layer, under ? kSunkenContainerOrder : kDryContainerOrder);
        }
    }
}

}  // namespace

REFLECT(TilemapTrigger_CustomAppearance, SurfaceArea) {
    FIELDS(showHeadOnly, customStepsParticles, stepsAfterExitTime, customStepsParticles_AfterExit);
}

void TilemapTrigger_CustomAppearance::OnTriggerEnter(Ref<Collider> other) {
    if (showHeadOnly) {
        Submerge(*other->Owner(), true);
        RememberIfFriendly(other);
    }
    const Ref<Creature> creature = CreatureOf(other);
    if (!creature || customStepsParticles.empty()) return;
    // A timed change from an earlier exit may still be running, so it is stopped before the new
    // particles are set.
    creature->TempChangeFootstepsStop();
    creature->StepsParticles = customStepsParticles;
}

void TilemapTrigger_CustomAppearance::Undo(Ref<Collider> collider) {
    if (showHeadOnly) Submerge(*collider->Owner(), false);
    const Ref<Creature> creature = CreatureOf(collider);
    // The same test as on entry, so a creature whose steps were not changed gets no after-exit
    // particles.
    if (creature && !customStepsParticles.empty())
        creature->TempChangeFootsteps(customStepsParticles_AfterExit, stepsAfterExitTime);
}

}  // namespace gloam
