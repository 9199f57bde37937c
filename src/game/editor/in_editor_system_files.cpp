/*
 * Moves custom maps between the editor's open map, the files on disk and the play scene. Creating
 * and loading both end in OpenMap, which replaces the current map and refreshes the view; saving
 * by title and autosaving both end in SaveMap, which writes whatever map is open. A load or save
 * that fails has already been reported when it returns false, so the caller only decides whether
 * to go on. Autosaves rotate through numbered backups, and the preferences keep the newest number
 * and the camera's view, from which LoadNewestAutosave restores the session.
 */
#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/editor/custom_map_manager.h"
#include "game/editor/dv_editor.h"
#include "game/editor/editor_windows.h"
#include "game/editor/in_editor_camera_controller.h"
#include "game/editor/in_editor_manager.h"
#include "game/editor/in_editor_system.h"
#include "game/editor/map_files.h"
#include "platform/common/files.h"
#include "platform/common/text.h"
#include "platform/reflect/json.h"
#include "platform/render/camera.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr int kShortestTitle = 3;
constexpr int kBackups = 5;
constexpr std::string_view kNewestBackupKey = "mapAutosavingIndex";
constexpr std::string_view kCameraXKey = "editor_camPos_x";
constexpr std::string_view kCameraYKey = "editor_camPos_y";
constexpr std::string_view kCameraZoomKey = "editor_camPos_zoom";

// An empty message hides the label's owner, so the same call both shows a warning and clears an
// old one.
void ShowWarning(Ref<Label> label, const std::string& warning) {
    label->SetText(InertText(warning));
    label->Owner()->SetActive(!warning.empty());
}

}  // namespace

void InEditor_System::CreateNewFile_Map(int sizeX, int sizeY, int tileIndex) {
    const TilePalette& palette = Editor().tilesList;
    // at() throws for an index outside the palette, so a bad tileIndex stops here before any map
    // is built.
    const Shared<InEditor_Tile> fill = palette.at(tileIndex);
    // In the palette a floor is followed by its wall: filling with floor 4 makes 5 the wall. If
    // the fill is itself a wall, or nothing follows it, the editor's defaultWall is used.
    const bool hasOwnWall = !fill->IsWall() && HasIndex(palette, tileIndex + 1);
    OpenMap(GloamDelversMap(sizeX, sizeY, fill, hasOwnWall ? palette[tileIndex + 1] : Editor().defaultWall));
    // With the title box empty, ObjectionTo refuses to save until a title is typed, so the new map
    // does not land on the previous map's file by default.
    ui_SaveFile_MapTitle->SetText("");
    CreateNewMapWindow->ShowUI(false);
}

void InEditor_System::OpenMap(GloamDelversMap map) {
    Editor().OpenMap(std::move(map));
    ReloadMapView();
    btn_SaveFile->interactable = true;
    welcome->SetActive(false);
    notice->Owner()->Parent()->SetActive(false);
}

// In the window that asked, or else over the map.
void InEditor_System::Report(Ref<Label> warning, const std::string& message) {
    DV_Editor::LogWarning(message);
    IsAnyWindowActive() ? ShowWarning(warning, message) : ShowNotice(message);
}

void InEditor_System::LoadFileBtn() {
    ui_LoadFile_Window->SetActive(true);
    // Entries from an earlier opening are removed first, or the maps would be listed twice.
    InEditor_Manager::DestroyChildsAfter(ui_LoadFile_mapsContainer, 0);
    const std::vector<std::string> paths = map_files::List();
    for (const std::string& path : paths) AddLoadEntry(path);
    ShowWarning(ui_LoadFile_WarningText, "");
    if (ui_LoadFile_EmptyNote) ui_LoadFile_EmptyNote->SetActive(paths.empty());
}

void InEditor_System::AddLoadEntry(const std::string& path) {
    const Ref<SceneObject> entry = Instantiate(ui_LoadFile_MapItemPrefab, ui_LoadFile_mapsContainer);
    entry->SetName(map_files::GetFileNameFromPath(path, true));
    std::string caption = InertText(entry->Name());
    bool readable = true;
    try {
        // The whole file is read and parsed just for its date, so opening this window costs a full
        // load of each map. The same attempt shows whether the map can be opened at all.
        caption += " [" + map_files::Read(path, Editor().tilesList).DateCreate() + "]";
    } catch (const std::runtime_error&) {
        readable = false;
        caption += " <color=red>[" + Localize("Editor/Messages/Damaged") + "]</color>";
    }
    entry->GetComponentInChildren<Label>()->SetText(caption);
    // A damaged map is only listed: there is nothing in it to open.
    if (readable) entry->GetComponent<Button>()->onClick.Listen(this, [this, path] { LoadFile_Function(path); });
}

void InEditor_System::LoadFileClose() {
    ui_LoadFile_Window->SetActive(false);
}

bool InEditor_System::LoadFile_Function(const std::string& path) {
    DV_Editor::Log("Try load file: " + path);
    const std::string title = map_files::GetFileNameFromPath(path, false);
    // Read into a local first: if that fails, the map that is open in the editor stays untouched.
    GloamDelversMap map;
    try {
        map = map_files::Read(path, Editor().tilesList);
    } catch (const std::runtime_error& failure) {
        Report(ui_LoadFile_WarningText, Format(Localize("Editor/Messages/CannotOpen"), title, failure.what()));
        return false;
    }
    OpenMap(std::move(map));
    // A backup such as "_backup3" opens without a title, because ObjectionTo would refuse to save
    // under that name anyway.
    ui_SaveFile_MapTitle->SetText(map_files::IsBackupTitle(title) ? "" : title);
    LoadFileClose();
    return true;
}

void InEditor_System::SaveFileBtn() {
    if (!Editor().CurrentMap) return;
    ShowWarning(ui_SaveFile_WarningText, "");
    ui_SaveFile_Window->SetActive(true);
}

void InEditor_System::SaveFileClose() {
    ui_SaveFile_Window->SetActive(false);
}

// Empty when the map may be saved under this title.
std::string InEditor_System::ObjectionTo(const std::string& title) const {
    // The cheap checks on the text come first, so the disk is asked only about a plain title
    // directly in the maps folder. "ab" is too short, "abc" passes.
    if (title.empty()) return Localize("Editor/Messages/TitleEmpty");
    if (text::Length(title) < kShortestTitle) return Localize("Editor/Messages/TitleTooShort");
    if (!map_files::IsPlainTitle(title)) return Localize("Editor/Messages/TitleWithSlash");
    if (map_files::IsBackupTitle(title)) return Localize("Editor/Messages/TitleOfBackup");
    const bool exists = files::Exists(map_files::PathOf(title));
    DV_Editor::Log(Format("File in [{0}] is already exits: {1}", map_files::PathOf(title), exists));
    return exists && !ui_SaveFile_OverwriteOldMap->IsOn() ? Localize("Editor/Messages/TitleTaken") : "";
}

void InEditor_System::SaveFileConfirm() {
    const std::string title = ui_SaveFile_MapTitle->Text();
    const std::string objection = ObjectionTo(title);
    // Also called when there is no objection, to clear the last warning. It has to run before
    // SaveMap, which may put its own message into the same label.
    ShowWarning(ui_SaveFile_WarningText, objection);
    if (!objection.empty() || !SaveMap(title)) return;
    SaveFileClose();
    ShowNotice(Format(Localize("Editor/Messages/Saved"), title));
}

bool InEditor_System::SaveMap(const std::string& title) {
    // A reference, so the preparation and the new date stay on the open map even if writing then
    // fails.
    std::optional<GloamDelversMap>& open = Editor().CurrentMap;
    if (!open) return false;
    GloamDelversMap& map = *open;
    map.PrepareToSave();
    map.SaveDate();
    if (!files::Exists(map_files::Folder()))
        DV_Editor::Log(Format("PATH [{0}] not exist; try create", map_files::Folder()));
    try {
        map_files::Write(map_files::PathOf(title), map);
    } catch (const FileError& failure) {
        Report(ui_SaveFile_WarningText, Format(Localize("Editor/Messages/CannotSave"), failure.what()));
        return false;
    }
    DV_Editor::Log(Format("Saving complete! [{0}]", map_files::PathOf(title)));
    return true;
}

// Returns false only when a map is open and could not be written; having no map counts as success,
// so it does not hold up an exit.
bool InEditor_System::Autosaving() {
    // Gives the number after the newest, from 1 to 5: a stored 2 leads to 3, and 5 wraps round to
    // 1. Clamping first keeps a damaged preference in range, so -4 gives 1 and 9 gives 1 as well.
    const int number = Clamp(Prefs::GetInt(kNewestBackupKey), 0, kBackups) % kBackups + 1;
    const bool written = Editor().CurrentMap && SaveMap(map_files::BackupTitle(number));
    // Number and camera change only after a successful write. After a failure they still describe
    // the last good backup and the view that belongs to it.
    if (written) {
        const Camera& camera = *InEditor_CameraController::Instance->cam;
        Prefs::SetInt(kNewestBackupKey, number);
        Prefs::SetFloat(kCameraXKey, camera.Position().x);
        Prefs::SetFloat(kCameraYKey, camera.Position().y);
        Prefs::SetFloat(kCameraZoomKey, camera.orthographicSize);
    }
    SaveEditorPrefs();
    Prefs::ManualySave();
    return written || !Editor().CurrentMap;
}

void InEditor_System::LoadNewestAutosave() {
    // With no number stored yet this looks for backup 1, and the check below ends quietly if there
    // is no such file.
    const std::string path = map_files::PathOf(map_files::BackupTitle(Prefs::GetInt(kNewestBackupKey, 1)));
    Log::Info("map {0} is existed: {1}", map_files::GetFileNameFromPath(path, true), files::Exists(path));
    if (!files::Exists(path) || !LoadFile_Function(path)) return;
    InEditor_CameraController::Instance->Show({Prefs::GetFloat(kCameraXKey), Prefs::GetFloat(kCameraYKey)},
                                              Prefs::GetFloat(kCameraZoomKey));
}

void InEditor_System::Btn_StartCurrentMap() {
    std::optional<GloamDelversMap>& map = Editor().CurrentMap;
    if (!map) return ShowNotice(Localize("Editor/Messages/NoMapToPlay"));
    map->PrepareToSave();
    // A run without a hero could not even be ended.
    if (map->SpawnPosition.empty()) return ShowNotice(Localize("Editor/Messages/NoSpawn"));
    // The play scene receives the map as JSON through the preferences. It is set before Autosaving
    // because that call ends by saving the preferences, this entry included.
    Prefs::SetString(CustomMapManager::kMapKey, ToJson(*map));
    // The autosave is all that brings the map back afterwards.
    if (!Autosaving()) return;
    // Keeps OnExitFromEditor from autosaving again during the scene change, which would use up a
    // second backup slot for the same map.
    running_ = false;
    Scene::Load("CUSTOM_MAP");
}

// A map that cannot be stored holds the player back once.
void InEditor_System::Btn_Exit() {
    // exchange returns the old flag: the first failed autosave finds false and stays in the
    // editor, the next failed attempt finds true and leaves. After a successful autosave the flag
    // is not touched.
    if (!Autosaving() && !std::exchange(warnedOfLoss_, true)) return;
    running_ = false;
    Fading::LoadScene("Base", false, false, false);
}

// The session is the first of the editor's objects, so the map is still whole when a scene change destroys it.
void InEditor_System::OnExitFromEditor() {
    if (std::exchange(running_, false)) Autosaving();
}

}  // namespace gloam
