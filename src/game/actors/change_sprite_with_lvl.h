// Lets a part of a creature look the way its level deserves.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Sprite;

struct LvlToSprite {
    int lvl = 0;  // the lowest level that shows it
    Shared<Sprite> sprite;
};

class ChangeSpriteWithLvl : public Component {
public:
    std::vector<LvlToSprite> dictionary;  // the last one reached wins

    void OnEnable() override { Start(ChooseOnceInitialised()); }

private:
    Routine ChooseOnceInitialised();
};

}  // namespace gloam
