// A small tile that stands for a location with its floors, or for a modifier of the tower with its bonus.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Image;
class Label;
class Sprite;
class TowerMod;

// "1st floor"
std::string FloorText(int floor);

class LocationPreview : public Component {
public:
    static constexpr int kNoFloor = -1;
    static constexpr int kLastFloor = 99;  // As an end: there is none.

    Ref<Image> locationIcon;
    Ref<Label> floorText;
    Ref<SceneObject> floorTextBG;

    void Initialize(int startFloor, int endFloor, Shared<Sprite> icon);
    void InitializeAsMod(Shared<TowerMod> mod, bool showScore);
    void InitializeAsMod(const std::string& modScoreValue, Shared<Sprite> modIcon, bool showScore);
};

}  // namespace gloam
