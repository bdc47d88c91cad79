#include "platform/base/SpecialFolders.h"

#include "TempFolder.h"
#include "platform/base/test/ScopedVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

namespace {

} // namespace

TEST(SpecialFolders, XdgVariablesDecideTheFolders)
{
    TempFolder folder;
    ScopedVariable home("HOME", folder.Path().c_str());
    ScopedVariable data("XDG_DATA_HOME", (folder / "data").c_str());
    ScopedVariable relative("XDG_CACHE_HOME", "relative/ignored");
    ScopedVariable config("XDG_CONFIG_HOME", (folder / "conf").c_str());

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
    ScopedVariable home("HOME", folder.Path().c_str());
    ScopedVariable config("XDG_CONFIG_HOME", (folder / "conf").c_str());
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
