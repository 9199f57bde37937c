/*
 * Drives the map editor as a player would, with a virtual mouse, keys and window calls, and checks
 * the map, the tile layers, the history and the saved files. The fixture opens the editor with a
 * fresh map, and its helpers build on one another: placing an entry ends in a click, a click is a
 * drag without length, and gizmos are pulled by the same drag. Many tests compare snapshots taken
 * before and after, Stored for the data and Shown for what is displayed. Editor and session are
 * shared singletons, so a new or loaded map replaces the one that earlier calls worked on.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/editor/custom_map_manager.h"
#include "game/editor/editor_windows.h"
#include "game/editor/in_editor_camera_controller.h"
#include "game/editor/in_editor_console.h"
#include "game/editor/in_editor_manager.h"
#include "game/editor/in_editor_system.h"
#include "game/editor/map_files.h"
#include "game/editor/scene_markers.h"
#include "game/world_objects/tilemap_trigger_custom_move_speed.h"
#include "platform/common/text.h"
#include "platform/input/virtual_input.h"
#include "platform/localization/localization.h"
#include "platform/reflect/json.h"
#include "platform/render/camera.h"
#include "platform/storage/nrbf.h"
#include "platform/tiles/tile_layer.h"
#include "platform/widgets/widgets.h"
#include "support/fuzz.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using Modes = InEditor_Manager::SelectionMods;

enum Tab { kTiles, kObjects, kCreatures };

// The editor with a new map of the smallest size, whose floor from (7, 7) to (20, 16) is in clear view.
class EditorTest : public WorldTest {
public:
    EditorTest() {
        LoadScene("EDITOR_Scene");
        RunFor(1);
        NewMap();
    }

    static InEditor_Manager& Editor() { return *InEditor_Manager::Instance; }
    static InEditor_System& Session() { return *InEditor_System::Instance; }
    // Looks the map up afresh on each call, since creating or loading a file can replace it. With
    // no map open it throws, so a test fails with a message instead of reading an empty optional.
    static GloamDelversMap& Map() {
        std::optional<GloamDelversMap>& map = Editor().CurrentMap;
        if (!map) throw std::logic_error("the editor has no map open");
        return *map;
    }

    void NewMap() {
        Session().CreateNewFile_Map(26, 26, 0);
        Look();
    }

    void Look() {
        // Hover turns world points into screen points through the camera, so the view has to be in
        // place before any pointer work.
        InEditor_CameraController::Instance->Show({16, 11}, 10);
        RunFrames(2);
    }

    // All that a file would hold, but for the date.
    static std::string Stored() {
        // Brings the record up to date before it is copied. The date is cleared in the copy alone,
        // so snapshots taken in different minutes can be equal and the open map keeps its own
        // date.
        Map().PrepareToSave();
        GloamDelversMap copy = Map();
        copy.dateYear = copy.dateMonth = copy.dateDay = copy.dateHour = copy.dateMinute = 0;
        return ToJson(copy);
    }

    // What the tile layers show, and how many shadows stand on the walls.
    static std::vector<const void*> Shown() {
        // The list starts with one null per shadow, so a different number of shadows changes its
        // length and breaks equality. Each cell then adds its wall tile and one tile for every
        // floor layer: with three layers, four entries per cell.
        std::vector<const void*> tiles(Editor().shadowsParent->ChildCount());
        Map().Cells().ForEach([&](Vec2i cell) {
            tiles.push_back(Editor().tilemap_Walls->GetTile(cell).Target());
            for (const Ref<TileLayer>& layer : Editor().tilemap_Floor) tiles.push_back(layer->GetTile(cell).Target());
        });
        return tiles;
    }

    void Hover(Vec2 point) {
        VirtualInput::MoveMouse(Camera::Main()->WorldToScreen(point));
        RunFrames();
    }

    void Drag(Vec2 from, Vec2 to) {
        Hover(from);
        VirtualInput::Press(MouseButton::left);
        RunFrames();
        // Moves in two hops with frames in between, so the editor sees the pointer travel while
        // the button is down: from (8, 8) to (10, 8) it stops at (9, 8) first.
        for (const float share : {0.5f, 1.f}) Hover(Lerp(from, to, share));
        VirtualInput::Release(MouseButton::left);
        RunFrames();
    }

    void Click(Vec2 point) { Drag(point, point); }

    void Tap(Key key) {
        // Both events come before any frame runs, so the key is already up when the frames start.
        // A modifier such as leftCtrl has to be pressed separately and held around the taps.
        VirtualInput::Press(key);
        VirtualInput::Release(key);
        RunFrames();
    }

    // Expects kObjects or kCreatures, as any tab but kObjects goes to the creature lists. The
    // order matters: the tab decides which list is shown, and the entry is an index into that
    // list.
    void Place(Tab tab, int list, int entry, Vec2 point) {
        Editor().SelectTab(tab);
        tab == kObjects ? Editor().DD_ChangeObjectTab(list) : Editor().DD_ChangeCreaturesTab(list);
        Editor().SelectObject(entry);
        Click(point);
    }

    // Needs a selected object, which is why EditAtRandom checks the selection first. Any mode
    // other than Move and Scale takes the rotation gizmo.
    void DragGizmo(Modes mode, Vec2 by) {
        Editor().ChangeSelectionMod(mode);
        RunFrames();
        const Ref<SceneObject> gizmo = mode == Modes::Move    ? Editor().MoveAxis
                                       : mode == Modes::Scale ? Editor().ScaleAxis
                                                              : Editor().RotateAxis;
        // The gizmo's last child serves as the handle. Its position is read only after frames have
        // run in the new mode.
        const Vec2 handle = gizmo->Child(gizmo->ChildCount() - 1)->Position2D();
        Drag(handle, handle + by);
    }

    void EditAtRandom(RandomSource& dice) {
        const auto point = [&] { return Vec2{dice.Range(5.f, 20.f), dice.Range(6.f, 16.f)}; };
        // Deeds 0 and 1 paint tiles, 2 places an object, 3 places a creature, and anything higher
        // selects with the cursor tool and pulls a gizmo. Every choice comes from the dice passed
        // in, so a seed stands for a whole series of edits.
        const int deed = dice.Range(0, 5);
        if (deed < 2) {
            Editor().SelectTab(kTiles);
            Editor().ChangeTilesMod(dice.Range(0, 3) == 0);
            Editor().ChangeTileFloorLayer(dice.Range(0, 3));
            Editor().SelectTile(dice.Range(0, 16));
            Editor().SwitchBrushSize(dice.Range(1, 4));
            Session().Btn_ChangeBrushType(dice.Range(0, 4) == 0);
            Editor().tgl_drawOverWalls->SetOn(dice.Range(0, 2) == 0);
            Editor().tgl_drawOverOtherLayers->SetOn(dice.Range(0, 2) == 0);
            Drag(point(), point());
        } else if (deed < 4) {
            Place(deed == 2 ? kObjects : kCreatures, dice.Range(0, 3), dice.Range(0, 2), point());
        } else {
            Session().Btn_EnableCursorMod();
            Drag(point(), point());
            if (!Editor().SelectedObjects.empty())
                DragGizmo(static_cast<Modes>(dice.Range(1, 4)), dice.InsideUnitCircle());
        }
    }

    // The warning that the save window shows afterwards.
    static std::string SaveAs(const std::string& title) {
        // The warning is read after the window has closed. Callers take an empty text as proof
        // that the file was written.
        Session().SaveFileBtn();
        Session().ui_SaveFile_MapTitle->SetText(title);
        Session().SaveFileConfirm();
        Session().SaveFileClose();
        return Session().ui_SaveFile_WarningText->Text();
    }

    void Play() {
        // The start can be refused, in which case the editor scene simply stays loaded; callers
        // tell the two apart by Scene::Name().
        Session().Btn_StartCurrentMap();
        RunFor(0.5f);
    }
};

TEST_F(EditorTest, ANewMapIsFramedByItsFloorsOwnWall) {
    Session().CreateNewFile_Map(26, 32, 2);
    const TilePalette& palette = Editor().tilesList;
    // The floor begins at (7, 7), so 26 by 32 cells reach (32, 38), and the frame runs right
    // beside it through x = 6 and 33 and y = 39. The map ends 13 beyond the requested size each
    // way: 26 + 13 = 39 and 32 + 13 = 45.
    EXPECT_EQ(Map().Cells().end, (Vec2i{39, 45}));
    EXPECT_EQ(Map().layersData[0].layerID, "Layer [0] - Base");
    EXPECT_EQ(Map().DateCreate(), "0.0.0 0:0");
    // The last argument picks the layer: 0 is the walls, 1 the lowest floor.
    EXPECT_EQ(Map().GetTile(7, 7, 1), palette[2]);
    for (const Vec2i cell : {Vec2i{6, 7}, {33, 20}, {38, 44}, {20, 39}})
        EXPECT_EQ(Map().GetTile(cell.x, cell.y, 0), palette[3]);
    for (const Vec2i cell : {Vec2i{7, 7}, {32, 38}, {0, 5}}) EXPECT_FALSE(Map().GetTile(cell.x, cell.y, 0));

    Map().DrawOnMap(palette[4], 6, 10, 0);
    // Once a frame cell has been drawn over in the wall layer, the lowest floor at that cell must
    // be the map's own.
    EXPECT_EQ(Map().GetTile(6, 10, 1), palette[2]);
}

TEST_F(EditorTest, AnyEditsUndoToTheStartAndRedoToTheEnd) {
    InEditor_Console::Instance->ChangeConsoleMod(1);
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        NewMap();
        RandomSource dice(seed);
        Place(kObjects, 0, 0, {10, 10});
        SaveAs(Format("start{0}", seed));
        // Loading empties the history, so the object placed above is part of the starting state
        // and not a step that undo could take away.
        Session().LoadFile_Function(map_files::PathOf(Format("start{0}", seed)));
        Look();
        const auto start = std::pair(Stored(), Shown());
        for (int step = 0; step < 50; ++step) {
            // Undoes before steps 6, 13, 20 and so on, seven times in 50 steps, so that new edits
            // also land on a history with undone steps at its end.
            if (step % 7 == 6) Editor().Command_Undo();
            EditAtRandom(dice);
        }
        const int steps = Count(Editor().HistoryCommands());
        // The last edit may follow an undo and add no command of its own, leaving an undone step.
        // Moving to the last index, counted from zero, makes the end state the one that redo must
        // reach.
        Editor().Command_ForcedMoveTo(steps - 1);
        const auto end = std::pair(Stored(), Shown());
        ASSERT_GT(steps, 20);
        EXPECT_EQ(InEditor_Console::Instance->consoleContainer->ChildCount(), steps);

        VirtualInput::Press(Key::leftCtrl);
        // Presses once more than there are steps, so that undo at the very start, and below redo
        // at the very end, must do nothing.
        for (int i = 0; i <= steps; ++i) Tap(Key::z);
        EXPECT_TRUE(std::pair(Stored(), Shown()) == start);
        for (int i = 0; i <= steps; ++i) Tap(Key::y);
        EXPECT_TRUE(std::pair(Stored(), Shown()) == end);
        VirtualInput::Release(Key::leftCtrl);

        Editor().RedrawMap();
        Editor().RegenerateShadows();
        EXPECT_TRUE(Shown() == end.second) << "redrawing cell by cell must give what a whole redraw gives";
    }
}

TEST_F(EditorTest, GizmosMoveTurnAndScaleInOneStepEach) {
    Place(kObjects, 1, 0, {12, 12});
    // The barrel is still chosen, so this click tries to place another one almost on top of the
    // first.
    Click({12.1f, 12});
    const Ref<SceneObject> barrel = Editor().ObjectsParent->Child(0);
    ASSERT_EQ(Editor().ObjectsParent->ChildCount(), 1) << "the second one had no room";
    Session().Btn_EnableCursorMod();
    Click({12, 12});

    DragGizmo(Modes::Move, {2, -1});
    EXPECT_LT(Distance(barrel->Position(), Vec2(14, 11)), 0.1f);
    DragGizmo(Modes::Rotate, {0, 1.5f});
    EXPECT_NEAR(barrel->Angle(), 90, 3);
    DragGizmo(Modes::Scale, {3, 3});
    EXPECT_GT(barrel->LocalScale().x, 1.02f);
    // The index counts from zero: placing is 0, then move 1, rotate 2 and scale 3. A drag that
    // recorded a step per frame would push it higher.
    EXPECT_EQ(Editor().HistoryIndex(), 3);

    // A drag that was taken back and is then dropped from the history leaves the object as it was before that drag.
    Editor().Command_Undo();
    // Set behind the history's back, so the scale of 1 checked below can only come from the undone
    // scaling being reverted as it is dropped.
    barrel->SetLocalScale({2, 2, 1});
    DragGizmo(Modes::Move, {1, 0});
    EXPECT_FLOAT_EQ(barrel->LocalScale().x, 1);
    // The undo went back to 2, and the new move took the place of the dropped scaling at 3.
    EXPECT_EQ(Editor().HistoryIndex(), 3);

    Tap(Key::del);
    EXPECT_FALSE(barrel);
    Editor().DebugMessages = true;  // the editor's own log is for its developers
    // Takes back the deletion and then the move, the rotation and the first move. Those updates
    // refer to the destroyed barrel, which is what the warning reports.
    for (int i = 0; i < 4; ++i) Editor().Command_Undo();
    EXPECT_TRUE(Contains(Warnings(), "[EDITOR WARNING]: Can't undo objects update! Element #0 is NULL"));
}

// The palette buttons that are lit, one letter per button.
std::string Lit(Ref<SceneObject> palette) {
    std::string lit;
    for (const Ref<SceneObject>& button : palette->Children())
        lit += button->GetComponent<Image>()->color == colors::kWhite ? 'x' : '.';
    return lit;
}

TEST_F(EditorTest, PalettesLightWhatIsChosen) {
    Editor().SelectTab(kTiles);
    const Ref<SceneObject> tiles = Editor().TileButtonParent;
    ASSERT_GE(tiles->ChildCount(), 3);
    EXPECT_EQ(Lit(tiles), std::string(tiles->ChildCount(), '.')) << "floors wait on grey until one is chosen";
    Editor().SelectTile(1);
    EXPECT_EQ(Lit(tiles).substr(0, 3), ".x.");
    Session().Btn_EnableCursorMod();
    EXPECT_EQ(Lit(tiles), std::string(tiles->ChildCount(), 'x')) << "a tile put down stays marked";
    Editor().ChangeTilesMod(true);
    EXPECT_EQ(Lit(tiles), std::string(tiles->ChildCount(), 'x')) << "walls wait on white";

    Editor().SelectTab(kObjects);
    Editor().DD_ChangeObjectTab(1);
    const Ref<SceneObject> objects = Editor().ObjButtonParent;
    ASSERT_GE(objects->ChildCount(), 2);
    EXPECT_EQ(Lit(objects).substr(0, 2), "..");
    Editor().SelectObject(0);
    EXPECT_EQ(Lit(objects).substr(0, 2), "x.");
    // Choosing the same entry again takes the choice back.
    Editor().SelectObject(0);
    EXPECT_EQ(Lit(objects).substr(0, 2), "..");
}

// The whole part of each coordinate names the cell where an object would stand, and it must lie inside the frame.
TEST_F(EditorTest, AnObjectStandsOnlyWhereItsPlaceCutDownLiesInsideTheFrame) {
    // With the collision check off, the frame is the only thing left that can refuse the barrel.
    Session().checkObjColls = false;
    // 6.8 is cut down to 6, a wall of the frame, although rounding would give 7. 7.2 becomes 7,
    // the first floor cell.
    Place(kObjects, 1, 0, {6.8f, 12});
    EXPECT_EQ(Editor().ObjectsParent->ChildCount(), 0);
    Click({7.2f, 12});
    EXPECT_EQ(Editor().ObjectsParent->ChildCount(), 1);
}

TEST_F(EditorTest, AKeyThatChangesTheToolEndsWhatTheMouseWasDoing) {
    Session().Btn_EnableCursorMod();
    Hover({12, 12});
    VirtualInput::Press(MouseButton::left);
    RunFrames();
    Hover({14, 14});
    ASSERT_TRUE(InEditor_SelectorZone::HasMesh());
    // The tool changes while the button is still down, so the selection zone has to vanish without
    // waiting for the release.
    Tap(Key::digit1);
    EXPECT_FALSE(InEditor_SelectorZone::HasMesh());
    VirtualInput::Release(MouseButton::left);
    RunFrames();

    Hover({7, 12});
    VirtualInput::Press(MouseButton::left);
    RunFrames();
    // Puts a wall in the path of the stroke, directly in the map. The tool keys are then tapped
    // with the button held, and moving onto the wall must not paint over it.
    Map().DrawOnMap(Editor().defaultWall, 9, 12, 0);
    Tap(Key::c);
    Tap(Key::digit1);
    Hover({9, 12});
    EXPECT_EQ(Map().GetTile(9, 12, 0), Editor().defaultWall) << "the floor stroke went on among the walls";
}

TEST_F(EditorTest, TheRightButtonAndTwoFingersMoveTheViewAndPaintNothing) {
    const Ref<Camera> camera = Camera::Main();
    Hover({12, 12});
    VirtualInput::Press(MouseButton::right);
    RunFrames();
    Hover({10, 12});
    VirtualInput::Release(MouseButton::right);
    // The view follows the drag the opposite way: the pointer goes left by 2, and the camera goes
    // right from x = 16.
    EXPECT_NEAR(camera->Position().x, 17.5f, 0.1f);

    for (int finger = 0; finger < 2; ++finger) VirtualInput::TouchDown(finger, {400.f + 100 * finger, 400});
    RunFrames();
    // The fingers go from 100 to 200 pixels apart, which zooms in, and both drop by 100 pixels,
    // which lifts the view above y = 11.
    for (int finger = 0; finger < 2; ++finger) VirtualInput::TouchMove(finger, {350.f + 200 * finger, 300});
    RunFrames();
    EXPECT_LT(camera->orthographicSize, 9);
    EXPECT_GT(camera->Position().y, 11);
    EXPECT_TRUE(Editor().HistoryCommands().empty());
}

TEST_F(EditorTest, SavingAgainAndAgainMovesNothing) {
    RandomSource dice(9);
    for (int step = 0; step < 40; ++step) EditAtRandom(dice);
    // Without this the second round would be refused, because the title is taken by then.
    Session().ui_SaveFile_OverwriteOldMap->SetOn(true);
    const auto poses = [] {
        Map().PrepareToSave();
        return ToJson(Map().savingObjects) + ToJson(Map().mapWrapper);
    };
    const std::string first = poses();
    // Poses are stored as whole numbers such as posInt and szInt, so rounding could shift objects
    // a little with each save and load. Every round is compared with the state before the first
    // save, which exposes even a slow drift.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(SaveAs("cave"), "");
        ASSERT_TRUE(Session().LoadFile_Function(map_files::PathOf("cave")));
        EXPECT_TRUE(poses() == first);
        EXPECT_TRUE(Editor().HistoryCommands().empty());
    }
}

TEST_F(EditorTest, UnfitTitlesAndFailedWritesAreReported) {
    ASSERT_EQ(SaveAs("den"), "");
    // Path separators of either kind are refused, and so are names that begin like a backup, in
    // upper or lower case.
    for (const char* title : {"../out", "a\\b", "_backup1", "_Backup3"}) EXPECT_NE(SaveAs(title), "") << title;
    for (const Language language : {Language::english, Language::ukrainian}) {
        Localization::SetLanguage(language);
        for (const auto& [title, term] : {std::pair{"", "TitleEmpty"}, {"ab", "TitleTooShort"}, {"den", "TitleTaken"}})
            EXPECT_EQ(SaveAs(title), Localization::Get(std::string("Editor/Messages/") + term)) << title;
    }
    // The loop above shows only that the message matches its term; this pins the wording itself.
    EXPECT_EQ(SaveAs("ab"), "Назва має містити щонайменше 3 символи.");
    Localization::SetLanguage(Language::russian);
    for (const auto& [title, text] : {std::pair{"", "Имя файла не может быть пустым"},
                                      {"ab", "Имя файла должно содержать не менее 3 символов"},
                                      {"den", "Файл с таким названием уже существует"}})
        EXPECT_EQ(SaveAs(title), text) << title;
    Localization::SetLanguage(Language::english);
    // Only the first save left a file; none of the refused titles did.
    EXPECT_EQ(map_files::List().size(), 1u);

    // A map without a starting point cannot be played. Placing one here leaves the failed autosave
    // as the only reason for Play to be refused.
    Place(kObjects, 0, 0, {10, 10});
    std::filesystem::remove_all(map_files::Folder());
    // A plain file now has the folder's name, so nothing can be written beneath it.
    files::WriteText(DataFolder() + "/GloamDelvers Data/CustomMaps", "in the way");
    EXPECT_TRUE(SaveAs("lair").starts_with("The map could not be saved"));
    Play();
    EXPECT_EQ(Scene::Name(), "EDITOR_Scene") << "without its autosave the map would be lost";
}

TEST_F(EditorTest, TheHistoryNamesABrushStrokeInThePlayersLanguage) {
    Localization::SetLanguage(Language::ukrainian);
    Editor().SelectTab(kTiles);
    Editor().SelectTile(2);
    Drag({8, 8}, {10, 8});
    ASSERT_FALSE(Editor().HistoryCommands().empty());
    EXPECT_THAT(Editor().HistoryCommands().back()->Description(), testing::HasSubstr("(Темниця - підлога)"));
}

TEST_F(EditorTest, DamagedFilesLeaveTheOpenMapAlone) {
    Place(kObjects, 1, 0, {12, 12});
    const std::string before = Stored();
    // Doubled braces come out of Format as single ones: rows("") gives
    // {"mapWrapper":[{"mapDatas":[]}]}.
    const auto rows = [](std::string_view list) { return Format(R"({{"mapWrapper":[{{"mapDatas":[{0}]}}]}})", list); };
    Bytes cut = nrbf::Write(before);
    cut.resize(cut.size() / 2);
    std::vector<Bytes> damaged{{}, cut};
    // These records are wrapped correctly, so the damage shows only when the map itself is read:
    // no object at the top, text cut short, no rows or an empty row, indexes out of range, rows of
    // unequal length, text in place of a number, and surplus layers.
    for (const std::string& json :
         {std::string(), std::string("[1]"), std::string("{}"), before.substr(0, 500), rows(""),
          rows(R"({"indexes":[]})"), rows(R"({"indexes":[0,999]})"), rows(R"({"indexes":[-2]})"),
          rows(R"({"indexes":[0]},{"indexes":[0,0]})"), rows(R"({"indexes":["wall"]})"),
          text::Replace(before, R"("layersData":[)", R"("layersData":[{},{},{},{},)")}) {
        damaged.push_back(nrbf::Write(json));
    }
    for (const Bytes& bytes : damaged) {
        files::Write(map_files::PathOf("bad"), bytes);
        Session().LoadFileBtn();
        // No other map has been saved in this test, so the damaged file is the first entry.
        const Ref<SceneObject> entry = Session().ui_LoadFile_mapsContainer->Child(0);
        EXPECT_TRUE(text::Contains(entry->GetComponentInChildren<Label>()->Text(), "[DAMAGED]"));
        entry->GetComponent<Button>()->Press();
        EXPECT_EQ(Session().ui_LoadFile_WarningText->Text(), "") << "a damaged entry opens nothing";
        // Calls the loader directly as well, since pressing the entry never gets that far.
        EXPECT_FALSE(Session().LoadFile_Function(map_files::PathOf("bad")));
        EXPECT_TRUE(text::Contains(Session().ui_LoadFile_WarningText->Text(), "cannot be opened"));
        EXPECT_TRUE(Stored() == before);
        // The placed barrel is still step 0; a load that had gone through would have emptied the
        // history.
        EXPECT_EQ(Editor().HistoryIndex(), 0);
    }
}

// Damaged map files, in their wrapping and in the record inside it, are refused with a message or open as a map that
// the editor can show and save again.
TEST_F(EditorTest, FuzzedFilesAreRefusedOrOpenAsAWholeMap) {
    RandomSource dice(5);
    for (int deed = 0; deed < 12; ++deed) EditAtRandom(dice);
    ASSERT_EQ(SaveAs("sample"), "");
    const Bytes wrapped = files::Read(map_files::PathOf("sample"));
    const std::string record = Stored();
    const std::vector<std::string> words{
        "\"indexes\":[", "\"mapDatas\":[", "\"layersData\":[", "{}", "[", "]", "-1,", "99999,", "\"\""};
    RandomSource random = fuzz::Source(43);
    int opened = 0;
    for (int round = 0, rounds = fuzz::Rounds(120); round < rounds; ++round) {
        // Rounds 0, 3, 6 and so on damage the finished file. The others damage the record and then
        // wrap it properly, so that the damage reaches the code that reads the map instead of
        // stopping at the wrapping.
        const Bytes damaged =
            round % 3 == 0 ? fuzz::Mutated(wrapped, random) : nrbf::Write(fuzz::Mutated(record, random, words));
        files::Write(map_files::PathOf("bad"), damaged);
        if (Session().LoadFile_Function(map_files::PathOf("bad"))) {
            ++opened;
            RunFrames(2);
            // Uses a new title in each round, as one already taken would be refused.
            const std::string title = Format("resaved{0}", round);
            ASSERT_EQ(SaveAs(title), "");
            ASSERT_TRUE(Session().LoadFile_Function(map_files::PathOf(title)));
        }
        ASSERT_THAT(TakeErrors(), testing::IsEmpty());
    }
    // Guards against a run in which every file was refused and the saving half was never tried.
    EXPECT_GT(opened, 0);
}

TEST_F(EditorTest, AFileCallsUpOnlyWhatTheEditorOffers) {
    Map().PrepareToSave();
    GloamDelversMap map = Map();
    for (const char* path : {"camera_rig", "CharacterWizard", "SpawnPoint", "nothing", "", "any/folder/Barrel"}) {
        // Positions, turns and sizes near the limits of a 32-bit int, some negative, must not stop
        // the map from loading.
        map.savingObjects.push_back(
            {.path = path, .posInt = {2000000000, -2000000000}, .rotZ = -2000000000, .szInt = {-5, 2000000000}});
    }
    map.SpawnPosition = {{1e30f, -1e30f}};
    map.SpawnRotation = {1e30f};
    map.layersData[1] = {.layerNumber = 900, .layerType = 200, .speedModifier = -7};
    map_files::Write(map_files::PathOf("odd"), map);

    ASSERT_TRUE(Session().LoadFile_Function(map_files::PathOf("odd")));
    Map().PrepareToSave();
    // Of the six paths only the last survives: its final part, Barrel, is enough to find the
    // object, whatever folder stands before it.
    EXPECT_EQ(Map().savingObjects.size(), 1u);
    Play();
    EXPECT_EQ(GameManager::Instance->playerList.size(), 1u);
}

TEST_F(EditorTest, AutosavesRotateAndTheNewestComesBack) {
    for (int i = 0; i < 5; ++i) Session().Autosaving();
    Place(kCreatures, 0, 0, {12, 12});
    const std::string last = Stored();
    // Five autosaves fill five files, and the restart has to add a sixth, which alone contains the
    // creature. It starts the round again, so the index is 6 mod 5 = 1 and there are still five
    // files.
    Restart();
    EXPECT_EQ(Prefs::GetInt("mapAutosavingIndex"), 1);
    EXPECT_EQ(map_files::List().size(), 5u);
    // The second visit shows that merely opening the editor does not replace the newest autosave
    // with something else.
    for (int visit = 0; visit < 2; ++visit) {
        LoadScene("EDITOR_Scene");
        RunFrames();
        EXPECT_TRUE(Stored() == last);
    }
}

TEST_F(EditorTest, TheSurfaceChosenIsTheSurfacePlayed) {
    Play();
    EXPECT_EQ(Scene::Name(), "EDITOR_Scene") << "there is no starting point yet";
    Place(kObjects, 0, 0, {10, 10});
    InEditor_UI_LayerPreferences& window = *Session().LayerPreferences;
    window.ShowLayer(1);
    window._layerTypesDD->SetValue(3);
    window._layerSpeedMod_InputField->SetText("5");
    // The typed 5 is raised to 20, which arrives in the played level as a customSpeed of 2.
    EXPECT_EQ(window._layerSpeedMod_Slider->Value(), 20);
    window.ShowWindow(false);
    // Playing and leaving a custom map must not touch this key, which is checked at the end.
    Prefs::SetString("NeedLoading_ReturnToTheFortress_0", "a hero at home");
    Play();

    const CustomMapManager& level = *Scene::FindComponent<CustomMapManager>();
    EXPECT_EQ(level.CurrentMap.layersData[1].layerType, 3);
    // Only the layer that was changed gets the trigger; the lowest floor stays without one.
    EXPECT_FALSE(level.tilemap_Floor[0]->GetComponent<TilemapTrigger_CustomMoveSpeed>());
    const auto surface = level.tilemap_Floor[1]->GetComponent<TilemapTrigger_CustomMoveSpeed>();
    EXPECT_EQ(surface->surfaceType, FloorSurfaceTypes::Snow);
    EXPECT_EQ(surface->customSpeed, 2);
    EXPECT_LT(Distance(GameManager::Instance->Player_Mine()->Position2D(), Vec2(10, 10)), 0.1f);
    GameManager::Instance->ButtonLeave();
    EXPECT_EQ(Prefs::GetString("NeedLoading_ReturnToTheFortress_0"), "a hero at home");
}

TEST_F(EditorTest, FlashesLeaveNoTintAndTheLayerStaysInsideTheMap) {
    for (int i = 0; i < 2; ++i) Editor().AddTileFloorLayer();
    EXPECT_FALSE(Editor().tileLayerBtnRoot->Find("AddLayer"));
    // Starts the flash again while the last one still tints the layer. A flash that took the
    // tinted colour for the layer's own would never get back to white.
    for (int i = 0; i < 3; ++i) {
        Editor().ChangeTileFloorLayer(4);
        RunFrames(5);
        EXPECT_NE(Editor().tilemap_Floor[4]->color, colors::kWhite);
    }
    RunFor(1);
    EXPECT_EQ(Editor().tilemap_Floor[4]->color, colors::kWhite);
    NewMap();
    // Layer 4 is missing from the new map, so the choice has to come down to 2.
    EXPECT_EQ(Editor().TileLayerIndex(), 2);
}

TEST_F(EditorTest, EverythingOfferedHasANameLiesStillAndPlays) {
    const MapCatalog& catalog = *MapCatalog::Load();
    int placed = 0;
    const auto placeAll = [&](const MapCatalog::Templates& list) {
        for (int entry = 0; entry < Count(list); ++entry, ++placed) {
            Editor().SelectObject(entry);
            const int row = placed / 16;
            // Sixteen to a row, 1.5 apart, with rows 2 apart: number 17 stands at (9.5, 10). The
            // counter runs on across all lists, so no two entries share a spot.
            Editor().SpawnObject({8 + placed % 16 * 1.5f, 8 + static_cast<float>(row) * 2.f}, 0);
        }
    };
    Editor().SelectTab(kObjects);
    for (int tab = 0; tab <= static_cast<int>(MapCatalog::ObjectTabs::Lighting); ++tab) {
        Editor().DD_ChangeObjectTab(tab);
        const MapCatalog::Templates& list = catalog.Of(static_cast<MapCatalog::ObjectTabs>(tab));
        for (const Ref<SceneObject>& each : list)
            EXPECT_TRUE(Localization::Has("Tips/OnSelect/" + each->Name())) << each->Name();
        placeAll(list);
    }
    Editor().SelectTab(kCreatures);
    for (int tab = 0; tab <= static_cast<int>(MapCatalog::CreaturesTabs::Special); ++tab) {
        Editor().DD_ChangeCreaturesTab(tab);
        placeAll(catalog.Of(static_cast<MapCatalog::CreaturesTabs>(tab)));
    }
    const std::string before = Stored();
    const size_t roots = Scene::Roots().size();
    RunFor(3);
    // Nothing may move or change while the editor runs, and the root count below shows that
    // nothing was spawned or lost. Stored also refreshes savingObjects, which is counted next.
    EXPECT_TRUE(Stored() == before);
    EXPECT_EQ(Scene::Roots().size(), roots);
    EXPECT_EQ(Count(Map().savingObjects), placed - 2);

    Play();
    EXPECT_GT(GameManager::Instance->mobsAI.size(), 60u);
    RunFor(3);
}

}  // namespace
}  // namespace gloam
