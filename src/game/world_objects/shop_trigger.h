// The area before a trader without a stock, where a hero can sell.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Collider;

class ShopTrigger : public Component {
public:
    Ref<SceneObject> ShopButton;

    void OnTriggerStay(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;
};

}  // namespace gloam
