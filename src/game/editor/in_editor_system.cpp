/*
 * Runs the editor's session: it restores the stored options, turns keys and toolbar buttons into
 * modes and switches, and brings the view up to date. The table kSwitches ties each option to its
 * preference key and button, and loading, saving and highlighting all walk through it. A flipped
 * option goes through ApplySwitches, which reapplies all of them at once. Modes and brush sizes
 * are handed on to the manager, which holds their state, while the brush type is held here.
 */
#include "game/editor/in_editor_system.h"

#include "game/core/file_based_prefs.h"
#include "game/editor/editor_controls.h"
#include "game/editor/editor_toolbar.h"
#include "game/editor/editor_windows.h"
#include "game/editor/in_editor_camera_controller.h"
#include "game/editor/in_editor_manager.h"
#include "game/editor/scene_markers.h"
#include "game/player/camera_controller.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using Session = InEditor_System;

// Members are named by pointer, so one loop can serve every option. A new switch needs a row in
// the table, besides its own fields and handler.
struct Switch {
    const char* key;
    bool Session::*option;  // What it holds at first is the default.
    Ref<Button> Session::*button;
};

constexpr Switch kSwitches[] = {
    {"editor_showGrid", &Session::showGrid, &Session::btn_Grid},
    {"editor_showShadows", &Session::autoupdateShadows, &Session::btn_Shadows},
    {"editor_generateLight", &Session::generateLight, &Session::btn_Light},
    {"editor_wallsBorders", &Session::wallsBorders, &Session::btn_WallsBorders},
    {"editor_snapToGrid", &Session::snapToGrid, &Session::btn_SnapToGrid},
    {"editor_checkColls", &Session::checkObjColls, &Session::btn_checkColls},
};
// The position in the array is the size or mode passed on: digit 1 gives size 0, and Q gives mode
// 0, which has no gizmo button.
constexpr std::array kSizeKeys{Key::digit1, Key::digit2, Key::digit3, Key::digit4};
constexpr std::array kModeKeys{Key::q, Key::w, Key::e, Key::r};
constexpr std::string_view kAxisModeKey = "editor_axisMod";
constexpr float kViewAcrossMap = 0.75f;
constexpr float kNoticeSeconds = 5;

}  // namespace

REFLECT(InEditor_System, Component) {
    FIELDS(TopPanel, btn_SaveFile, btn_Grid, btn_Shadows, btn_Light, btn_WallsBorders, btn_SnapToGrid, btn_checkColls,
           btn_enableCursor, btn_axisMove, btn_axisRotate, btn_axisScale, btn_brushBase, btn_brushEraser,
           btn_brushFill);
    FIELDS(ui_LoadFile_Window, ui_LoadFile_mapsContainer, ui_LoadFile_MapItemPrefab, ui_LoadFile_WarningText,
           ui_LoadFile_EmptyNote, ui_SaveFile_Window, ui_SaveFile_MapTitle, ui_SaveFile_OverwriteOldMap,
           ui_SaveFile_WarningText, CreateNewMapWindow, LayerPreferences, _windowsObjects, welcome, notice);
    FIELDS(gridObject, shadowsContainer, defaultLightColor, customLightColor);
    METHODS(LoadFileBtn, LoadFileClose, SaveFileBtn, SaveFileClose, SaveFileConfirm, Btn_SwitchGrid, Btn_SwitchShadows,
            Btn_SwitchLight, Btn_SwitchWallsBorders, Btn_SwitchSnapToGrid, Btn_SwitchCheckColls, Btn_EnableCursorMod,
            Btn_ChangeAxisMod, Btn_ChangeBrushType, Btn_StartCurrentMap, Btn_Exit);
}

void InEditor_System::OnCreate() {
    Instance = this;
    // The editor has a camera of its own; the next scene makes a new rig.
    if (CameraController::Instance) DestroyNow(CameraController::Instance->Owner()->Root());
}

void InEditor_System::OnFirstFrame() {
    // An earlier scene may have left time slowed or stopped.
    Time::SetScale(1);
    Selection::SetNavigationEnabled(false);  // The keys that walk a menu are shortcuts here.
    btn_SaveFile->interactable = false;
    // The options must be read before ApplySwitches shows them.
    LoadEditorPrefs();
    ApplySwitches();
    Btn_ChangeBrushType(0);
    LoadNewestAutosave();
    // Set last, when the options and the newest autosave have been dealt with.
    running_ = true;
}

void InEditor_System::LoadEditorPrefs() {
    // The current value serves as the default, so an option without a stored value keeps what its
    // field began with.
    for (const Switch& each : kSwitches) this->*each.option = Prefs::GetInt(each.key, this->*each.option) == 1;
    Btn_ChangeAxisMod(Prefs::GetInt(kAxisModeKey));
}

void InEditor_System::SaveEditorPrefs() const {
    for (const Switch& each : kSwitches) Prefs::SetInt(each.key, this->*each.option);
    Prefs::SetInt(kAxisModeKey, static_cast<int>(Editor().selectionMod));
}

bool InEditor_System::IsAnyWindowActive() const {
    // A window under a hidden parent does not count as open.
    return std::ranges::any_of(_windowsObjects,
                               [](const Ref<SceneObject>& window) { return window->ActiveInHierarchy(); });
}

void InEditor_System::OnFrame() {
    // An open window silences the shortcuts, so typing a G in a map title does not flip the grid.
    if (IsAnyWindowActive()) return;
    if (Input::WentUp(Key::g)) Btn_SwitchGrid();
    // These keys work only on the tiles tab, whereas the grid and mode keys work on every tab.
    if (Editor().CurrentTab() == InEditor_Manager::Tabs::Tiles) ReadTileKeys();
    for (int mode = 0; mode < Count(kModeKeys); ++mode) {
        if (Input::WentUp(kModeKeys[mode])) Btn_ChangeAxisMod(mode);
    }
}

void InEditor_System::ReadTileKeys() {
    for (int size = 0; size < Count(kSizeKeys); ++size) {
        // Pressing the digit of the active size switches the brush off.
        if (Input::WentUp(kSizeKeys[size])) Editor().SwitchBrushSize(size);
    }
    if (Input::WentUp(Key::b)) Btn_ChangeBrushType(static_cast<int>(BrushTypes::Brush));
    if (Input::WentUp(Key::v)) Btn_ChangeBrushType(static_cast<int>(BrushTypes::Eraser));
    if (Input::WentUp(Key::c)) Editor().ChangeTilesMod(!Editor().IsTilesMod_Walls());
}

void InEditor_System::Flip(bool& option) {
    option = !option;
    ApplySwitches();
}

void InEditor_System::ApplySwitches() {
    for (const Switch& each : kSwitches) editor_controls::Highlight(this->*each.button, this->*each.option);
    // Without a map the grid stays hidden, even if its switch is on.
    gridObject->Owner()->SetActive(showGrid && Editor().CurrentMap);
    Editor().RedrawMap();
    Editor().shadowsParent->SetActive(autoupdateShadows);
    if (autoupdateShadows) Editor().RegenerateShadows();
    Editor().UpdateMobsShadows();
    // Soft shadows are built from the wall tilemap, so this follows the redraw.
    UpdateLight();
}

void InEditor_System::UpdateLight() const {
    if (generateLight)
        return GloamDelversMap::GenerateSoftShadows(Editor().tilemap_Walls, shadowsContainer, customLightColor);
    // With the light off, the shadows built earlier must go and the ambient light must return to
    // its default, or the map would keep the look of the last lit state.
    InEditor_Manager::DestroyChildsAfter(shadowsContainer, 0);
    Camera::Main()->GetComponent<LightRenderer>()->ambientLight = defaultLightColor;
}

void InEditor_System::Btn_EnableCursorMod() {
    // Mode 0 is safe to ask for twice: the repeat rule turns it into 0 again.
    Btn_ChangeAxisMod(0);
    Editor().EnableCursorMod();
}

void InEditor_System::Btn_ChangeAxisMod(int index) {
    if (index == static_cast<int>(Editor().selectionMod)) index = 0;
    // Mode 0 has no button here, so the others are shifted by one: mode 2 lights the second
    // button, and 0 becomes -1, which lights none.
    editor_controls::HighlightOnly(std::array{btn_axisMove, btn_axisRotate, btn_axisScale}, index - 1);
    Editor().ChangeSelectionMod(static_cast<InEditor_Manager::SelectionMods>(index));
    Editor().UpdateCursorIndicator();
}

void InEditor_System::Btn_ChangeBrushType(int index) {
    editor_controls::HighlightOnly(std::array{btn_brushBase, btn_brushEraser, btn_brushFill}, index);
    brushType_ = static_cast<BrushTypes>(index);
    const bool painting = Editor().CurrentTab() == InEditor_Manager::Tabs::Tiles;
    // A brush type is of no use without a size, so a disabled brush gets the first one.
    // SwitchBrushSize also takes a tile if none is in hand. The type is stored beforehand, so the
    // eraser stays the eraser.
    if (painting && Editor().GetBrushSize() == InEditor_Manager::BrushSizes::_disabled) Editor().SwitchBrushSize(0);
}

void InEditor_System::ReloadMapView() {
    const std::optional<GloamDelversMap>& map = Editor().CurrentMap;
    if (!map) return;
    const Vec2i size = map->Cells().end;
    // Creates missing floor tilemaps before ApplySwitches redraws the map.
    Editor().UpdateTileLayerButtons();
    gridObject->FitTo(size);
    ApplySwitches();
    if (const Ref<InEditor_CameraController> camera = InEditor_CameraController::Instance) {
        // The larger side limits the zoom, and the camera is shown a point three quarters along
        // both sides: a map of 40 by 20 gives a limit of 40 and the point (30, 15).
        camera->SetZoomMax(static_cast<float>(std::max(size.x, size.y)));
        camera->Show(size.ToVec2() * kViewAcrossMap, camera->cam->orthographicSize);
    }
}

void InEditor_System::ShowNotice(const std::string& message) {
    notice->SetText(InertText(message));
    notice->Owner()->Parent()->SetActive(true);
    // The earlier countdown would cut the new message short. With notices at 0 and 3 seconds it
    // would hide the second at 5; restarted, it does so at 8.
    hidingNotice_.Stop();
    hidingNotice_ = Start(HideNoticeLater());
}

Routine InEditor_System::HideNoticeLater() {
    // Counted in real time, so the time scale does not change how long a message stays.
    co_await RealSeconds(kNoticeSeconds);
    notice->Owner()->Parent()->SetActive(false);
}

}  // namespace gloam
