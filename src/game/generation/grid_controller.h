// A floor's special tile layers. Each is made from its template when first asked for, so that a floor pays only for
// the triggers and colliders that it uses.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class TileLayer;

class GridController : public Component {
public:
    Ref<SceneObject> floorOverlay, movementObstacles, speedModifier, poisonZone, waterLayer, minimapOverlay;

    Ref<TileLayer> tilemap_floorOverlay() { return LayerFrom(floorOverlay); }
    Ref<TileLayer> tilemap_movementObstacles() { return LayerFrom(movementObstacles); }
    Ref<TileLayer> tilemap_speedModifier() { return LayerFrom(speedModifier); }
    Ref<TileLayer> tilemap_poisonZone() { return LayerFrom(poisonZone); }
    Ref<TileLayer> tilemap_waterLayer() { return LayerFrom(waterLayer); }
    Ref<TileLayer> tilemap_minimapOverlay() { return LayerFrom(minimapOverlay); }

    void ClearLayers();

private:
    Ref<TileLayer> LayerFrom(Ref<SceneObject> source);

    std::map<const SceneObject*, Ref<TileLayer>> layers_;  // By template.
};

}  // namespace gloam
