#include "platform/scene/scheduler.h"

#include "platform/common/time.h"

namespace gloam {
namespace {

// Seconds are floats and frames add up in doubles; a wait of a whole number of frames must not slip to the next one.
constexpr double kRoundingSlack = 1e-5;

std::vector<std::shared_ptr<Task>> frameQueue;
std::vector<std::shared_ptr<Task>> stepQueue;
std::vector<std::shared_ptr<Task>> endOfFrameQueue;
Task* current = nullptr;

auto& QueueFor(Wait::Kind kind) {
    return kind == Wait::Kind::PhysicsStep ? stepQueue : kind == Wait::Kind::EndOfFrame ? endOfFrameQueue : frameQueue;
}

bool IsDue(const Task& task) {
    const bool laterFrame = Time::FrameCount() != task.suspendedInFrame;
    switch (task.waitsFor) {
        case Wait::Kind::Frame: return laterFrame;
        case Wait::Kind::GameTime: return laterFrame && Time::PreciseNow() + kRoundingSlack >= task.dueTime;
        case Wait::Kind::RealTime: return laterFrame && Time::PreciseRealNow() + kRoundingSlack >= task.dueTime;
        default: return true;
    }
}

}  // namespace

RoutineHandle Scheduler::Start(Component& owner, Routine routine, Task::Role role, std::string_view method) {
    if (!routine.frame_) return {};
    const auto task = std::make_shared<Task>();
    task->innermost = routine.frame_;
    task->routine = std::move(routine);
    task->owner = &owner;
    task->role = role;
    task->method = method;
    owner.tasks_.push_back(task);
    Resume(task);
    return RoutineHandle(task);
}

void Scheduler::Stop(Task& task) {
    if (std::exchange(task.over, true)) return;
    // A frame cannot be destroyed under its own code; Resume retires it at its next wait.
    if (!task.executing) Retire(task);
}

void Scheduler::StopIf(Component& owner, const std::function<bool(const Task&)>& test) {
    for (const std::shared_ptr<Task>& task : std::vector(owner.tasks_)) {
        if (test(*task)) Stop(*task);
    }
}

Task& Scheduler::Current() {
    return *current;
}

void Scheduler::ResumeAfterFrame() {
    ResumeDue(frameQueue);
}

void Scheduler::ResumeAfterPhysicsStep() {
    ResumeDue(stepQueue);
}

void Scheduler::ResumeAtEndOfFrame() {
    ResumeDue(endOfFrameQueue);
}

// Awaited routines are entered and left by this loop, so that they cost no stack however many follow each other.
void Scheduler::Resume(const std::shared_ptr<Task>& task) {
    Task* const outer = std::exchange(current, task.get());
    task->executing = true;
    do {
        task->handedOver = false;
        task->innermost.resume();
    } while (task->handedOver && task->innermost && !task->over);
    task->executing = false;
    current = outer;

    if (!task->innermost) {
        task->over = true;
        task->owner->Guarded([&] { task->routine.await_resume(); });
    }
    if (task->over) {
        Retire(*task);
    } else {
        QueueFor(task->waitsFor).push_back(task);
    }
}

// Tasks that wait again line up behind those that were still waiting.
void Scheduler::ResumeDue(Queue& queue) {
    const std::size_t waiting = queue.size();
    for (std::size_t i = 0; i < waiting; ++i) {
        if (!queue[i]->over && !IsDue(*queue[i])) continue;
        const std::shared_ptr<Task> task = std::move(queue[i]);
        if (!task->over) Resume(task);
    }
    std::erase(queue, nullptr);
}

void Scheduler::Retire(Task& task) {
    // Destroying the frame runs its scope guards, which may start and stop routines: do it last.
    const Routine routine = std::move(task.routine);
    std::erase_if(task.owner->tasks_, [&](const std::shared_ptr<Task>& other) { return other.get() == &task; });
}

}  // namespace gloam
