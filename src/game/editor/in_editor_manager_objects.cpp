/*
 * Fills the object and creature palettes, shows the chosen template as a preview on the brush and
 * places copies of it on the map. A tab change leads to ShowPalette, a palette button to
 * SelectObject, and PlaceWithMouse moves and turns the preview until a click passes the collision
 * test and SpawnObject records a command. Both palettes share objects_ and objectButtons_, so the
 * indexes belong to the palette shown last.
 */
#include "game/actors/mob.h"
#include "game/editor/dv_editor.h"
#include "game/editor/editor_controls.h"
#include "game/editor/editor_copy.h"
#include "game/editor/in_editor_manager.h"
#include "game/editor/in_editor_system.h"
#include "game/editor/template_icon.h"
#include "game/ui/tip_on_select.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr float kQuarterTurn = 90;
constexpr float kShapelessRadius = 0.25f;
constexpr float kClearance = 0.1f;

LayerMask Blockers() {
    return LayerMask::Named({"Walls", "OpenedDoors", "Obstacles", "Breakables"});
}

// Monsters also hand their localized creature name to the tip; other templates give it only their
// object name as locID.
void Describe(Ref<SceneObject> button, const SceneObject& source) {
    ShowTemplateIcon(button->Child(0), source);
    const Ref<TipOnSelect> tip = button->AddComponent<TipOnSelect>();
    const Ref<Mob> monster = source.GetComponent<Mob>();
    if (monster) tip->textLocalized = monster->creatureLocalizedName;
    tip->locID = source.Name();
    tip->left = true;
    tip->canBeShowedByClick = false;
}

// What the object's solid shapes would touch there. The reach of a trigger takes no room, or no torch would fit a wall.
std::vector<Ref<Collider>> Touched(const SceneObject& object, Vec2 position) {
    std::vector<Ref<Collider>> shapes = object.GetComponentsInChildren<Collider>();
    std::erase_if(shapes, [](const Ref<Collider>& shape) { return shape->IsTrigger(); });
    // An object without solid shapes is tested as a small circle that grows with its x scale: a
    // scale of 2 gives a radius of 0.5.
    if (shapes.empty())
        return Physics::OverlapCircleAll(position, kShapelessRadius * object.LocalScale().x, Blockers());

    std::vector<Ref<Collider>> touched;
    const auto add = [&](const auto& hits) { touched.insert(touched.end(), hits.begin(), hits.end()); };
    for (const Ref<Collider>& shape : shapes) {
        if (const Ref<CircleCollider> circle = shape.As<CircleCollider>()) {
            // The clearance lets objects stand edge to edge. A circle of radius 0.5 is tested as
            // 0.4, and a box of 1 by 1 as 0.9 by 0.9, which is 0.05 less on each side.
            add(Physics::OverlapCircleAll(position, circle->Radius() - kClearance, Blockers()));
        } else if (const Ref<BoxCollider> box = shape.As<BoxCollider>()) {
            add(Physics::OverlapBoxAll(position, box->Size() - Vec2(kClearance, kClearance), Blockers()));
        }
    }
    return touched;
}

Ref<SceneObject> Blocker(Ref<SceneObject> object, Vec2 position) {
    // With the collision switch off nothing blocks, so callers need no test of their own.
    if (!InEditor_System::Instance->checkObjColls) return {};
    for (const Ref<Collider>& hit : Touched(*object, position)) {
        // The object's own parts can be among the hits and must not block it.
        if (!hit->Owner()->IsInside(object)) return hit->Owner();
    }
    return {};
}

}  // namespace

void InEditor_Manager::DD_ChangeObjectTab(int index) {
    // Keeps the dropdown right when the tab is changed from code. The index is cast straight to
    // the enum, so the dropdown's entries must follow the enum's order.
    objectTabs->value = index;
    ShowPalette(MapCatalog::Load()->Of(static_cast<ObjectTabs>(index)), ObjButtonParent);
}

void InEditor_Manager::DD_ChangeCreaturesTab(int index) {
    creatureTabs->value = index;
    ShowPalette(MapCatalog::Load()->Of(static_cast<CreaturesTabs>(index)), CreaturesButtonParent);
}

void InEditor_Manager::ShowPalette(const MapCatalog::Templates& templates, Ref<SceneObject> parent) {
    objects_ = templates;
    objectButtons_.clear();
    DestroyChildsAfter(parent, 0);
    for (int i = 0; i < Count(objects_); ++i) {
        const Ref<Button> button = Instantiate(TileButtonPrefab, parent);
        button->Owner()->SetName("Pick_" + objects_[i]->Name());
        Describe(button->Owner(), *objects_[i]);
        // The button remembers its position, not its template, so objects_ and the buttons must be
        // replaced together.
        button->onClick.Listen(this, [this, i] { SelectObject(i); });
        objectButtons_.push_back(button);
    }
    // The earlier choice may belong to the other palette, so the new one starts with nothing in
    // hand.
    SelectObject(-1);
}

void InEditor_Manager::SelectObject(int index) {
    // Choosing the template already in hand puts it down, and so does an index outside the list,
    // such as -1.
    DrawedObject = HasIndex(objects_, index) && objects_[index] != DrawedObject ? objects_[index] : nullptr;
    for (int i = 0; i < Count(objectButtons_); ++i) {
        const bool chosen = DrawedObject && objects_[i] == DrawedObject;
        objectButtons_[i]->GetComponent<Image>()->color = chosen ? colors::kWhite : colors::kGrey;
    }
    UpdateBrush(0);
    UpdateCursorIndicator();
}

void InEditor_Manager::BuildObjectPreview(float rotation) {
    if (!DrawedObject) return;
    const Ref<SceneObject> preview = MakeEditorCopy(DrawedObject, brushParent);
    preview->SetLocalPosition({});
    preview->SetLocalAngle(rotation);
    // The colours are kept in the order TintableSprites returns them. SpawnObject passes them on
    // with the preview, so they must be those of the current preview.
    previewColors_.clear();
    for (const Ref<SpriteRenderer>& sprite : TintableSprites(*preview)) previewColors_.push_back(sprite->color);
}

bool InEditor_Manager::SnapsToGrid() const {
    return InEditor_System::Instance->snapToGrid || editor_controls::IsCtrlHeld();
}

void InEditor_Manager::PlaceWithMouse() {
    const Vec2 mouse = editor_controls::MouseInWorld();
    // Ctrl snaps for as long as it is held, even with the switch off.
    const Vec2 position = SnapsToGrid() ? RoundToCell(mouse).ToVec2() : mouse;
    UpdateBrushPosition(position, true);

    // The preview must be the first child of brushParent; SpawnObject relies on this as well.
    const Ref<SceneObject> preview = brushParent->Child(0);
    // The wheel goes first: in a frame with both inputs, the quarter turn is ignored.
    if (const float turn = editor_controls::WheelTurn(); turn != 0) {
        preview->Rotate(turn);
    } else if (Input::WentUp(Key::r)) {
        preview->Rotate(kQuarterTurn);
    }

    // Placing happens when the button is released, and only off the widgets and where the brush is
    // allowed.
    if (!Input::WentUp(MouseButton::left) || Pointer::IsOverWidget() || !AllowsBrushAt(position)) return;
    if (const Ref<SceneObject> blocker = Blocker(preview, position)) return DV_Editor::Log("Colls: " + blocker->Name());
    SpawnObject(position, preview->Angle());
}

Ref<SceneObject> InEditor_Manager::ParentFor(const SceneObject& object) const {
    return object.GetComponent<Mob>() ? CreaturesParent : ObjectsParent;
}

void InEditor_Manager::SpawnObject(Vec2 position, float rotation) {
    const Ref<SceneObject> preview = brushParent->Child(0);
    // The command must be recorded before Command_ExecuteLast can run it. The parent follows from
    // the preview, so monsters and other objects end up under separate roots.
    Record(std::make_unique<Command_PlaceObject>(preview, position, rotation, ParentFor(*preview), previewColors_));
    Command_ExecuteLast();
    ListLastCommand();
}

bool InEditor_Manager::CheckColls(Vec2 position, Ref<SceneObject> object) const {
    return static_cast<bool>(Blocker(object, position));
}

bool InEditor_Manager::CheckColls(Vec2 position, float radius) const {
    // Opened doors do not count in this overload, whereas the one that takes an object does count
    // them.
    const LayerMask solids = Blockers() & ~LayerMask::Named({"OpenedDoors"});
    return InEditor_System::Instance->checkObjColls && Physics::OverlapCircle(position, radius, solids);
}

void InEditor_Manager::RemoveAllObjects() {
    // Dropped first, so that no selection entry or marker is left with a destroyed object.
    Cursor_SelectObject({});
    DestroyChildsAfter(ObjectsParent, 0);
    DestroyChildsAfter(CreaturesParent, 0);
}

}  // namespace gloam
