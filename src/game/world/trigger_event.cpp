/*
 * Calls a named method on a component of another object when a hero enters, then by default
 * switches its own object off. Validate uses the same lookup as the trigger, so a wrong name is
 * reported as a data error there, whereas on entering it is passed over.
 */
#include "game/world/trigger_event.h"

#include "game/actors/creature.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/collider.h"

namespace gloam {

REFLECT(TriggerEvent, Component) {
    FIELDS(ScriptObj, Event, once, SendEnteringObject, mustBeAlive);
}

// The first component that has the method wins; later ones with the same name are not called.
Ref<Component> TriggerEvent::Receiver() const {
    if (!ScriptObj) return {};
    for (const Ref<Component>& script : ScriptObj->GetComponents<Component>()) {
        if (script->GetClass().FindMethod(Event)) return script;
    }
    return {};
}

void TriggerEvent::Validate() const {
    if (ScriptObj && !Receiver()) throw DataError(Format("'{0}' has no method '{1}'", ScriptObj->Name(), Event));
}

void TriggerEvent::OnTriggerEnter(Ref<Collider> other) {
    if (!IsShown(Owner()) || !IsHero(other)) return;
    // A collider without a creature counts as not alive here.
    if (const Ref<Creature> hero = CreatureOf(other); mustBeAlive && !(hero && hero->alive)) return;
    if (const Ref<Component> script = Receiver()) {
        // Arguments are read as content is, where "." is the holder.
        const std::vector<Node> arguments(SendEnteringObject ? 1 : 0, Node::Plain("."));
        script->GetClass().FindMethod(Event)->Invoke(script->Instance(), arguments, {.holder = other->Owner().Get()});
    }
    // Reached even when no receiver was found, so the trigger is used up either way.
    if (once) Owner()->SetActive(false);
}

}  // namespace gloam
