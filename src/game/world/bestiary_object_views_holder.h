// One row of the bestiary's list. The list reuses it for whichever kind scrolls into sight.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class BasicListAdapterBestiary;
class Button;
class CreaturePicture;
class Image;
class Label;
class Mob;

class BestiaryObjectViewsHolder : public Component {
public:
    Ref<Button> selectButton;
    Ref<Image> mainBackground, previewIconBG, rankImage, rankProgressBG, rankProgress;
    Ref<CreaturePicture> previewIcon;
    Ref<Label> lvlText, titleText, scoreText, xpText;
    Ref<SceneObject> locationsContainer;

    void Fill(Ref<BasicListAdapterBestiary> list, int index);
    void PressRow();

private:
    void DrawKnown(const Mob& kind, bool selected) const;
    void DrawUnknown() const;
    void DrawHaunts(const Mob& kind) const;

    Ref<BasicListAdapterBestiary> list_;
    int index_ = 0;
};

}  // namespace gloam
