// Interoperability with writers and readers other than libgsf: 7-Zip lists and extracts
// the files written here, and files of an independent writer (a short Python writer, run
// at build time, with a mini stream) open here.
#include "platform/storage/CompoundFile.h"

#include "platform/base/Process.h"
#include "platform/base/test/TempFolder.h"
#include "platform/storage/test/StorageTestSupport.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <map>

namespace {

// Extracts `file` with 7-Zip into `target`; true when 7-Zip reports success.
bool ExtractWithSevenZip(const std::filesystem::path& file, const std::filesystem::path& target)
{
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // The command x keeps the folder paths, which FilesBelow needs, and -y answers every question
    // so that the run cannot wait for input. The target must follow -o without a space.
    base::Process process =
        base::Process::Start("7zz", {"x", "-y", "-bso0", "-bsp0", "-o" + target.string(), file.string()});
    // Comparing with an optional makes a missing exit code count as failure, just as a non-zero
    // one does.
    return process.Wait() == std::optional<int>(0);
}

// Every file below `folder`, by its path relative to it, with its bytes.
std::map<std::string, Bytes> FilesBelow(const std::filesystem::path& folder)
{
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Folders are skipped, so an empty storage would leave no trace in the result.
        if (!entry.is_regular_file())
            continue;
        const std::string contents = ReadWholeFile(entry.path());
        files[std::filesystem::relative(entry.path(), folder).string()] = Bytes(contents.begin(), contents.end());
    }
    return files;
}

// What the independent writer puts in its fixture (see write_fixture.py).
std::map<std::string, Bytes> FixtureStreams()
{
    // 4095 and 4096 bytes lie on either side of the limit below which a stream goes into the mini
    // stream. The keys have the form that CollectStreams and FilesBelow build, so one map serves
    // both.
    return {
        {"Small", Pattern(1, 100)},        {"Empty", {}},
        {"Edge4095", Pattern(2, 4095)},    {"Edge4096", Pattern(3, 4096)},
        {"Large", Pattern(4, 20000)},      {"日本語テキスト", Pattern(5, 300)},
        {"Folder/Inner", Pattern(6, 70)}, {"Folder/Deeper/Leaf", Pattern(7, 5000)},
    };
}

// Every stream below `storage`, by its path, with its bytes.
void CollectStreams(IStorage* storage, const std::string& prefix, std::map<std::string, Bytes>& streams)
{
    // Each level adds its name and a slash to the prefix: Folder, then Deeper, gives
    // "Folder/Deeper/Leaf". The opened sub-storage is a temporary that lives until the recursive
    // call returns.
    for (const Listed& element : List(storage)) {
        const std::string path = prefix + text::ToUtf8(element.name);
        if (element.type == STGTY_STORAGE)
            CollectStreams(OpenSubStorage(storage, element.name, kReadMode).Get(), path + "/", streams);
        else
            streams[path] = StreamBytes(storage, element.name);
    }
}

TEST(InteropTest, SevenZipExtractsEveryStreamOfAFileWrittenHere)
{
    TempFolder folder;
    std::map<std::string, Bytes> expected = {
        {"Empty", {}},
        {"Mini", Pattern(1, 4095)},
        {"Regular", Pattern(2, 4096)},
        {"Large", Pattern(3, 3000000)},
        {"翻訳文", Pattern(4, 777)},
        {"Styles/CONTENTS", Pattern(5, 90)},
        {"Styles/Deep/Data", Pattern(6, 12345)},
    };
    {
        // The block releases all the storages before 7-Zip reads the file.
        com::ComPtr<IStorage> storage = CreateFile(folder / "written.tad", kCreateMode);
        // The contents are looked up by the UTF-8 form of the name. operator[] would quietly add
        // an empty entry for an unknown one, so these names must match the keys above.
        for (const char16_t* name : {u"Empty", u"Mini", u"Regular", u"Large", u"翻訳文"})
            PutStream(storage.Get(), name, expected[text::ToUtf8(name)]);
        com::ComPtr<IStorage> styles = MakeStorage(storage.Get(), u"Styles");
        PutStream(styles.Get(), u"CONTENTS", expected["Styles/CONTENTS"]);
        PutStream(MakeStorage(styles.Get(), u"Deep").Get(), u"Data", expected["Styles/Deep/Data"]);
    }
    ASSERT_TRUE(ExtractWithSevenZip(folder / "written.tad", folder / "out"));
    // Comparing whole maps catches missing and surplus files as well as wrong bytes.
    EXPECT_EQ(FilesBelow(folder / "out"), expected);
}

TEST(InteropTest, AFileOfAnIndependentWriterOpensWithItsMiniStream)
{
    com::ComPtr<IStorage> storage = OpenFile(INDEPENDENT_FIXTURE, kReadMode);
    std::map<std::string, Bytes> streams;
    CollectStreams(storage.Get(), "", streams);
    EXPECT_EQ(streams, FixtureStreams());
    STATSTG statistics{};
    // STATFLAG_NONAME leaves no name string to free, so the same structure can be filled again
    // below.
    Check(OpenSubStorage(storage.Get(), u"Folder", kReadMode)->Stat(&statistics, STATFLAG_NONAME), "Stat");
    // The bytes all differ, so a field read in the wrong byte order would show.
    EXPECT_EQ(statistics.clsid, (CLSID{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}}));
    Check(storage->Stat(&statistics, STATFLAG_NONAME), "Stat");
    EXPECT_EQ(statistics.clsid, (CLSID{0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x00}}));
}

TEST(InteropTest, UpdatingAnIndependentWritersFileKeepsItsStreams)
{
    TempFolder folder;
    // The other tests read the fixture too, so only a copy is updated.
    std::filesystem::copy_file(INDEPENDENT_FIXTURE, folder / "copy.cfb");
    {
        com::ComPtr<IStorage> storage = OpenFile(folder / "copy.cfb", kUpdateMode);
        // The new stream is small and goes into a nested storage, so the update has to extend
        // structures laid out by the other writer.
        PutStream(OpenSubStorage(storage.Get(), u"Folder", kUpdateMode).Get(), u"Added", Pattern(8, 64));
    }
    std::map<std::string, Bytes> expected = FixtureStreams();
    expected["Folder/Added"] = Pattern(8, 64);
    std::map<std::string, Bytes> streams;
    CollectStreams(OpenFile(folder / "copy.cfb", kReadMode).Get(), "", streams);
    EXPECT_EQ(streams, expected);
    // The second check does not depend on the reader used above: 7-Zip must find the old streams
    // and the new one as well.
    ASSERT_TRUE(ExtractWithSevenZip(folder / "copy.cfb", folder / "out"));
    EXPECT_EQ(FilesBelow(folder / "out"), expected);
}

} // namespace
