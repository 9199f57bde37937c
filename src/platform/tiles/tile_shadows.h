// Makes the solid tiles of a hand-built place cast shadows: one caster for each outline of the TileCollider beside it.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class TileShadows : public Component {
public:
    // Call it again after the walls have changed.
    void Rebuild();

    void OnFirstFrame() override { Rebuild(); }
    void Validate() const override;

private:
    Ref<SceneObject> casters_;
};

}  // namespace gloam
