// A node of a scene or template: name, tag, layer, active flag, transform, ordered children and components.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/common/vec.h"
#include "platform/reflect/class.h"
#include "platform/scene/ref.h"

namespace gloam {

class Component;

// Whether a search also looks at objects that are inactive in the hierarchy.
enum class Inactive { Skip, Include };
// What stays the same when an object moves to another parent.
enum class Keep { WorldPose, LocalPose };

class alignas(64) SceneObject final : public Object {
public:
    // An empty, active object in the current scene.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});
    ~SceneObject() override;

    static void* operator new(std::size_t size);
    static void operator delete(void* address, std::size_t size);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The names from the root down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool HasTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    // A template and its parts get no callbacks and are never active in the hierarchy.
    bool IsTemplate() const { return isTemplate_; }
    // The resource path of the template that this object is the root of, or was copied from; else empty.
    const std::string& TemplatePath() const { return templatePath_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Lets the tree of this object outlive scene changes for as long as its root stays a root.
    void KeepAcrossScenes();
    // Undoes that: the tree ends with the current scene.
    void MoveToCurrentScene();

    // The tree.
    Ref<SceneObject> Parent() const { return parent_; }
    Ref<SceneObject> Root() const;
    void SetParent(Ref<SceneObject> parent, Keep keep = Keep::WorldPose);
    // True for the object itself too.
    bool IsInside(Ref<SceneObject> ancestor) const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Throws for an index out of range.
    Ref<SceneObject> Child(int index) const;
    // A snapshot, safe to walk while the tree changes.
    std::vector<Ref<SceneObject>> Children() const;
    // The live list, for hot loops that change nothing.
    const std::vector<std::unique_ptr<SceneObject>>& ChildList() const { return children_; }
    // By a path of names such as "Body/Head", active or not; empty when there is none.
    Ref<SceneObject> Find(std::string_view path) const;
    // The shallowest descendant of that name.
    Ref<SceneObject> FindDescendant(std::string_view name) const;
    int SiblingIndex() const;
    // The index is clamped.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
    void DestroyChildren();

    // The transform. Angles are degrees about z.
    Vec3 LocalPosition() const { return localPosition_; }
    float LocalAngle() const { return localAngle_; }
    Vec3 LocalScale() const { return {localScale_, localScaleZ_}; }
    // A pose writes its parts through these in every frame: the comparison is built into every writer.
    [[gnu::always_inline]] void SetLocalPosition(Vec3 position) {
        if (std::exchange(localPosition_, position) != position) MarkMoved();
    }
    [[gnu::always_inline]] void SetLocalAngle(float degrees) {
        if (std::exchange(localAngle_, degrees) != degrees) MarkMoved();
    }
    [[gnu::always_inline]] void SetLocalScale(Vec3 scale) {
        const Vec3 before = LocalScale();
        localScale_ = scale.XY();
        localScaleZ_ = scale.z;
        if (before != scale) MarkMoved();
    }
    void SetLocalScale(float scale) { SetLocalScale({scale, scale, scale}); }

    [[gnu::always_inline]] Vec3 Position() const { return {World().origin, Pose().z}; }
    Vec2 Position2D() const { return World().origin; }
    // In [0, 360).
    float Angle() const { return Pose().angle; }
    Vec2 WorldScale() const { return Pose().scale; }
    void SetPosition(Vec3 position);
    // Leaves z as it is.
    void SetPosition2D(Vec2 position);
    void SetAngle(float degrees);
    // As SetAngle() and then SetPosition2D(), with one move where both change: a body's object is turned and moved
    // after every step.
    void SetAngleAndPosition2D(float degrees, Vec2 position);
    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(float degrees) { SetLocalAngle(localAngle_ + degrees); }
    // The object's +x and +y as world directions of length 1.
    Vec2 Right() const { return Vec2::FromAngle(Angle()); }
    Vec2 Up() const { return Right().Perpendicular(); }
    // From the object's own space to the world's.
    const Affine& World() const { return Pose().matrix; }
    // What decides where the object lies against its root, its topmost ancestor: while this stays the same, so does
    // the object's pose in the root's own space, however the root itself moves.
    struct Lineage {
        const SceneObject* root = nullptr;
        std::uint64_t movedAt = 0;  // the move count at the newest change of this object or an ancestor below the root
        bool operator==(const Lineage&) const = default;
    };
    // Reads no pose, so it is cheap beside World().
    Lineage LineageInRoot() const;

    // Components. T may be a base class or an interface; a search that finds nothing gives an empty Ref.
    template <class T>
    Ref<T> AddComponent() {
        return static_cast<T*>(&AddComponent(Class::Get(typeid(T))));
    }
    Component& AddComponent(const Class& type);
    const std::vector<std::unique_ptr<Component>>& ComponentList() const { return components_; }
    // Changes with every component added, removed, switched on or off, and with every child added, removed, moved
    // among its siblings, shown or hidden.
    std::uint32_t PartsRevision() const { return partsRevision_; }
    // The callbacks, as bits of Class::callbacks, that one or more of the components override.
    unsigned ComponentCallbacks() const { return componentCallbacks_; }
    // By the name of its class or of a base of it.
    Ref<Component> GetComponent(std::string_view className) const;

    template <class T>
    Ref<T> GetComponent() const {
        return static_cast<T*>(FindOwn(&Match<T>));
    }
    // These look at the object itself first, active or not, and then depth first.
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return FindFirst<T>(Scope::Children, inactive);
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return FindFirst<T>(Scope::Parents, Inactive::Include);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return FindAll<T>(Scope::Self, Inactive::Include);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return FindAll<T>(Scope::Children, inactive);
    }

    // Calls a reflected method on every component that has it, and tells whether one had.
    bool CallMethod(std::string_view method, std::span<const Node> args = {});

private:
    friend class Component;
    friend class Stage;
    friend class TreeBuilder;

    enum class Scope { Self, Children, Parents };
    using Filter = void* (*)(Component*);

    struct WorldPose {
        Affine matrix;
        Vec2 scale{1, 1};
        float angle = 0;
        float z = 0;
    };

    SceneObject() = default;

    // A dynamic_cast that walks the class tree once for each class and thread: in all components of one class, the T
    // lies the same distance from the Component. A search tries every component of an object, so this is hot.
    // C is always Component; naming it in the template lets the class be complete only where a search is made.
    template <class T, class C = Component>
    static void* Match(C* component) {
        struct Way {
            const std::type_info* type;
            std::ptrdiff_t offset;
        };
        constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
        static thread_local std::array<Way, 64> ways;
        const std::type_info& type = typeid(*component);
        Way& way = ways[reinterpret_cast<std::uintptr_t>(&type) / sizeof(std::type_info) % ways.size()];
        char* const start = reinterpret_cast<char*>(component);
        if (way.type != &type) {
            T* match = dynamic_cast<T*>(component);
            way = {&type, match ? reinterpret_cast<char*>(match) - start : kNone};
        }
        return way.offset == kNone ? nullptr : start + way.offset;
    }
    template <class T>
    Ref<T> FindFirst(Scope scope, Inactive inactive) const {
        return static_cast<T*>(Search(&Match<T>, scope, inactive, nullptr));
    }
    template <class T>
    std::vector<Ref<T>> FindAll(Scope scope, Inactive inactive) const {
        std::vector<void*> found;
        Search(&Match<T>, scope, inactive, &found);
        std::vector<Ref<T>> components;
        components.reserve(found.size());
        for (void* component : found) components.push_back(static_cast<T*>(component));
        return components;
    }
    // Returns the first match, or, given a list, collects all of them.
    void* Search(Filter filter, Scope scope, Inactive inactive, std::vector<void*>* all) const;
    // The first match among the object's own components. The last such search is remembered for as long as the
    // components stay the same: the senses of a crowd ask each one that comes near for the same component, and a
    // search tries every component before it.
    void* FindOwn(Filter filter) const;

    // A pose is worked out when it is read, and holds until the object or an ancestor moves: moves are counted, and a
    // pose remembers the count at which it was worked out.
    // Read millions of times in a crowd's step: the test is built into every reader.
    [[gnu::always_inline]] const WorldPose& Pose() const {
        if (parent_ || movedAt_ > poseAt_) RefreshPose();
        return pose_;
    }
    void RefreshPose() const;
    void MarkMoved();
    // Tells the components that watch the transform, in this subtree, that it has changed.
    void ReportMoved();
    // Called when a component that watches the transform is created on this object.
    void AddWatcher(Component& component);
    void RemoveWatcher(const Component& component);
    // Sets watchedBelow_ here and above.
    void MarkWatched();
    void NotifyParentChanged();
    void NotifyChildrenChanged();
    std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
    std::unique_ptr<SceneObject> Detach();

    // Watchers are created components that override OnTransformChanged, each kept with that override, which a move
    // calls directly. The children that are watched below come after them.
    struct Watch {
        void* target;
        void (*notice)(void* component);  // none for a child
    };
    class Watches {
    public:
        Watches() = default;
        Watches(const Watches&) = delete;
        Watches& operator=(const Watches&) = delete;

        const Watch* Data() const { return spilled_ ? spilled_->data() : inPlace_.data(); }
        std::size_t Size() const { return spilled_ ? spilled_->size() : used_; }
        std::size_t Watchers() const { return watchers_; }
        void AddWatcher(Component& component, void (*notice)(void*));
        void RemoveWatcher(const Component& component);
        void AddChild(SceneObject& child);
        void RemoveChild(const SceneObject& child);

    private:
        void Insert(std::size_t index, Watch watch);
        void Erase(std::size_t index);

        std::uint32_t used_ = 0;  // of inPlace_, until they spill over to the heap for good
        std::uint32_t watchers_ = 0;
        std::unique_ptr<std::vector<Watch>> spilled_;
        std::array<Watch, 3> inPlace_;
    };

    // The object lies on whole cache lines. The first holds what a move writes and what working out a pose reads of
    // the object itself; the second what a pose's reader takes from it, and what the objects below read of it.
    std::uint64_t movedAt_ = 1;  // the move count at this object's last change of its own transform or parent
    Vec3 localPosition_;
    Vec2 localScale_{1, 1};
    float localAngle_ = 0;
    // The local angle that `heading_` points along: a move that turns nothing needs no sine or cosine.
    mutable float headingOf_ = 0;
    // Whether the watchers have heard of a move since the pose was last read; if so, those below have too.
    mutable bool reported_ = true;
    bool watchedBelow_ = false;  // whether this object or one below it may have watchers; never cleared
    bool activeInHierarchy_ = false;
    std::uint8_t layer_ = 0;

    SceneObject* parent_ = nullptr;
    mutable std::uint64_t poseAt_ = 0;  // the move count at which pose_ was worked out
    mutable WorldPose pose_;
    mutable Vec2 heading_{1, 0};

    // What a search for components reads, on a line of its own.
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool keptAcrossScenes_ = false;
    bool dying_ = false;
    std::uint32_t partsRevision_ = 1;
    std::uint16_t componentCallbacks_ = 0;
    float localScaleZ_ = 1;

    Watches watches_;  // a line of its own
    struct Found {
        Filter filter = nullptr;
        void* match = nullptr;
        std::uint32_t revision = 0;  // the parts' revision that it was found in
    };
    mutable Found lastFound_;
    std::string name_;
    std::string tag_;
    std::string templatePath_;
};

}  // namespace gloam
