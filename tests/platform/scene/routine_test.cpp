/*
 * Runs coroutines on a probe component and checks when they advance, end and fail. The fixture's
 * coroutines raise one shared counter as they pass their waits, so its value tells how far they
 * came, and a second counter rises when the guard in Count is destroyed. Nested wraps another
 * coroutine and adds 100 only if that one ends normally, so a single number shows both.
 */
#include "platform/common/scope_exit.h"
#include "platform/scene/probe.h"
#include "support/world_test.h"

namespace gloam {
namespace {

class RoutineTest : public WorldTest {
protected:
    Routine Count(Wait wait) {
        // The loop below never returns, so this guard runs only when the coroutine's frame is
        // destroyed.
        const ScopeExit tidy([this] { ++tidied; });
        for (;; ++count) co_await wait;
    }
    Routine Nested(Routine inner) {
        co_await std::move(inner);
        count += 100;
    }
    Routine Act(Wait wait, std::function<void()> action) {
        co_await wait;
        action();
        ++count;
        co_await NextFrame();
        ++count;
    }

    Ref<Probe> owner = Make<Probe>();
    int count = 0;
    int tidied = 0;
};

TEST_F(RoutineTest, EachWaitKeepsItsOwnClock) {
    struct Case {
        Wait wait;
        int inASecond;
        int inAPausedSecond;
    };
    const Case cases[] = {{NextFrame(), 60, 60},
                          {EndOfFrame(), 60, 60},
                          {PhysicsStep(), 50, 0},
                          {Seconds(0.1f), 10, 0},
                          {RealSeconds(0.25f), 4, 4}};
    for (const Case& test : cases) {
        const RoutineHandle handle = owner->Start(Count(test.wait));
        for (const auto& [scale, expected] : {std::pair(1, test.inASecond), std::pair(0, test.inAPausedSecond)}) {
            Time::SetScale(scale);
            RunFor(1);
            EXPECT_EQ(std::exchange(count, 0), expected);
        }
        // Without the stop this routine would go on counting during the next case's seconds.
        handle.Stop();
    }
}

TEST_F(RoutineTest, DeactivatingEndsNestedRoutinesAndRunsTheirGuardsButDisablingDoesNot) {
    const RoutineHandle handle = owner->Start(Nested(Count(NextFrame())));
    owner->SetEnabled(false);
    RunFrames(2);
    owner->Owner()->SetActive(false);
    EXPECT_FALSE(handle);
    EXPECT_EQ(tidied, 1);
    owner->Owner()->SetActive(true);
    RunFrames(2);
    // Both counts come from the two frames run while the component was disabled; the two after
    // reactivation add none.
    EXPECT_EQ(count, 2);
}

TEST_F(RoutineTest, OneThatEndsItselfGoesOnToItsNextWait) {
    for (const std::function<void()>& ending : std::initializer_list<std::function<void()>>{
             [this] { owner->StopAllRoutines(); }, [this] { DestroyNow(owner->Owner()); }}) {
        owner->Start(Nested(Act(NextFrame(), ending)));
        RunFrames(3);
        // The 1 is the count right after the action; the second one in Act and the 100 in Nested
        // never come.
        EXPECT_EQ(std::exchange(count, 0), 1);
    }
}

TEST_F(RoutineTest, AFaultInAnAwaitedRoutineEndsItsCallerAndIsLoggedOnce) {
    owner->Start(Nested(Act(NextFrame(), [] { throw std::runtime_error("slip"); })));
    RunFrames(3);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(RoutineTest, WaitsForConditionsAndOtherRoutines) {
    bool open = false;
    const RoutineHandle gate = owner->Start(Until([&] { return open; }));
    owner->Start(Nested(operator co_await(gate)));
    RunFrames(3);
    EXPECT_EQ(count, 0);
    open = true;
    RunFrames();
    EXPECT_EQ(count, 100);
}

TEST_F(RoutineTest, DelayedCallsOutlastDeactivationUntilCancelled) {
    owner->reactions[""] = [this] { ++count; };
    owner->InvokeRepeating("Note", 0.1f, 0.025f);
    owner->Owner()->SetActive(false);
    RunFor(1.1f);
    // Calls fall at 0.1, 0.125 and so on up to 1.1 seconds: 1 + 1.0 / 0.025 = 41.
    EXPECT_EQ(count, 41);
    owner->CancelInvoke("Note");
    EXPECT_FALSE(owner->IsInvoking("Note"));
    RunFor(1);
    EXPECT_EQ(count, 41);
}

}  // namespace
}  // namespace gloam
