#include "platform/base/SpecialFolders.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for the life of a test and restores it after.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(SpecialFolders, XdgVariablesDecideTheFolders)
{
    TempFolder folder;
    ScopedEnvironment home("HOME", folder.Path().string());
    ScopedEnvironment data("XDG_DATA_HOME", (folder / "data").string());
    ScopedEnvironment relative("XDG_CACHE_HOME", "relative/ignored");
    ScopedEnvironment config("XDG_CONFIG_HOME", (folder / "conf").string());

    EXPECT_EQ(base::SpecialFolderPath(base::SpecialFolder::Home), folder.Path());
    EXPECT_EQ(base::SpecialFolderPath(base::SpecialFolder::AppData), folder / "data");
    EXPECT_EQ(base::SpecialFolderPath(base::SpecialFolder::Config), folder / "conf");
    EXPECT_EQ(base::SpecialFolderPath(base::SpecialFolder::Cache), folder / ".cache")
        << "a relative XDG path is ignored";
    EXPECT_EQ(base::SpecialFolderPath(base::SpecialFolder::Documents), folder / "Documents");
}

TEST(SpecialFolders, DocumentsFolderComesFromUserDirs)
{
    TempFolder folder;
    ScopedEnvironment home("HOME", folder.Path().string());
    ScopedEnvironment config("XDG_CONFIG_HOME", (folder / "conf").string());
    std::filesystem::create_directories(folder / "conf");
    WriteWholeFile(folder / "conf" / "user-dirs.dirs",
                   "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                   "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(base::SpecialFolderPath(base::SpecialFolder::Documents), folder / "Dokumente");
}

TEST(SpecialFolders, ProgramAndModulePaths)
{
    EXPECT_EQ(base::ProgramPath().filename(), "platform-base-tests");
    EXPECT_EQ(base::ProgramFolder(), base::ProgramPath().parent_path());

    void (*inLibstdcxx)() = &std::terminate;
    EXPECT_NE(base::ModulePath(reinterpret_cast<const void*>(inLibstdcxx)).filename().string().find("libstdc++"),
              std::string::npos);
    EXPECT_EQ(base::ModulePath(reinterpret_cast<const void*>(&base::ProgramPath)), base::ProgramPath());
}
