// The object model as game code uses it: include this one header. It adds making, finding and destroying objects, and
// changing scenes.
#pragma once

#include "platform/common/color.h"
#include "platform/common/format.h"
#include "platform/common/lists.h"
#include "platform/common/log.h"
#include "platform/common/random.h"
#include "platform/common/time.h"
#include "platform/scene/component.h"
#include "platform/scene/content.h"
#include "platform/scene/event.h"
#include "platform/scene/layers.h"

namespace gloam {

// Copies a template or a live object: its tree and reflected fields, with inner references moved to the copy. The
// copy is created and enabled before this returns, and gets its first frame later. Its name ends in "(Clone)".
// Without a position it keeps the original's local pose, under the parent if there is one.
Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent = {});
Ref<SceneObject> Instantiate(Ref<SceneObject> original, Vec3 position, float angle = 0, Ref<SceneObject> parent = {});
// The same, with a look at the copy before any of its callbacks run.
Ref<SceneObject> InstantiateWith(Ref<SceneObject> original, Ref<SceneObject> parent,
                                 const std::function<void(SceneObject&)>& prepare);

// Copies the component's object and returns the component of the copy.
template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(Ref<T> original, Ref<SceneObject> parent = {}) {
    return Instantiate(original->Owner(), parent)->template GetComponent<T>();
}
template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(Ref<T> original, Vec3 position, float angle = 0,
                                                            Ref<SceneObject> parent = {}) {
    return Instantiate(original->Owner(), position, angle, parent)->template GetComponent<T>();
}

// Destroys an object with its children, or a single component, at the end of the frame or after a delay in game time.
// An empty Ref is no error. Destroy(this) in a component ends that component alone; Destroy(Owner()) its object.
void Destroy(Ref<Object> target, float delaySeconds = 0);
// Runs the callbacks and turns the Refs false at once; the memory lasts until the end of the frame.
void DestroyNow(Ref<Object> target);

class Scene {
public:
    static const std::string& Name();
    static bool Exists(std::string_view name);
    // Replaces the current scene at the start of the next frame. An unknown name is logged and changes nothing.
    static void Load(std::string_view name);
    static bool IsLoadPending();
    // Game seconds since the scene was loaded.
    static float Age();

    static std::vector<Ref<SceneObject>> Roots();
    // The first active object with this name, or at the end of this path of names.
    static Ref<SceneObject> Find(std::string_view nameOrPath);
    static Ref<SceneObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);

    template <class T>
    static Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
        for (const Ref<SceneObject>& root : Roots(inactive)) {
            if (const Ref<T> found = root->GetComponentInChildren<T>(inactive)) return found;
        }
        return {};
    }
    template <class T>
    static std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
        std::vector<Ref<T>> all;
        for (const Ref<SceneObject>& root : Roots(inactive)) {
            for (const Ref<T>& found : root->GetComponentsInChildren<T>(inactive)) all.push_back(found);
        }
        return all;
    }

private:
    static std::vector<Ref<SceneObject>> Roots(Inactive inactive);
};

}  // namespace gloam
