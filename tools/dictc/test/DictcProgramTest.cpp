// The dictc program: compile and dump from the command line, with refusals reported on
// standard error as file:line: message and a failing exit status.
#include "platform/base/test/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

using ::testing::HasSubstr;

// The status stays -1 unless the program ended by exiting.
struct ProgramRun {
    int status = -1;
    std::string output; // standard output and standard error
};

// The command goes through the shell, so paths in the arguments need Quoted. Standard error is
// merged into the same pipe, which lets the tests look for refusals in output.
ProgramRun Dictc(const std::string& arguments)
{
    ProgramRun run;
    FILE* pipe = ::popen((std::string(DICTC_PROGRAM) + " " + arguments + " 2>&1").c_str(), "r");
    char buffer[4096];
    // Reads until the program closes its end, so that it can write everything before pclose waits
    // for it.
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, got);
    const int status = ::pclose(pipe);
    // A program killed by a signal has no exit status. It yields -1, which no test expects.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Single quotes keep blanks and other shell characters literal. The path itself must not contain
// one.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST(DictcProgram, CompilesAndDumpsBothFormats)
{
    TempFolder folder;
    WriteWholeFile(folder / "words.dict", "id 9\nentry \"word\"\n  finepos\n    pos 22\n");
    // Every round overwrites the same words.SDEJ, and dump is not told the format, so it has to
    // find out from the file.
    for (const char* format : {"", "--format 4.0 ", "--format 5.0 "}) {
        const ProgramRun compiled = Dictc(std::string("compile ") + format + Quoted(folder / "words.dict") + " " +
                                   Quoted(folder / "words.SDEJ"));
        EXPECT_EQ(compiled.status, 0) << compiled.output;
        const ProgramRun dumped = Dictc("dump " + Quoted(folder / "words.SDEJ"));
        EXPECT_EQ(dumped.status, 0);
        // The dump must repeat the source exactly, so nothing is added for the fields left out.
        EXPECT_EQ(dumped.output, "id 9\nentry \"word\"\n  finepos\n    pos 22\n") << format;
    }
}

TEST(DictcProgram, ReportsRefusalsWithFileAndLine)
{
    TempFolder folder;
    WriteWholeFile(folder / "bad.dict", "entry \"word\"\n  finepos\n    class 9\n");
    const ProgramRun run = Dictc("compile " + Quoted(folder / "bad.dict") + " " + Quoted(folder / "bad.SDEJ"));
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, HasSubstr((folder / "bad.dict").string() + ":3: "));
    // A refused source must leave no output file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "bad.SDEJ"));
}

TEST(DictcProgram, ResolvesNamesThroughTheSymbolMap)
{
    TempFolder folder;
    WriteWholeFile(folder / "named.dict", "entry \"word\"\n  finepos\n    pos VI01\n");
    const std::string symbols = "--symbols " + Quoted(DICTC_GRAMMAR_SYMBOLS) + " ";
    const ProgramRun compiled =
        Dictc("compile " + symbols + Quoted(folder / "named.dict") + " " + Quoted(folder / "named.SDEJ"));
    EXPECT_EQ(compiled.status, 0) << compiled.output;
    // The dump is made without a symbol map and shows the code 51 in place of VI01.
    EXPECT_EQ(Dictc("dump " + Quoted(folder / "named.SDEJ")).output, "id 0\nentry \"word\"\n  finepos\n    pos 51\n");

    // VI99 does not begin with a digit, so it is looked up as a name and refused as unknown rather
    // than as a bad number.
    WriteWholeFile(folder / "bad.dict", "entry \"word\"\n  finepos\n    pos VI99\n");
    const ProgramRun refused =
        Dictc("compile " + symbols + Quoted(folder / "bad.dict") + " " + Quoted(folder / "bad.SDEJ"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.output, HasSubstr((folder / "bad.dict").string() + ":3: unknown category"));
    EXPECT_EQ(Dictc("compile --symbols /nonexistent.sym " + Quoted(folder / "named.dict") + " x").status, 1);
}

TEST(DictcProgram, RefusesWhatItCannotRead)
{
    TempFolder folder;
    WriteWholeFile(folder / "plain.txt", std::string(300, 'x'));
    // Files that cannot be read end with status 1, and a command line that makes no sense ends
    // with 2.
    EXPECT_EQ(Dictc("dump " + Quoted(folder / "plain.txt")).status, 1);
    EXPECT_EQ(Dictc("dump " + Quoted(folder / "missing.SDEJ")).status, 1);
    EXPECT_EQ(Dictc("compile --format 3.0 a b").status, 2);
    EXPECT_EQ(Dictc("").status, 2);
}

} // namespace
