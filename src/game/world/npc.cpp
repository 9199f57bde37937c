#include "game/world/npc.h"

#include "game/ai/ai_controller.h"

namespace gloam {

REFLECT_ENUM(NPC::NPC_Type, _default, Mentor, Trader);
REFLECT(NPC, Mob) {
    FIELDS(Type);
}

void NPC::OnFrame() {
    if (const Ref<AIController> brain = ctrl.As<AIController>()) brain->UpdateTick();
}

void NPC::OnPhysicsStep() {
    if (const Ref<AIController> brain = ctrl.As<AIController>()) brain->FixedUpdateTick();
}

}  // namespace gloam
