// A piece of behaviour on a SceneObject. The main loop visits a component only for the callbacks that it overrides,
// and catches and logs whatever one of them throws.
#pragma once

#include "platform/reflect/reflect.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"

namespace gloam {

// Defined by the physics, which delivers the contact callbacks.
class Collider;
struct Collision;

// The callbacks whose overrides are looked for, as bits of Class::callbacks.
enum class Callback {
    FirstFrame,
    PhysicsStep,
    Frame,
    LateFrame,
    TransformChanged,
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit,
    Contact  // any of the six above
};
static_assert(static_cast<int>(Callback::Contact) < 16, "an object keeps its components' callbacks in 16 bits");

class Component : public Object {
public:
    ~Component() override;

    static void* operator new(std::size_t size);
    static void operator delete(void* address, std::size_t size);

    // Once, when the object first is active in the hierarchy, whether the component is enabled or not.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the first physics step or frame that finds the component enabled.
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    // Only if OnCreate was called.
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Ref<Collider> /*other*/) {}
    virtual void OnTriggerStay(Ref<Collider> /*other*/) {}
    virtual void OnTriggerExit(Ref<Collider> /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // These reach every created component on an active object.
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}
    // After the creations of a new scene and before its first frames.
    virtual void OnSceneLoaded(const std::string& /*scene*/) {}

    // Notices for platform components, sent once created. They may take note but must not change the tree.
    // The world pose changed; not sent again until someone has read that pose.
    virtual void OnTransformChanged() {}
    virtual void OnLayerChanged() {}
    // The object or one of its ancestors got another parent.
    virtual void OnParentChanged() {}
    // A child came, went, changed its place or its own active flag.
    virtual void OnChildrenChanged() {}
    // Reflected fields were written from outside, as by an animation clip.
    virtual void OnFieldsChanged() {}

    // The content check, run on templates and scenes: throws DataError for what reading the fields cannot catch.
    virtual void Validate() const {}

    const Class& GetClass() const { return *class_; }
    // The address that reflection takes for this component.
    void* Instance() { return dynamic_cast<void*>(this); }
    bool Overrides(Callback callback) const { return (class_->callbacks >> static_cast<int>(callback) & 1) != 0; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return running_; }
    bool WasCreated() const { return created_; }

    Ref<SceneObject> Owner() const { return owner_; }
    // Asked by a crowd's brains, paths and senses many times a step: built into every reader.
    [[gnu::always_inline]] Vec3 Position() const { return owner_->Position(); }
    [[gnu::always_inline]] Vec2 Position2D() const { return owner_->Position2D(); }

    template <class T>
    Ref<T> GetComponent() const {
        return owner_->GetComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return owner_->GetComponentInChildren<T>(inactive);
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return owner_->GetComponentInParent<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return owner_->GetComponents<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return owner_->GetComponentsInChildren<T>(inactive);
    }

    // Runs the routine to its first wait. It ends when the object is deactivated or the component destroyed, but not
    // when the component is disabled. On an inactive object nothing is started.
    RoutineHandle Start(Routine routine);
    void StopAllRoutines();

    // Delayed calls, in game time. Unlike routines they also run on an inactive object.
    RoutineHandle After(float seconds, std::function<void()> action);
    // The same for a reflected method by its name.
    void Invoke(std::string_view method, float seconds);
    void InvokeRepeating(std::string_view method, float firstSeconds, float everySeconds);
    bool IsInvoking(std::string_view method) const;
    // Without a name it cancels every delayed call.
    void CancelInvoke(std::string_view method = {});

    // Runs an action as the loop runs a callback: what it throws is logged with this component's path.
    void Guarded(auto&& action) {
        try {
            action();
        } catch (const std::exception& failure) {
            ReportFailure(failure);
        }
    }
    void ReportFailure(const std::exception& failure) const;

protected:
    Component() = default;

    // While resting, the loop passes the component by in that callback (a first frame, a physics step, a frame or a
    // late frame), keeping its place among the others, as for one that has nothing to do until something wakes it.
    // Enabling it again wakes it too.
    void Rest(Callback callback, bool resting);

private:
    friend class Roster;
    friend class SceneObject;
    friend class Scheduler;
    friend class Stage;
    friend class TreeBuilder;
    REFLECTED;

    SceneObject* owner_ = nullptr;
    const Class* class_ = nullptr;
    std::vector<std::shared_ptr<Task>> tasks_;
    std::array<int, 4> rosterPlaces_{-1, -1, -1, -1};
    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false;
    bool hadFirstFrame_ = false;
    bool dying_ = false;
};

// An override that is private cannot be named here, which counts as overridden just as well.
#define GLOAM_OVERRIDES(method)                                                      \
    !requires {                                                                      \
        requires std::is_same_v<decltype(&T::method), decltype(&Component::method)>; \
    }

template <class T>
requires std::is_base_of_v<Component, T>
struct ClassTraits<T> {
    static void Describe(Class& type) {
        constexpr unsigned kContacts = Bit(Callback::TriggerEnter, GLOAM_OVERRIDES(OnTriggerEnter)) |
                                       Bit(Callback::TriggerStay, GLOAM_OVERRIDES(OnTriggerStay)) |
                                       Bit(Callback::TriggerExit, GLOAM_OVERRIDES(OnTriggerExit)) |
                                       Bit(Callback::CollisionEnter, GLOAM_OVERRIDES(OnCollisionEnter)) |
                                       Bit(Callback::CollisionStay, GLOAM_OVERRIDES(OnCollisionStay)) |
                                       Bit(Callback::CollisionExit, GLOAM_OVERRIDES(OnCollisionExit));
        type.callbacks = Bit(Callback::FirstFrame, GLOAM_OVERRIDES(OnFirstFrame)) |
                         Bit(Callback::PhysicsStep, GLOAM_OVERRIDES(OnPhysicsStep)) |
                         Bit(Callback::Frame, GLOAM_OVERRIDES(OnFrame)) |
                         Bit(Callback::LateFrame, GLOAM_OVERRIDES(OnLateFrame)) |
                         Bit(Callback::TransformChanged, GLOAM_OVERRIDES(OnTransformChanged)) | kContacts |
                         Bit(Callback::Contact, kContacts != 0);
        if constexpr (std::is_default_constructible_v<T>) {
            type.create = []() -> void* { return static_cast<Component*>(new T()); };
        }
        if constexpr (GLOAM_OVERRIDES(OnTransformChanged) &&
                      requires(T & component) { component.T::OnTransformChanged(); }) {
            type.transformChanged = [](void* component) {
                static_cast<T*>(static_cast<Component*>(component))->T::OnTransformChanged();
            };
        } else {
            type.transformChanged = [](void* component) { static_cast<Component*>(component)->OnTransformChanged(); };
        }
    }

private:
    static constexpr unsigned Bit(Callback callback, bool set) { return set ? 1u << static_cast<int>(callback) : 0; }
};

#undef GLOAM_OVERRIDES

template <>
struct MethodResult<Routine> {
    static void Accept(Component& component, Routine&& routine) { component.Start(std::move(routine)); }
};

}  // namespace gloam
