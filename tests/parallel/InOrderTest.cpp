// Units made on several threads and taken in order on the calling thread:
// each taken once, in order, with no more waiting than allowed, whatever
// order the threads finish them in; a take that fails, or a unit that
// throws, stops the run.
#include "parallel/InOrder.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A thread's own state: the thread it was made on.
struct Worker {
    std::thread::id Thread = std::this_thread::get_id();
};

// Later units are made sooner, so that the threads finish out of order.
void takeLongerForEarlierUnits(int unit, int count)
{
    std::this_thread::sleep_for(std::chrono::microseconds(50 * (count - unit % count)));
}

TEST(InOrderTest, UnitsAreTakenInOrderWithinTheWaitAllowed)
{
    const struct {
        int Count, Threads, Ahead;
    } cases[] = {{1, 1, 1}, {40, 1, 2}, {40, 3, 6}, {40, 8, 8}, {5, 8, 16}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Count << " units, " << c.Threads << " threads, " << c.Ahead << " ahead");
        std::atomic<int> begun{0}, waiting{0}, mostWaiting{0};
        std::vector<int> taken;
        const bool whole = MakeInOrder<Worker, int>(
            c.Count, c.Threads, c.Ahead, [] { return Worker{}; },
            [&](Worker &worker, int unit) {
                EXPECT_EQ(worker.Thread, std::this_thread::get_id()) << "a state used on another thread";
                ++begun;
                int now = ++waiting;
                for (int most = mostWaiting; now > most && !mostWaiting.compare_exchange_weak(most, now);)
                    ;
                takeLongerForEarlierUnits(unit, 7);
                return unit * unit;
            },
            [&](int unit, int &&square) {
                --waiting;
                EXPECT_EQ(square, unit * unit);
                taken.push_back(unit);
                return true;
            });
        EXPECT_TRUE(whole);
        ASSERT_EQ(int(taken.size()), c.Count);
        for (int k = 0; k < c.Count; ++k)
            EXPECT_EQ(taken[std::size_t(k)], k);
        EXPECT_EQ(begun, c.Count);
        EXPECT_LE(mostWaiting, c.Ahead);
    }
}

TEST(InOrderTest, ATakeThatFailsStopsTheRun)
{
    std::atomic<int> begun{0};
    std::vector<int> taken;
    const bool whole = MakeInOrder<Worker, int>(
        100, 4, 8, [] { return Worker{}; },
        [&](Worker &, int unit) {
            ++begun;
            takeLongerForEarlierUnits(unit, 5);
            return unit;
        },
        [&](int unit, int &&) {
            taken.push_back(unit);
            return unit < 9;
        });
    EXPECT_FALSE(whole);
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Begun: those taken and no more than the wait allows beyond them.
    EXPECT_LE(begun, 10 + 8);
}

TEST(InOrderTest, AUnitThatThrowsComesOutOfTheRun)
{
    std::vector<int> taken;
    const auto run = [&taken] {
        return MakeInOrder<Worker, int>(
            50, 3, 6, [] { return Worker{}; },
            [](Worker &, int unit) {
                if (unit == 7)
                    throw std::runtime_error("unit 7");
                return unit;
            },
            [&taken](int unit, int &&) {
                taken.push_back(unit);
                return true;
            });
    };
    EXPECT_THROW(run(), std::runtime_error);
    ASSERT_LE(taken.size(), 7u);
    for (std::size_t k = 0; k < taken.size(); ++k)
        EXPECT_EQ(taken[k], int(k));
}

}  // namespace
