// The count of connections served at once, without a server: which
// connection is asked to close, and when.
#include <gtest/gtest.h>

#include <vector>

#include "http/connection_slots.h"

namespace {

namespace host = zentok::host;
using namespace std::chrono_literals;

// `count` connections let in, each noting its number in `closed` when it is
// asked to close.
std::vector<std::shared_ptr<host::ConnectionSlot>> admitNoted(host::ConnectionSlots& slots, std::size_t count,
                                                               std::vector<std::size_t>& closed) {
    std::vector<std::shared_ptr<host::ConnectionSlot>> admitted;
    for (std::size_t i = 0; i < count; ++i) {
        admitted.push_back(slots.admit(0ms));
        if (!admitted.back()) break;
        admitted.back()->onEviction([&closed, i] { closed.push_back(i); });
    }
    return admitted;
}

// The cap's number of connections are let in side by side; the one past it
// asks the connection idle longest to close, and that one alone. One that is
// working on a request is never asked.
TEST(ConnectionSlots, TheOnePastTheCapClosesTheIdlest) {
    for (const std::size_t capacity : {1, 2, 5}) {
        SCOPED_TRACE(capacity);
        const auto slots = std::make_shared<host::ConnectionSlots>(capacity);
        std::vector<std::size_t> closed;
        auto admitted = admitNoted(*slots, capacity, closed);
        ASSERT_EQ(admitted.size(), capacity);
        ASSERT_TRUE(admitted.back());
        EXPECT_EQ(closed, std::vector<std::size_t>{}) << "a connection was closed below the cap";
        admitted.push_back(slots->admit(0ms));
        ASSERT_TRUE(admitted.back());
        EXPECT_EQ(closed, std::vector<std::size_t>{0});
    }
}

TEST(ConnectionSlots, ABusyConnectionIsNeverTheOneClosed) {
    const auto slots = std::make_shared<host::ConnectionSlots>(3);
    std::vector<std::size_t> closed;
    auto admitted = admitNoted(*slots, 3, closed);
    admitted[0]->busy();
    admitted.push_back(slots->admit(0ms));
    EXPECT_EQ(closed, std::vector<std::size_t>{1});
}

// A connection that has shown it is alive (the page's socket) keeps its slot
// while it is idle longest; once its sign has run out it is idle like any.
TEST(ConnectionSlots, ALiveConnectionIsNotClosedWhileItsSignHolds) {
    for (const auto span : {std::chrono::nanoseconds(1h), std::chrono::nanoseconds(0)}) {
        SCOPED_TRACE(span.count());
        const auto slots = std::make_shared<host::ConnectionSlots>(3);
        std::vector<std::size_t> closed;
        auto admitted = admitNoted(*slots, 3, closed);
        admitted[0]->alive(span);
        admitted.push_back(slots->admit(0ms));
        EXPECT_EQ(closed, std::vector<std::size_t>{span > 0ns ? 1u : 0u});
    }
}

// A connection whose request is still arriving is asked to close only when
// none is idle, and only once it has taken longer than a request may.
struct StalledCase {
    const char* name;
    std::chrono::nanoseconds requestPatience;
    bool oneIdle;
    std::vector<std::size_t> closed;
};

TEST(ConnectionSlots, ARequestStillArrivingIsClosedOnlyPastItsPatienceAndWhenNoneIsIdle) {
    const StalledCase cases[] = {
        {"past its patience, none idle", 0ns, false, {0}},
        {"past its patience, one idle", 0ns, true, {2}},
        {"within its patience", 1h, false, {}},
    };
    for (const StalledCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto slots = std::make_shared<host::ConnectionSlots>(3, c.requestPatience);
        std::vector<std::size_t> closed;
        auto admitted = admitNoted(*slots, 3, closed);
        admitted[0]->reading();
        admitted[1]->busy();
        if (c.oneIdle) admitted[2]->idle(); else admitted[2]->busy();
        admitted.push_back(slots->admit(0ms));
        EXPECT_EQ(closed, c.closed);
    }
}

}  // namespace
