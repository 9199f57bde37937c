// One building of the stronghold: a node of its tree, with a stored level that the rest of the game reads as
// "bld_" + id, a price for each level, and a look that says what can be done with it.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Image;
class Label;
class Sprite;

class Building : public Component {
public:
    enum class UpdTypes {
        automatic,  // The prices rise by a fixed step.
        manual,
        character,  // Unlocks a class and caps its skills.
    };
    // What it takes to reach a level, and the value in that level's text.
    struct BuildingLvl {
        int price = 0;
        std::string upgradeValue;
    };

    std::string nameID, _localizationID;
    int lvl = 0;
    Shared<Sprite> icon;
    std::vector<BuildingLvl> levels{1};
    std::vector<Ref<SceneObject>> corridor;
    Ref<Image> colorMod_Prefab, colorMod;
    Color canUpgradeColor{1, 0.4f, 0, 0.6f}, fullUpgradeColor{0, 0.3f, 1, 0.6f}, defColor;
    Ref<SceneObject> corridorsContainer, iconsContainer;
    UpdTypes updType = UpdTypes::automatic;
    Ref<Building> Parent;
    Ref<Image> iconImage;
    Ref<Label> txt;
    int maxAutoLvl = 100, autoLvl_defPrice = 500, autoLvl_priceStep = 300;
    float autoLvl_lvlBonusStep = 3;
    Shared<AudioClip> sfx_build, sfx_upgrade;
    float defScale = 1;

    void LoadBuildingPrefs();
    void SaveBuildingPrefs() const;
    // Takes no money: the caller pays.
    void UpBuilding();
    bool IsComplete() const { return lvl >= Count(levels); }
    int NextPrice() const { return levels.at(lvl).price; }
    bool IsAffordable() const;

    void LoadBuilding();
    // An empty icon hides the building.
    void CreateChildImage(Shared<Sprite> shown);
    void SizeOfIcon();

    std::string GetLocalizedTitle() const;
    std::string GetLocalizedDescription() const;
    // A row without a text of its own has that of the nearest row below it.
    std::string GetLocalizedUpgrade(int row, std::string_view altUpgradeValue) const;

    void OnCreate() override;
    void Validate() const override;

private:
    int LevelCap() const;
    void DrawSite();
    void DrawBuilt();
    void LayCorridor(Ref<SceneObject> road);
    void MoveToLayer(Ref<SceneObject> part, Ref<SceneObject> layer) const;
    void ReportAchievement() const;
    Routine Pulse(Ref<SceneObject> part, float speed);
};

}  // namespace gloam
