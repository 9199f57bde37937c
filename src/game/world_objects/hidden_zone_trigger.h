// In a co-op run, fades out the cover of a hidden zone when a hero walks into it.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Collider;
class SpriteRenderer;

class HiddenZoneTrigger : public Component {
public:
    std::vector<Ref<SpriteRenderer>> hideZoneSprites;

    void OnTriggerEnter(Ref<Collider> other) override;

private:
    bool wasShowed_ = false;
};

}  // namespace gloam
