/*
 * Checks that base::CriticalSection lets its owner enter repeatedly and keeps other threads out
 * until every entry is matched by a Leave.
 */
#include "platform/base/CriticalSection.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Probes from a new thread, because the owner's own TryEnter would succeed. A successful probe
// leaves again at once, and join makes the result visible here.
bool OtherThreadCanEnter(base::CriticalSection& section)
{
    bool entered = false;
    std::thread([&] {
        entered = section.TryEnter();
        if (entered)
            section.Leave();
    }).join();
    return entered;
}

} // namespace

TEST(CriticalSection, OwnerMayEnterAgainAndMustLeaveAsOften)
{
    base::CriticalSection section;
    section.Enter();
    ASSERT_TRUE(section.TryEnter());
    EXPECT_FALSE(OtherThreadCanEnter(section));
    section.Leave();
    EXPECT_FALSE(OtherThreadCanEnter(section)) << "left once of twice: still held";
    section.Leave();
    EXPECT_TRUE(OtherThreadCanEnter(section));
}

TEST(CriticalSection, ScopedLockReleasesOnExit)
{
    base::CriticalSection section;
    {
        base::CriticalSectionLock lock(section);
        EXPECT_FALSE(OtherThreadCanEnter(section));
    }
    EXPECT_TRUE(OtherThreadCanEnter(section));
}
