// Timed routines: coroutines that a component starts and that wait across frames.
//
// Take parameters by value. A lambda that is itself a routine must not capture, since its closure is gone at the first
// wait. GCC 12 destroys temporaries of a co_await expression twice when they are built in braces or captured by a
// lambda there, so give such values a name first unless they are trivial (numbers, `this`, Refs).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace gloam {

struct Task;

// Names a started routine. False once that routine has ended or was stopped; `co_await` it to wait for that.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::nullptr_t) {}
    explicit RoutineHandle(std::weak_ptr<Task> task) : task_(std::move(task)) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // Does nothing if the routine is not running. One that stops itself goes on until its next wait.
    void Stop() const;

private:
    std::weak_ptr<Task> task_;
};

// What a routine can wait for; made by the functions below.
struct Wait {
    enum class Kind { Frame, GameTime, RealTime, EndOfFrame, PhysicsStep };

    Kind kind = Kind::Frame;
    float seconds = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> frame) const;
    void await_resume() const noexcept {}
};

// Timed waits end in a later frame even when the time is 0.
inline Wait Seconds(float seconds) {
    return {Wait::Kind::GameTime, seconds};
}
inline Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealTime, seconds};
}
inline Wait NextFrame() {
    return {Wait::Kind::Frame};
}
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
inline Wait PhysicsStep() {
    return {Wait::Kind::PhysicsStep};
}

// Does nothing until it is given to Component::Start or awaited by another routine, which then runs it as its own part.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::coroutine_handle<> caller;
        std::exception_ptr failure;

        struct Return {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Frame frame) const noexcept;
            void await_resume() const noexcept {}
        };
        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        Return final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(frame_, other.frame_);
        return *this;
    }
    ~Routine();

    bool await_ready() const noexcept { return !frame_; }
    void await_suspend(std::coroutine_handle<> caller) const;
    // Rethrows what ended the routine, if anything did.
    void await_resume() const;

private:
    friend class Scheduler;

    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

// Test the condition at once, and then every frame.
Routine Until(std::function<bool()> condition);
Routine While(std::function<bool()> condition);

Routine operator co_await(RoutineHandle handle);

}  // namespace gloam
