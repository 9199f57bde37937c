/*
 * Turns a component's routines and delayed calls into tasks that the Scheduler runs for it. A
 * method given by name is bound to a guarded call, then wrapped in a small coroutine that waits
 * and calls it. The role and name stored with a task are what later stopping and asking go by.
 * Enabling and resting are passed on to the Stage.
 */
#include "platform/scene/component.h"

#include "platform/common/log.h"
#include "platform/common/time.h"
#include "platform/scene/pools.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/stage.h"

namespace gloam {
namespace {

Routine CallLater(float seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    // The call no longer counts as pending while it runs.
    Scheduler::Current().method.clear();
    action();
}

// Keeps to its schedule, so that the period does not stretch to a whole number of frames.
Routine CallRepeatedly(float firstSeconds, float everySeconds, std::function<void()> action) {
    // Each wait is measured from the due time, not from the last call: with 1 and 0.5 the calls
    // fall due 1, 1.5 and 2 seconds after the start, and one made at 1.02 is followed by a wait of
    // 0.48.
    for (double due = Time::PreciseNow() + firstSeconds;; due += everySeconds) {
        co_await Seconds(static_cast<float>(due - Time::PreciseNow()));
        action();
    }
}

// Looks the name up at once, so an unknown one throws here and not when the call is due. Guarded
// logs an exception from the method, so a repeating call goes on after it.
std::function<void()> Bind(Component& component, std::string_view name) {
    const Method* method = component.GetClass().FindMethod(name);
    if (!method) throw std::logic_error(Format("{0} has no method {1}", component.GetClass().name, name));
    return [&component, method] { component.Guarded([&] { method->Invoke(component.Instance(), {}); }); };
}

}  // namespace

REFLECT(Component) {
    type.AddField("enabled", &Self::enabled_);
    METHODS(SetEnabled);
}

Component::~Component() = default;

void* Component::operator new(std::size_t size) {
    return pools::ForComponent(size);
}

void Component::operator delete(void* address, std::size_t size) {
    pools::FreeComponent(address, size);
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(enabled_, enabled) != enabled && owner_) ++owner_->partsRevision_;
    // Before creation only the flag is stored.
    if (created_) Stage::Get().SyncRunning(*this);
}

void Component::Rest(Callback callback, bool resting) {
    Stage::Get().SetResting(*this, callback, resting);
}

RoutineHandle Component::Start(Routine routine) {
    if (dying_ || !owner_->ActiveInHierarchy()) return {};
    return Scheduler::Start(*this, std::move(routine), Task::Role::Routine);
}

void Component::StopAllRoutines() {
    // Delayed calls are in tasks_ too; the role spares them.
    if (!tasks_.empty()) Scheduler::StopIf(*this, [](const Task& task) { return task.role == Task::Role::Routine; });
}

RoutineHandle Component::After(float seconds, std::function<void()> action) {
    if (dying_) return {};
    return Scheduler::Start(*this, CallLater(seconds, std::move(action)), Task::Role::DelayedCall);
}

void Component::Invoke(std::string_view method, float seconds) {
    if (!dying_) Scheduler::Start(*this, CallLater(seconds, Bind(*this, method)), Task::Role::DelayedCall, method);
}

void Component::InvokeRepeating(std::string_view method, float firstSeconds, float everySeconds) {
    if (dying_) return;
    Scheduler::Start(*this, CallRepeatedly(firstSeconds, everySeconds, Bind(*this, method)), Task::Role::DelayedCall,
                     method);
}

bool Component::IsInvoking(std::string_view method) const {
    // A repeating call keeps its name, so it counts even while it runs.
    return std::ranges::any_of(tasks_, [&](const auto& task) { return !task->over && task->method == method; });
}

void Component::CancelInvoke(std::string_view method) {
    Scheduler::StopIf(*this, [&](const Task& task) {
        // An empty name matches the calls of After too.
        return task.role == Task::Role::DelayedCall && (method.empty() || task.method == method);
    });
}

void Component::ReportFailure(const std::exception& failure) const {
    Log::Error("{0} ({1}): {2}", owner_->Path(), class_->name, failure.what());
}

}  // namespace gloam
