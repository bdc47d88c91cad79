#include "platform/ui/IdleRounds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Each step is 'm' (a pass that wants more), 'd' (a pass that is done) or 'r' (an
// idle-restarting event); the expected text lists armed state and count after each step.
struct Case {
    const char* steps;
    std::vector<std::string> after;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.steps;
}

class IdleRoundsTest : public ::testing::TestWithParam<Case> {};

TEST_P(IdleRoundsTest, FollowsPassesAndRestarts)
{
    ui::IdleRounds rounds;
    std::vector<std::string> seen;
    for (const char* step = GetParam().steps; *step != '\0'; ++step) {
        if (*step == 'r') {
            rounds.Restart();
        } else {
            rounds.PassDone(*step == 'm');
        }
        seen.push_back((rounds.Armed() ? "armed " : "idle ") + std::to_string(rounds.Count()));
    }
    EXPECT_EQ(seen, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Sequences, IdleRoundsTest,
                         ::testing::Values(Case{"mmd", {"armed 1", "armed 2", "idle 0"}},
                                           Case{"dr", {"idle 0", "armed 0"}},
                                           Case{"mmrm", {"armed 1", "armed 2", "armed 0", "armed 1"}},
                                           Case{"dd", {"idle 0", "idle 0"}}));

TEST(IdleRounds, StartsArmedAtZero)
{
    ui::IdleRounds rounds;
    EXPECT_TRUE(rounds.Armed());
    EXPECT_EQ(rounds.Count(), 0);
}

} // namespace
