// The world map, where a run is begun or taken up again: one card for each place, and the details of the selected one.
#pragma once

#include <optional>

#include "game/core/locations.h"
#include "game/saving/dung.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Button;
class Image;
class Label;
class LocationsClass;
class RecordsScreen;
class Scrollbar;
class Sprite;
class TowerMapManagerUI;
class Widget;
class WorldMap_Tabs;
struct CardProgress;

class WorldManager : public Component {
public:
    static constexpr int kTowerCard = 15;
    // What a tower run is made of: the places of its queue, and the arenas between them.
    static constexpr std::array AllAvailableLocations{Locations::catacombs, Locations::crypt, Locations::prison,
                                                      Locations::waterDung, Locations::tomb,  Locations::ruins,
                                                      Locations::dirtDung};
    static constexpr std::array AllAvailableBosses{
        "floor_catacombsBoss",   "floor_prisonBoss",   "floor_waterDungBoss",    "_miniBoss_JACK",
        "_miniBoss_JACK_Hunter", "_miniBoss_DARK_WIZ", "_miniBoss_GIANT_SPIDER", "_miniBoss_BUTCHER"};
    static inline Ref<WorldManager> Instance;

    // The map. A card's index is part of stored keys.
    std::vector<Ref<LocationsClass>> locationsList;
    std::vector<Ref<Image>> worldButtons;
    Ref<Image> worldBackground;
    Shared<Sprite> worldMap_default, worldMap_withTower;
    Ref<Widget> locationsButtonsRoot, worldMap_scrollContent;
    Ref<Widget> selectionMark;
    Ref<Scrollbar> VerticalMap;
    float worldMap_towerOffset = 65;
    bool skipIfCatacombsOnly = false;

    // The details
    Ref<Image> Icon, Icon2;
    Ref<Label> locationsCounter, locationTitle, locationDesc, locationPrice, locationTitle2, maxCoins, maxGems;
    Ref<Button> btn_Back, btn_Next, hideLocationsButton;
    Ref<SceneObject> CoopButton, but_rating, bestiaryButton1, bestiaryButton2, TutButton, TutorialWarning;
    Ref<WorldMap_Tabs> tabs;
    Ref<TowerMapManagerUI> tower;
    Ref<RecordsScreen> leadsGO;

    Ref<SceneObject> CameraPrefab;
    Shared<AudioClip> ClickSFX, sfx_selectLocation, sfx_nextCharacters, sfx_startGame, sfx_openTower, sfx_closeTower;

    int locationIndex = 0;
    int count = 0;  // Of the open cards, the last one aside.
    std::optional<Dung> dung;
    bool showLocations = true;

    // Arriving, and starting a run (world_manager.cpp)
    void OnCreate() override;
    LocationsClass& Card() const;
    CardProgress Progress() const;
    void LoadCharacters(int curChar);
    void ButContinue();
    void ButStartGame() { ButContinue(); }
    void ButtonStartDeep(int floor);
    void StartLocation(int card, bool endless, int floor);
    // The last step of every start.
    void Depart(Locations location);
    void ButBack();
    void ButtonShowTutWarning();
    void ButtonSkipTutorial();
    void ButtonStartTutorial();
    void StartObisidianTower();
    void HideObsidianTower();
    static Locations GetNextLocation();

    // The screen (world_manager_screen.cpp)
    void OnFrame() override;
    void UpdateWorld();
    static void CreateChildImage(Ref<SceneObject> parent, Shared<Sprite> icon);
    void DrawDetails();
    void UpdateMoney();
    void ButtonLocation(int index);
    void GamepadShowLocation(int index);
    void UpdateGamepadSettings();
    // In tenths of the way from the bottom of the map to its top.
    void GamepadSelectLocation(float yPos);
    void ToggleHideLocations();
    void ShowBestiary(bool show);
    void ShowLobby();
    void ShowLocationRating();
    void LoadScoreGP();
    void HideLocationRation();
    bool IsCovered() const;

private:
    void MakeRoomForTower();
    void Restart();
    void BuildScreen();
    void BindCard(int index);
    std::string ProgressTitle() const;
    void DrawButtons();
    Routine VerticalLerp(float yPos);
};

}  // namespace gloam
