/*
 * Checks how the program's start mode is found from its command line, how that line is joined from
 * the arguments, and how a start on behalf of a client is recognised. The first check looks at the
 * end of the joined line, the last at separate arguments.
 */
#include "engine/server/ServerSwitch.h"

#include <gtest/gtest.h>

#include <vector>

namespace server {
namespace {

struct SwitchCase {
    const char* commandLine;
    ServerSwitch expected;
};

TEST(ServerSwitch, OnlyASwitchThatEndsTheLineCounts)
{
    // The cases agree on one rule: the text after the last '-' or '/' must equal the switch,
    // ignoring case. A trailing blank or word therefore spoils it, while a program path ending in
    // /-RegServer counts as a switch.
    const std::vector<SwitchCase> cases{
        {"/usr/bin/EngineEnJa /RegServer", ServerSwitch::RegServer},
        {"/usr/bin/EngineEnJa -REGSERVER", ServerSwitch::RegServer},
        {"/usr/bin/EngineEnJa -regserver", ServerSwitch::RegServer},
        {"/usr/bin/EngineEnJa /UnregServer", ServerSwitch::UnregServer},
        {"/usr/bin/EngineEnJa -UNREGSERVER", ServerSwitch::UnregServer},
        {"/usr/bin/EngineEnJa /RegServer now", ServerSwitch::Run},
        {"/usr/bin/EngineEnJa -RegServer ", ServerSwitch::Run},
        {"/usr/bin/EngineEnJa /RegServerX", ServerSwitch::Run},
        {"/usr/bin/EngineEnJa RegServer", ServerSwitch::Run},
        {"/usr/bin/EngineEnJa -Embedding", ServerSwitch::Run},
        {"/usr/bin/EngineEnJa", ServerSwitch::Run},
        {"/opt/my-suite/bin/EngineEnJa -RegServer", ServerSwitch::RegServer},
        {"/opt/a-b/c/EngineEnJa", ServerSwitch::Run},
        {"/opt/x/-RegServer", ServerSwitch::RegServer},
        {"/opt/x/-RegServer/EngineEnJa", ServerSwitch::Run},
        {"EngineEnJa --RegServer", ServerSwitch::RegServer},
        {"EngineEnJa -/UnregServer", ServerSwitch::UnregServer},
        {"", ServerSwitch::Run},
        {"-", ServerSwitch::Run},
    };
    for (const SwitchCase& c : cases)
        EXPECT_EQ(FindServerSwitch(c.commandLine), c.expected) << c.commandLine;
}

TEST(ServerSwitch, TheCommandLineIsTheArgumentsJoinedByBlanks)
{
    const char* const argv[] = {"/opt/bin/EngineEnJa", "/RegServer", "now"};
    EXPECT_EQ(CommandLineOf(3, argv), "/opt/bin/EngineEnJa /RegServer now");
    // A count of 2 leaves out "now", so the switch ends the line; with all three arguments it no
    // longer does.
    EXPECT_EQ(FindServerSwitch(CommandLineOf(2, argv)), ServerSwitch::RegServer);
    EXPECT_EQ(FindServerSwitch(CommandLineOf(3, argv)), ServerSwitch::Run);
    EXPECT_EQ(CommandLineOf(0, argv), "");
}

TEST(ServerSwitch, OnlyAnEmbeddingArgumentSaysTheProgramWasStartedForAClient)
{
    struct Case {
        std::vector<const char*> argv;
        bool expected;
    };
    // The argument may stand anywhere after the program's own path, which is not examined:
    // /opt/-Embedding alone gives false. A marker in front and the exact word are both required,
    // in any case.
    const std::vector<Case> cases{
        {{"/usr/bin/EngineEnJa", "-Embedding"}, true},
        {{"/usr/bin/EngineEnJa", "/EMBEDDING"}, true},
        {{"/usr/bin/EngineEnJa", "now", "-embedding"}, true},
        {{"/usr/bin/EngineEnJa"}, false},
        {{"/usr/bin/EngineEnJa", "Embedding"}, false},
        {{"/usr/bin/EngineEnJa", "-Embeddings"}, false},
        {{"/usr/bin/EngineEnJa", "-RegServer"}, false},
        {{"/opt/-Embedding"}, false},
    };
    // The last argument labels a failure, so each case needs at least one.
    for (const Case& c : cases)
        EXPECT_EQ(StartedForClient(static_cast<int>(c.argv.size()), c.argv.data()), c.expected) << c.argv.back();
}

} // namespace
} // namespace server
