#include "desktop/watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace {

using zentok::host::Watchdog;
using zentok::host::WatchdogState;
using zentok::host::WatchdogTimer;
using namespace std::chrono_literals;

// A clock that moves only when the test moves it.
class ManualClock {
public:
    Watchdog::Now now() {
        return [this] { return Watchdog::Clock::time_point(Watchdog::Clock::duration(ticks_.load())); };
    }
    void advance(Watchdog::Clock::duration d) { ticks_ += d.count(); }

private:
    std::atomic<Watchdog::Clock::rep> ticks_{1'000'000'000};
};

TEST(WatchdogRules, WaitingForTheFirstPageLastsStrictlyMoreThanFifteenSeconds) {
    ManualClock clock;
    Watchdog watchdog(clock.now());
    EXPECT_EQ(watchdog.state(), WatchdogState::waiting);
    clock.advance(15s);
    EXPECT_FALSE(watchdog.pageIsGone()) << "exactly 15 s is not yet too long";
    clock.advance(1ns);
    EXPECT_TRUE(watchdog.pageIsGone());
}

TEST(WatchdogRules, AConnectedPageIsNeverGone) {
    ManualClock clock;
    Watchdog watchdog(clock.now());
    clock.advance(10s);
    watchdog.pageOpened();
    clock.advance(24h);
    EXPECT_EQ(watchdog.state(), WatchdogState::connected);
    EXPECT_FALSE(watchdog.pageIsGone());
}

TEST(WatchdogRules, ALostPageIsGoneStrictlyMoreThanThreeSecondsAfterTheLoss) {
    ManualClock clock;
    Watchdog watchdog(clock.now());
    watchdog.pageOpened();
    clock.advance(60s);  // long past the first-page limit: only the loss time counts now
    watchdog.pageClosed();
    EXPECT_EQ(watchdog.state(), WatchdogState::lost);
    clock.advance(3s);
    EXPECT_FALSE(watchdog.pageIsGone()) << "exactly 3 s is not yet too long";
    clock.advance(1ns);
    EXPECT_TRUE(watchdog.pageIsGone());
}

TEST(WatchdogRules, AReturningPageWithinTheGraceKeepsTheProgram) {
    ManualClock clock;
    Watchdog watchdog(clock.now());
    watchdog.pageOpened();
    watchdog.pageClosed();  // a reload: the old page's socket closes first
    clock.advance(2s);
    watchdog.pageOpened();
    clock.advance(10s);
    EXPECT_FALSE(watchdog.pageIsGone());
}

TEST(WatchdogRules, ConnectingKeepsTheTimeOfTheLastLoss) {
    // A reload, then the page goes: the grace counts from the second loss.
    ManualClock clock;
    Watchdog watchdog(clock.now());
    watchdog.pageOpened();
    watchdog.pageClosed();
    clock.advance(1s);
    watchdog.pageOpened();
    clock.advance(5s);
    watchdog.pageClosed();
    clock.advance(2s);
    EXPECT_FALSE(watchdog.pageIsGone());
    clock.advance(2s);
    EXPECT_TRUE(watchdog.pageIsGone());
}

TEST(WatchdogRules, OnlyTheLastOpenPageClosingIsALoss) {
    // Tab A stays open but quiet (a throttled background tab); tab B opens
    // and closes. A still counts, however long it says nothing.
    ManualClock clock;
    Watchdog watchdog(clock.now());
    watchdog.pageOpened();  // A
    watchdog.pageOpened();  // B
    EXPECT_EQ(watchdog.openPages(), 2);
    clock.advance(1s);
    watchdog.pageClosed();  // B
    EXPECT_EQ(watchdog.state(), WatchdogState::connected);
    clock.advance(1h);
    EXPECT_FALSE(watchdog.pageIsGone());
    watchdog.pageSpoke();   // A, after all
    watchdog.pageClosed();  // A
    EXPECT_EQ(watchdog.openPages(), 0);
    EXPECT_EQ(watchdog.state(), WatchdogState::lost);
    clock.advance(3s + 1ns);
    EXPECT_TRUE(watchdog.pageIsGone());
}

TEST(WatchdogTimerTest, CallsWhenThePageIsGoneAndNotBefore) {
    ManualClock clock;
    Watchdog watchdog(clock.now());
    watchdog.pageOpened();
    std::promise<void> gone;
    std::atomic<bool> called{false};
    WatchdogTimer timer(watchdog, 5ms, [&] {
        if (!called.exchange(true)) gone.set_value();
    });
    std::future<void> goneSignal = gone.get_future();
    // Many ticks pass while the page is connected.
    EXPECT_EQ(goneSignal.wait_for(100ms), std::future_status::timeout);
    watchdog.pageClosed();
    clock.advance(3s + 1ns);
    EXPECT_EQ(goneSignal.wait_for(30s), std::future_status::ready);
}

TEST(WatchdogTimerTest, TheFirstTickComesOneTickAfterTheStart) {
    ManualClock clock;
    Watchdog watchdog(clock.now());
    clock.advance(16s);  // gone from the very start
    std::atomic<int> calls{0};
    {
        WatchdogTimer timer(watchdog, 1h, [&] { ++calls; });
    }  // stopped long before its first tick
    EXPECT_EQ(calls, 0);
}

}  // namespace
