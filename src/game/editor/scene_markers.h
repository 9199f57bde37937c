// What the editor draws into the map's own space: the grid, spawn markers, and the marks of a selection.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Material;

// A line on every border between cells, and a frame round the part that floors and objects can take.
class GridOverlay : public Component {
public:
    void FitTo(Vec2i mapSize);
};

// Exists only in the editor, and removes itself anywhere else.
class InEditor_Object : public Component {
public:
    // The object has been placed or loaded.
    virtual void EditorEnable() {}
    void OnFirstFrame() override;
};

// Where the hero starts. A map has one single marker, or any number of random ones.
class InEditor_SpawnPosition : public InEditor_Object {
public:
    static inline std::vector<Ref<SceneObject>> InstanceS;

    bool RandomSpawnPosition = false;

    // The markers on the map that cannot stay beside this one.
    std::vector<Ref<SceneObject>> Rivals() const;
    void EditorEnable() override;
};

// The four corners round a selected object.
class InEditor_ObjSelector : public Component {
public:
    Ref<SceneObject> lt, rt, ld, rd;
    float sizeMod = 0.4f;

    // Without a target the mark destroys itself.
    void SelectObject(Ref<SceneObject> target);
};

// The rectangle that is dragged to select several objects.
class InEditor_SelectorZone {
public:
    static bool HasMesh() { return static_cast<bool>(zone_); }
    static void CreateMesh(Vec2 startPoint, Vec2 endPoint, Shared<Material> material);
    static void DestroyMesh() { DestroyNow(zone_); }

private:
    static inline Ref<SceneObject> zone_;
};

// Beside a collider: a click on it selects `rootObject`.
class InEditor_SelectableObject : public Component {
public:
    Ref<SceneObject> rootObject;
};

}  // namespace gloam
