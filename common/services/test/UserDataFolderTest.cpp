// The user-data folder: the user's chosen base folder or the documents folder, the
// installation's product folder and a sub-folder below it, made level by level.
#include "common/services/UserDataFolder.h"

#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/registry/test/RegistryStringValue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace client {
namespace {

// Gives each test its own registry, temporary folder and home, so that neither the user's settings
// nor the real documents folder takes part. The order of the members matters: temp must come
// before home and config, whose initialisers build their paths from it.
class UserDataFolderTest : public ::testing::Test {
protected:
    TemporaryRegistry registry;
    TempFolder temp;
    // The documents folder is the home's "Documents", no user-dirs.dirs naming another.
    ScopedVariable home{"HOME", (temp / "home").c_str()};
    // The setting that can move the documents folder is looked up below this directory. Pointing
    // it into the empty temporary home keeps a user-dirs.dirs of the machine running the test out
    // of the result.
    ScopedVariable config{"XDG_CONFIG_HOME", (temp / "home" / ".config").c_str()};

    std::filesystem::path Documents() const { return temp / "home" / "Documents"; }

    // The product folder and the chosen root share one key and one value name and differ only in
    // the hive: local machine for the installation, current user for the user's choice. Mixing up
    // the hives would swap their meaning.
    static void SetProductFolder(const std::u16string& folder)
    {
        SetRegistryString(HKEY_LOCAL_MACHINE, kProductInfoKey, kUserPathRootValue, folder);
    }
    static void SetChosenRoot(const std::u16string& folder)
    {
        SetRegistryString(HKEY_CURRENT_USER, kProductInfoKey, kUserPathRootValue, folder);
    }
};

// The result is base folder, product folder and sub-folder joined in that order, with either kind
// of slash as a separator. For example, the product A/B\C and the sub-folder D\E/F give
// A/B/C/D/E/F below the root. The folders must also exist afterwards.
TEST_F(UserDataFolderTest, TheFolderLiesUnderTheChosenRootOrElseTheDocumentsFolder)
{
    struct Case {
        const char* what;
        std::u16string chosen; // none when empty
        std::u16string product;
        std::u16string subFolder;
        std::filesystem::path expected; // relative to the temporary folder
    };
    const std::u16string root = (temp / "root").u16string();
    const std::vector<Case> cases{
        {"no chosen root: the documents folder", u"", u"Quillmark\\KMaxV4", u"EJTranslation\\PRE",
         "home/Documents/Quillmark/KMaxV4/EJTranslation/PRE"},
        {"a chosen root", root, u"Quillmark\\KMaxV4", u"EJTranslation\\PRE", "root/Quillmark/KMaxV4/EJTranslation/PRE"},
        {"a chosen root with a trailing separator", root + u"/", u"Quillmark\\KMaxV4\\", u"PST",
         "root/Quillmark/KMaxV4/PST"},
        {"an empty sub-folder is the product folder", root, u"Product/Here", u"", "root/Product/Here"},
        {"slashes and backslashes alike", root, u"A/B\\C", u"D\\E/F", "root/A/B/C/D/E/F"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A fresh registry for each case keeps a chosen root from one row out of the next. Rows
        // with an empty root store no value at all, which is how the documents folder comes into
        // play.
        TemporaryRegistry own;
        if (!test.chosen.empty())
            SetChosenRoot(test.chosen);
        SetProductFolder(test.product);
        std::filesystem::path folder;
        ASSERT_TRUE(GetUserDataFolder(test.subFolder, folder));
        EXPECT_EQ(folder, temp.Path() / test.expected);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
}

// The product folder is required even when a usable root is stored. A failed look-up must leave
// the output path as it was and must not create the sub-folder directly below a base folder.
TEST_F(UserDataFolderTest, WithoutTheMachinesProductFolderEveryLookUpFails)
{
    SetChosenRoot((temp / "root").u16string());
    std::filesystem::path folder = "untouched";
    EXPECT_FALSE(GetUserDataFolder(u"EJTranslation", folder));
    EXPECT_FALSE(GetSpecialFolder(kUserChosenFolder, u"EJTranslation", folder));
    EXPECT_FALSE(GetSpecialFolder(kDocumentsFolder, u"EJTranslation", folder));
    EXPECT_EQ(folder, "untouched");
    EXPECT_FALSE(std::filesystem::exists(temp / "root" / "EJTranslation"));
    EXPECT_FALSE(std::filesystem::exists(Documents() / "EJTranslation"));
}

// GetSpecialFolder looks at the one base folder its number selects and does not fall back to
// another, unlike GetUserDataFolder.
TEST_F(UserDataFolderTest, TheNumbersTakeTheirOwnBaseFolders)
{
    SetProductFolder(u"Product");
    std::filesystem::path folder;
    EXPECT_FALSE(GetSpecialFolder(kUserChosenFolder, u"X", folder)) << "no chosen root is stored";
    SetChosenRoot(u"");
    EXPECT_FALSE(GetSpecialFolder(kUserChosenFolder, u"X", folder)) << "an empty chosen root is none";
    EXPECT_FALSE(GetSpecialFolder(26, u"X", folder)) << "a number without a folder here";
    ASSERT_TRUE(GetSpecialFolder(kDocumentsFolder, u"X", folder));
    EXPECT_EQ(folder, Documents() / "Product" / "X");
}

// The last part of the product folder is an ordinary file here, so no directory can be made at or
// below it. The look-up then fails as a whole and leaves the output path alone.
TEST_F(UserDataFolderTest, AFolderThatCannotBeMadeFailsAndKeepsTheLevelsMadeBeforeIt)
{
    SetChosenRoot((temp / "root").u16string());
    SetProductFolder(u"Product\\file");
    // The directory has to be there before the next line, because opening an output file does not
    // create its parent folders.
    std::filesystem::create_directories(temp / "root" / "Product");
    std::ofstream(temp / "root" / "Product" / "file") << "x";
    std::filesystem::path folder = "untouched";
    EXPECT_FALSE(GetSpecialFolder(kUserChosenFolder, u"Sub", folder));
    EXPECT_EQ(folder, "untouched");
    EXPECT_TRUE(EnsureFolderPath(temp.Path(), u"made\\two/levels"));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "made" / "two" / "levels"));
    EXPECT_FALSE(EnsureFolderPath(temp / "root", u"Product\\file\\below"));
}

// The bases are tried in a fixed order: chosen root, documents folder, installation folder. One
// that turns out to be a file is passed over. When all are used up the look-up fails, which the
// table marks with nullopt.
TEST_F(UserDataFolderTest, ABaseFolderThatIsAFileGivesWayToTheNextOne)
{
    struct Case {
        const char* what;
        bool chosenRootIsAFile;
        bool documentsIsAFile;
        bool installFolder;
        std::u16string product;
        std::optional<std::filesystem::path> expected; // relative to the temporary folder
    };
    const std::vector<Case> cases{
        {"a chosen root naming a file: the documents folder", true, false, true, u"Product",
         "home/Documents/Product/Sub"},
        {"a documents folder that is a file: the installation folder", true, true, true, u"Product",
         "install/Product/Sub"},
        {"neither, and no installation folder", true, true, false, u"Product", std::nullopt},
        {"a product folder starting and ending with separators", false, false, false, u"\\Product/",
         "home/Documents/Product/Sub"},
        {"a product folder of one separator", false, false, false, u"/", "home/Documents/Sub"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TemporaryRegistry own;
        // Some cases leave plain files where folders are expected, so each one needs its own tree.
        // The two variables below hide the fixture's members and point the home into that tree.
        const TempFolder folders;
        const ScopedVariable home("HOME", (folders / "home").c_str());
        const ScopedVariable config("XDG_CONFIG_HOME", (folders / "home" / ".config").c_str());
        // The home folder must exist first, or the plain file named Documents could not be created
        // in it.
        std::filesystem::create_directories(folders / "home");
        if (test.chosenRootIsAFile) {
            std::ofstream(folders / "chosen") << "x";
            SetChosenRoot((folders / "chosen").u16string());
        }
        if (test.documentsIsAFile)
            std::ofstream(folders / "home" / "Documents") << "x";
        if (test.installFolder)
            SetRegistryString(HKEY_LOCAL_MACHINE, kProductInfoKey, kInstallFolderValue, (folders / "install").u16string());
        SetProductFolder(test.product);
        std::filesystem::path folder = "untouched";
        // No row has a usable chosen root: it is either a file or not stored. This call must
        // therefore fail each time and leave folder alone, since the last row without a base still
        // expects the text set above.
        EXPECT_FALSE(GetSpecialFolder(kUserChosenFolder, u"Sub", folder));
        EXPECT_EQ(GetUserDataFolder(u"Sub", folder), test.expected.has_value());
        EXPECT_EQ(folder, test.expected ? folders.Path() / *test.expected : std::filesystem::path("untouched"));
        // In the failing case folder still holds a relative name that is not a directory, so one
        // comparison covers both outcomes.
        EXPECT_EQ(std::filesystem::is_directory(folder), test.expected.has_value());
    }
}

// The root is longer than 300 characters, more than a buffer of MAX_PATH characters could hold, so
// a value cut short would show up here. It is not created on disk: reading the stored value does
// not depend on the folder being there.
TEST_F(UserDataFolderTest, StoredValuesAreReadWhole)
{
    const std::u16string root = (temp / std::string(300, 'r')).u16string();
    SetChosenRoot(root);
    std::filesystem::path folder;
    ASSERT_TRUE(ReadUserPathRootValue(folder));
    EXPECT_EQ(folder.u16string(), root);
    // No installation folder was stored, and a missing value is reported as a failure, not as an
    // empty path.
    EXPECT_FALSE(GetInstallFolder(folder));
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kProductInfoKey, u"Missing"), std::nullopt);
}

} // namespace
} // namespace client
