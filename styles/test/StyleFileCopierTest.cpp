/*
 * Checks the file copying used by export and import, along with finding and deleting files by
 * name. The copy tests work on one large and one tiny file between two temporary folders, and
 * compare both the returned CopyOutcome and what is left in the target. Whether the copy succeeds,
 * is aborted or fails, no partly copied file may remain. The last test passes the result of
 * FilesNamedInFolder on to DeleteFiles.
 */
#include "styles/StyleFileCopier.h"

#include "platform/base/test/TempFolder.h"
#include "styles/test/StyleTestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace styles {
namespace {

using testing::Names;

class Copier : public ::testing::Test {
protected:
    Copier()
    {
        std::filesystem::create_directories(source / "in");
        std::filesystem::create_directories(target / "out");
        // 3 << 20 is 3145728 bytes, large enough for progress to be reported partway through the
        // file. The 3-byte b.pre is finished too quickly for that.
        WriteWholeFile(source / "in/a.user", std::string(3 << 20, 'a'));
        WriteWholeFile(source / "in/b.pre", "bee");
        // An earlier file under a name about to be copied shows whether it was replaced or left
        // alone.
        WriteWholeFile(target / "out/b.pre", "earlier");
    }

    std::vector<FileCopy> Both() const
    {
        return {{source / "in/a.user", target / "out/a.user"}, {source / "in/b.pre", target / "out/b.pre"}};
    }

    TempFolder source;
    TempFolder target;
};

TEST_F(Copier, CopiesEveryFileReplacingAnEarlierOneAndLeavesNothingElse)
{
    std::vector<std::pair<std::uintmax_t, std::uintmax_t>> told;
    const CopyOutcome outcome = CopyFiles(Both(), [&](std::uintmax_t copied, std::uintmax_t total) {
        told.emplace_back(copied, total);
        return true;
    });
    EXPECT_TRUE(outcome.Succeeded());
    EXPECT_EQ(outcome.written, (std::vector<std::filesystem::path>{target / "out/a.user", target / "out/b.pre"}));
    EXPECT_EQ(ReadWholeFile(target / "out/a.user"), std::string(3 << 20, 'a'));
    EXPECT_EQ(ReadWholeFile(target / "out/b.pre"), "bee");
    EXPECT_EQ(Names(target / "out"), (std::vector<std::string>{"a.user", "b.pre"}));
    const std::uintmax_t total = (3u << 20) + 3;
    ASSERT_FALSE(told.empty());
    // Progress runs over all files together. The total is 3145728 + 3 = 3145731, reported first
    // with 0 bytes copied and last with the full total.
    EXPECT_EQ(told.front(), std::make_pair(std::uintmax_t{0}, total));
    EXPECT_EQ(told.back(), std::make_pair(total, total));
}

TEST_F(Copier, AnAbortInTheMiddleOfAFileKeepsTheEarlierFileOfItsNameAndWritesNothingMore)
{
    std::vector<FileCopy> copies = Both();
    // The tiny file goes first so that one copy is complete when the abort comes. Progress turns
    // false at 1048576 bytes, counting the 3 of b.pre, which falls inside a.user.
    std::swap(copies[0], copies[1]);
    const CopyOutcome outcome =
        CopyFiles(copies, [](std::uintmax_t copied, std::uintmax_t) { return copied < (1u << 20); });
    EXPECT_TRUE(outcome.aborted);
    EXPECT_FALSE(outcome.Succeeded());
    // An abort does not undo finished copies. They are listed in written, so that the caller can
    // decide what to delete.
    EXPECT_EQ(outcome.written, (std::vector<std::filesystem::path>{target / "out/b.pre"}));
    EXPECT_EQ(Names(target / "out"), (std::vector<std::string>{"b.pre"})) << "the part copied is gone";
}

TEST_F(Copier, AFailureNamesTheFileWithTheSystemsReasonAndEndsTheCopying)
{
    struct Case {
        const char* name;
        // Each of these fails at once. The file named is the source when that cannot be read, but
        // the target when its folder is missing.
        FileCopy first;
        std::filesystem::path failed;
    };
    const Case cases[] = {
        {"a vanished source", {source / "in/gone.user", target / "out/a.user"}, source / "in/gone.user"},
        {"a source that is a folder", {source / "in", target / "out/a.user"}, source / "in"},
        {"a missing target folder", {source / "in/a.user", target / "none/a.user"}, target / "none/a.user"},
    };
    for (const Case& c : cases) {
        // The second copy would succeed by itself, so b.pre still reading "earlier" proves that
        // copying ended at the first failure. An empty progress function is allowed.
        const CopyOutcome outcome = CopyFiles({c.first, Both()[1]}, {});
        EXPECT_FALSE(outcome.Succeeded()) << c.name;
        EXPECT_FALSE(outcome.aborted) << c.name;
        EXPECT_EQ(outcome.failedFile, c.failed) << c.name;
        EXPECT_FALSE(outcome.reason.empty()) << c.name;
        EXPECT_TRUE(outcome.written.empty()) << c.name;
        EXPECT_EQ(ReadWholeFile(target / "out/b.pre"), "earlier") << c.name;
        EXPECT_EQ(Names(target / "out"), (std::vector<std::string>{"b.pre"})) << c.name;
    }
}

TEST_F(Copier, FilesAreFoundByNameWithoutRegardToCaseAndFoldersAreNot)
{
    std::filesystem::create_directories(target / "out/Sub.user");
    WriteWholeFile(target / "out/MINE.USER", "m");
    WriteWholeFile(target / "out/ｍｉｎｅ.ｐｒｅ", "m");
    WriteWholeFile(target / "out/notes.xml", "n");
    std::vector<std::filesystem::path> found =
        FilesNamedInFolder(target / "out", {u"mine.user", u"ＭＩＮＥ.ＰＲＥ", u"sub.user", u"B.PRE", u"absent"});
    // The order in which a folder lists its files is not fixed, so the result is sorted before
    // comparing.
    std::sort(found.begin(), found.end());
    // Full-width letters match without regard to case as well. Sub.user matches by name but is a
    // folder, and absent is simply left out.
    EXPECT_EQ(found, (std::vector<std::filesystem::path>{target / "out/MINE.USER", target / "out/b.pre",
                                                          target / "out/ｍｉｎｅ.ｐｒｅ"}));
    EXPECT_TRUE(DeleteFiles(found));
    EXPECT_EQ(Names(target / "out"), (std::vector<std::string>{"Sub.user", "notes.xml"}));
    EXPECT_FALSE(DeleteFiles({target / "out"})) << "a folder that stays is reported";
}

} // namespace
} // namespace styles
