/*
 * Gives game code its free functions and the Scene queries, nearly all of them thin layers over
 * the one Stage, which holds the roots, the scene's name and the pending load. Copying goes
 * through TreeBuilder. The searches by name and tag share one depth-first walk and differ in what
 * their visitor returns: true ends the walk, false lets it go on.
 */
#include "platform/scene/scene.h"

#include "platform/scene/stage.h"
#include "platform/scene/tree_builder.h"

namespace gloam {
namespace {

// Depth first through the active objects, until the visitor returns true.
bool VisitActive(const Stage::ObjectList& objects, const auto& visitor) {
    // An inactive object hides its whole subtree from the walk, and a match stops it at every
    // level.
    return std::ranges::any_of(objects, [&](const std::unique_ptr<SceneObject>& object) {
        return object->ActiveInHierarchy() && (visitor(*object) || VisitActive(object->ChildList(), visitor));
    });
}

}  // namespace

Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent) {
    return InstantiateWith(original, parent, nullptr);
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, Vec3 position, float angle, Ref<SceneObject> parent) {
    return InstantiateWith(original, parent, [&](SceneObject& copy) {
        copy.SetPosition(position);
        copy.SetAngle(angle);
    });
}

Ref<SceneObject> InstantiateWith(Ref<SceneObject> original, Ref<SceneObject> parent,
                                 const std::function<void(SceneObject&)>& prepare) {
    if (!original) throw EmptyReferenceError("there is nothing to instantiate");
    return TreeBuilder::Instantiate(*original, parent.Get(), prepare);
}

void Destroy(Ref<Object> target, float delaySeconds) {
    if (target) Stage::Get().DestroyLater(target, delaySeconds);
}

void DestroyNow(Ref<Object> target) {
    if (target) Stage::Get().DestroyNow(*target);
}

const std::string& Scene::Name() {
    return Stage::Get().SceneName();
}

bool Scene::Exists(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && Content::Has("scene", name);
}

void Scene::Load(std::string_view name) {
    if (!Exists(name)) return Log::Error("There is no scene \"{0}\"", name);
    // Only noted here, so a second call before the change replaces the first name.
    Stage::Get().PendingScene() = name;
}

bool Scene::IsLoadPending() {
    return Stage::Get().PendingScene().has_value();
}

float Scene::Age() {
    return static_cast<float>(std::max(0.0, Time::PreciseNow() - Stage::Get().SceneStart()));
}

std::vector<Ref<SceneObject>> Scene::Roots() {
    return Roots(Inactive::Include);
}

std::vector<Ref<SceneObject>> Scene::Roots(Inactive inactive) {
    std::vector<Ref<SceneObject>> roots;
    for (const auto& root : Stage::Get().Roots()) {
        if (inactive == Inactive::Include || root->ActiveInHierarchy()) roots.emplace_back(root.get());
    }
    return roots;
}

// "Room/Door/Lock" splits into "Room" and "Door/Lock". Without a slash the rest is empty, and
// Find("") gives the object itself.
Ref<SceneObject> Scene::Find(std::string_view nameOrPath) {
    const std::string_view first = nameOrPath.substr(0, nameOrPath.find('/'));
    const std::string_view rest = nameOrPath.substr(std::min(first.size() + 1, nameOrPath.size()));
    Ref<SceneObject> found;
    const bool any = VisitActive(Stage::Get().Roots(), [&](const SceneObject& object) {
        if (object.Name() != first) return false;
        found = object.Find(rest);
        // False lets the walk go on, since a later object of the same name may have the rest of
        // the path, or have it active.
        return found && found->ActiveInHierarchy();
    });
    // `found` may still hold an inactive match that was turned down, so the walk's result decides.
    return any ? found : nullptr;
}

Ref<SceneObject> Scene::FindWithTag(std::string_view tag) {
    Ref<SceneObject> found;
    VisitActive(Stage::Get().Roots(), [&](SceneObject& object) {
        if (object.HasTag(tag)) found = &object;
        return static_cast<bool>(found);
    });
    return found;
}

std::vector<Ref<SceneObject>> Scene::FindAllWithTag(std::string_view tag) {
    std::vector<Ref<SceneObject>> found;
    VisitActive(Stage::Get().Roots(), [&](SceneObject& object) {
        // Returning false even after a match is what makes the walk collect them all.
        if (object.HasTag(tag)) found.emplace_back(&object);
        return false;
    });
    return found;
}

}  // namespace gloam
