// A building whose roof fades while a hero is inside.
#pragma once

#include "platform/render/sorting.h"
#include "platform/scene/scene.h"

namespace gloam {

class Collider;

class House : public Component {
public:
    float alpha = 1;
    bool hide = false;
    Ref<SceneObject> roofGo;
    bool changeCreaturesLayerOnEnter = false;  // other creatures inside are drawn on this layer
    SortingLayer changeCreaturesLayer = SortingLayer::Default;

    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;
    void OnLateFrame() override;

private:
    std::map<std::uint64_t, SortingLayer> cachedLayers_;  // by the creature's id
};

}  // namespace gloam
