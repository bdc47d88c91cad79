#include "platform/registry/RegKey.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Drain(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

// Runs regtool with `arguments`; its output is small enough for the pipes.
Outcome RunTool(const std::vector<std::string>& arguments)
{
    int out[2], err[2];
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> all{REGTOOL};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, REGTOOL, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    Outcome outcome;
    outcome.out = Drain(out[0]);
    outcome.err = Drain(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

class RegTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "regtool-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        ::setenv("SUITE_REGISTRY_DIR", folder_.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("SUITE_REGISTRY_DIR");
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
};

TEST_F(RegTool, SetThenDumpShowsEveryType)
{
    EXPECT_EQ(RunTool({"set", "HKLM\\SOFTWARE\\Tool", "Text", "REG_SZ", "日本語 \"quoted\""}).exitCode, 0);
    EXPECT_EQ(RunTool({"set", "HKLM\\SOFTWARE\\Tool", "Path", "REG_EXPAND_SZ", "%HOME%/x"}).exitCode, 0);
    EXPECT_EQ(RunTool({"set", "HKLM\\SOFTWARE\\Tool", "List", "REG_MULTI_SZ", "a", "b c"}).exitCode, 0);
    EXPECT_EQ(RunTool({"set", "HKLM\\SOFTWARE\\Tool", "Number", "REG_DWORD", "0x1F"}).exitCode, 0);
    EXPECT_EQ(RunTool({"set", "HKLM\\SOFTWARE\\Tool", "Big", "REG_QWORD", "5000000000"}).exitCode, 0);
    EXPECT_EQ(RunTool({"set", "hklm\\software\\tool\\Sub", "", "REG_BINARY", "00ff10"}).exitCode, 0);
    const Outcome dump = RunTool({"dump", "HKLM\\SOFTWARE\\Tool"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(dump.out, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tool\n"
                        "    \"Text\"  REG_SZ  \"日本語 \\\"quoted\\\"\"\n"
                        "    \"Path\"  REG_EXPAND_SZ  \"%HOME%/x\"\n"
                        "    \"List\"  REG_MULTI_SZ  \"a\" \"b c\"\n"
                        "    \"Number\"  REG_DWORD  0x0000001f (31)\n"
                        "    \"Big\"  REG_QWORD  0x000000012a05f200 (5000000000)\n"
                        "\n"
                        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tool\\Sub\n"
                        "    (default)  REG_BINARY  hex:00 ff 10\n");
    // What regtool wrote reads back through the calls.
    registry::RegKey key;
    ASSERT_EQ(key.Open(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tool"), ERROR_SUCCESS);
    DWORD number = 0;
    ASSERT_EQ(key.QueryDword(u"Number", number), ERROR_SUCCESS);
    EXPECT_EQ(number, 31u);
}

TEST_F(RegTool, DeleteRemovesAValueOrATree)
{
    ASSERT_EQ(RunTool({"set", "HKCU\\Software\\Tool\\A\\B", "v", "REG_SZ", "x"}).exitCode, 0);
    ASSERT_EQ(RunTool({"set", "HKCU\\Software\\Tool", "w", "REG_SZ", "x"}).exitCode, 0);
    EXPECT_EQ(RunTool({"delete", "HKCU\\Software\\Tool", "w"}).exitCode, 0);
    const Outcome again = RunTool({"delete", "HKCU\\Software\\Tool", "w"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("not found"), std::string::npos);
    EXPECT_EQ(RunTool({"delete", "HKCU\\Software\\Tool\\A"}).exitCode, 0);
    EXPECT_EQ(RunTool({"dump", "HKCU\\Software\\Tool"}).out, "HKEY_CURRENT_USER\\Software\\Tool\n");
}

TEST_F(RegTool, ApplyRegistersAndUnregistersWithVariables)
{
    const std::filesystem::path script = folder_ / "Product.rgs";
    std::ofstream(script) << "HKLM\n{\n\tNoRemove SOFTWARE\n\t{\n\t\tProductInfo\n\t\t{\n"
                             "\t\t\tval InstallFolder = s '%InstallFolder%'\n"
                             "\t\t\tval ProductName = s 'Quillmark K MAX 2005'\n\t\t}\n\t}\n}\n";
    const Outcome applied = RunTool({"apply", script.string(), "--var", "InstallFolder=/opt/it''s"});
    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_EQ(RunTool({"dump", "HKLM\\SOFTWARE\\ProductInfo"}).out,
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\ProductInfo\n"
              "    \"InstallFolder\"  REG_SZ  \"/opt/it's\"\n"
              "    \"ProductName\"  REG_SZ  \"Quillmark K MAX 2005\"\n");
    EXPECT_EQ(RunTool({"apply", script.string(), "--unregister", "--var", "InstallFolder=x"}).exitCode, 0);
    EXPECT_EQ(RunTool({"dump", "HKLM\\SOFTWARE\\ProductInfo"}).exitCode, 1);
}

TEST_F(RegTool, ErrorsAreClearAndNotZero)
{
    const std::filesystem::path script = folder_ / "Broken.rgs";
    std::ofstream(script) << "HKLM\n{\n\tKey = s '%Missing%'\n}\n";
    const Outcome unknown = RunTool({"apply", script.string()});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, "regtool: " + script.string() + ":3: unknown variable %Missing%\n");

    const Outcome missing = RunTool({"apply", (folder_ / "nothing.rgs").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot be read"), std::string::npos);

    EXPECT_EQ(RunTool({}).exitCode, 2);
    EXPECT_EQ(RunTool({"frobnicate"}).exitCode, 2);
    EXPECT_EQ(RunTool({"set", "HKXX\\Software", "v", "REG_SZ", "x"}).exitCode, 2);
    EXPECT_EQ(RunTool({"set", "HKCU\\Software", "v", "REG_DWORD", "4294967296"}).exitCode, 2);
    EXPECT_EQ(RunTool({"set", "HKCU\\Software", "v", "REG_BINARY", "abc"}).exitCode, 2);
    EXPECT_EQ(RunTool({"set", "HKCU\\Software", "v", "REG_WHATEVER", "x"}).exitCode, 2);
    EXPECT_EQ(RunTool({"set", "HKCU\\Software\\\\Twice", "v", "REG_SZ", "x"}).exitCode, 1);
    EXPECT_EQ(RunTool({"delete", "HKCU"}).exitCode, 2);

    std::ofstream(folder_ / "user.db") << "not a database";
    const Outcome damaged = RunTool({"dump", "HKCU"});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.err.find((folder_ / "user.db").string()), std::string::npos);
    EXPECT_NE(damaged.err.find("damaged"), std::string::npos);
}

TEST_F(RegTool, WhereNamesTheHives)
{
    const Outcome where = RunTool({"where"});
    EXPECT_EQ(where.exitCode, 0);
    EXPECT_NE(where.out.find((std::filesystem::canonical(folder_) / "machine.db").string()), std::string::npos);
    EXPECT_NE(where.out.find("scope:"), std::string::npos);
}

} // namespace

TEST_F(RegTool, RegisterCallsTheLibrarysOwnExports)
{
    const Outcome registered = RunTool({"register", SAMPLE_SERVER_PATH});
    ASSERT_EQ(registered.exitCode, 0) << registered.err;
    const Outcome progId = RunTool({"dump", "HKCR\\Sample.Calculator"});
    ASSERT_EQ(progId.exitCode, 0) << progId.err;
    EXPECT_NE(progId.out.find("{6A1F3C20-5B7E-4D11-9C3A-0E2B6D8F4A11}"), std::string::npos) << progId.out;
    const Outcome server = RunTool({"dump", "HKCR\\CLSID\\{6A1F3C20-5B7E-4D11-9C3A-0E2B6D8F4A11}\\InprocServer32"});
    EXPECT_NE(server.out.find(std::filesystem::canonical(SAMPLE_SERVER_PATH).string()), std::string::npos)
        << server.out;

    const Outcome unregistered = RunTool({"register", SAMPLE_SERVER_PATH, "--unregister"});
    ASSERT_EQ(unregistered.exitCode, 0) << unregistered.err;
    EXPECT_EQ(RunTool({"dump", "HKCR\\Sample.Calculator"}).exitCode, 1);
}

TEST_F(RegTool, RegisterRefusesWhatIsNoServer)
{
    const std::string missing = (folder_ / "nothing.so").string();
    const Outcome notFound = RunTool({"register", missing});
    EXPECT_EQ(notFound.exitCode, 1);
    EXPECT_NE(notFound.err.find(missing + ": registration failed (0x800401f8)"), std::string::npos) << notFound.err;
    const Outcome noLibrary = RunTool({"register", "/etc/hostname"});
    EXPECT_EQ(noLibrary.exitCode, 1);
    EXPECT_NE(noLibrary.err.find("cannot be loaded"), std::string::npos) << noLibrary.err;
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"register"}, {"register", SAMPLE_SERVER_PATH, "--quietly"}})
        EXPECT_EQ(RunTool(wrong).exitCode, 2);
}
