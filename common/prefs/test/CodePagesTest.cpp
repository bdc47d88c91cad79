/*
 * Checks the mappings from language names and character sets to code pages, the conversions
 * between numbers and text, the list of installed code pages and the move out of the system
 * folder. The mapping tests run through tables and print the entry that failed. The folder tests
 * change the current folder and environment variables, which belong to the whole process, and put
 * them back before the next test.
 */
#include "common/prefs/CodePages.h"

#include "platform/base/test/TempFolder.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace client {
namespace {

TEST(CodePagesTest, LanguageNamesToCharacterSetsAndCodePages)
{
    // "English" shares the pair of "Japanese", 128 and 932, and does not get the fallback of 0 and
    // 1252. Lower-case "japanese" does get the fallback, so the names are matched with their
    // letter case.
    const std::tuple<const char*, BYTE, int> cases[] = {
        {"Japanese", 128, 932}, {"Korean", 129, 949},  {"Arabic", 178, 1256}, {"Chinese", 136, 950},
        {"Russian", 204, 1251}, {"English", 128, 932}, {"japanese", 0, 1252}, {"", 0, 1252},
        {"German", 0, 1252},
    };
    for (const auto& [name, charset, codePage] : cases) {
        EXPECT_EQ(CharsetFromLanguageName(name), charset) << name;
        EXPECT_EQ(CodePageFromLanguageName(name), codePage) << name;
    }
    EXPECT_EQ(CodePageFromWideLanguageName(u"Korean"), 949);
    EXPECT_EQ(CodePageFromWideLanguageName(u"日本語"), 1252);
}

TEST(CodePagesTest, CharacterSetsToCodePages)
{
    // The last three entries, 186, 0 and 255, pin the fallback to 1252.
    const std::pair<BYTE, int> cases[] = {
        {128, 932},  {129, 949},  {130, 1361}, {134, 936}, {136, 950},  {161, 1253}, {162, 1254}, {163, 1258},
        {177, 1255}, {178, 1256}, {204, 1251}, {222, 874}, {238, 1250}, {186, 1252}, {0, 1252},   {255, 1252},
    };
    for (const auto& [charset, codePage] : cases)
        EXPECT_EQ(CodePageFromCharset(charset), codePage) << int(charset);
}

TEST(CodePagesTest, OnlyCodePage1200IsLittleEndianUtf16)
{
    EXPECT_TRUE(IsUTF16LECodePage(1200));
    EXPECT_FALSE(IsUTF16LECodePage(1201));
    EXPECT_FALSE(IsUTF16LECodePage(0));
}

TEST(CodePagesTest, NumbersAsText)
{
    // Leading white space is skipped and one sign may stand directly before the digits, so "- 5"
    // gives 0. Reading stops at the first other character: "0x1F" gives 0. Values out of range are
    // clamped, as 2147483648 is to INT_MAX, and "037" is decimal 37, not octal 31.
    const std::pair<const char*, int> reads[] = {
        {"932", 932},          {"  -17xyz", -17},      {"+5", 5},           {"\t\n 42", 42},
        {"", 0},               {"abc", 0},             {"- 5", 0},          {"0x1F", 0},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-99999999999999999999", INT_MIN},   {"037", 37},
    };
    for (const auto& [text, value] : reads)
        EXPECT_EQ(StringToInt(text), value) << text;
    EXPECT_EQ(IntToString(-12), "-12");
    // INT_MIN has no positive counterpart in an int, so a conversion that simply negates its
    // argument would overflow here.
    EXPECT_EQ(IntToString(INT_MIN), "-2147483648");
    EXPECT_EQ(IntToString(0), "0");
}

TEST(CodePagesTest, InstalledCodePagesAreTheNamedOnesTheTextLayerConverts)
{
    const std::vector<std::string> installed = GetInstalledCodePages();
    // This also keeps the loop below from passing on an empty list.
    EXPECT_NE(std::find(installed.begin(), installed.end(), "932"), installed.end());
    for (const std::string& codePage : installed)
        EXPECT_TRUE(IsValidCodePage(static_cast<UINT>(StringToInt(codePage)))) << codePage;
    EXPECT_TRUE(IsCodePageInstalled(932));
    EXPECT_TRUE(IsCodePageInstalled("932"));
    // The text form must match as written: "0932" is refused although it reads as the number 932.
    EXPECT_FALSE(IsCodePageInstalled("0932"));
    EXPECT_FALSE(IsCodePageInstalled(4242));
}

TEST(CodePagesTest, EucAndJisFollowShiftJis)
{
    EXPECT_EQ(IsCodePageInstalled(51932), IsCodePageInstalled(932));
    EXPECT_EQ(IsCodePageInstalled(50220), IsCodePageInstalled(932));
    // The two comparisons above would also hold if none of the code pages were installed; this
    // line rules that out.
    EXPECT_TRUE(IsCodePageInstalled(51932));
}

class CurrentFolderScope {
public:
    CurrentFolderScope() : saved_(std::filesystem::current_path()) {}
    ~CurrentFolderScope() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

TEST(CodePagesTest, LeaveSystemDirectoryMovesOnlyOutOfTheSystemFolder)
{
    CurrentFolderScope restore;
    TempFolder temp;
    const std::filesystem::path system = temp / "System32";
    const std::filesystem::path other = temp / "Elsewhere";
    const std::filesystem::path documents = temp / "Documents";
    for (const auto& folder : {system, other, documents})
        std::filesystem::create_directory(folder);

    // The system folder's name in other letter case still counts as the system folder.
    std::filesystem::current_path(system);
    // The folders are passed in, so the test can play the system folder with a temporary one.
    LeaveSystemDirectory(std::filesystem::current_path(), temp / "SYSTEM32", documents);
    EXPECT_EQ(std::filesystem::current_path(), documents);

    std::filesystem::current_path(other);
    LeaveSystemDirectory(std::filesystem::current_path(), system, documents);
    EXPECT_EQ(std::filesystem::current_path(), other);
}

TEST(CodePagesTest, LeaveSystemDirectoryLeavesTheRootForTheDocumentsFolder)
{
    CurrentFolderScope restore;
    TempFolder temp;
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // The texts are copied before setenv runs, because it may invalidate what getenv returned.
    // Afterwards savedConfig serves just to tell whether the variable was set.
    const std::string config = savedConfig == nullptr ? "" : savedConfig;
    const std::string home = savedHome == nullptr ? "" : savedHome;
    ::setenv("HOME", temp.Path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
    std::filesystem::create_directory(temp / "Documents");

    std::filesystem::current_path("/");
    LeaveSystemDirectory();
    EXPECT_EQ(std::filesystem::current_path(), temp / "Documents");

    ::setenv("HOME", home.c_str(), 1);
    // An unset variable and an empty one are different states, so one that was unset is removed
    // again.
    if (savedConfig == nullptr)
        ::unsetenv("XDG_CONFIG_HOME");
    else
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

} // namespace
} // namespace client
