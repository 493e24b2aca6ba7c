// The Win32 message loop: one-shot loop timers, calls handed in from other threads, and the
// modal wait, nested and at the program's end.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/backend/MessageLoop.h"
#include "platform/backends/win32/Win32MessageLoop.h"
#include "platform/controls/Forms.h"

namespace {
using Clock = std::chrono::steady_clock;

// Runs a wait that a timer ends after `milliseconds`, so that a test that goes wrong ends too.
bool WaitAtMost(TModalWait& wait, long milliseconds) {
    TLoopTimer limit([&] { wait.Finish(); });
    limit.Start(milliseconds);
    return wait.Run();
}

TEST(LoopTimer, CallsOnceAfterItsTimeAndNotWhenStoppedOrStartedAgain) {
    int first = 0, stopped = 0, restarted = 0;
    TLoopTimer once([&] { ++first; });
    TLoopTimer never([&] { ++stopped; });
    TLoopTimer later([&] { ++restarted; });
    const auto start = Clock::now();
    once.Start(50);
    never.Start(50);
    never.Stop();
    later.Start(50);
    later.Start(400);
    TModalWait wait;
    EXPECT_TRUE(WaitAtMost(wait, 300));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(restarted, 0) << "the second start dropped the first one's call";
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(290));
}

// A timer may start itself again, and destroy itself, from its own call.
TEST(LoopTimer, TicksAgainWhenStartedFromItsCallAndMayBeDestroyedThere) {
    int ticks = 0;
    TModalWait wait;
    std::unique_ptr<TLoopTimer> timer;
    timer = std::make_unique<TLoopTimer>([&] {
        if (++ticks < 5) {
            timer->Start(10);
            return;
        }
        timer.reset();
        wait.Finish();
    });
    timer->Start(10);
    EXPECT_TRUE(WaitAtMost(wait, 2'000));
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(timer, nullptr);
}

TEST(ModalWait, ReturnsAtOnceWhenFinishedBeforeRun) {
    TModalWait wait;
    wait.Finish();
    const auto start = Clock::now();
    EXPECT_TRUE(wait.Run());
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
}

// The outer wait is finished from inside the inner one: it returns once the inner one has.
TEST(ModalWait, FinishedFromANestedWaitReturnsWhenThatOneHas) {
    TModalWait outer, inner;
    bool innerReturned = false;
    TLoopTimer nest([&] {
        TLoopTimer finishBoth([&] {
            outer.Finish();
            inner.Finish();
        });
        finishBoth.Start(20);
        innerReturned = inner.Run();
    });
    nest.Start(20);
    EXPECT_TRUE(WaitAtMost(outer, 2'000));
    EXPECT_TRUE(innerReturned);
}

TEST(ModalWait, IsFinishedByACallFromAnotherThread) {
    TModalWait wait;
    std::thread worker;
    TLoopTimer start(
        [&] { worker = std::thread([&] { win32::CallFromLoop([&] { wait.Finish(); }); }); });
    start.Start(10);
    const auto begin = Clock::now();
    EXPECT_TRUE(WaitAtMost(wait, 5'000));
    EXPECT_LT(Clock::now() - begin, std::chrono::seconds(2));
    worker.join();
}

// The program's end leaves the inner wait and the outer one, each with false, and a wait begun
// afterwards returns false at once.
TEST(ModalWait, TheProgramsEndLeavesEveryWaitUnfinished) {
    TModalWait outer, inner, later;
    std::optional<bool> innerReturned;
    TLoopTimer nest([&] {
        TLoopTimer end([] { Application.Terminate(); });
        end.Start(20);
        innerReturned = inner.Run();
    });
    nest.Start(20);
    TLoopTimer limit([&] { outer.Finish(); });
    limit.Start(2'000);
    const auto start = Clock::now();
    EXPECT_FALSE(outer.Run());
    EXPECT_EQ(innerReturned, false);
    EXPECT_TRUE(Application.Terminated());
    EXPECT_FALSE(later.Run());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    Application.Shutdown();
    EXPECT_FALSE(Application.Terminated());
}
}  // namespace
