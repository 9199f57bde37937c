// The steps that the editor can take back and do again.
#pragma once

#include <set>

#include "game/editor/in_editor_tile.h"
#include "platform/physics/cell_range.h"

namespace gloam {

class ICommand {
public:
    bool isDone = false;

    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    // Changes nothing when the command is applied already.
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    // The command was undone and is now dropped from the history.
    virtual void OnRemove() {}
    // For the history panel.
    virtual std::string Description() const { return ""; }
};

// One stroke of the brush. Executing it again at another position extends the stroke.
class Command_DrawTile : public ICommand {
public:
    Command_DrawTile(Vec2i cell, int radius, Shared<InEditor_Tile> tile)
        : drawPosition_(cell), drawRadius_(radius), newTile_(std::move(tile)) {}

    // The cells that a brush of this side covers, from the cursor.
    static std::span<const Vec2i> BrushOffsets(int side);

    void UpdateData(Vec2i position, int radius);
    int Size() const { return Count(touched_); }

    void Execute() override;
    void Redo() override { SetApplied(true); }
    void Undo() override { SetApplied(false); }
    std::string Description() const override;

private:
    // Painting one layer may empty others, so a cell can have several of these.
    struct Change {
        Vec2i cell;
        int grid;
        Shared<InEditor_Tile> before, after;
    };

    void Paint(Vec2i cell, int layerIndex);
    void SetApplied(bool applied);

    Vec2i drawPosition_;
    int drawRadius_;
    Shared<InEditor_Tile> newTile_;
    std::set<std::pair<Vec2i, int>> touched_;
    std::vector<Change> changes_;
};

// Turns the brush's preview into a placed object.
class Command_PlaceObject : public ICommand {
public:
    Command_PlaceObject(Ref<SceneObject> preview, Vec2 position, float rotation, Ref<SceneObject> root,
                        std::vector<Color> ownColors);

    void Execute() override;
    void Redo() override { SetPlaced(true); }
    void Undo() override { SetPlaced(false); }
    void OnRemove() override { DestroyNow(object_); }
    std::string Description() const override;

private:
    void SetPlaced(bool placed);

    Ref<SceneObject> object_, root_;
    std::string name_;
    Vec2 position_;
    float rotation_;
    std::vector<Color> ownColors_;
    std::vector<Ref<SceneObject>> displaced_;  // The spawn markers that gave way to it.
};

// One drag of a gizmo.
class Command_UpdateTransform : public ICommand {
public:
    enum class OperationTypes { Move, Rotate, Scale };

    explicit Command_UpdateTransform(std::vector<Ref<SceneObject>> objects);

    // Takes the objects as they stand now for the outcome of the drag.
    void SetTransformsData(OperationTypes type);

    void Execute() override;
    void Redo() override;
    void Undo() override;
    // Leaves the objects as they stood before the drag, and lets go of them.
    void OnRemove() override;
    std::string Description() const override;

private:
    struct Pose {
        Vec2 position;
        float rotation = 0;
        Vec2 scale;
    };

    std::vector<Pose> CurrentPoses() const;
    void Apply(const std::vector<Pose>& poses, std::string_view missingWarning) const;

    std::vector<Ref<SceneObject>> objects_;
    std::vector<Pose> before_, after_;
    OperationTypes type_ = OperationTypes::Move;
};

class Command_InstantiateObject : public ICommand {
public:
    Command_InstantiateObject(Ref<SceneObject> source, Vec2 position, float rotation, Ref<SceneObject> root)
        : source_(source), root_(root), position_(position), rotation_(rotation) {}

    void Execute() override;
    void Redo() override;
    void Undo() override { DestroyNow(instance_); }

private:
    Ref<SceneObject> source_, root_, instance_;
    Vec2 position_;
    float rotation_;
};

}  // namespace gloam
