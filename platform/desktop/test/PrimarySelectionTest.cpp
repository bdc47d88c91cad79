/*
 * Checks that the primary selection arrives byte for byte from a client outside the test's
 * process, and that no owner, no server or a Wayland session gives an empty string. The tests that
 * need an owner assert OwnPrimaryAsAnotherClient first, which is true once the previous holder has
 * seen its selection lost, so the read cannot come too early.
 */
#include "platform/desktop/PrimarySelection.h"
#include "platform/desktop/test/SelectionOwner.h"
#include "platform/desktop/test/VirtualServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

TEST(PrimarySelectionTest, AnotherClientsSelectionIsReadWhateverItsSize)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    std::string large;
    while (large.size() < 1'500'000)
        large += "The boy reads a book. 少年は本を読む。\n";
    // The explicit length 3 keeps the NUL and the "b"; built from the bare literal, the string
    // would end after "a".
    const std::vector<std::string> cases{"The boy reads a book.", "少年は本を読む。 ü", std::string("a\0b", 3), large};
    for (const std::string& text : cases) {
        ASSERT_TRUE(desktop::test::OwnPrimaryAsAnotherClient(*server.Display(), text));
        const std::string read = desktop::ReadX11PrimarySelection(*server.Display());
        EXPECT_EQ(read.size(), text.size());
        // Compared as a bool so that a failure prints 40 bytes, not the whole large text.
        EXPECT_TRUE(read == text) << text.substr(0, 40);
    }
}

TEST(PrimarySelectionTest, WithoutAnOwnerOrAServerTheTextIsEmpty)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    EXPECT_EQ(desktop::ReadX11PrimarySelection(*server.Display()), "");
    EXPECT_EQ(desktop::ReadX11PrimarySelection(":9999"), "");
}

TEST(PrimarySelectionTest, AWaylandDesktopGivesNoSelection)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    ASSERT_TRUE(desktop::test::OwnPrimaryAsAnotherClient(*server.Display(), "selected"));
    const std::string oldDisplay = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    ::setenv("DISPLAY", server.Display()->c_str(), 1);
    EXPECT_EQ(desktop::ReadPrimarySelection(), "selected");
    ::setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    EXPECT_EQ(desktop::ReadPrimarySelection(), "");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("DISPLAY", oldDisplay.c_str(), 1);
}

} // namespace
