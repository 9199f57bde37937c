/*
 * Creates tile layers on demand and caches them by template, so fields that share a template share
 * a layer. Clearing empties the layers but keeps them for reuse.
 */
#include "game/generation/grid_controller.h"

#include "platform/tiles/tile_layer.h"

namespace gloam {

REFLECT(GridController, Component) {
    FIELDS(floorOverlay, movementObstacles, speedModifier, poisonZone, waterLayer, minimapOverlay);
}

void GridController::ClearLayers() {
    for (const auto& [source, layer] : layers_) layer->Clear();
}

Ref<TileLayer> GridController::LayerFrom(Ref<SceneObject> source) {
    Ref<TileLayer>& layer = layers_[source.Get()];
    if (!layer) layer = Instantiate(source, Owner())->GetComponent<TileLayer>();
    return layer;
}

}  // namespace gloam
