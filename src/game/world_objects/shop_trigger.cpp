/*
 * While a hero stands in the trigger, the button is shown, the Controller above this object turns
 * to him, and a press of y opens the selling screen.
 */
#include "game/world_objects/shop_trigger.h"

#include "game/actors/controller.h"
#include "game/actors/feedback.h"
#include "game/core/game_manager.h"
#include "game/world_objects/object_helpers.h"
#include "platform/input/controls.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"

namespace gloam {

REFLECT(ShopTrigger, Component) {
    FIELDS(ShopButton);
}

void ShopTrigger::OnTriggerStay(Ref<Collider> other) {
    if (!IsHero(other)) return;
    feedback::Show(ShopButton, true);
    if (const Ref<Controller> trader = GetComponentInParent<Controller>())
        trader->Rotate(other->Position2D() - trader->Position2D());
    // A press on any pad counts, whichever hero is inside.
    if (std::ranges::any_of(Input::Pads(), [](PadId pad) { return Input::WentDown(pad, PadControl::y); })) {
        GameManager::Instance->DisplaySell({});
    }
}

void ShopTrigger::OnTriggerExit(Ref<Collider> other) {
    // If another hero is still inside, the next OnTriggerStay shows the button again.
    if (IsHero(other)) feedback::Show(ShopButton, false);
}

}  // namespace gloam
