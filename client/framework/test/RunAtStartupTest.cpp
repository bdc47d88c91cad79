/*
 * Checks the desktop entries that start a program at login, by comparing the files written and by
 * feeding hand-made files to the reading side. The fixture points XDG_CONFIG_HOME at a temporary
 * folder, so writing, deleting and querying all meet in one autostart folder there. One test goes
 * further and lets the desktop's launcher start a script through such an entry, which reports back
 * over a named pipe. The last test is separate and looks up popups in a menu bar.
 */
#include "client/framework/RunAtStartup.h"

#include "common/prefs/FrameworkExceptions.h"
#include "platform/base/Process.h"
#include "platform/base/SpecialFolders.h"
#include "platform/base/test/TempFolder.h"
#include "platform/ui/Menus.h"
#include "platform/xml/Document.h"

#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace client {
namespace {

// A file that cannot be opened gives an empty string, so a missing entry shows up as a failed
// comparison.
std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class RunAtStartupTest : public ::testing::Test {
protected:
    // The member folder already exists when this body runs. The old value is copied into a string
    // first, as setenv may invalidate the pointer from getenv. The "config" folder is not made
    // here, which lets a test put a plain file in its place.
    RunAtStartupTest()
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig_ = old;
        ::setenv("XDG_CONFIG_HOME", (folder.Path() / "config").c_str(), 1);
    }
    ~RunAtStartupTest() override
    {
        // An unset variable and an empty one are different states, so the variable is removed
        // again when it was not set before.
        if (oldConfig_)
            ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    std::filesystem::path Entry(const std::string& name) const
    {
        return folder.Path() / "config" / "autostart" / (name + ".desktop");
    }

    TempFolder folder;

private:
    std::optional<std::string> oldConfig_;
};

struct ExecCase {
    std::string program;
    std::string arguments;
    std::string exec; // as the file holds it
};

TEST_F(RunAtStartupTest, TheEntryHoldsTheQuotedAndEscapedPathAndTheArgumentText)
{
    // Two layers of escaping apply to the path. Quoting puts a backslash before a quote, backtick,
    // dollar sign or backslash, and the file's string format then doubles each backslash. So a
    // quote ends up behind two backslashes, and one backslash becomes four. A percent sign is
    // doubled in the path and in the arguments. The arguments follow after one blank and are not
    // quoted, so text that begins with a blank gives two.
    const std::vector<ExecCase> cases{
        {"/opt/suite/bin/InstantTranslator", "", R"("/opt/suite/bin/InstantTranslator")"},
        {"/opt/suite/bin/InstantTranslator", "/Startup", R"("/opt/suite/bin/InstantTranslator" /Startup)"},
        {"/opt/suite/bin/InstantTranslator", " /Startup", R"("/opt/suite/bin/InstantTranslator"  /Startup)"},
        {"/home/a user/My Programs/Glance", "/Startup", R"("/home/a user/My Programs/Glance" /Startup)"},
        {R"(/home/u/say "hi"/Glance)", "", R"("/home/u/say \\"hi\\"/Glance")"},
        {"/home/u/$HOME/`x`/Glance", "", R"("/home/u/\\$HOME/\\`x\\`/Glance")"},
        {"/home/u/100%/Glance", "50%", R"("/home/u/100%%/Glance" 50%%)"},
        {R"(/home/u/back\slash/Glance)", "", R"("/home/u/back\\\\slash/Glance")"},
        {"/home/ü/日本語/Glance", "", R"("/home/ü/日本語/Glance")"},
    };
    for (const ExecCase& entry : cases) {
        // The same name is written in each round, so the comparison of the whole file also shows
        // that an entry replaces the earlier one.
        WriteRunEntry("InstantTranslator", entry.program, entry.arguments, true);
        EXPECT_EQ(ReadWhole(Entry("InstantTranslator")),
                  "[Desktop Entry]\nType=Application\nName=InstantTranslator\nExec=" + entry.exec + "\n")
            << entry.program;
        EXPECT_TRUE(IsRunAtStartup("InstantTranslator"));
    }
    EXPECT_FALSE(IsRunAtStartup("Retrace")) << "another name";
}

TEST_F(RunAtStartupTest, DeletingRemovesTheEntryAndAMissingOneIsNoError)
{
    WriteRunEntry("InstantTranslator", "/opt/Glance", "", true);
    WriteRunEntry("InstantTranslator", "/opt/Glance", "", false);
    EXPECT_FALSE(std::filesystem::exists(Entry("InstantTranslator")));
    EXPECT_FALSE(IsRunAtStartup("InstantTranslator"));
    // The entry is already gone here, so turning it off again has to be accepted quietly, also
    // through the form that takes no program path.
    EXPECT_NO_THROW(WriteRunEntry("InstantTranslator", "/opt/Glance", "", false));
    EXPECT_NO_THROW(SetRunAtStartup("InstantTranslator", "", false));
}

TEST_F(RunAtStartupTest, OnlyAShownDesktopEntryWithACommandCounts)
{
    struct Case {
        const char* content;
        bool counts;
    };
    // A comment before the group, blanks around the equals sign and CRLF line ends are accepted.
    // An entry does not count without a non-empty Exec in the [Desktop Entry] group, or when it is
    // hidden.
    const std::vector<Case> cases{
        {"[Desktop Entry]\nType=Application\nExec=/opt/Glance\n", true},
        {"# a comment\n[Desktop Entry]\r\nExec = /opt/Glance\r\n", true},
        {"not a desktop entry at all\n", false},
        {"[Desktop Entry]\nType=Application\nName=Glance\n", false},
        {"[Desktop Entry]\nExec=\n", false},
        {"[Desktop Entry]\nExec=/opt/Glance\nHidden=true\n", false},
        {"[Other Group]\nExec=/opt/Glance\n", false},
        {"", false},
    };
    // The files are written directly in this test, so nothing else has made the autostart folder
    // yet.
    std::filesystem::create_directories(Entry("x").parent_path());
    for (const Case& entry : cases) {
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the query reads it.
        std::ofstream(Entry("InstantTranslator"), std::ios::binary | std::ios::trunc) << entry.content;
        EXPECT_EQ(IsRunAtStartup("InstantTranslator"), entry.counts) << entry.content;
    }
    std::filesystem::remove(Entry("InstantTranslator"));
    std::filesystem::create_directory(Entry("InstantTranslator"));
    EXPECT_FALSE(IsRunAtStartup("InstantTranslator")) << "a folder of that name";
}

TEST_F(RunAtStartupTest, TheRunningProgramIsEntered)
{
    SetRunAtStartup("InstantTranslator", "/Startup", true);
    // The helper returns the value already quoted and escaped; the line end in the search makes
    // sure that nothing follows it.
    const std::string exec = AutostartExecValue(base::ProgramPath(), "/Startup");
    EXPECT_NE(ReadWhole(Entry("InstantTranslator")).find("Exec=" + exec + "\n"), std::string::npos);
}

TEST_F(RunAtStartupTest, AFolderThatCannotBeMadeThrows)
{
    // A plain file named "config" makes it impossible to create the autostart folder beneath it.
    std::ofstream(folder.Path() / "config", std::ios::binary) << "a file where the folder should be";
    EXPECT_THROW(WriteRunEntry("InstantTranslator", "/opt/Glance", "", true), RegistryEntryNotFound);
}

// The desktop's own launcher (GLib's, through gio) starts the program the entry names, with
// its arguments. GLib looks the program up before it undoes "%%", so paths with "%" are left
// to the table above.
TEST_F(RunAtStartupTest, TheDesktopsLauncherStartsTheEnteredProgram)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    ASSERT_FALSE(gio.isEmpty()) << "gio is needed";
    const std::filesystem::path answer = folder.Path() / "answer";
    // The started program answers through a named pipe, as it is a process of its own whose output
    // does not come back to this test directly.
    ASSERT_EQ(::mkfifo(answer.c_str(), 0600), 0);
    for (const std::string& name : {std::string("plain"), std::string("with blank"), std::string(R"(q"uo`te$x)"),
                                    std::string(R"(back\slash)"), std::string("ü日本")}) {
        const std::filesystem::path program = folder.Path() / name / "Glance";
        std::filesystem::create_directories(program.parent_path());
        // The script reports the path it was started by and its arguments joined by blanks. The
        // stream closes with the statement, which matters because a file still open for writing
        // cannot be executed.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$*\" > '" << answer.string() << "'\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        WriteRunEntry("InstantTranslator", program, " /Startup", true);
        // Opened before the launch and without blocking: a blocking open would wait for a writer,
        // and with a reader present the script's own open does not have to wait.
        const int reader = ::open(answer.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        base::Process launcher = base::Process::Start(gio.toStdString(), {"launch", Entry("InstantTranslator").string()});
        // This is the end of the launcher only. The program may still be running, so its answer is
        // awaited below.
        EXPECT_EQ(launcher.Wait(30000), 0) << name;
        std::string said;
        pollfd ready{reader, POLLIN, 0};
        char buffer[4096];
        // The answer may arrive in pieces, so reading goes on until a read of 0 tells that the
        // script closed its end. Thirty seconds without any event end the loop as well, and the
        // comparison then fails.
        while (::poll(&ready, 1, 30000) == 1) {
            const ssize_t got = ::read(reader, buffer, sizeof buffer);
            if (got <= 0)
                break;
            said.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(reader);
        // The entry was written with two blanks before the argument, yet the program receives a
        // single argument without them.
        EXPECT_EQ(said, program.string() + "|/Startup") << name;
    }
}

TEST(FindSubMenuByFirstCommandTest, FindsThePopupOfTheFirstCommandAmongTheMenusOwnItems)
{
    xml::Document resource;
    ASSERT_TRUE(resource.Parse(
        uR"(<menu id="1"><popup text="A"><item id="10" text="x"/><item id="11" text="y"/></popup>)"
        uR"(<popup text="B"><separator/><item id="20" text="z"/></popup>)"
        uR"(<popup text="C"><popup text="D"><item id="30" text="w"/></popup></popup></menu>)"));
    const std::unique_ptr<QMenuBar> bar = ui::BuildMenuBar(resource.DocumentElement(), {});
    ASSERT_TRUE(bar);
    QMenu* found = FindSubMenuByFirstCommand(*bar, 10);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->title(), QStringLiteral("A"));
    // Only the first item of each direct popup is compared: 11 comes second in A, a separator
    // stands before 20 in B, and C begins with a popup, so 30 lies one level too deep.
    EXPECT_EQ(FindSubMenuByFirstCommand(*bar, 11), nullptr) << "not the first item";
    EXPECT_EQ(FindSubMenuByFirstCommand(*bar, 20), nullptr) << "after a separator";
    EXPECT_EQ(FindSubMenuByFirstCommand(*bar, 30), nullptr) << "a popup of a popup";
    QMenu flat;
    flat.addAction(QStringLiteral("no popups"));
    EXPECT_EQ(FindSubMenuByFirstCommand(flat, 10), nullptr);
}

} // namespace
} // namespace client
