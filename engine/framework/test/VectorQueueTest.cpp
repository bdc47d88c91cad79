/*
 * Checks that VectorQueue keeps first-in, first-out order, mostly by running the same operations
 * on a std::deque and comparing contents. The patterns mix growth, emptying and long runs of pops
 * with values still queued, since reuse of the front part must not disturb the order.
 */
#include "engine/framework/VectorQueue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

using framework::VectorQueue;

namespace {

// The pushes of a step run before its pops.
struct Step {
    int pushes;
    int pops;
};

// Runs the steps on a queue and on a deque side by side, comparing the whole queue after
// every step.
void RunAgainstDeque(const std::vector<Step>& steps)
{
    VectorQueue<std::uint64_t> queue;
    std::deque<std::uint64_t> expected;
    // Values count up from 1 and never repeat within a run, so a lost, doubled or misplaced one
    // shows up in the comparison.
    std::uint64_t next = 1;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        for (int i = 0; i < steps[s].pushes; ++i) {
            queue.push_back(next);
            expected.push_back(next++);
            ASSERT_EQ(queue.back(), expected.back());
        }
        // Pops beyond what is held are cut off here, so a step such as {0, 20} just empties the
        // queue.
        for (int i = 0; i < steps[s].pops && !expected.empty(); ++i) {
            ASSERT_EQ(queue.front(), expected.front()) << "step " << s;
            queue.pop_front();
            expected.pop_front();
        }
        ASSERT_EQ(queue.empty(), expected.empty()) << "step " << s;
        ASSERT_EQ(queue.size(), expected.size()) << "step " << s;
        ASSERT_EQ(std::vector<std::uint64_t>(queue.cbegin(), queue.cend()),
                  std::vector<std::uint64_t>(expected.begin(), expected.end()))
            << "step " << s;
    }
}

} // namespace

TEST(VectorQueue, KeepsTheOrderOfADequeThroughEveryPattern)
{
    // In the last case the queue holds 200, 50, 40, 1 and finally 6 values after its steps.
    const std::vector<std::vector<Step>> cases = {
        {{1, 1}, {1, 1}, {2, 2}},                       // emptied after every step
        {{3, 1}, {3, 1}, {3, 1}, {3, 1}, {0, 20}},      // growing, then emptied by more pops than held
        {{40, 0}, {1, 33}, {1, 1}, {1, 1}, {50, 40}},   // many taken from the front while others stay
        {{200, 0}, {0, 150}, {10, 20}, {0, 39}, {5, 0}}, // dropping the front part more than once
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        // A failed ASSERT leaves only the helper, so the remaining cases still run; the trace
        // names the case.
        RunAgainstDeque(cases[c]);
    }
}

TEST(VectorQueue, AQueueNeverEmptyAlternatingPushAndPopStaysInOrder)
{
    // Five values stay queued after each later step, so the queue never gets a chance to start
    // over from empty.
    std::vector<Step> steps(1, Step{5, 0});
    for (int i = 0; i < 500; ++i)
        steps.push_back({1, 1});
    RunAgainstDeque(steps);
}

TEST(VectorQueue, ClearEmptiesAndTheQueueTakesValuesAgain)
{
    VectorQueue<int> queue;
    EXPECT_TRUE(queue.empty());
    for (int i = 0; i < 50; ++i)
        queue.push_back(i);
    for (int i = 0; i < 40; ++i)
        queue.pop_front();
    // Ten values remain and forty have been taken, so clear has to drop both the rest and any
    // trace of the earlier pops.
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.size(), 0u);
    queue.push_back(7);
    queue.front() += 1;
    EXPECT_EQ(queue.front(), 8);
    EXPECT_EQ(queue.back(), 8);
    EXPECT_EQ(queue.size(), 1u);
}

TEST(VectorQueue, ARunAppendedComesOutAfterWhatWasQueued)
{
    VectorQueue<int> queue;
    std::deque<int> expected;
    // The first run holds three values so that the pop after the empty run still finds one: 2 and
    // 3 remain, then only 3.
    const std::vector<std::vector<int>> runs = {{1, 2, 3}, {}, {4}, std::vector<int>(40, 5), {6, 7}};
    for (const std::vector<int>& run : runs) {
        queue.append(run.begin(), run.end());
        expected.insert(expected.end(), run.begin(), run.end());
        queue.pop_front();
        expected.pop_front();
        ASSERT_EQ(std::vector<int>(queue.cbegin(), queue.cend()), std::vector<int>(expected.begin(), expected.end()));
    }
}
