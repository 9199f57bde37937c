// Shows a hidden object to a hero who carries the compass.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Sprite;
class SpriteRenderer;

class HiddenObjectAltSprite : public Component {
public:
    Shared<Sprite> customSprite;
    Color customColor = colors::kClear;  // used unless it is wholly clear

    void ChangeSpriteType(bool useCompass);

    void OnFirstFrame() override;

private:
    // Remembers the object's own look the first time.
    SpriteRenderer& Picture();

    Ref<SpriteRenderer> picture_;
    Shared<Sprite> defSprite_;
    Color defColor_;
};

}  // namespace gloam
