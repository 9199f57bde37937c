#include "platform/widgets/pointer.h"

#include "platform/render/screen.h"
#include "platform/widgets/widgets.h"
#include "support/world_test.h"

namespace gloam {
namespace {

// Pictures that catch nothing, one of them deep inside groups, beside a button.
class PointerTest : public WorldTest {
protected:
    PointerTest() {
        Screen::SetResolution(1920, 1080, false);
        AddContent(R"(
template pointer_case:
  base: ui_canvas
  children:
    Plain: {Widget: {anchor: top_left, width: 200, height: 100}, Image: {solid: true}}
    Group:
      Widget: {anchor: fill}
      children:
        Inner: {Widget: {anchor: fill}, children: {Deep: {Widget: {anchor: bottom_left, width: 50, height: 50},
                                                            Image: {solid: true}}}}
    Press: {base: ui_button, Widget: {anchor: bottom_right, width: 100, height: 40}}
)");
        canvas = Spawn("pointer_case");
        RunFrames(1);
    }

    // Asking where a widget is lays the canvas out, so the places are taken beforehand.
    Vec2 Middle(std::string_view name) const { return Widget::Of(canvas->FindDescendant(name))->ScreenRect().Center(); }
    static std::vector<std::string> NamesAt(Vec2 point) {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& hit : Pointer::ObjectsAt(point)) names.push_back(hit->Name());
        return names;
    }
    Ref<Image> ImageOf(std::string_view name) const { return canvas->FindDescendant(name)->GetComponent<Image>(); }

    Ref<SceneObject> canvas;
};

using Names = std::vector<std::string>;

// Hit-testing passes by what the last layout saw catch nothing; a picture that starts catching since must be found
// at once, whichever way its field was written.
TEST_F(PointerTest, APictureCatchesFromTheMomentItIsToldTo) {
    const Vec2 plain = Middle("Plain"), deepest = Middle("Deep"), press = Middle("Press");
    EXPECT_EQ(NamesAt(plain), Names{});
    EXPECT_EQ(NamesAt(deepest), Names{});
    EXPECT_EQ(NamesAt(press), Names{"Press"});

    ImageOf("Plain")->SetHitTarget(true);
    EXPECT_EQ(NamesAt(plain), Names{"Plain"});

    // As an animation, a tween or a script's field writes it.
    const Ref<Image> deep = ImageOf("Deep");
    const FieldLocation location = LocateField(deep->GetClass(), deep->Instance(), "hitTarget");
    location.field->type().Read(location.address, Node::Plain("true"), {.holder = deep->Owner().Get()});
    deep->OnFieldsChanged();
    EXPECT_EQ(NamesAt(deepest), Names{"Deep"});

    RunFrames(1);
    EXPECT_EQ(NamesAt(deepest), Names{"Deep"});
    deep->SetHitTarget(false);
    ImageOf("Plain")->SetHitTarget(false);
    EXPECT_EQ(NamesAt(deepest), Names{});
    RunFrames(1);
    EXPECT_EQ(NamesAt(plain), Names{});
}

// A control that arrives inside a group that caught nothing is found once a layout has seen it, as before.
TEST_F(PointerTest, AControlPutIntoAGroupThatCaughtNothingIsFoundAfterTheNextLayout) {
    const Ref<SceneObject> inner = canvas->FindDescendant("Inner");
    const Ref<SceneObject> button = Instantiate(Content::Template("ui_button"), inner);
    button->SetName("Late");
    Widget::Of(button)->anchor = Anchor::top_right;
    Widget::Of(button)->SetSize({100, 40});
    RunFrames(1);
    const Vec2 late = Middle("Late");
    EXPECT_EQ(NamesAt(late), Names{"Late"});

    button->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(NamesAt(late), Names{});
}

}  // namespace
}  // namespace gloam
