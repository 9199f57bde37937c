/*
 * Suspends coroutines by leaving notes in the scheduler's current task: a wait records its kind,
 * due time and frame count, while entering or leaving a nested routine records the coroutine to go
 * on with. Nothing here resumes a coroutine itself. A RoutineHandle holds its task weakly, so it
 * can outlive it.
 */
#include "platform/scene/routine.h"

#include "platform/common/time.h"
#include "platform/scene/scheduler.h"

namespace gloam {
namespace {

void HandOver(std::coroutine_handle<> next) {
    Task& task = Scheduler::Current();
    task.innermost = next;
    task.handedOver = true;
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<Task> task = task_.lock();
    return task && !task->over;
}

void RoutineHandle::Stop() const {
    if (const std::shared_ptr<Task> task = task_.lock()) Scheduler::Stop(*task);
}

void Wait::await_suspend(std::coroutine_handle<>) const {
    Task& task = Scheduler::Current();
    task.waitsFor = kind;
    task.dueTime = (kind == Kind::RealTime ? Time::PreciseRealNow() : Time::PreciseNow()) + seconds;
    task.suspendedInFrame = Time::FrameCount();
}

// The end of a routine suspends too, which keeps `failure` readable for await_resume() until the
// Routine is destroyed. The caller is null if nobody awaited it.
void Routine::promise_type::Return::await_suspend(Frame frame) const noexcept {
    HandOver(frame.promise().caller);
}

Routine::~Routine() {
    if (frame_) frame_.destroy();
}

void Routine::await_suspend(std::coroutine_handle<> caller) const {
    frame_.promise().caller = caller;
    HandOver(frame_);
}

void Routine::await_resume() const {
    if (frame_ && frame_.promise().failure) std::rethrow_exception(frame_.promise().failure);
}

Routine Until(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

Routine While(std::function<bool()> condition) {
    while (condition()) co_await NextFrame();
}

Routine operator co_await(RoutineHandle handle) {
    while (handle) co_await NextFrame();
}

}  // namespace gloam
