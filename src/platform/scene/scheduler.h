// Runs the started routines. Internal to the scene layer.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace gloam {

// A started routine, with the routines that it is awaiting.
struct Task {
    // A delayed call is a routine that goes on while its object is inactive.
    enum class Role { Routine, DelayedCall };

    Routine routine;
    Component* owner = nullptr;
    Role role = Role::Routine;
    std::string method;  // of a delayed call by name

    std::coroutine_handle<> innermost;
    Wait::Kind waitsFor = Wait::Kind::Frame;
    double dueTime = 0;
    int suspendedInFrame = 0;
    bool handedOver = false;  // an awaited routine began or ended, so there is no wait yet
    bool executing = false;
    bool over = false;
};

class Scheduler {
public:
    static RoutineHandle Start(Component& owner, Routine routine, Task::Role role, std::string_view method = {});
    static void Stop(Task& task);
    // Stops the owner's tasks that pass the test.
    static void StopIf(Component& owner, const std::function<bool(const Task&)>& test);
    // The task whose code is running.
    static Task& Current();

    static void ResumeAfterFrame();
    static void ResumeAfterPhysicsStep();
    static void ResumeAtEndOfFrame();

private:
    using Queue = std::vector<std::shared_ptr<Task>>;

    static void Resume(const std::shared_ptr<Task>& task);
    static void ResumeDue(Queue& queue);
    static void Retire(Task& task);
};

}  // namespace gloam
