#pragma once
// The connections the server serves at once, counted. Each holds a slot for
// its life; when every slot is taken, the connection that has been idle
// longest (waiting for a request to begin, or a websocket waiting for a
// message) is asked to close, so that a crowd of silent connections can
// never keep a real client out. With none idle, the one whose request has
// been arriving longest, past a few seconds, is asked: a client on the same
// machine sends a request in moments, so one that trickles its bytes is
// holding the place, not using it. A connection that has shown it is alive
// (the page's socket, which speaks every second) is never the one asked.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace zentok::host {

class ConnectionSlots;

class ConnectionSlot {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionSlot(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(const ConnectionSlot&) = delete;
    ~ConnectionSlot();

    // Waiting for the peer to begin something, from now on.
    void idle();
    // A request has begun to arrive, from now on: chosen to make room only
    // when none is idle and it has not arrived within the slots' patience.
    void reading();
    // Working on a request or an answer: never chosen to make room.
    void busy();
    // The peer showed it is alive: not chosen to make room for `span` from
    // now, idle or not. Each sign renews it.
    void alive(Clock::duration span);
    // How to close the connection when room is needed; called from any
    // thread, so it must only post the closing to the connection's strand.
    void onEviction(std::function<void()> close);

private:
    friend class ConnectionSlots;
    explicit ConnectionSlot(std::shared_ptr<ConnectionSlots> owner) : owner_(std::move(owner)) {}

    std::shared_ptr<ConnectionSlots> owner_;
    std::list<ConnectionSlot*>::iterator place_;
    // Guarded by the owner's lock.
    enum class State { idle, reading, busy };
    State state_ = State::idle;
    Clock::time_point since_ = Clock::now();  // idle or reading since
    Clock::time_point aliveUntil_{};
    bool evicted_ = false;
    std::function<void()> close_;
};

class ConnectionSlots : public std::enable_shared_from_this<ConnectionSlots> {
public:
    // `requestPatience`: how long a request may take to arrive before its
    // connection may be closed to make room.
    explicit ConnectionSlots(std::size_t capacity,
                             std::chrono::steady_clock::duration requestPatience = std::chrono::seconds(5))
        : capacity_(capacity), requestPatience_(requestPatience) {}

    // A slot for a new connection, or nothing when there is no room. When
    // the slots are full, the idlest connection is asked to close and the
    // newcomer is let in: closing takes a moment, so the count may pass the
    // capacity by the closings under way, never by more than evictionSlack.
    // Past that, it waits up to `patience` for the closings under way to
    // end (a crowd of newcomers can be admitted faster than the closings
    // run); with none under way nothing will make room, and it is refused at
    // once, so that a flood of connects past busy connections never makes
    // each newcomer wait in turn in the accept loop.
    std::shared_ptr<ConnectionSlot> admit(std::chrono::milliseconds patience);

    // Asks the idlest connection to close, for a server out of descriptors;
    // false when none is idle or stalled.
    bool evictIdlest();

    static constexpr std::size_t evictionSlack = 64;

private:
    friend class ConnectionSlot;
    bool evictIdlestLocked();
    ConnectionSlot* idlestLocked(ConnectionSlot::State state, ConnectionSlot::Clock::time_point before) const;
    void release(ConnectionSlot& slot);

    const std::size_t capacity_;
    const std::chrono::steady_clock::duration requestPatience_;
    std::mutex lock_;
    std::condition_variable room_;
    std::list<ConnectionSlot*> slots_;
    std::size_t closing_ = 0;  // slots asked to close that are still held
};

}  // namespace zentok::host
