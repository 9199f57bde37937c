// Puts its object on the minimap, if the map building is good enough to show its kind.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SpriteRenderer;

class MinimapTarget : public Component {
public:
    enum class MinimapTypes { floor, environment, enemy, character, friendly };

    Ref<SceneObject> MinimapIcon;
    MinimapTypes minimapType = MinimapTypes::floor;
    Color customColor;  // Anything but white replaces the icon's own colour.
    float rotateOffset = 0;

    // Call it again after changing the colour.
    void UpdateIcon();
    void CreateIcon();
    Ref<SpriteRenderer> Icon() const { return icon_; }

    void OnFirstFrame() override { UpdateIcon(); }

private:
    std::optional<Color> ColorOnMap(int mapLevel) const;

    Ref<SpriteRenderer> icon_;
};

}  // namespace gloam
