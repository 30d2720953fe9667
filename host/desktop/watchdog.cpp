#include "desktop/watchdog.h"

namespace zentok::host {

Watchdog::Watchdog(Now now, WatchdogLimits limits) : now_(std::move(now)), limits_(limits), stateSince_(now_()) {}

void Watchdog::pageOpened() {
    std::lock_guard guard(lock_);
    ++openPages_;
    state_ = WatchdogState::connected;
}

void Watchdog::pageSpoke() {
    std::lock_guard guard(lock_);
    state_ = WatchdogState::connected;
}

void Watchdog::pageClosed() {
    // Read the clock before taking the lock, so nothing slow happens under it;
    // state and time change in one hold, so a tick never pairs `lost` with
    // the start time.
    const Clock::time_point closedAt = now_();
    std::lock_guard guard(lock_);
    if (openPages_ > 0) --openPages_;
    if (openPages_ > 0) return;
    state_ = WatchdogState::lost;
    stateSince_ = closedAt;
}

bool Watchdog::pageIsGone() const {
    WatchdogState state;
    Clock::time_point since;
    {
        std::lock_guard guard(lock_);
        state = state_;
        since = stateSince_;
    }
    const Clock::duration elapsed = now_() - since;
    switch (state) {
    case WatchdogState::waiting: return elapsed > limits_.firstPage;
    case WatchdogState::lost: return elapsed > limits_.lossGrace;
    case WatchdogState::connected: return false;
    }
    return false;
}

WatchdogState Watchdog::state() const {
    std::lock_guard guard(lock_);
    return state_;
}

int Watchdog::openPages() const {
    std::lock_guard guard(lock_);
    return openPages_;
}

WatchdogTimer::WatchdogTimer(const Watchdog& watchdog, Watchdog::Clock::duration tick, std::function<void()> onPageGone)
    : watchdog_(watchdog), onPageGone_(std::move(onPageGone)), thread_([this, tick] { run(tick); }) {}

WatchdogTimer::~WatchdogTimer() {
    {
        std::lock_guard guard(stopLock_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    thread_.join();
}

void WatchdogTimer::run(Watchdog::Clock::duration tick) {
    // Ticks keep a fixed rhythm from the start, whatever a check costs.
    auto nextTick = Watchdog::Clock::now() + tick;
    std::unique_lock guard(stopLock_);
    for (;;) {
        if (stopSignal_.wait_until(guard, nextTick, [this] { return stopping_; })) return;
        nextTick += tick;
        guard.unlock();
        if (watchdog_.pageIsGone()) onPageGone_();
        guard.lock();
    }
}

}  // namespace zentok::host
