// One card of the world map: a story location, its endless form, a boss arena or the tower.
#pragma once

#include "game/core/locations.h"
#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace gloam {

class Image;
class Label;
class Sprite;

class LocationsClass : public Component {
public:
    Locations location = Locations::catacombs;
    LocalizedString customTitleLocalization, customDescriptionLocalization;
    Shared<Sprite> icon;
    Ref<Image> iconImage, clearProgress;
    Ref<SceneObject> textRoot;
    Ref<Label> textObj, myText;
    bool Endless = false;
    bool BossArena = false;
    std::string bossCustomString;  // The key of the boss's level.

    std::string Name() const;
    std::string Description() const;
    std::string Price() const;
    bool Opened() const;
    bool IsTower() const { return location == Locations::obsidianTower; }
    // The most floors reached in endless play.
    int Record() const;
    int BossLevel() const;

    void Init(int indexInWorldManager);

private:
    std::string Caption(int card) const;
    void ShowKeptRun(int cleared);
};

}  // namespace gloam
