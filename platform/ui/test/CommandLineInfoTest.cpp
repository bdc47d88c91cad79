/*
 * Checks how a command line is split into flags and parameters, and which single command follows
 * from them. A table of cases drives one parameterised test, which turns each case into an argv,
 * parses it and compares the results. Two plain tests cover the printer fields, the flag lookup
 * and the virtual call through which a derived class sees the arguments as they are parsed.
 */
#include "platform/ui/CommandLineInfo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Command = ui::CommandLineInfo::ShellCommand;

struct Case {
    const char* name;
    std::vector<std::string> arguments;  // after the program name
    std::vector<std::string> flags;
    std::vector<std::string> parameters;
    Command command;
};

// GoogleTest finds this function through the argument's namespace and prints the short name when a
// case fails, instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class CommandLineInfoTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineInfoTest, SplitsWholeArguments)
{
    // The parser skips this entry: it begins with a slash, yet no case expects it among the flags
    // or parameters.
    std::vector<const char*> argv{"/opt/quill-mark/bin/program"};
    for (const std::string& argument : GetParam().arguments) {
        // The pointers borrow from the test parameter, which outlives the parse.
        argv.push_back(argument.c_str());
    }
    ui::CommandLineInfo info;
    info.Parse(static_cast<int>(argv.size()), argv.data());

    EXPECT_EQ(info.Flags(), GetParam().flags);
    EXPECT_EQ(info.Parameters(), GetParam().parameters);
    // The file name is the first parameter, so "/pt a.tad ..." gives "a.tad", and it is empty when
    // there are no parameters.
    EXPECT_EQ(info.FileName(), GetParam().parameters.empty() ? "" : GetParam().parameters.front());
    EXPECT_EQ(info.Command(), GetParam().command);
}

// A leading slash or hyphen makes a flag only if no further slash follows: "/x " gives the flag
// "x", but "/home/u/a-b/notes.tad" and "-word/with-dash" stay parameters. The first "--" ends the
// flags and is dropped, while a second one is kept as a parameter. Empty arguments and a lone "-"
// or "/" leave no trace.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineInfoTest,
    ::testing::Values(
        Case{"Nothing", {}, {}, {}, Command::FileNew},
        Case{"File", {"notes.tad"}, {}, {"notes.tad"}, Command::FileOpen},
        Case{"Flags", {"-RegServer", "/UNREGSERVER", "/x "}, {"RegServer", "UNREGSERVER", "x"}, {}, Command::FileNew},
        Case{"TrailingBlanks", {"/p \t ", "a.tad"}, {"p"}, {"a.tad"}, Command::FilePrint},
        Case{"AbsolutePath", {"/home/u/a-b/notes.tad"}, {}, {"/home/u/a-b/notes.tad"}, Command::FileOpen},
        Case{"HyphenInPath", {"my-notes/x-1.tad", "-Embedding"}, {"Embedding"}, {"my-notes/x-1.tad"},
             Command::FileNothing},
        Case{"KeywordText", {"/reuse", "/KW", "-word/with-dash"}, {"reuse", "KW"}, {"-word/with-dash"}, Command::FileOpen},
        Case{"AfterDoubleHyphen", {"--", "-p", "/x", "--"}, {}, {"-p", "/x", "--"}, Command::FileOpen},
        Case{"EmptyAndLone", {"", "-", "/", "- ", "--", ""}, {}, {}, Command::FileNew},
        Case{"Automation", {"/automation"}, {"automation"}, {}, Command::FileNothing},
        Case{"PrintTo", {"/pt", "a.tad", "Office Laser", "drv", "lp0"}, {"pt"}, {"a.tad", "Office Laser", "drv", "lp0"},
             Command::FilePrintTo},
        Case{"NotUtf8", {"\xff\xfe.tad", "/\x80\x81"}, {"\x80\x81"}, {"\xff\xfe.tad"}, Command::FileOpen},
        Case{"Long", {std::string(100000, 'a')}, {}, {std::string(100000, 'a')}, Command::FileOpen}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CommandLineInfo, KnowsEmbeddingPrinterAndFlagsInAnyCase)
{
    const char* argv[] = {"program", "/pt", "a.tad", "Office Laser", "drv", "lp0", "-EMBEDDING"};
    ui::CommandLineInfo info;
    // The count includes the program name.
    info.Parse(7, argv);
    EXPECT_EQ(info.PrinterName(), "Office Laser");
    EXPECT_EQ(info.DriverName(), "drv");
    EXPECT_EQ(info.PortName(), "lp0");
    EXPECT_TRUE(info.RunEmbedded());
    EXPECT_FALSE(info.RunAutomated());
    EXPECT_TRUE(info.HasFlag("embedding"));
    EXPECT_TRUE(info.HasFlag("PT"));
    // "p" is the start of "pt" and "embeddingx" runs past "embedding", so the lookup ignores case
    // but compares whole flags.
    EXPECT_FALSE(info.HasFlag("p"));
    EXPECT_FALSE(info.HasFlag("embeddingx"));
}

// A program takes a flag of its own and sees which argument is the last.
TEST(CommandLineInfo, HandsEachArgumentToTheProgramsParser)
{
    class Recording : public ui::CommandLineInfo {
    public:
        std::vector<std::string> seen;
        void ParseParam(std::string_view param, bool isFlag, bool isLast) override
        {
            seen.push_back(std::string(isFlag ? "flag " : "param ") + std::string(param) + (isLast ? " last" : ""));
            // The base class does the storing; without this call HasFlag would not find "reuse"
            // below.
            CommandLineInfo::ParseParam(param, isFlag, isLast);
        }
    };
    const char* argv[] = {"program", "/reuse", "a.tad", "-"};
    Recording info;
    info.Parse(4, argv);
    // The lone "-" is not handed on, but it still counts as the last argument, so "a.tad" arrives
    // without the "last" mark.
    EXPECT_EQ(info.seen, (std::vector<std::string>{"flag reuse", "param a.tad"}));
    EXPECT_TRUE(info.HasFlag("reuse"));
}

} // namespace
