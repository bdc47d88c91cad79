/*
 * Checks that profile values, the recent file list and the application's recent-file commands
 * survive being written to the registry and read back. The fixture redirects the registry to a
 * temporary folder, so each test starts with nothing stored. A list travels through a Profile as
 * numbered entries in the section "Recent File List". The last test takes that route between two
 * applications, where the first must exit before the second loads its settings.
 */
#include "platform/ui/Application.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/Profile.h"
#include "platform/ui/RecentFileList.h"

#include "platform/registry/RegKey.h"
#include "platform/ui/test/PrivateRuntime.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A profile of its own in a private registry.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry key and the profile name become successive parts of the path under
        // Software, followed by the section.
        profile.SetRegistryKey(QStringLiteral("Quillmark_Corp\\KMaxV4"));
        profile.SetProfileName(QStringLiteral("Sample"));
    }

    // Declared before the profile, so the environment is redirected before the profile is built
    // and restored only after it is destroyed.
    PrivateRuntime runtime;
    ui::Profile profile;
};

TEST_F(ProfileTest, ValuesRoundTripUnderTheProgramsKey)
{
    EXPECT_TRUE(profile.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Title"), QStringLiteral("訳文 ñ")));
    EXPECT_TRUE(profile.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Count"), -3));
    EXPECT_TRUE(profile.WriteProfileBinary(QStringLiteral("Settings"), QStringLiteral("State"), {1, 0, 255}));
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("Settings"), QStringLiteral("Title")), QStringLiteral("訳文 ñ"));
    EXPECT_EQ(static_cast<int>(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Count"), 0)), -3);
    EXPECT_EQ(profile.GetProfileBinary(QStringLiteral("Settings"), QStringLiteral("State")),
              (std::vector<unsigned char>{1, 0, 255}));

    registry::RegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, u"Software\\Quillmark_Corp\\KMaxV4\\Sample\\Settings"), ERROR_SUCCESS);
    DWORD count = 0;
    EXPECT_EQ(key.QueryDword(u"Count", count), ERROR_SUCCESS);
    // The int is stored as a DWORD, so -3 becomes 2^32 - 3 = 4294967293, which is 0xFFFFFFFD.
    EXPECT_EQ(count, 0xFFFFFFFDu);
}

TEST_F(ProfileTest, AMissingValueOrOneOfAnotherTypeGivesTheDefault)
{
    profile.WriteProfileInt(QStringLiteral("S"), QStringLiteral("Number"), 7);
    profile.WriteProfileString(QStringLiteral("S"), QStringLiteral("Text"), QStringLiteral("12"));
    profile.WriteProfileBinary(QStringLiteral("S"), QStringLiteral("Four"), {1, 2, 3, 4});
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("S"), QStringLiteral("Number"), QStringLiteral("d")),
              QStringLiteral("d"));
    // The text would parse as 12 and the four bytes have the size of a DWORD, yet both give the
    // default 5: the stored type decides, with no conversion.
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("S"), QStringLiteral("Text"), 5), 5u);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("S"), QStringLiteral("Four"), 5), 5u);
    EXPECT_FALSE(profile.GetProfileBinary(QStringLiteral("S"), QStringLiteral("Number")));
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("S"), QStringLiteral("Absent"), 9), 9u);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("NoSection"), QStringLiteral("Number"), 9), 9u);
}

TEST_F(ProfileTest, EntriesAndSectionsAreDeleted)
{
    profile.WriteProfileInt(QStringLiteral("S"), QStringLiteral("A"), 1);
    profile.WriteProfileInt(QStringLiteral("S"), QStringLiteral("B"), 2);
    EXPECT_TRUE(profile.DeleteProfileEntry(QStringLiteral("S"), QStringLiteral("A")));
    // The default 0 differs from the stored 1, so getting 0 shows that the entry is gone.
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("S"), QStringLiteral("A"), 0), 0u);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("S"), QStringLiteral("B"), 0), 2u);
    EXPECT_TRUE(profile.DeleteProfileSection(QStringLiteral("S")));
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("S"), QStringLiteral("B"), 0), 0u);
    // The section went with the first call, so deleting it again reports failure.
    EXPECT_FALSE(profile.DeleteProfileSection(QStringLiteral("S")));
}

TEST_F(ProfileTest, WithoutARegistryKeyNothingIsStored)
{
    ui::Profile bare;
    bare.SetProfileName(QStringLiteral("Sample"));
    EXPECT_FALSE(bare.WriteProfileInt(QStringLiteral("S"), QStringLiteral("A"), 1));
    EXPECT_EQ(bare.GetProfileInt(QStringLiteral("S"), QStringLiteral("A"), 4), 4u);
    // A profile name alone makes no path: KeyPath stays empty until a registry key is set.
    EXPECT_EQ(bare.KeyPath(), QString());
}

std::vector<std::string> Names(const ui::RecentFileList& list)
{
    std::vector<std::string> names;
    for (const auto& path : list.Entries()) {
        names.push_back(path.string());
    }
    return names;
}

TEST_F(ProfileTest, TheRecentFileListKeepsTheNewestTenFirst)
{
    ui::RecentFileList list(10);
    for (int n = 1; n <= 12; ++n) {
        list.Add("/docs/f" + std::to_string(n) + ".txt");
    }
    // Twelve additions to a list of ten push out f1 and f2, which leaves f12 at the front and f3
    // at the back.
    ASSERT_EQ(list.Entries().size(), 10u);
    EXPECT_EQ(list.Entries().front(), "/docs/f12.txt");
    EXPECT_EQ(list.Entries().back(), "/docs/f3.txt");
    // The "." part is dropped from the path, so this matches the f5 already listed: it moves to
    // the front and the size stays at ten.
    list.Add("/docs/./f5.txt");
    EXPECT_EQ(list.Entries().front(), "/docs/f5.txt") << "the same file moves up";
    EXPECT_EQ(list.Entries().size(), 10u);
    list.Remove(0);
    // Index 42 is past the end and must change nothing. Only f5 at index 0 was removed, so f12 is
    // first again.
    list.Remove(42);
    EXPECT_EQ(list.Entries().front(), "/docs/f12.txt");
    EXPECT_EQ(ui::RecentFileList(40).Size(), 16) << "no more entries than commands";
}

TEST_F(ProfileTest, TheRecentFileListRoundTripsAndAGapEndsIt)
{
    ui::RecentFileList list(10);
    list.Add("/b/second & more.txt");
    list.Add("/a/日本語.txt");
    list.WriteList(profile);
    ui::RecentFileList read(10);
    read.ReadList(profile);
    // The path added last comes first again, and the ampersand and the non-ASCII letters return
    // unchanged.
    EXPECT_EQ(Names(read), (std::vector<std::string>{"/a/日本語.txt", "/b/second & more.txt"}));

    // File1 and File2 are stored but File3 is not, so File4 lies behind a gap and reading stops
    // after two entries.
    profile.WriteProfileString(QStringLiteral("Recent File List"), QStringLiteral("File4"), QStringLiteral("/after/gap"));
    read.ReadList(profile);
    EXPECT_EQ(read.Entries().size(), 2u);
    // One entry is left, so WriteList has to clear the old File2 as well as File4. A File2 left in
    // place would bring the removed file back on the next read.
    read.Remove(0);
    read.WriteList(profile);
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File2")), QString())
        << "entries beyond the list are cleared";
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File4")), QString());
}

TEST_F(ProfileTest, TheRecentFilesTakeThePlaceholdersPlaceInTheMenu)
{
    ui::RecentFileList list(12);
    for (int n = 1; n <= 11; ++n) {
        list.Add("/d/f" + std::to_string(n));
    }
    // Qt menus take a single ampersand as the mark of a shortcut letter, so this path must appear
    // with it doubled.
    list.Add("/d/a&b");
    QMenu menu;
    QAction* placeholder = ui::MakeCommandAction(ui::kIdFileMruFirst, QStringLiteral("Recent File"), &menu);
    menu.addAction(placeholder);
    QAction* exit = ui::MakeCommandAction(57665, QStringLiteral("E&xit"), &menu);
    menu.addAction(exit);
    list.UpdateMenu(menu, *placeholder);
    // A second update must replace the items of the first. If it added to them, the menu would
    // hold 26 actions instead of 14.
    list.UpdateMenu(menu, *placeholder);
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 14) << "twelve entries, the hidden placeholder and Exit";
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&1 /d/a&&b"));
    // The newest entry a&b is at index 0 and f11 at index 1, so index 9 holds f3. Its number is
    // 10, with the shortcut on the 0.
    EXPECT_EQ(actions[9]->text(), QStringLiteral("1&0 /d/f3"));
    // Index 11 is the twelfth and last entry, and the command ids run on in list order from
    // kIdFileMruFirst.
    EXPECT_EQ(ui::CommandOf(*actions[11]), ui::kIdFileMruFirst + 11);
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_EQ(actions[13], exit);

    ui::RecentFileList empty(4);
    QMenu other;
    QAction* lone = ui::MakeCommandAction(ui::kIdFileMruFirst, QStringLiteral("Recent File"), &other);
    other.addAction(lone);
    empty.UpdateMenu(other, *lone);
    EXPECT_TRUE(lone->isVisible());
    EXPECT_FALSE(lone->isEnabled());
}

// An application whose documents open only when they exist.
class Opener : public ui::Application {
public:
    std::vector<std::string> opened;
    bool OpenDocumentFile(const std::filesystem::path& path) override
    {
        // Recorded before the outcome is decided, so an attempt that fails is listed too.
        opened.push_back(path.string());
        return path.string().find("gone") == std::string::npos;
    }
};

TEST_F(ProfileTest, TheApplicationsRecentFilesOpenSaveAndDropWhatIsGone)
{
    {
        // This application is destroyed before the next one is made, so the list passes between
        // them through the registry.
        Opener app;
        app.SetAppName(QStringLiteral("Sample"));
        app.SetRegistryKey(QStringLiteral("Quillmark_Corp\\KMaxV4"));
        app.LoadStdProfileSettings(10);
        app.AddToRecentFileList("/k/kept.txt");
        app.AddToRecentFileList("/k/gone.txt");
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    Opener app;
    app.SetAppName(QStringLiteral("Sample"));
    app.SetRegistryKey(QStringLiteral("Quillmark_Corp\\KMaxV4"));
    app.LoadStdProfileSettings(10);
    ASSERT_EQ(app.GetRecentFileList()->Entries().size(), 2u);
    // gone.txt was added last, so the first command tries it. The command counts as run although
    // the file does not open, and the failure removes the entry.
    EXPECT_TRUE(ui::RunCommand(app, ui::kIdFileMruFirst, ui::CommandSource::Menu));
    EXPECT_EQ(app.opened, std::vector<std::string>{"/k/gone.txt"});
    EXPECT_EQ(Names(*app.GetRecentFileList()), std::vector<std::string>{"/k/kept.txt"}) << "a file that is gone drops";
    EXPECT_FALSE(ui::RunCommand(app, ui::kIdFileMruFirst + 1, ui::CommandSource::Menu))
        << "a command past the list's end is disabled";
    // kept.txt has moved up to index 0, so the same command id now opens it.
    EXPECT_TRUE(ui::RunCommand(app, ui::kIdFileMruFirst, ui::CommandSource::Menu));
    EXPECT_EQ(app.opened.back(), "/k/kept.txt");
}

} // namespace
