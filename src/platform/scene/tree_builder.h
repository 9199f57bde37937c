// Makes trees of objects, from authored nodes or from other trees. They come out dormant: no callback has run.
// Internal to the scene layer.
#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace gloam {

// Leads from the parts of a tree to their counterparts in its copy.
class Remapper {
public:
    // Null for an object outside the tree.
    Object* CopyOf(const Object* original) const;

private:
    friend class TreeBuilder;

    std::vector<std::pair<const Object*, Object*>> pairs_;  // sorted
};

// Mistakes in authored nodes are logged, and the rest of the tree is built.
class TreeBuilder {
public:
    static SceneObject& NewObject(std::string name, SceneObject* parent);
    static Component& NewComponent(SceneObject& owner, const Class& type);

    // `announce` is told of the root before any field is read, so that templates can refer to each other.
    static SceneObject& BuildTemplate(const std::string& name, const std::string& path, const Node& node,
                                      const std::function<void(SceneObject&)>& announce);
    static void DiscardTemplate(SceneObject& root);
    // Returns the new roots.
    static std::vector<SceneObject*> BuildScene(const Node& node);
    // Returns the copy after its callbacks have run.
    static Ref<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent,
                                        const std::function<void(SceneObject&)>& prepare);

private:
    using PendingFields = std::vector<std::pair<Component*, const Node*>>;
    using CopiedComponents = std::vector<std::pair<Component*, Component*>>;

    static void BuildStructure(SceneObject& object, const Node& node, PendingFields& pending);
    static void ReadEntry(SceneObject& object, const Node& entry, PendingFields& pending);
    static void ReadFields(const PendingFields& pending);
    static void CopyStructure(const SceneObject& from, SceneObject& to, Remapper& remapper, CopiedComponents& copied);
};

}  // namespace gloam
