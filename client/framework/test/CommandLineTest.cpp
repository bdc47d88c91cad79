/*
 * Feeds lists of arguments to AppTemplateCommandLine and checks which of them become flags. A
 * table pairs a list with the exact flags expected, in order, and with names that HasFlag must
 * accept or refuse. Two further tests cover very long arguments and the default constructor, which
 * must hold the same arguments that ProcessArguments returns.
 */
#include "client/framework/AppTemplateCommandLine.h"

#include <gtest/gtest.h>

namespace client {
namespace {

struct CommandLineCase {
    std::vector<std::string> arguments; // after the program's name
    std::vector<std::string> flags;
    std::vector<std::string> hasFlag;
    std::vector<std::string> lacksFlag;
};

TEST(AppTemplateCommandLineTest, FlagsComeFromWholeArguments)
{
    // A flag is a whole argument led by "-" or "/" with no further slash in it, so a path such as
    // "/home/my-files/doc-1.qmd" gives none. Trailing blanks are cut, but a leading blank stops
    // the match. After "--" nothing counts: {"-Embedding", "--", "-x"} keeps only "Embedding".
    // GetFlags keeps the spelling, while HasFlag ignores case.
    const CommandLineCase cases[] = {
        {{"-RegServer"}, {"RegServer"}, {"RegServer", "regserver", "REGSERVER"}, {"RegServerX", "Reg", "UnregServer"}},
        {{"/regserver"}, {"regserver"}, {"RegServer"}, {}},
        {{"-RegServer  \t"}, {"RegServer"}, {"RegServer"}, {}},
        {{"-RegServerX"}, {"RegServerX"}, {}, {"RegServer"}},
        {{"/UnregServer", "-RegServer"}, {"UnregServer", "RegServer"}, {"UnregServer", "RegServer"}, {}},
        {{"document.qmd"}, {}, {}, {"document.qmd"}},
        {{}, {}, {}, {"RegServer"}},
        {{"/reuse", "/kw", "-UnregServer"}, {"reuse", "kw"}, {"reuse", "kw"}, {"UnregServer"}},
        {{"/reuse", "/KW", "a/RegServer"}, {"reuse", "KW"}, {}, {"RegServer", "a"}},
        {{"/home/my-files/doc-1.qmd"}, {}, {}, {"files", "1.qmd", "home"}},
        {{"/home/user/-RegServer"}, {}, {}, {"RegServer"}},
        {{"--", "-RegServer", "/Embedding"}, {}, {}, {"RegServer", "Embedding"}},
        {{"-Embedding", "--", "-x"}, {"Embedding"}, {"Embedding"}, {"x"}},
        {{"", "-", "/", "-  "}, {}, {}, {""}},
        {{"-a-b"}, {"a-b"}, {"a-b"}, {"a", "b"}},
        {{"-\x93\xfa\x96\x7b", "-\xff\xfe"}, {"\x93\xfa\x96\x7b", "\xff\xfe"}, {"\x93\xfa\x96\x7b"}, {}},
        {{" -RegServer"}, {}, {}, {"RegServer"}},
    };
    for (const CommandLineCase& c : cases) {
        // The program's path has slashes and a hyphen of its own, and none of it may turn up among
        // the flags.
        std::vector<std::string> argv{"/opt/quill-mark/bin/program"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        AppTemplateCommandLine commandLine(argv);
        std::string shown;
        for (const std::string& a : c.arguments)
            shown += "[" + a + "]";
        EXPECT_EQ(commandLine.GetFlags(), c.flags) << shown;
        for (const std::string& flag : c.hasFlag)
            EXPECT_TRUE(commandLine.HasFlag(flag)) << shown << " has " << flag;
        for (const std::string& flag : c.lacksFlag)
            EXPECT_FALSE(commandLine.HasFlag(flag)) << shown << " lacks " << flag;
    }
}

TEST(AppTemplateCommandLineTest, VeryLongArgumentsParse)
{
    const std::string longFlag = "-" + std::string(100000, 'x');
    AppTemplateCommandLine commandLine({"program", longFlag, std::string(100000, '/')});
    EXPECT_EQ(commandLine.GetFlags(), std::vector<std::string>{longFlag.substr(1)});
}

TEST(AppTemplateCommandLineTest, TheProcessesOwnArgumentsAreRead)
{
    const std::vector<std::string> arguments = ProcessArguments();
    ASSERT_FALSE(arguments.empty());
    // Ties the test to the name of the test program; renaming the binary breaks it.
    EXPECT_NE(arguments.front().find("client-framework-tests"), std::string::npos);
    EXPECT_EQ(AppTemplateCommandLine().RawArguments(), arguments);
}

} // namespace
} // namespace client
