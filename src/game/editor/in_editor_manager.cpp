/*
 * Decides each frame whether the mouse may reach the map and which tool gets it, and keeps tabs,
 * brush preview and map display in step with that. What is in hand, DrawedTile or DrawedObject,
 * drives the choice: with neither the mouse selects, otherwise the current tab paints or places.
 * Changing tab empties the hand, and UpdateCursorIndicator then tidies up after the tool that was
 * left. Redrawing and shadows are passed on to CurrentMap, and most of these calls do nothing
 * while no map is open.
 */
#include "game/editor/in_editor_manager.h"

#include "game/actors/mob.h"
#include "game/editor/editor_controls.h"
#include "game/editor/editor_copy.h"
#include "game/editor/editor_toolbar.h"
#include "game/editor/editor_windows.h"
#include "game/editor/in_editor_system.h"
#include "game/editor/scene_markers.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tiles/tile_collider.h"
#include "platform/tiles/tile_layer.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

// After the console and the session, which it calls as it is created, and after the gizmos, which get the mouse first.
constexpr int kAfterItsHelpers = 10;
constexpr Color kFittingPreview{1, 1, 1, 0.5f};
constexpr Color kBlockedPreview{1, 0, 0, 0.5f};

}  // namespace

REFLECT(InEditor_Manager, Component) {
    type.Order(kAfterItsHelpers);
    FIELDS(DebugMessages, AllTabs, brushButtons, TabsBody, tileEmpty, defaultTile, defaultWall, TileButtonPrefab,
           tileBtnMod_floor, tileBtnMod_walls, TileButtonParent, brushPrefab, btnImage_default, btnImage_selected);
    FIELDS(tilemap_Walls, tilemap_FloorPrefab, shadowPrefab, shadowsParent, tileLayerBtnRoot, tileLayerBtnPrefab,
           tgl_drawOverOtherLayers, tgl_drawOverWalls, tileLayerFlashColor);
    FIELDS(ObjectsParent, CreaturesParent, ObjButtonParent, CreaturesButtonParent, objectTabs, creatureTabs);
    FIELDS(selectableObjects, SelectorPrefab, SelectionZoneMaterial, MoveAxisPrefab, RotationAxisPrefab,
           ScaleAxisPrefab);
    METHODS(SelectTab, ChangeTilesMod, SwitchBrushSize, Toggle_DrawOverOtherLayers, Toggle_DrawOverWalls,
            DD_ChangeObjectTab, DD_ChangeCreaturesTab, Command_Undo, Command_Redo);
}

void InEditor_Manager::OnCreate() {
    Instance = this;
    tilesList = MapCatalog::Load()->SortedTiles();
    brushParent = SceneObject::Create("BrushParent", shadowsParent->Parent());
    CreateGizmos();
    LoadDrawOverOptions();
    // Must come last, as it ends in UpdateCursorIndicator, which may empty brushParent, and it
    // refreshes the tile tab, whose list is loaded above.
    SelectTab(0);
}

void InEditor_Manager::OnFrame() {
    // Stands before the blocking test, so a button released over an open window still closes the
    // stroke. Until then IsRecording holds and undo and redo are refused.
    if (stroking_ && !Input::IsHeld(MouseButton::left)) EndStroke();
    // The click that closes a window is not meant for the map either.
    const bool windowIsOpen = InEditor_System::Instance->IsAnyWindowActive();
    // The exchange comes first in the condition so that it runs every frame. If a window is open
    // in frame 10 and closed in frame 11, frame 11 is still blocked and frame 12 is the first free
    // one.
    const bool blocked = std::exchange(windowWasOpen_, windowIsOpen) || windowIsOpen || !CurrentMap;
    brushParent->SetActive(!blocked);
    if (blocked) return;

    if (editor_controls::IsCtrlHeld()) {
        if (Input::WentUp(Key::z)) {
            Command_Undo();
        } else if (Input::WentUp(Key::y) || Input::WentUp(Key::x)) {
            Command_Redo();
        }
    }
    // Two fingers belong to the camera, which pans and zooms with them.
    if (Count(Input::Touches()) < 2) RouteMouse();
}

void InEditor_Manager::RouteMouse() {
    // The order is the priority: a held gizmo handle keeps the mouse to itself, then comes
    // selecting, and the brush acts only when it has a preview to show.
    if (AnyAxis()) return;
    if (CursorMod()) return SelectWithMouse();
    if (brushParent->ChildCount() == 0) return;
    currentTab_ == Tabs::Tiles ? PaintWithMouse() : PlaceWithMouse();
}

void InEditor_Manager::OpenMap(GloamDelversMap map) {
    // The history goes first, so that OnRemove of each command still runs with the old map and its
    // objects in place.
    ClearHistory();
    RemoveAllObjects();
    if (CurrentMap) CurrentMap->RemoveShadows();
    tilemap_Walls->Clear();
    // The exchange leaves tilemap_Floor empty before the first layer is destroyed, so the member
    // holds no reference to a dead layer.
    for (const Ref<TileLayer>& layer : std::exchange(tilemap_Floor, {})) DestroyNow(layer->Owner());

    CurrentMap = std::move(map);
    CurrentMap->LoadObjects(true);
    CurrentMap->LoadSpawnPositions();
}

void InEditor_Manager::RedrawMap() {
    if (CurrentMap) CurrentMap->RedrawMap(View());
}

void InEditor_Manager::RedrawCell(Vec2i cell) {
    if (!CurrentMap) return;
    const CellRange area = CellRange{}.Including(cell);
    CurrentMap->RedrawMap(View(), area);
    // The tiles are redrawn for the one cell, but the shadows for a margin of one cell around it
    // as well, since a changed cell can alter the shadows beside it.
    if (InEditor_System::Instance->autoupdateShadows)
        CurrentMap->GenerateShadows(shadowsParent, shadowPrefab, area.Grown(1));
}

// Covers the whole map and does not ask for autoupdateShadows, unlike RedrawCell.
void InEditor_Manager::RegenerateShadows() {
    if (CurrentMap) CurrentMap->GenerateShadows(shadowsParent, shadowPrefab);
}

void InEditor_Manager::UpdateMobsShadows() const {
    // Inactive mobs are included, or they would come back with the old setting when activated.
    for (const Ref<Mob>& monster : Scene::FindComponents<Mob>(Inactive::Include)) {
        monster->EnableShadows(InEditor_System::Instance->autoupdateShadows);
    }
}

void InEditor_Manager::SelectTab(int index) {
    // Both hands are emptied before the panel is drawn, so a tile or object of the old tab cannot
    // be used in the new one.
    DrawedTile = nullptr;
    DrawedObject = nullptr;
    currentTab_ = static_cast<Tabs>(index);
    editor_controls::HighlightOnly(AllTabs, index);
    for (int i = 0; i < Count(TabsBody); ++i) TabsBody[i]->SetActive(i == index);
    // Only placing asks where the walls are, and a live collider would read them all again at every dab of the brush.
    tilemap_Walls->GetComponent<TileCollider>()->SetEnabled(currentTab_ != Tabs::Tiles);
    DrawRightPanel();
    UpdateCursorIndicator();
    InEditor_System::Instance->TopPanel->OnChangeDrawMod();
}

void InEditor_Manager::DrawRightPanel() {
    switch (currentTab_) {
        case Tabs::Tiles: ChangeTilesMod(false); return ChangeTileFloorLayer(0);
        case Tabs::Objects: return DD_ChangeObjectTab(0);
        case Tabs::Creatures: return DD_ChangeCreaturesTab(0);
        case Tabs::Something: return;
    }
}

void InEditor_Manager::EnableCursorMod() {
    currentTab_ == Tabs::Tiles ? SelectTile(-1) : SelectObject(-1);
    ChangeSelectionMod(SelectionMods::_None);
}

void InEditor_Manager::UpdateCursorIndicator() {
    editor_controls::Highlight(InEditor_System::Instance->btn_enableCursor, CursorMod());
    if (CursorMod()) {
        // With an empty hand no further dab can follow, so the stroke is closed here and does not
        // wait for the button to be released.
        if (stroking_) EndStroke();
        DestroyChildsAfter(brushParent, 0);
    } else {
        EndSelecting();
        Cursor_SelectObject({});
    }
}

void InEditor_Manager::UpdateBrush(float customRotation) {
    // The old parts have to go before the new ones are built, or both previews would hang under
    // the same parent.
    DestroyChildsAfter(brushParent, 0);
    currentTab_ == Tabs::Tiles ? BuildTilePreview() : BuildObjectPreview(customRotation);
}

bool InEditor_Manager::AllowsBrushAt(Vec2 position) const {
    if (!CurrentMap) return false;
    // False only for a wall tile; floor tiles and objects are held to the frame.
    const bool staysInFrame = !DrawedTile || !DrawedTile->IsWall();
    // The whole part of each coordinate names the cell, for an object that stands between cells as well.
    return CurrentMap->CheckPoint(TruncateToInt(position.x), TruncateToInt(position.y), floorLayer_, staysInFrame, 0);
}

void InEditor_Manager::UpdateBrushPosition(Vec2 position, bool checkColls) {
    // The parent moves first, because each part is then judged at its own new position. A large
    // brush across the edge of the map can therefore be white in one part and red in another.
    brushParent->SetPosition(position);
    for (const Ref<SceneObject>& part : brushParent->Children()) {
        const bool fits = AllowsBrushAt(part->Position2D()) && !(checkColls && CheckColls(position, part));
        for (const Ref<SpriteRenderer>& sprite : TintableSprites(*part))
            sprite->color = fits ? kFittingPreview : kBlockedPreview;
    }
}

// Removes children from the end until childCount are left: 52 children and a limit of 50 lose
// number 51 and then 50, counted from zero. The count is read again each time round, so the loop
// depends on DestroyNow taking effect at once. A null parent is accepted.
void InEditor_Manager::DestroyChildsAfter(Ref<SceneObject> parent, int childCount) {
    while (parent && parent->ChildCount() > childCount) DestroyNow(parent->Child(parent->ChildCount() - 1));
}

}  // namespace gloam
