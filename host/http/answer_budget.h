#pragma once
// The bytes of answers built in memory and not yet written, over all
// connections. A reader that never reads holds its answer until its time
// limit; the budget keeps any number of such readers within a fixed bound.
#include <atomic>
#include <cstddef>
#include <memory>

namespace zentok::host {

class AnswerBudget : public std::enable_shared_from_this<AnswerBudget> {
public:
    explicit AnswerBudget(std::size_t bytes) : left_(bytes) {}

    // A hold on `bytes` for as long as the returned object lives; nothing
    // when the budget cannot spare them.
    std::shared_ptr<void> hold(std::size_t bytes) {
        std::size_t left = left_.load();
        do {
            if (left < bytes) return nullptr;
        } while (!left_.compare_exchange_weak(left, left - bytes));
        return std::shared_ptr<void>(this, [self = shared_from_this(), bytes](void*) { self->left_ += bytes; });
    }

private:
    std::atomic<std::size_t> left_;
};

}  // namespace zentok::host
