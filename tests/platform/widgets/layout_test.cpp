#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/widgets/overflow_report.h"
#include "platform/widgets/widget_system.h"
#include "platform/widgets/widgets.h"
#include "platform/widgets/work_counters.h"
#include "support/world_test.h"

namespace gloam {
namespace {

class LayoutTest : public WorldTest {
protected:
    LayoutTest() { Screen::SetResolution(1920, 1080, false); }

    // Puts one object, written in flow style, on a fresh canvas.
    Ref<Widget> Show(const std::string& object) {
        const std::string name = Format("layout_case_{0}", cases_++);
        AddContent("template " + name + ": {base: ui_canvas, children: {Box: " + object + "}}");
        return Widget::Of(Spawn(name)->Child(0));
    }

    static Rect PlaceOf(Ref<Widget> box, int child) { return Widget::Of(box->Owner()->Child(child))->ScreenRect(); }

    // The widget is drawn at `place` (to a hundredth of a pixel) and answers the pointer at its middle.
    static void ExpectDrawnAt(Ref<Widget> widget, const Rect& place, int window) {
        const Rect drawn = widget->ScreenRect();
        EXPECT_NEAR(drawn.x, place.x, 0.01) << window;
        EXPECT_NEAR(drawn.y, place.y, 0.01) << window;
        EXPECT_NEAR(drawn.width, place.width, 0.01) << window;
        EXPECT_NEAR(drawn.height, place.height, 0.01) << window;
        EXPECT_TRUE(widget->Contains(drawn.Center())) << window;
    }

private:
    int cases_ = 0;
};

TEST_F(LayoutTest, AnchorsPinAndStretch) {
    const std::pair<std::string, Rect> cases[] = {
        {"width: 200, height: 100", {860, 490, 200, 100}},
        {"anchor: top_left, width: 200, height: 100, margin: 20", {20, 960, 200, 100}},
        {"anchor: bottom_right, width: 200, height: 100, offset: [-5, 7]", {1715, 7, 200, 100}},
        {"anchor: top_edge, height: 50, margin: [10, 20, 30, 0]", {10, 1010, 1880, 50}},
        {"anchor: fill, maxWidth: 1000", {460, 0, 1000, 1080}},
        {"anchor: custom, anchorMin: [0.5, 0], anchorMax: [1, 0], height: 22", {960, 0, 960, 22}},
    };
    for (const auto& [fields, expected] : cases) {
        EXPECT_EQ(Show("{Widget: {" + fields + "}}")->ScreenRect(), expected) << fields;
    }
}

TEST_F(LayoutTest, CanvasAlwaysHasAtLeastItsReferenceSize) {
    const Ref<Widget> box = Show("{Widget: {anchor: fill}}");
    Screen::SetResolution(1280, 1024, false);
    EXPECT_NEAR(box->Size().x, 1920, 0.01);
    EXPECT_NEAR(box->Size().y, 1536, 0.01);
    Screen::SetResolution(1480, 720, false);
    EXPECT_NEAR(box->Size().y, 1080, 0.01);
    EXPECT_NEAR(box->ScreenRect().width, 1480, 0.01);
}

// A screen that names a reference of its own keeps its size in a squarer window while the canvas it lies on shrinks,
// and covers its anchors there; a canvas inside it that names none takes its scale. At 16:9 the two are alike.
TEST_F(LayoutTest, CanvasBelowAnotherScalesToAReferenceOfItsOwn) {
    const Ref<Widget> screen = Show(
        "{Widget: {anchor: fill, margin: [0, 0, 0, 100]}, Canvas: {reference: [1440, 1080]}, children: "
        "{Panel: {Widget: {width: 1400, height: 100}}, Tip: {Widget: {width: 100, height: 10}, Canvas: {}}}}");
    const Ref<Widget> panel = Widget::Of(screen->Owner()->Child(0));
    const float fourByThree = 1024.f / 1440;
    const std::tuple<Vec2i, float, Rect> cases[] = {
        {{1024, 768}, fourByThree, {14.22f, 375.11f, 995.56f, 71.11f}},
        {{1920, 1080}, 1, {260, 540, 1400, 100}},
    };
    for (const auto& [window, scale, place] : cases) {
        Screen::SetResolution(window.x, window.y, false);
        const Rect covered = screen->ScreenRect();
        EXPECT_NEAR(covered.width, window.x, 0.01) << window.x;
        EXPECT_NEAR(covered.y, 100 * std::min(window.x / 1920.f, window.y / 1080.f), 0.01) << window.x;
        EXPECT_NEAR(covered.y + covered.height, window.y, 0.01) << window.x;
        EXPECT_NEAR(screen->GetComponent<Canvas>()->ScaleFactor(), scale, 1e-4) << window.x;
        EXPECT_NEAR(Widget::Of(screen->Owner()->Child(1))->GetComponent<Canvas>()->ScaleFactor(), scale, 1e-4);
        ExpectDrawnAt(panel, place, window.x);
    }
}

// A fitted canvas scales its reference into the place its anchors give it, so a map beside a column shows whole, only
// smaller, in a squarer window; where the place has room for its reference it keeps the scale of the canvas above.
TEST_F(LayoutTest, AFittedCanvasScalesItsReferenceIntoItsPlace) {
    const Ref<Widget> screen = Show(
        "{Widget: {anchor: fill}, Canvas: {reference: [1440, 1080]}, children: {Map: {Widget: {anchor: fill, margin: "
        "[0, 0, 520, 0]}, Canvas: {reference: [1400, 1080], fitted: true}, children: {Sheet: {Widget: {width: 1400, "
        "height: 1000}}}}}}");
    const Ref<SceneObject> map = screen->Owner()->Child(0);
    const Ref<Widget> sheet = Widget::Of(map->Child(0));
    const float squarer = 1024.f / 1440 * 920 / 1400;
    const std::tuple<Vec2i, float, Rect> cases[] = {
        {{1024, 768}, squarer, {0, (768 - 1000 * squarer) / 2, 1400 * squarer, 1000 * squarer}},
        {{1920, 1080}, 1, {0, 40, 1400, 1000}},
        {{2560, 1080}, 1, {320, 40, 1400, 1000}},
    };
    for (const auto& [window, scale, place] : cases) {
        Screen::SetResolution(window.x, window.y, false);
        ExpectDrawnAt(sheet, place, window.x);  // which lays the canvases out first
        EXPECT_NEAR(map->GetComponent<Canvas>()->ScaleFactor(), scale, 1e-4) << window.x;
    }
}

// A canvas inside another that names no reference of its own, as a pop-up does, is laid out with the outermost one and
// at its scale.
TEST_F(LayoutTest, ANestedCanvasIsLaidOutWithTheOutermost) {
    AddContent(
        "template nested_canvases: {base: ui_canvas, Canvas: {reference: [960, 540]}, children: {Popup: {Canvas: "
        "{order: 5}, children: {Box: {Widget: {width: 100, height: 50}}}}}}");
    const Ref<SceneObject> outer = Spawn("nested_canvases");
    const Ref<SceneObject> popup = outer->Find("Popup");
    WidgetSystem::LayOutCanvases();
    EXPECT_EQ(outer->LocalScale().x, 2);
    EXPECT_EQ(popup->LocalScale().x, 1);
    EXPECT_EQ(Widget::Of(popup)->LaidOutSize(), (Vec2{960, 540}));
    EXPECT_EQ(popup->GetComponent<Canvas>()->ScaleFactor(), 2);
    EXPECT_EQ(Widget::Of(popup->Find("Box"))->ScreenRect(), (Rect{860, 490, 200, 100}));
}

// Whether a canvas lies below another is seen afresh when it moves, or when a canvas comes or goes above it. On its own
// it covers the screen at the standard scale; below one of half that reference it covers the other's 960 by 540 units.
TEST_F(LayoutTest, ACanvasIsLaidOutAsItsPlaceAmongCanvasesNowIs) {
    AddContent("template lone_popup: {base: ui_canvas, Canvas: {order: 5}}");
    AddContent("template half_canvas: {base: ui_canvas, Canvas: {reference: [960, 540]}}");
    const Ref<SceneObject> outer = Spawn("half_canvas");
    const Ref<SceneObject> holder = SceneObject::Create("Holder");
    const Ref<SceneObject> popup = Spawn("lone_popup");
    const auto laidOut = [&] {
        WidgetSystem::LayOutCanvases();
        return Widget::Of(popup)->LaidOutSize();
    };
    const Vec2 alone{1920, 1080}, below{960, 540};
    EXPECT_EQ(laidOut(), alone);
    popup->SetParent(outer, Keep::LocalPose);
    EXPECT_EQ(laidOut(), below);
    popup->SetParent(holder, Keep::LocalPose);
    EXPECT_EQ(laidOut(), alone);
    const Ref<Canvas> added = holder->AddComponent<Canvas>();
    added->reference = below;
    EXPECT_EQ(laidOut(), below);
    DestroyNow(added);
    EXPECT_EQ(laidOut(), alone);
}

// The layout starts from the canvas's widget, and from the one that takes its place when it is gone.
TEST_F(LayoutTest, ACanvasLaysOutTheWidgetThatReplacedItsOwn) {
    const Ref<SceneObject> canvas = Show("{Widget: {width: 200, height: 100}}")->Owner()->Parent();
    WidgetSystem::LayOutCanvases();
    DestroyNow(Widget::Of(canvas));
    const Ref<Widget> replacement = canvas->AddComponent<Widget>();
    WidgetSystem::LayOutCanvases();
    EXPECT_EQ(replacement->LaidOutSize(), (Vec2{1920, 1080}));
    EXPECT_EQ(Widget::Of(canvas->Child(0))->ScreenRect(), (Rect{860, 490, 200, 100}));
}

// A window taller than 5:4 would stretch every screen thin and tall, and the view of the world to a slit.
TEST_F(LayoutTest, TallWindowShowsThePictureBetweenBars) {
    const Ref<Widget> box = Show("{Widget: {anchor: fill}}");
    Screen::SetResolution(720, 1280, false);
    EXPECT_EQ(Screen::WindowSize(), (Vec2i{720, 1280}));
    EXPECT_EQ(Screen::Size(), (Vec2i{720, 576}));
    EXPECT_NEAR(box->Size().x, 1920, 0.01);
    EXPECT_NEAR(box->Size().y, 1536, 0.01);
    // The bars take what the picture leaves, above and below, and a point in the picture maps back to itself.
    EXPECT_EQ(Screen::ToWindow({0, 576}), (Vec2{0, 352}));
    EXPECT_EQ(Screen::FromWindow({360, 640}), (Vec2{360, 288}));
    Screen::SetResolution(1280, 1024, false);
    EXPECT_EQ(Screen::Size(), (Vec2i{1280, 1024}));
}

TEST_F(LayoutTest, RowSharesSpareRoomAndClosesTheGapOfAHiddenChild) {
    const Ref<Widget> row = Show(
        "{Widget: {anchor: bottom_left, width: 620, height: 50}, Row: {spacing: 10}, children: "
        "{A: {Widget: {width: 100}}, B: {Widget: {grow: 1}}, C: {Widget: {grow: 4}}}}");
    EXPECT_EQ(PlaceOf(row, 1), (Rect{110, 0, 100, 50}));
    EXPECT_EQ(PlaceOf(row, 2), (Rect{220, 0, 400, 50}));
    row->Owner()->Child(0)->SetActive(false);
    EXPECT_EQ(PlaceOf(row, 1), (Rect{0, 0, 122, 50}));
}

// Each change to what is on an object or below it is seen by the next layout, however it was made.
TEST_F(LayoutTest, RowFollowsEveryChangeOfItsChildrenAndComponents) {
    const auto row = [this] {
        const Ref<Widget> row = Show(
            "{Widget: {anchor: bottom_left, width: 500, height: 50}, Row: {spacing: 10}, children: "
            "{F: {Widget: {}, children: {G: {Widget: {width: 40}}}}, A: {Widget: {width: 100}}, "
            "B: {Widget: {width: 100}}, C: {Widget: {width: 100}}}}");
        RunFrames(1);
        return row->Owner();
    };
    const auto x = [](const Ref<SceneObject>& row, std::string_view child) {
        return Widget::Of(row->Find(child))->ScreenRect().x;
    };
    using Change = std::function<void(SceneObject&)>;
    const std::tuple<const char*, Change, std::string_view, float> cases[] = {
        {"as it was", [](SceneObject&) {}, "C", 270},
        {"moved first", [](SceneObject& row) { row.Find("C")->SetAsFirstSibling(); }, "C", 0},
        {"moved away", [](SceneObject& row) { row.Find("F")->SetParent(row.Parent()); }, "A", 0},
        {"copied in", [](SceneObject& row) { Instantiate(row.Find("A"), &row)->SetName("D"); }, "D", 380},
        {"destroyed", [](SceneObject& row) { Destroy(row.Find("B")); }, "C", 160},
        {"hidden", [](SceneObject& row) { row.Find("F")->SetActive(false); }, "A", 0},
        {"layout off", [](SceneObject& row) { row.GetComponent<Row>()->SetEnabled(false); }, "C", 200},
    };
    for (const auto& [name, change, child, place] : cases) {
        const Ref<SceneObject> tested = row();
        change(*tested);
        RunFrames(1);
        EXPECT_EQ(x(tested, child), place) << name;
    }

    const Ref<SceneObject> tested = row();
    const Ref<Label> label = tested->Find("F")->AddComponent<Label>();
    label->SetText("a line of words longer than forty units");
    RunFrames(1);
    const float wide = Widget::Of(tested->Find("F"))->ScreenRect().width;
    EXPECT_GT(wide, 40);
    EXPECT_EQ(x(tested, "A"), wide + 10) << "a picture added";
    label->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(x(tested, "A"), 50) << "and switched off";
    label->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(x(tested, "A"), wide + 10) << "and on again";
    Destroy(label);
    RunFrames(1);
    EXPECT_EQ(x(tested, "A"), 50) << "and destroyed";
}

// In a row too short for its children those that grow give way first, then those that fit their content, then those
// that shrink, each by what it can give and down to its least width; with room to spare, one that shrinks does not
// grow.
TEST_F(LayoutTest, RowTooShortTakesFromWhatShrinksLast) {
    const Ref<Widget> row = Show(
        "{Widget: {anchor: bottom_left, width: 600, height: 50}, Row: {spacing: 0}, children: "
        "{A: {Widget: {width: 300, minWidth: 200, shrink: 1}}, B: {Widget: {width: 300, minWidth: 100, shrink: 1}}, "
        "C: {Widget: {width: 100, minWidth: 50, grow: 1}}}}");
    const std::pair<float, std::array<float, 3>> cases[] = {
        {800, {300, 300, 200}},                                // the spare goes to what grows
        {650, {300, 300, 50}},                                 // what grows gives all it can
        {550, {266.67f, 233.33f, 50}},                         // then the rest, by what each can give
        {400, {216.67f, 133.33f, 50}}, {300, {200, 100, 50}},  // and no further
    };
    for (const auto& [width, expected] : cases) {
        row->width = width;
        for (int child = 0; child < 3; ++child) EXPECT_NEAR(PlaceOf(row, child).width, expected[child], 0.01) << width;
    }
}

// A squarer window gives a widget the sizes its Squarer names, and a wider one its own again; a copy made in the
// squarer window, and one whose Squarer is turned off, come back to its own as well.
TEST_F(LayoutTest, SquarerWindowGivesAWidgetOtherSizes) {
    const Ref<Widget> column = Show(
        "{Widget: {anchor: top_right, width: 560, height: 100, margin: 20}, Squarer: {width: 450, margin: [0, 40, 10, "
        "0]}}");
    const std::pair<Vec2i, Rect> cases[] = {
        {{1920, 1080}, {1340, 960, 560, 100}},   // 16:9 keeps its own
        {{1024, 768}, {1460, 1300, 450, 100}},   // 4:3, in units of a 1920 x 1440 canvas
        {{1680, 1050}, {1460, 1060, 450, 100}},  // 16:10 lies below the line
        {{2560, 1080}, {1980, 960, 560, 100}},
    };
    for (const auto& [window, place] : cases) {
        Screen::SetResolution(window.x, window.y, false);
        const float scale = std::min(window.x / 1920.f, window.y / 1080.f);
        ExpectDrawnAt(column, {place.x * scale, place.y * scale, place.width * scale, place.height * scale}, window.x);
    }
    Screen::SetResolution(1024, 768, false);
    column->Size();
    const Ref<Widget> copy = Widget::Of(Instantiate(column->Owner(), column->Owner()->Parent()));
    Screen::SetResolution(1920, 1080, false);
    EXPECT_EQ(copy->ScreenRect(), (Rect{1340, 960, 560, 100}));
    Screen::SetResolution(1024, 768, false);
    column->GetComponent<Squarer>()->SetEnabled(false);
    EXPECT_NEAR(column->Size().x, 560, 0.01);
    EXPECT_EQ(column->margin.left, 20);
}

// Justified to its end, a grid of cells of their own width fills each row from the end, as the mirrored panel of a
// second player lists its effects from the corner outwards.
TEST_F(LayoutTest, GridWrapsAndFitsItsRows) {
    const Ref<Widget> grid = Show(
        "{Widget: {anchor: bottom_left, width: 210}, GridLayout: {cell: [100, 40]}, children: {A: {}, B: {}, C: {}}}");
    EXPECT_EQ(grid->Size(), (Vec2{210, 90}));
    EXPECT_EQ(PlaceOf(grid, 1), (Rect{110, 50, 100, 40}));
    EXPECT_EQ(PlaceOf(grid, 2), (Rect{0, 0, 100, 40}));
    grid->GetComponent<GridLayout>()->justify = Align::end;
    EXPECT_EQ(grid->Size(), (Vec2{210, 90}));
    EXPECT_EQ(PlaceOf(grid, 0), (Rect{110, 50, 100, 40}));
    EXPECT_EQ(PlaceOf(grid, 1), (Rect{0, 50, 100, 40}));
    EXPECT_EQ(PlaceOf(grid, 2), (Rect{110, 0, 100, 40}));
}

// Cells of no size of their own share the grid's width, and with no height are square, however wide the grid is.
TEST_F(LayoutTest, GridOfSquareCellsFollowsItsWidth) {
    const Ref<Widget> grid = Show(
        "{Widget: {anchor: bottom_left, width: 320}, GridLayout: {cell: [0, 0], spacing: [10, 20], columns: 3}, "
        "children: {A: {}, B: {}, C: {}, D: {}}}");
    EXPECT_EQ(grid->Size(), (Vec2{320, 220}));
    EXPECT_EQ(PlaceOf(grid, 1), (Rect{110, 120, 100, 100}));
    EXPECT_EQ(PlaceOf(grid, 3), (Rect{0, 0, 100, 100}));
    grid->width = 170;
    EXPECT_EQ(grid->Size(), (Vec2{170, 120}));
    EXPECT_EQ(PlaceOf(grid, 3), (Rect{0, 0, 50, 50}));
    // A lone row that does not fill the grid stands in its middle.
    grid->Owner()->Child(2)->SetActive(false);
    grid->Owner()->Child(3)->SetActive(false);
    EXPECT_EQ(grid->Size(), (Vec2{170, 50}));
    EXPECT_EQ(PlaceOf(grid, 0), (Rect{30, 0, 50, 50}));
    EXPECT_EQ(PlaceOf(grid, 1), (Rect{90, 0, 50, 50}));
}

TEST_F(LayoutTest, WindowGrowsWithItsTextUntilTheScreenMakesItScroll) {
    const Ref<Widget> window = Show(
        "{base: ui_frame, Widget: {width: 700}, children: {List: {base: ui_scroll, children: "
        "{Content: {children: {Text: {base: ui_paragraph, with: {text: word}}}}}}}}");
    const Ref<Label> label = window->GetComponentInChildren<Label>();
    EXPECT_LT(window->Size().y, 300);
    for (int i = 0; i < 600; ++i) label->text += " word";
    RunFrames(2);
    EXPECT_GT(label->LineCount(), 50);
    EXPECT_EQ(window->Size().y, 1080 - window->margin.Total().y);
    EXPECT_TRUE(window->Owner()->Find("List/Scrollbar")->ActiveSelf());
    EXPECT_TRUE(OverflowReport().empty());
}

TEST_F(LayoutTest, MovedObjectStaysAndItsCopyKeepsTheOffset) {
    const Ref<Widget> box = Show("{Widget: {anchor: top_right, width: 10, height: 10}}");
    box->Owner()->SetPosition2D({1900, 1000});
    RunFrames(2);
    EXPECT_EQ(box->Position2D(), (Vec2{1900, 1000}));
    EXPECT_EQ(box->offset, (Vec2{-20, -80}));

    const Ref<Widget> other = Show("{Widget: {anchor: bottom_left, width: 100, height: 100}}");
    EXPECT_EQ(Instantiate(box, other->Owner())->ScreenRect().Max(), (Vec2{80, 20}));
    box->Owner()->SetParent(other->Owner());
    EXPECT_EQ(box->ScreenRect().Max(), (Vec2{80, 20}));
}

TEST_F(LayoutTest, AWidgetThatOnlyMovesIsPlacedAloneAndALayoutKeepsItsNudge) {
    const Ref<Widget> row = Show(
        "{Widget: {anchor: bottom_left, width: 300, height: 50}, Row: {spacing: 10}, children: "
        "{A: {Widget: {width: 100}}, B: {Widget: {width: 100}, children: {Mark: {Widget: {width: 10, height: 10}}}}}}");
    const Ref<Widget> nudged = Widget::Of(row->Owner()->Child(1));
    const Ref<Widget> mark = Widget::Of(nudged->Owner()->Child(0));
    RunFrames(1);
    const long arrangements = WorkCounters::arrangements;
    nudged->offset = {3, 4};
    mark->offset = {-2, 0};
    EXPECT_EQ(PlaceOf(row, 1), (Rect{113, 4, 100, 50}));
    EXPECT_EQ(mark->ScreenRect(), (Rect{156, 24, 10, 10}));
    EXPECT_EQ(WorkCounters::arrangements, arrangements) << "nothing changed size";

    nudged->Owner()->SetPosition2D({500, 500});
    RunFrames(1);
    EXPECT_EQ(PlaceOf(row, 1), (Rect{113, 4, 100, 50})) << "a row keeps its places, and the nudge";
    row->Owner()->Child(0)->GetComponent<Widget>()->width = 50;
    EXPECT_EQ(PlaceOf(row, 1), (Rect{63, 4, 100, 50}));
}

TEST_F(LayoutTest, CameraDrawsABarInTheWorldLevelAndFilledFromTheLeft) {
    Make<Camera>()->orthographicSize = 5.4f;
    const Ref<SceneObject> monster = SceneObject::Create("Monster");
    const Ref<SceneObject> bar = Instantiate(Content::Template("world_bar"), monster);
    bar->Find("Fill")->GetComponent<Image>()->fillAmount = 0.5f;
    monster->SetAngle(90);
    RunFrames(2);
    const Bitmap picture = Screen::Capture();
    ASSERT_FALSE(picture.Empty());
    EXPECT_GT(picture.At(935, 540).r, 150);
    EXPECT_LT(picture.At(985, 540).r, 50);
}

// A frame that the window shows lays its canvases out once, although painting them would lay them out too; a picture
// composed at any other time still finds them laid out as they now are.
TEST_F(LayoutTest, AShownFrameLaysItsCanvasesOutOnce) {
    const Ref<Widget> box = Show("{Widget: {width: 100, height: 10}}");
    RunFrames(1);
    const auto surveysInAFrame = [this] {
        const long before = WorkCounters::surveys;
        RunFrames(1);
        return WorkCounters::surveys - before;
    };
    const long hidden = surveysInAFrame();
    ASSERT_TRUE(Window::Open());
    Window::Settings().headless = false;
    ASSERT_TRUE(Window::IsShown());
    EXPECT_EQ(surveysInAFrame(), hidden);
    Window::Settings().headless = true;

    box->width = 300;
    Screen::Capture();
    EXPECT_EQ(box->LaidOutSize().x, 300);
}

TEST_F(LayoutTest, ReportNamesWhatDoesNotFit) {
    Show("{Widget: {width: 200, height: 30}, Label: {text: 'Just too long here', wrap: false}}");
    EXPECT_TRUE(OverflowReport().empty()) << "shrinking is enough";
    Show("{Widget: {width: 60, height: 30}, Label: {text: 'Far too long for this box'}}");
    Show("{base: ui_button, Widget: {anchor: right, offset: [50, 0]}}");
    Show("{Widget: {width: 50}, Row: {}, children: {Wide: {Widget: {width: 80}}}}");
    EXPECT_EQ(OverflowReport().size(), 3u);
}

}  // namespace
}  // namespace gloam
