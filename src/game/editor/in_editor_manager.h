// The editor's tools and the map that they work on: the tabs, the tile brush, floor layers, placing and selecting
// objects, and the history of it all. Every frame it hands the mouse to one tool.
#pragma once

#include <stdexcept>

#include "game/editor/commands.h"
#include "game/editor/gloam_delvers_map.h"
#include "game/editor/map_catalog.h"

namespace gloam {

class Button;
class Collider;
class Dropdown;
class InEditor_ObjSelector;
class InEditor_UI_LayerButton;
class Material;
class Toggle;

class InEditor_Manager : public Component {
public:
    enum class Tabs { Tiles, Objects, Creatures, Something };
    enum class BrushSizes { _disabled = -1, one, two, free, four };
    enum class SelectionMods { _None, Move, Rotate, Scale };
    using ObjectTabs = MapCatalog::ObjectTabs;
    using CreaturesTabs = MapCatalog::CreaturesTabs;
    using Buttons = std::vector<Ref<Button>>;

    struct Selected {
        Ref<SceneObject> object;
        Ref<InEditor_ObjSelector> marker;
    };

    static inline Ref<InEditor_Manager> Instance;

    std::optional<GloamDelversMap> CurrentMap;
    // The open map. Editing commands only live while one is open: opening another clears their history.
    GloamDelversMap& Map() {
        if (!CurrentMap) throw std::logic_error("The map is edited before one is open.");
        return *CurrentMap;
    }
    bool DebugMessages = false;

    // Tabs and tiles
    Buttons AllTabs, brushButtons;
    std::vector<Ref<SceneObject>> TabsBody;
    TilePalette tilesList;
    Shared<InEditor_Tile> DrawedTile, tileEmpty, defaultTile, defaultWall;
    Ref<Button> TileButtonPrefab, tileBtnMod_floor, tileBtnMod_walls;
    Ref<SceneObject> TileButtonParent, brushPrefab, brushParent;
    Shared<Sprite> btnImage_default, btnImage_selected;

    // Layers
    Ref<TileLayer> tilemap_Walls, tilemap_FloorPrefab;
    std::vector<Ref<TileLayer>> tilemap_Floor;
    Ref<SceneObject> shadowPrefab, shadowsParent, tileLayerBtnRoot;
    Ref<InEditor_UI_LayerButton> tileLayerBtnPrefab;
    Ref<Toggle> tgl_drawOverOtherLayers, tgl_drawOverWalls;
    Color tileLayerFlashColor;

    // Objects and creatures
    Ref<SceneObject> ObjectsParent, CreaturesParent, ObjButtonParent, CreaturesButtonParent;
    Ref<Dropdown> objectTabs, creatureTabs;
    Ref<SceneObject> DrawedObject;

    // The selection
    std::vector<Selected> SelectedObjects;
    SelectionMods selectionMod = SelectionMods::_None;
    LayerMask selectableObjects;
    Ref<InEditor_ObjSelector> SelectorPrefab;
    Shared<Material> SelectionZoneMaterial;
    Ref<SceneObject> MoveAxisPrefab, RotationAxisPrefab, ScaleAxisPrefab, MoveAxis, RotateAxis, ScaleAxis;
    bool AxisDrag = false, AxisRot = false;  // A handle of a gizmo is held.

    // The map, the tabs and the mouse (in_editor_manager.cpp)
    void OnCreate() override;
    void OnFrame() override;
    // Takes the old map away with its objects and its history, and brings the new one's objects in.
    void OpenMap(GloamDelversMap map);
    void RedrawMap();
    void RedrawCell(Vec2i cell);
    void RegenerateShadows();
    void UpdateMobsShadows() const;
    Tabs CurrentTab() const { return currentTab_; }
    void SelectTab(int index);
    // With nothing in hand the mouse selects.
    bool CursorMod() const { return !DrawedTile && !DrawedObject; }
    void EnableCursorMod();
    void UpdateCursorIndicator();
    void UpdateBrush(float customRotation);
    void UpdateBrushPosition(Vec2 position, bool checkColls);
    static void DestroyChildsAfter(Ref<SceneObject> parent, int childCount);

    // The tile brush (in_editor_manager_tiles.cpp)
    bool IsTilesMod_Walls() const { return wallsMode_; }
    void ChangeTilesMod(bool walls);
    void GenerateTileButtons();
    // Choosing the chosen tile or size again drops it.
    void SelectTile(int index);
    void TakeTile(Shared<InEditor_Tile> tile);
    BrushSizes GetBrushSize() const { return brushSize_; }
    void SwitchBrushSize(int index);
    // One dab that the history does not know of.
    void DrawWithBrush(Vec2i cell) { Command_DrawTile(cell, BrushSide(), DrawedTile).Execute(); }

    // Floor layers (in_editor_manager_layers.cpp)
    int TileLayerIndex() const { return floorLayer_; }
    bool isDrawOverOtherLayers() const;
    bool isDrawOverWalls() const;
    void Toggle_DrawOverOtherLayers() const;
    void Toggle_DrawOverWalls() const;
    void UpdateTileLayerButtons();
    void ChangeTileFloorLayer(int layerIndex);
    void ShowTileFloorLayer(int index, bool show);
    void AddTileFloorLayer();

    // Placing (in_editor_manager_objects.cpp)
    void DD_ChangeObjectTab(int index);
    void DD_ChangeCreaturesTab(int index);
    // For the palettes of objects and of creatures alike.
    void SelectObject(int index);
    Ref<SceneObject> ParentFor(const SceneObject& object) const;
    void SpawnObject(Vec2 position, float rotation);
    // Whether something is in the object's way there.
    bool CheckColls(Vec2 position, Ref<SceneObject> object) const;
    bool CheckColls(Vec2 position, float radius) const;
    void RemoveAllObjects();

    // Selecting and transforming (in_editor_manager_selection.cpp)
    bool AnyAxis() const { return AxisDrag || AxisRot; }
    void Cursor_SelectObject(Ref<SceneObject> object);
    void Cursor_SelectObjects(const std::vector<Ref<Collider>>& colliders);
    void UpdateSelectedObjects();
    void UpdateAxisPosition();
    void ChangeSelectionMod(SelectionMods mode);
    void DragSelectedObjects(Vec2 direction);
    void RotateSelectedObjects(float angle);
    void ScaleSelectedObjects(Vec2 direction);
    void DestroyAllSelectedObjects();

    // The history (in_editor_manager_history.cpp)
    const std::vector<std::unique_ptr<ICommand>>& HistoryCommands() const { return commands_; }
    // The last command that is applied; -1 when there is none.
    int HistoryIndex() const { return commandIndex_; }
    void Command_Execute();
    void Command_ExecuteLast();
    void Command_CleanHistoryAfterIndex();
    void Command_Undo();
    void Command_Redo();
    void Command_ForcedMoveTo(int index);
    void DragStart();
    void DragFinish();

private:
    void DrawRightPanel();
    void RouteMouse();
    GloamDelversMap::View View() const { return {tilemap_Walls, tilemap_Floor, tilesList.at(0)}; }
    bool AllowsBrushAt(Vec2 position) const;

    int BrushSide() const { return static_cast<int>(brushSize_) + 1; }
    void MarkChosenTile();
    void BuildTilePreview();
    void PaintWithMouse();
    void EndStroke();

    void LoadDrawOverOptions();
    void CreateTilemapFloor();
    void Flash(int layerIndex);
    Routine TileLayerFlashLight(Ref<TileLayer> layer);

    void ShowPalette(const MapCatalog::Templates& templates, Ref<SceneObject> parent);
    void BuildObjectPreview(float rotation);
    void PlaceWithMouse();
    bool SnapsToGrid() const;

    void CreateGizmos();
    void SelectWithMouse();
    void EndSelecting();
    void SelectInZone();
    void SelectUnderMouse();
    void ClearSelection();
    void AddToSelection(Ref<SceneObject> object);
    bool IsSelected(Ref<SceneObject> object) const;
    void FinishTransformStep(Command_UpdateTransform::OperationTypes type);

    // Makes the command the current step, in place of whatever was undone.
    void Record(std::unique_ptr<ICommand> command);
    void ListLastCommand() const;
    void ShowHistoryStep();
    void ClearHistory();
    // A stroke or a drag is still growing, so the history must not move.
    bool IsRecording() const { return stroking_ || AnyAxis(); }

    Tabs currentTab_ = Tabs::Tiles;
    bool windowWasOpen_ = false;

    TilePalette sortedList_;
    Buttons tileButtons_;
    BrushSizes brushSize_ = BrushSizes::_disabled;
    bool wallsMode_ = false;
    bool stroking_ = false;
    std::optional<Vec2i> lastPainted_;

    std::vector<Ref<InEditor_UI_LayerButton>> layerButtons_;
    int floorLayer_ = 0;
    RoutineHandle flash_;

    MapCatalog::Templates objects_;
    Buttons objectButtons_;
    std::vector<Color> previewColors_;

    std::optional<Vec2> pressPoint_;  // On the screen, while a click or a selection zone is under way.

    std::vector<std::unique_ptr<ICommand>> commands_;
    int commandIndex_ = -1;
};

// For the parts of the editor's own scene, where the manager always exists.
inline InEditor_Manager& Editor() {
    return *InEditor_Manager::Instance;
}

}  // namespace gloam
