/*
 * Selects placed objects by click or by dragged rectangle, and moves, rotates, scales or deletes
 * the selection. SelectWithMouse tells a click from a drag and ends in one of the Cursor_Select
 * methods, which rebuild SelectedObjects, a list of objects paired with their markers.
 * UpdateSelectedObjects then drops dead entries and puts the gizmo of the current mode at the
 * middle of the selection. The transform methods change the objects first and report to the
 * current command through FinishTransformStep.
 */
#include "game/editor/editor_controls.h"
#include "game/editor/in_editor_manager.h"
#include "game/editor/scene_markers.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/widgets/pointer.h"

namespace gloam {
namespace {

using Operation = Command_UpdateTransform::OperationTypes;

constexpr float kDragPixels = 5;
constexpr float kGizmoDepth = -5;
constexpr float kSmallestScale = 0.2f;
constexpr float kLargestScale = 3;

// A collider may sit on a part of an object; the selection holds the whole, which is the part
// itself if it has no selectable component.
Ref<SceneObject> WholeOf(Ref<SceneObject> part) {
    const Ref<InEditor_SelectableObject> selectable = part->GetComponent<InEditor_SelectableObject>();
    return selectable ? selectable->rootObject : part;
}

}  // namespace

void InEditor_Manager::CreateGizmos() {
    MoveAxis = Instantiate(MoveAxisPrefab);
    RotateAxis = Instantiate(RotationAxisPrefab);
    ScaleAxis = Instantiate(ScaleAxisPrefab);
    // Hides the new gizmos while nothing is selected. All three must exist by now, as the method
    // touches each of them.
    UpdateAxisPosition();
}

void InEditor_Manager::SelectWithMouse() {
    const bool overMap = !Pointer::IsOverWidget();
    // Only a press over the map starts a selection, so releasing a button that was pressed on a
    // widget selects nothing.
    if (Input::WentDown(MouseButton::left) && overMap) pressPoint_ = Input::MousePosition();
    if (pressPoint_) {
        // Moving 3 pixels across and 4 down makes a distance of 5, which is already a drag.
        const bool dragged = Distance(*pressPoint_, Input::MousePosition()) >= kDragPixels;
        if (Input::IsHeld(MouseButton::left)) {
            if (dragged && overMap) SelectInZone();
        } else {
            // The mesh test catches a drag that came back to its starting point: it is near enough
            // for a click, but a zone has been drawn.
            if (!dragged && overMap && !InEditor_SelectorZone::HasMesh()) SelectUnderMouse();
            EndSelecting();
        }
    }
    if (Input::WentUp(Key::del)) DestroyAllSelectedObjects();
    if (const float turn = editor_controls::WheelTurn(); turn != 0) {
        for (const Selected& selected : SelectedObjects) selected.object->Rotate(turn);
    }
}

void InEditor_Manager::EndSelecting() {
    InEditor_SelectorZone::DestroyMesh();
    pressPoint_.reset();
}

void InEditor_Manager::SelectInZone() {
    if (!pressPoint_) return;
    // The press is kept in pixels for the drag test, so it is turned into a world point on every
    // call.
    const Vec2 start = Camera::Main()->ScreenToWorld(*pressPoint_);
    const Vec2 end = editor_controls::MouseInWorld();
    InEditor_SelectorZone::CreateMesh(start, end, SelectionZoneMaterial);
    // The drag may go in any direction. From (4, 1) to (1, 3) the box has its centre at (2.5, 2)
    // and a size of 3 by 2.
    const Vec2 size{std::abs(end.x - start.x), std::abs(end.y - start.y)};
    Cursor_SelectObjects(Physics::OverlapBoxAll((start + end) / 2, size, selectableObjects));
}

void InEditor_Manager::SelectUnderMouse() {
    const auto hits = Physics::OverlapPointAll(editor_controls::MouseInWorld(), selectableObjects);
    if (hits.empty()) return Cursor_SelectObject({});
    for (const Ref<Collider>& hit : hits) {
        // Skipping what is selected lets repeated clicks alternate between two overlapping
        // objects. If every hit is selected already, the selection stays as it is.
        if (!IsSelected(WholeOf(hit->Owner()))) return Cursor_SelectObject(hit->Owner());
    }
}

bool InEditor_Manager::IsSelected(Ref<SceneObject> object) const {
    return std::ranges::any_of(SelectedObjects, [&](const Selected& selected) { return selected.object == object; });
}

void InEditor_Manager::ClearSelection() {
    // The list is emptied before the markers are released, so it holds no entry whose marker is
    // being let go.
    for (const Selected& selected : std::exchange(SelectedObjects, {})) selected.marker->SelectObject({});
}

void InEditor_Manager::AddToSelection(Ref<SceneObject> object) {
    // Several colliders in a zone can lead to the same whole object, which must get one entry and
    // one marker.
    if (!IsSelected(object)) SelectedObjects.push_back({object, Instantiate(SelectorPrefab)});
}

void InEditor_Manager::Cursor_SelectObject(Ref<SceneObject> object) {
    ClearSelection();
    if (object) AddToSelection(WholeOf(object));
    UpdateSelectedObjects();
}

void InEditor_Manager::Cursor_SelectObjects(const std::vector<Ref<Collider>>& colliders) {
    ClearSelection();
    for (const Ref<Collider>& collider : colliders) AddToSelection(WholeOf(collider->Owner()));
    UpdateSelectedObjects();
}

// An undo may have taken a selected object away.
void InEditor_Manager::UpdateSelectedObjects() {
    for (const auto& [object, marker] : SelectedObjects) {
        marker->SelectObject(object && object->ActiveSelf() ? object : nullptr);
    }
    // Entries go by their marker, which was given null above if its object is destroyed or
    // inactive. This must precede UpdateAxisPosition, which reads the position of each remaining
    // object.
    std::erase_if(SelectedObjects, [](const Selected& selected) { return !selected.marker; });
    UpdateAxisPosition();
}

void InEditor_Manager::UpdateAxisPosition() {
    Vec2 sum;
    for (const Selected& selected : SelectedObjects) sum += selected.object->Position2D();
    const auto place = [&](Ref<SceneObject> gizmo, SelectionMods mode) {
        gizmo->SetActive(selectionMod == mode && !SelectedObjects.empty());
        // The gizmo stands at the mean position: objects at (0, 0) and (4, 2) put it at (2, 1). It
        // is active only with a selection, so the count is not zero here.
        if (gizmo->ActiveSelf()) gizmo->SetPosition({sum / Count(SelectedObjects), kGizmoDepth});
    };
    place(MoveAxis, SelectionMods::Move);
    place(RotateAxis, SelectionMods::Rotate);
    place(ScaleAxis, SelectionMods::Scale);
}

void InEditor_Manager::ChangeSelectionMod(SelectionMods mode) {
    selectionMod = mode;
    UpdateAxisPosition();
}

void InEditor_Manager::DragSelectedObjects(Vec2 direction) {
    for (const Selected& selected : SelectedObjects) {
        const Vec2 position = selected.object->Position2D() + direction;
        // Each object snaps by its own position, so distances within a group can change.
        selected.object->SetPosition2D(SnapsToGrid() ? RoundToCell(position).ToVec2() : position);
    }
    FinishTransformStep(Operation::Move);
}

void InEditor_Manager::RotateSelectedObjects(float angle) {
    // Sets the angle instead of adding to it, so the whole group ends up facing the same way.
    for (const Selected& selected : SelectedObjects) selected.object->SetAngle(angle);
    FinishTransformStep(Operation::Rotate);
}

void InEditor_Manager::ScaleSelectedObjects(Vec2 direction) {
    for (const Selected& selected : SelectedObjects) {
        const Vec2 scale = selected.object->LocalScale().XY() + direction;
        // Each axis is limited separately: 2.9 plus 0.3 stops at 3, and 0.3 minus 0.2 stops at
        // 0.2.
        selected.object->SetLocalScale(
            {Clamp(scale.x, kSmallestScale, kLargestScale), Clamp(scale.y, kSmallestScale, kLargestScale), 1});
    }
    FinishTransformStep(Operation::Scale);
}

void InEditor_Manager::FinishTransformStep(Operation type) {
    UpdateSelectedObjects();
    // There may be no current command, or one of another kind; the objects have then moved but
    // nothing is noted.
    if (!HasIndex(commands_, commandIndex_)) return;
    if (auto* drag = dynamic_cast<Command_UpdateTransform*>(commands_[commandIndex_].get()))
        drag->SetTransformsData(type);
}

void InEditor_Manager::DestroyAllSelectedObjects() {
    for (const Selected& selected : SelectedObjects) DestroyNow(selected.object);
    // Clears the entries left by the destroyed objects, releases their markers and hides the
    // gizmo.
    Cursor_SelectObject({});
}

}  // namespace gloam
