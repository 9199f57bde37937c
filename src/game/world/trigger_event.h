// Calls a method of a scene's script, by name, when a hero enters.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Collider;

class TriggerEvent : public Component {
public:
    Ref<SceneObject> ScriptObj;
    std::string Event;
    bool once = true;
    bool SendEnteringObject = false;  // the method takes a Ref<SceneObject>
    bool mustBeAlive = true;

    void OnTriggerEnter(Ref<Collider> other) override;
    void Validate() const override;

private:
    // Empty when no component of the script's object has the method.
    Ref<Component> Receiver() const;
};

}  // namespace gloam
