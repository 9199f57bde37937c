/*
 * Implements the editor's undoable steps, each with its own kind of memory. A brush stroke stores
 * the old and new tile of every changed grid cell, a placed object is merely switched on and off,
 * a gizmo drag keeps two sets of poses, and an instantiated object is destroyed and made anew.
 * Execute does the work first; Undo and Redo then go back and forth over what was stored.
 */
#include "game/editor/commands.h"

#include "game/core/texts.h"
#include "game/editor/dv_editor.h"
#include "game/editor/editor_copy.h"
#include "game/editor/in_editor_manager.h"
#include "game/editor/scene_markers.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

// Its square, 16, is the length of the table below, so the two must grow together.
constexpr int kWidestBrush = 4;
// A brush of side n covers the first n * n.
constexpr Vec2i kBrushOffsets[] = {{0, 0},  {1, 0},  {0, 1}, {1, 1}, {-1, 0}, {0, -1}, {-1, -1}, {1, -1},
                                   {-1, 1}, {-1, 2}, {0, 2}, {1, 2}, {2, 2},  {2, 1},  {2, 0},   {2, -1}};

}  // namespace

REFLECT_ENUM(Command_UpdateTransform::OperationTypes, Move, Rotate, Scale);

std::span<const Vec2i> Command_DrawTile::BrushOffsets(int side) {
    // Clamping keeps the span inside the table: a side of 0 still covers one cell, and a side of 9
    // covers 16.
    side = Clamp(side, 1, kWidestBrush);
    return std::span(kBrushOffsets).first(side * side);
}

void Command_DrawTile::UpdateData(Vec2i position, int radius) {
    drawPosition_ = position;
    drawRadius_ = radius;
}

void Command_DrawTile::Execute() {
    const Ref<InEditor_Manager> editor = InEditor_Manager::Instance;
    if (!editor) return;
    // Walls have no floor layer index, so -1 stands for them, both for DrawOnMap and in touched_.
    const int layerIndex = editor->IsTilesMod_Walls() ? -1 : editor->TileLayerIndex();
    for (const Vec2i offset : BrushOffsets(drawRadius_)) {
        const Vec2i cell = drawPosition_ + offset;
        // A stroke paints a cell once per layer, however often the cursor returns to it; changing
        // the layer during the stroke allows the cell again.
        if (touched_.emplace(cell, layerIndex).second) Paint(cell, layerIndex);
    }
    isDone = true;
}

// Takes a snapshot of the cell in all grids before drawing, then records only the grids whose tile
// differs, so that undo also restores layers that the drawing emptied.
void Command_DrawTile::Paint(Vec2i cell, int layerIndex) {
    GloamDelversMap& map = InEditor_Manager::Instance->Map();
    TilePalette before;
    for (const GloamDelversMap::TileGrid& grid : map.MapLayers) before.push_back(grid.At(cell));
    map.DrawOnMap(newTile_, cell.x, cell.y, layerIndex);
    for (int grid = 0; grid < Count(before); ++grid) {
        const Shared<InEditor_Tile> after = map.GetTile(cell.x, cell.y, grid);
        if (after != before[grid]) changes_.push_back({cell, grid, before[grid], after});
    }
    InEditor_Manager::Instance->RedrawCell(cell);
}

void Command_DrawTile::SetApplied(bool applied) {
    const Ref<InEditor_Manager> editor = InEditor_Manager::Instance;
    // The exchange stores the new state and yields the old one, so a repeated undo or redo stops
    // here. Without an editor the test ends earlier and isDone keeps its value.
    if (!editor || std::exchange(isDone, applied) == applied) return;
    for (int step = 0; step < Count(changes_); ++step) {
        // Undo runs backwards because a grid cell may have changed twice: for A to B, then B to C,
        // it writes B and then A, whereas forward order would leave B.
        const Change& change = changes_[applied ? step : Count(changes_) - 1 - step];
        editor->Map().MapLayers[change.grid][change.cell] = applied ? change.after : change.before;
        editor->RedrawCell(change.cell);
    }
}

std::string Command_DrawTile::Description() const {
    return Format("<Draw tiles (x{0})>  -  {1}:{2} ({3})", Size(), drawPosition_.x, drawPosition_.y,
                  Localize("Editor/History/DrawnLayer"));
}

// The name is copied so that Description can work without the object.
Command_PlaceObject::Command_PlaceObject(Ref<SceneObject> preview, Vec2 position, float rotation, Ref<SceneObject> root,
                                         std::vector<Color> ownColors)
    : object_(preview),
      root_(root),
      name_(preview->Name()),
      position_(position),
      rotation_(rotation),
      ownColors_(std::move(ownColors)) {}

void Command_PlaceObject::Execute() {
    if (!object_) return;
    object_->SetParent(root_);
    object_->SetPosition(position_);
    object_->SetAngle(rotation_);
    const std::vector<Ref<SpriteRenderer>> sprites = TintableSprites(*object_);
    // Colours are matched to sprites by index; the smaller count limits the loop if the two lists
    // differ in length.
    for (int i = 0; i < std::min(Count(sprites), Count(ownColors_)); ++i) sprites[i]->color = ownColors_[i];

    // Enabling a marker destroys its active rivals, which an undo has to bring back; so they are put aside first.
    if (const auto marker = object_->GetComponent<InEditor_SpawnPosition>()) displaced_ = marker->Rivals();
    SetPlaced(true);
    if (const auto editorObject = object_->GetComponent<InEditor_Object>()) editorObject->EditorEnable();
    MakeSelectable(*object_);
    if (InEditor_Manager::Instance) InEditor_Manager::Instance->UpdateBrush(rotation_);
}

// The object and the markers it displaced take opposite states. Either may be gone by now, so each
// reference is tested.
void Command_PlaceObject::SetPlaced(bool placed) {
    if (object_) object_->SetActive(placed);
    for (const Ref<SceneObject>& marker : displaced_) {
        if (marker) marker->SetActive(!placed);
    }
}

std::string Command_PlaceObject::Description() const {
    return Format("<Place object>  -  {0:F0}:{1:F0} ({2})", position_.x, position_.y, name_);
}

// CurrentPoses reads objects_, so that member has to stay declared before before_. Until
// SetTransformsData is called, both sets of poses are equal.
Command_UpdateTransform::Command_UpdateTransform(std::vector<Ref<SceneObject>> objects)
    : objects_(std::move(objects)), before_(CurrentPoses()), after_(before_) {
    for (const Pose& pose : before_) Log::Info("SET PREV POS: ({0}, {1})", pose.position.x, pose.position.y);
}

std::vector<Command_UpdateTransform::Pose> Command_UpdateTransform::CurrentPoses() const {
    std::vector<Pose> poses;
    poses.reserve(objects_.size());
    for (const Ref<SceneObject>& object : objects_) {
        // A missing object still gets a default pose, which keeps the indices in step with
        // objects_.
        poses.push_back(object ? Pose{object->Position2D(), object->Angle(), object->LocalScale().XY()} : Pose{});
    }
    return poses;
}

// Call it once the objects have moved: for a drag from x 2 to x 5, before_ holds 2 and after_ now
// gets 5.
void Command_UpdateTransform::SetTransformsData(OperationTypes type) {
    after_ = CurrentPoses();
    type_ = type;
    if (!after_.empty()) Log::Info("SET NEW POS: ({0}, {1})", after_[0].position.x, after_[0].position.y);
}

void Command_UpdateTransform::Apply(const std::vector<Pose>& poses, std::string_view missingWarning) const {
    for (int i = 0; i < Count(objects_); ++i) {
        if (!objects_[i]) {
            DV_Editor::LogWarning(Format(missingWarning, i));
            continue;
        }
        objects_[i]->SetPosition(poses[i].position);
        objects_[i]->SetAngle(poses[i].rotation);
        // Poses keep only x and y of the scale, so z becomes 1.
        objects_[i]->SetLocalScale({poses[i].scale, 1});
    }
}

void Command_UpdateTransform::Execute() {
    Apply(after_, "Can't update objects! Element #{0} is NULL");
    for (const Pose& pose : after_) Log::Info("UPDATE POS: ({0}, {1})", pose.position.x, pose.position.y);
    isDone = true;
}

void Command_UpdateTransform::Redo() {
    if (!isDone) Execute();
}

void Command_UpdateTransform::Undo() {
    Apply(before_, "Can't undo objects update! Element #{0} is NULL");
    isDone = false;
}

void Command_UpdateTransform::OnRemove() {
    // Undo needs the lists, so they are cleared only afterwards.
    Undo();
    objects_.clear();
    before_.clear();
    after_.clear();
}

std::string Command_UpdateTransform::Description() const {
    return "<Update transforms>  -  " + EnumName(type_);
}

void Command_InstantiateObject::Execute() {
    if (source_) instance_ = Instantiate(source_, position_, rotation_, root_);
}

// Relies on instance_ testing false once Undo has destroyed it. The redone object is a new one, so
// references to the earlier instance do not carry over.
void Command_InstantiateObject::Redo() {
    if (!instance_) Execute();
}

}  // namespace gloam
