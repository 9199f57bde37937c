/*
 * Fades a roof out while hide is set and back in when it is cleared, and can move creatures inside
 * to another sorting layer. The triggers only set state for the roof, and OnLateFrame does the
 * fading.
 */
#include "game/world_objects/house.h"

#include "game/actors/creature.h"
#include "game/player/player_controller.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/collider.h"
#include "platform/render/sorting.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

// A full fade takes a third of a second.
constexpr float kFadePerSecond = 3;

void MoveToLayer(const Creature& creature, SortingLayer layer) {
    for (const Ref<SpriteRenderer>& part : creature.GetComponentsInChildren<SpriteRenderer>())
        part->sortingLayer = layer;
}

}  // namespace

REFLECT(House, Component) {
    FIELDS(alpha, hide, roofGo, changeCreaturesLayerOnEnter, changeCreaturesLayer);
}

void House::OnTriggerEnter(Ref<Collider> other) {
    if (other->GetComponent<PlayerController>()) {
        hide = true;
        return;
    }
    const Ref<Creature> creature = changeCreaturesLayerOnEnter ? CreatureOf(other) : nullptr;
    const Ref<SpriteRenderer> first = creature ? creature->GetComponentInChildren<SpriteRenderer>() : nullptr;
    // The first sprite's layer stands for the whole creature. emplace fails for a creature already
    // recorded, so a second collider of the same creature cannot overwrite the original layer with
    // the changed one.
    if (first && cachedLayers_.emplace(creature->InstanceId(), first->sortingLayer).second)
        MoveToLayer(*creature, changeCreaturesLayer);
}

void House::OnTriggerExit(Ref<Collider> other) {
    if (other->GetComponent<PlayerController>()) hide = false;
    const Ref<Creature> creature = CreatureOf(other);
    if (!creature) return;
    // Taking the entry out lets the next visit record the layer afresh.
    if (const auto cached = cachedLayers_.extract(creature->InstanceId())) MoveToLayer(*creature, cached.mapped());
}

void House::OnLateFrame() {
    const float wanted = hide ? 0 : 1;
    if (alpha == wanted || !roofGo) return;
    // MoveTowards stops exactly at the wanted value, which lets the equality test above end the
    // work.
    alpha = MoveTowards(alpha, wanted, Time::Delta() * kFadePerSecond);
    for (const Ref<SpriteRenderer>& part : roofGo->GetComponentsInChildren<SpriteRenderer>()) part->color.a = alpha;
}

}  // namespace gloam
