// A plain door, worked by the scene manager's door action while a hero stands at it.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Collider;

class Door : public Component {
public:
    bool opened = false;
    bool needKey = false;
    Ref<SceneObject> Opened;
    Ref<SceneObject> Closed;
    Shared<AudioClip> UseDoorSound;

    void UseDoor();
    void UpdateDoor();

    void OnCreate() override { UpdateDoor(); }
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;
};

}  // namespace gloam
