/*
 * Counts the connections served at once and picks one to close when a newcomer needs a place. Each
 * slot records its connection's state under the table's one lock, and admission reads those
 * records to choose. An evicted slot still counts until its destructor releases it, which is what
 * wakes a waiting newcomer.
 */
#include "http/connection_slots.h"

namespace zentok::host {

ConnectionSlot::~ConnectionSlot() { owner_->release(*this); }

void ConnectionSlot::idle() {
    std::lock_guard guard(owner_->lock_);
    state_ = State::idle;
    since_ = Clock::now();
}

void ConnectionSlot::reading() {
    std::lock_guard guard(owner_->lock_);
    state_ = State::reading;
    since_ = Clock::now();
}

void ConnectionSlot::busy() {
    std::lock_guard guard(owner_->lock_);
    state_ = State::busy;
}

void ConnectionSlot::alive(Clock::duration span) {
    std::lock_guard guard(owner_->lock_);
    aliveUntil_ = Clock::now() + span;
}

void ConnectionSlot::onEviction(std::function<void()> close) {
    std::lock_guard guard(owner_->lock_);
    close_ = std::move(close);
}

std::shared_ptr<ConnectionSlot> ConnectionSlots::admit(std::chrono::milliseconds patience) {
    std::unique_lock guard(lock_);
    const auto hasRoom = [this] { return slots_.size() < capacity_ + evictionSlack; };
    // With a capacity of 512, newcomer 513 triggers one eviction and enters at once; with 576
    // slots held it has to wait.
    if (slots_.size() >= capacity_) evictIdlestLocked();
    if (!hasRoom()) {
        room_.wait_for(guard, patience, [&] { return hasRoom() || closing_ == 0; });
        if (!hasRoom()) evictIdlestLocked();
        if (!hasRoom()) return nullptr;
    }
    std::shared_ptr<ConnectionSlot> slot(new ConnectionSlot(shared_from_this()));
    slot->place_ = slots_.insert(slots_.end(), slot.get());
    return slot;
}

bool ConnectionSlots::evictIdlest() {
    std::lock_guard guard(lock_);
    return evictIdlestLocked();
}

// The slot longest in `state` since before `before`, that may be closed now.
ConnectionSlot* ConnectionSlots::idlestLocked(ConnectionSlot::State state, ConnectionSlot::Clock::time_point before) const {
    ConnectionSlot* idlest = nullptr;
    const auto now = ConnectionSlot::Clock::now();
    for (ConnectionSlot* slot : slots_) {
        // A slot without a closing callback cannot be asked, and one already asked is passed over,
        // so closing_ counts it once.
        if (slot->state_ != state || slot->since_ > before || slot->evicted_ || !slot->close_ || slot->aliveUntil_ > now)
            continue;
        if (!idlest || slot->since_ < idlest->since_) idlest = slot;
    }
    return idlest;
}

bool ConnectionSlots::evictIdlestLocked() {
    using State = ConnectionSlot::State;
    const auto now = ConnectionSlot::Clock::now();
    ConnectionSlot* idlest = idlestLocked(State::idle, now);
    // With five seconds of patience, a request begun three seconds ago is spared and one begun
    // eight seconds ago qualifies.
    if (!idlest) idlest = idlestLocked(State::reading, now - requestPatience_);
    if (!idlest) return false;
    idlest->evicted_ = true;
    ++closing_;
    // Only posts the closing, so it may run under the lock.
    idlest->close_();
    return true;
}

void ConnectionSlots::release(ConnectionSlot& slot) {
    {
        std::lock_guard guard(lock_);
        // Erasing by the stored iterator needs no search; list iterators stay valid while other
        // slots come and go.
        slots_.erase(slot.place_);
        if (slot.evicted_) --closing_;
    }
    room_.notify_one();
}

}  // namespace zentok::host
