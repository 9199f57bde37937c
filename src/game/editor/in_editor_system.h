// The editor's session: map files and autosaves, the toolbar's switches and modes with their keys, and the way to the
// play scene. It exists only while the editor is open.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Button;
class GloamDelversMap;
class GridOverlay;
class InEditor_HideButtons_TopPanel;
class InEditor_UI_CreateNewMapWindow;
class InEditor_UI_LayerPreferences;
class InputField;
class Label;
class Toggle;

class InEditor_System : public Component {
public:
    enum class BrushTypes { Brush, Eraser, Fill };

    static inline Ref<InEditor_System> Instance;

    Ref<InEditor_HideButtons_TopPanel> TopPanel;
    Ref<Button> btn_SaveFile, btn_Grid, btn_Shadows, btn_Light, btn_WallsBorders, btn_SnapToGrid, btn_checkColls;
    Ref<Button> btn_enableCursor, btn_axisMove, btn_axisRotate, btn_axisScale;
    Ref<Button> btn_brushBase, btn_brushEraser, btn_brushFill;

    Ref<SceneObject> ui_LoadFile_Window, ui_LoadFile_mapsContainer, ui_LoadFile_MapItemPrefab, ui_SaveFile_Window;
    Ref<InputField> ui_SaveFile_MapTitle;
    Ref<Toggle> ui_SaveFile_OverwriteOldMap;
    Ref<Label> ui_LoadFile_WarningText, ui_SaveFile_WarningText;
    Ref<SceneObject> ui_LoadFile_EmptyNote;  // In the list, while there is no map to open.
    Ref<InEditor_UI_CreateNewMapWindow> CreateNewMapWindow;
    Ref<InEditor_UI_LayerPreferences> LayerPreferences;
    std::vector<Ref<SceneObject>> _windowsObjects;
    Ref<SceneObject> welcome;  // Shown until there is a map.
    Ref<Label> notice;         // Its parent is shown for a while with each message.

    Ref<GridOverlay> gridObject;
    Ref<SceneObject> shadowsContainer;
    Color defaultLightColor = colors::kWhite, customLightColor = colors::kGrey;

    bool showGrid = true, autoupdateShadows = true, generateLight = false, wallsBorders = false;
    bool snapToGrid = false, checkObjColls = true;

    // Switches, modes and keys (in_editor_system.cpp)
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    bool IsAnyWindowActive() const;
    BrushTypes BrushType() const { return brushType_; }
    void Btn_SwitchGrid() { Flip(showGrid); }
    void Btn_SwitchShadows() { Flip(autoupdateShadows); }
    void Btn_SwitchLight() { Flip(generateLight); }
    void Btn_SwitchWallsBorders() { Flip(wallsBorders); }
    void Btn_SwitchSnapToGrid() { Flip(snapToGrid); }
    void Btn_SwitchCheckColls() { Flip(checkObjColls); }
    void Btn_EnableCursorMod();
    // Choosing the active mode again turns it off.
    void Btn_ChangeAxisMod(int index);
    void Btn_ChangeBrushType(int index);
    void ReloadMapView();
    // Brings the walls' soft shadows up to date, or takes them away, as the light switch says.
    void UpdateLight() const;

    // Files, and the ways out (in_editor_system_files.cpp)
    void CreateNewFile_Map(int sizeX, int sizeY, int tileIndex);
    void LoadFileBtn();
    void LoadFileClose();
    // False for a file that is no map; the open map then stays as it is.
    bool LoadFile_Function(const std::string& path);
    void SaveFileBtn();
    void SaveFileClose();
    void SaveFileConfirm();
    // False when the map could not be written.
    bool Autosaving();
    void Btn_StartCurrentMap();
    void Btn_Exit();
    void OnAppQuit() override { OnExitFromEditor(); }
    void OnDestroy() override { OnExitFromEditor(); }

private:
    void Flip(bool& option);
    void ApplySwitches();
    void LoadEditorPrefs();
    void SaveEditorPrefs() const;
    void ReadTileKeys();
    void ShowNotice(const std::string& message);
    Routine HideNoticeLater();

    void OpenMap(GloamDelversMap map);
    void AddLoadEntry(const std::string& path);
    std::string ObjectionTo(const std::string& title) const;
    bool SaveMap(const std::string& title);
    void Report(Ref<Label> warning, const std::string& message);
    void LoadNewestAutosave();
    void OnExitFromEditor();

    BrushTypes brushType_ = BrushTypes::Brush;
    RoutineHandle hidingNotice_;
    bool running_ = false;  // From the first frame until the session has been stored for the last time.
    bool warnedOfLoss_ = false;
};

}  // namespace gloam
