// Pulls the gold that lies in its area towards its centre, one unit a second.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Collider;

class CoinsMagnet : public Component {
public:
    void OnTriggerStay(Ref<Collider> other) override;
};

}  // namespace gloam
