/*
 * Checks that a name can be held by one PresenceLock at a time and becomes free when its holder is
 * destroyed.
 */
#include "engine/server/PresenceLock.h"

#include "platform/com/test/TemporaryRegistry.h"

#include <gtest/gtest.h>

#include <optional>

namespace server {
namespace {

TEST(PresenceLock, TheMarkIsHeldUntilTheHolderGoes)
{
    TemporaryRegistry registry;
    // Optional, so that reset can end the holder's life midway through the test.
    std::optional<PresenceLock> first;
    first.emplace("EngineEnJa");
    EXPECT_TRUE(first->Held());
    EXPECT_FALSE(PresenceLock("EngineEnJa").Held()) << "a second holder finds the mark taken";
    EXPECT_TRUE(PresenceLock("EngineLocator").Held()) << "another name is another mark";
    first.reset();
    EXPECT_TRUE(PresenceLock("EngineEnJa").Held());
}

} // namespace
} // namespace server
