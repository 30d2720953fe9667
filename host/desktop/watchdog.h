#pragma once
// Ends the program when its page is gone. The page holds a websocket open
// (page_socket.h); the record below says whether one is live, and a timer thread
// looks at it every tick.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace zentok::host {

enum class WatchdogState { waiting = 0, connected = 1, lost = 2 };

struct WatchdogLimits {
    std::chrono::steady_clock::duration firstPage = std::chrono::seconds(15);  // from start to the first connection
    std::chrono::steady_clock::duration lossGrace = std::chrono::seconds(3);   // from a loss to a new connection
};

class Watchdog {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // The start time is taken now: the state is `waiting` since then.
    explicit Watchdog(Now now = &Clock::now, WatchdogLimits limits = {});

    // The page sockets: every open one counts, so that one tab closing does
    // not mark another, quiet, tab as gone.
    void pageOpened();   // a socket's first message: `connected`
    void pageSpoke();    // a message began on an open socket: `connected`
    void pageClosed();   // an open socket ended, at this moment: `lost` if it was the last one

    // True when the page never came within the first limit, or has been gone
    // longer than the grace; exactly the limit is not yet too long.
    bool pageIsGone() const;

    WatchdogState state() const;
    int openPages() const;

private:
    Now now_;
    WatchdogLimits limits_;
    mutable std::mutex lock_;  // guards the members below; state and time change together
    WatchdogState state_ = WatchdogState::waiting;
    Clock::time_point stateSince_;
    int openPages_ = 0;
};

// Asks the watchdog at every tick (the first one tick after construction) and
// calls `onPageGone` when the page is gone. In the program `onPageGone` ends
// the process; the destructor stops the thread for tests.
class WatchdogTimer {
public:
    WatchdogTimer(const Watchdog& watchdog, Watchdog::Clock::duration tick, std::function<void()> onPageGone);
    ~WatchdogTimer();
    WatchdogTimer(const WatchdogTimer&) = delete;
    WatchdogTimer& operator=(const WatchdogTimer&) = delete;

private:
    void run(Watchdog::Clock::duration tick);

    const Watchdog& watchdog_;
    std::function<void()> onPageGone_;
    std::mutex stopLock_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace zentok::host
