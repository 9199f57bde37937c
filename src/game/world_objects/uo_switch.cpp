/*
 * A use either flips all the objects or, with objectsQueue set, shows the one at index, hides the
 * rest and picks the next index. LeverAct and LeverDeact start opposite to each other and both
 * flip on a use, so they stay opposite.
 */
#include "game/world_objects/uo_switch.h"

#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/object_helpers.h"

namespace gloam {
namespace {

void Flip(Ref<SceneObject> object) {
    if (object) object->SetActive(!object->ActiveSelf());
}

}  // namespace

REFLECT(UO_Switch, IUO) {
    FIELDS(LeverAct, LeverDeact, objects, RandomDefaultIndex, RandomNextIndex, index, defaultActive, objectsQueue);
}

void UO_Switch::Initialize() {
    if (RandomDefaultIndex && Count(objects) > 1) index = Random::Index(objects);
    ShowAll(objects, defaultActive);
    feedback::Show(LeverAct, !defaultActive);
    feedback::Show(LeverDeact, defaultActive);
}

bool UO_Switch::Condition(Ref<Creature> t) {
    return t.As<Character>() && t->NetConfirm();
}

void UO_Switch::OnUse() {
    if (objectsQueue) {
        ShowNext();
    } else {
        std::ranges::for_each(objects, Flip);
    }
    Flip(LeverAct);
    Flip(LeverDeact);
}

void UO_Switch::ShowNext() {
    const int count = Count(objects);
    // Stepping past the last object wraps here: with three objects, index runs 0, 1, 2, and 3
    // becomes 0.
    if (index >= count) index = 0;
    for (int i = 0; i < count; ++i) feedback::Show(objects[i], i == index);
    // A lone object alternates between 0, which shows it, and -1, which matches nothing and so
    // hides it.
    if (count == 1) {
        index = index == 0 ? -1 : 0;
    } else {
        index = RandomNextIndex && count > 1 ? Random::Index(objects) : index + 1;
    }
}

}  // namespace gloam
