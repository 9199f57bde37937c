// A platform service that takes part in the main loop. It registers itself in its .cpp, and lives as long as the App:
//
//   REGISTER_SYSTEM(PhysicsSystem, SystemOrder::kPhysics);      ...      SystemOf<PhysicsSystem>().Raycast(...)
#pragma once

#include <memory>
#include <string>

#include "platform/reflect/enumeration.h"

namespace gloam {

// The hooks are listed in the order of a frame.
class System {
public:
    System() = default;
    System(const System&) = delete;
    virtual ~System() = default;

    // Takes in the outside world: devices, the network, answers of services. A pending scene is loaded after it.
    virtual void BeginFrame() {}
    // After the components' OnPhysicsStep, and before the routines that wait for a step.
    virtual void PhysicsStep() {}
    virtual void BeforeFrame() {}
    // After OnFrame and the routines.
    virtual void AfterFrame() {}
    virtual void AfterLateFrame() {}
    // Every frame, headless or not, after the frame's destructions.
    virtual void Draw() {}
    // After the routines that wait for the end of the frame.
    virtual void EndFrame() {}
    // Between the slow steps of a long frame, as when a scene loads: keeps what waits outside served. It must change
    // nothing that the game sees, so what comes in waits for the next frame.
    virtual void ServeMeanwhile() {}

    // The old scene is gone and the next is not yet there.
    virtual void OnSceneUnloaded() {}
    virtual void OnSceneLoaded(const std::string& /*scene*/) {}
    // Asked when the application is told to quit: true keeps it running, as when it would lose what it holds.
    virtual bool HoldsQuit() { return false; }
    // After the components' OnAppQuit and before their destruction.
    virtual void OnQuit() {}
};

// Systems are constructed and visited by rising order, and destroyed in reverse, after all objects and assets.
struct SystemOrder {
    static constexpr int kStorage = 0;
    static constexpr int kWindow = 10;
    static constexpr int kInput = 20;
    static constexpr int kServices = 30;
    static constexpr int kReplication = 40;
    static constexpr int kNavigation = 50;
    static constexpr int kPhysics = 60;
    static constexpr int kAnimation = 70;
    static constexpr int kTween = 80;
    static constexpr int kWidgets = 90;
    static constexpr int kAudio = 100;
    static constexpr int kRender = 110;
};

namespace detail {

bool RegisterSystem(int order, std::string_view name, System** instance, std::unique_ptr<System> (*create)());
[[noreturn]] void ThrowNoSystem(const std::type_info& type);

template <class T>
inline System* systemInstance = nullptr;

}  // namespace detail

// Null while no App runs.
template <class T>
T* FindSystem() {
    return static_cast<T*>(detail::systemInstance<T>);
}

template <class T>
T& SystemOf() {
    if (!FindSystem<T>()) [[unlikely]]
        detail::ThrowNoSystem(typeid(T));
    return *FindSystem<T>();
}

}  // namespace gloam

#define REGISTER_SYSTEM(T, order)                                                       \
    GLOAM_AT_STARTUP(                                                                   \
        ::gloam::detail::RegisterSystem(order, #T, &::gloam::detail::systemInstance<T>, \
                                        []() -> std::unique_ptr<::gloam::System> { return std::make_unique<T>(); }))
