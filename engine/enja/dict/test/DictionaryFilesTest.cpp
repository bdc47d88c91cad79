// Finding dictionary files: links followed to the file, loops of links refused, the
// program's folder, and compiled dictionaries opened by name or from a descriptor.
#include "engine/enja/dict/CompiledDictionary.h"
#include "engine/enja/dict/CorruptDictionary.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/test/CompiledFixtures.h"
#include "platform/base/SpecialFolders.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>

namespace {

using namespace enja;

TEST(ResolveDictionaryPath, FollowsAChainOfLinksToTheFile)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "data");
    WriteWholeFile(folder / "data" / "system.SDEJ", "x");
    std::filesystem::create_symlink("data/system.SDEJ", folder / "first.SDEJ"); // relative to its folder
    // The chain runs from data/second.SDEJ to first.SDEJ one folder up, and from there to
    // data/system.SDEJ. The relative target counts from the folder of first.SDEJ; taken from the
    // starting folder, it would lead to data/data/system.SDEJ, which does not exist.
    std::filesystem::create_symlink(folder / "first.SDEJ", folder / "data" / "second.SDEJ");
    const auto resolved = ResolveDictionaryPath(folder / "data" / "second.SDEJ");
    // Both sides are canonical, because the temporary folder may itself be reached through a link.
    EXPECT_EQ(resolved, std::filesystem::canonical(folder / "data" / "system.SDEJ"));
    EXPECT_EQ(ResolveDictionaryPath(folder / "data" / ".." / "first.SDEJ"), resolved);
}

TEST(ResolveDictionaryPath, RefusesALoopOfLinks)
{
    TempFolder folder;
    std::filesystem::create_symlink(folder / "b.SDEJ", folder / "a.SDEJ");
    std::filesystem::create_symlink(folder / "a.SDEJ", folder / "b.SDEJ");
    try {
        ResolveDictionaryPath(folder / "a.SDEJ");
        FAIL() << "resolved a loop";
    } catch (const SymlinkException& refusal) {
        // The exception names the path the caller asked for.
        EXPECT_EQ(refusal.Path(), folder / "a.SDEJ");
        EXPECT_EQ(refusal.GetHResult(), HRESULT_FROM_WIN32(ERROR_CANT_RESOLVE_FILENAME));
    }
}

TEST(ResolveDictionaryPath, AMissingFileIsAFileError)
{
    TempFolder folder;
    // The link exists but its target does not, so the failure comes only after the link is
    // followed.
    std::filesystem::create_symlink(folder / "gone.SDEJ", folder / "link.SDEJ");
    for (const auto& name : {folder / "none.SDEJ", folder / "link.SDEJ"}) {
        try {
            ResolveDictionaryPath(name);
            FAIL() << name;
        } catch (const client::FileException& error) {
            EXPECT_EQ(error.RuntimeError(), ENOENT);
            // For the broken link too, the path reported is the link that was asked for, not the
            // missing target.
            EXPECT_EQ(error.Path(), name);
        }
    }
}

TEST(GetModuleFilePath, IsTheProgramsCanonicalFolderWithAClosingSlash)
{
    const std::string folder = GetModuleFilePath().string();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // Appending an empty part to a path adds the closing slash, which the comparison of paths
    // takes into account.
    EXPECT_EQ(std::filesystem::path(folder), std::filesystem::canonical(base::ProgramFolder()) / "");
}

TEST(OpenCompiledDictionaryFile, OpensADictionaryThroughItsLinks)
{
    TempFolder folder;
    std::filesystem::create_symlink(test::System40Fixture(), folder / "one.SDEJ");
    std::filesystem::create_symlink(folder / "one.SDEJ", folder / "two.SDEJ");
    const Dictionary_EX dictionary = OpenCompiledDictionaryFile(folder / "two.SDEJ");
    // The id is that of the 4.0 fixture, so the two links did lead to that file.
    EXPECT_EQ(dictionary.GetId(), 7);
}

TEST(OpenCompiledDictionaryFile, RefusesWhatIsNoDictionary)
{
    TempFolder folder;
    WriteWholeFile(folder / "text.SDEJ", std::string(200, 'x'));
    EXPECT_THROW(OpenCompiledDictionaryFile(folder / "text.SDEJ"), CorruptDictionary);
    // A folder exists but cannot be read as a file, and this is reported as a file error.
    EXPECT_THROW(OpenCompiledDictionaryFile(folder.Path()), client::FileException);
}

TEST(OpenCompiledDictionary, ClosesTheDescriptorWhenItRefusesTheFile)
{
    TempFolder folder;
    WriteWholeFile(folder / "text.SDEJ", std::string(200, 'x'));
    const int descriptor = ::open((folder / "text.SDEJ").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    // The call takes over the descriptor even when it throws. The caller must not close it
    // afterwards, as the number may by then belong to another file.
    EXPECT_THROW(OpenCompiledDictionary(descriptor), CorruptDictionary);
    EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1);
}

} // namespace
