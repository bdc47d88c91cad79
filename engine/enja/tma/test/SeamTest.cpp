/*
 * Checks the archive library through the framework's own entry points: the options of a run reach
 * the shared matcher, a dictionary is opened through a framework handle, and a damaged archive is
 * rebuilt by the framework's helper. The installed archive and the matcher are shared by the whole
 * process, so the tests that use them hold a guard object that restores both.
 */
#include "engine/enja/tma/TBE_Archive.h"
#include "engine/enja/tma/test/ArchiveTestSupport.h"
#include "engine/framework/BasicTranslator.h"
#include "engine/framework/ChainPartsFactory.h"
#include "engine/framework/test/ChainTestSupport.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

using namespace enja;
using namespace enja::test;

namespace {

// Installs the library's archive for one test and leaves the matcher as it found it.
class InstalledLibraryArchive {
public:
    InstalledLibraryArchive() { framework::InstallTBE_Archive(&TheTBE_Archive()); }
    ~InstalledLibraryArchive()
    {
        // The destructor also runs when an ASSERT leaves the test early, so neither the installed
        // archive nor changed matcher options reach the next test.
        framework::InstallTBE_Archive(nullptr);
        TheTBEMatcher() = TBEMatcher();
    }
};

} // namespace

TEST(ArchiveSeam, TheInstalledArchiveTakesTheOptionsOfARun)
{
    InstalledLibraryArchive installed;
    // Set to a level other than the expected one, so that the eTBENoMatch check below proves that
    // ApplySettings changed it.
    TheTBEMatcher().SetLevel(eTBEExactMatch);
    framework::testing::ScriptedProducer source({});
    framework::testing::CollectingConsumer sink;
    framework::RunSettings settings;
    settings.useFuzzy = false;
    settings.allowFuzzyMatchOfAnyFormality = true;
    settings.fuzzyStrength = 70;
    framework::BasicTranslator chain(&source, &sink, settings, std::make_shared<framework::ChainPartsFactory>());
    chain.ApplySettings();
    EXPECT_FALSE(TheTBEMatcher().UseFuzzy());
    EXPECT_TRUE(TheTBEMatcher().AllowAnyFormality());
    EXPECT_EQ(TheTBEMatcher().Threshold(), 70);
    EXPECT_EQ(TheTBEMatcher().Level(), eTBENoMatch);
    EXPECT_EQ(InstalledTranslationMemorySet(), &TheTBE_Archive());
}

TEST(ArchiveSeam, OpenTBEDictionaryGivesADictionaryWithItsIdOverAWritableArchive)
{
    InstalledLibraryArchive installed;
    TempFolder folder;
    const auto path = folder / "memory.tma";
    // The file has to exist beforehand, because opening a missing one throws, as the end of this
    // test shows. Opening the empty file fills it up to 40048 bytes.
    WriteWholeFile(path, "");
    const framework::TBEDictionaryHandle handle = framework::OpenTBEDictionary(path, 1003);
    auto* dictionary = dynamic_cast<TBEDictionary*>(handle.get());
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->Id(), 1003);
    ASSERT_NE(dictionary->File(), nullptr);
    EXPECT_TRUE(dictionary->File()->Writable());
    EXPECT_EQ(std::filesystem::file_size(path), 40048u);
    TBEEntry entry = MakeEntry("Stored through the seam.", "x");
    EXPECT_TRUE(dictionary->File()->AddEntry(entry.source, entry));

    EXPECT_THROW(framework::OpenTBEDictionary(folder / "missing.tma", 1004), client::FileException);
    // The failed opening must not leave a new file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.tma"));
}

TEST(ArchiveSeam, TheEnginesHelperRebuildsADamagedArchiveWithModeOne)
{
    TempFolder folder;
    const auto path = folder / "damaged.tma";
    {
        // The inner scope destroys the archive object before the file's bytes are read and altered
        // from outside.
        TBE_File file;
        OpenArchive(file, path);
        for (const char* source : {"First.", "Second.", "Third."}) {
            TBEEntry entry = MakeEntry(source, "x");
            file.AddEntry(entry.source, entry);
        }
    }
    std::string bytes = ReadWholeFile(path);
    // Two header fields are overwritten in the raw bytes, which is enough for CheckSoundness to
    // ask for a repair while the three entries stay in place.
    PutU32(bytes, 44, 7);
    PutU16(bytes, 8, 1);
    WriteWholeFile(path, bytes);
    TBE_File file;
    file.Open(path, true, 1);
    EXPECT_TRUE(file.CheckSoundness().needsRepair);
    framework::TheMortarTBEFile_Helper().Rebuild(file, path);
    const ArchiveVerdict verdict = file.CheckSoundness();
    EXPECT_TRUE(verdict.acceptable && !verdict.needsRepair);
    // The rebuild has to keep all three entries, not merely give a sound empty archive.
    EXPECT_EQ(file.ReadHeader().entryCount, 3u);
    EXPECT_EQ(file.ReadHeader().changing, 0);
    EXPECT_EQ(RawArchive(path).Problems(), std::vector<std::string>{});
}
