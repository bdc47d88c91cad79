// A second engine process writing the same user dictionary: kept out while a writer holds
// the dictionary, and no entry of either process lost when both write at once.
#include "LibraryFixture.h"

#include "platform/base/File.h"
#include "platform/base/Process.h"
#include "platform/jaen-lib/RecordLog.h"

#include <unistd.h>

#include <set>

namespace {

constexpr int kLocked = 109;

class SecondProcessTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        ASSERT_EQ(mt_dic_create_new_transdic(1, "SHARED"), 0);
        SetOption("DICT_USER", "SHARED");
    }

    // Starts the writer process and waits until the library in it has started.
    base::Process StartWriter(int first, int count, bool retry)
    {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        base::Process writer = base::Process::Start(
            JAEN_TEST_WRITER, {userFolder_, "SHARED", std::to_string(ready[1]), std::to_string(first),
                               std::to_string(count), retry ? "1" : "0"});
        close(ready[1]);
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), 1) << "the writer ended before it started its library";
        close(ready[0]);
        return writer;
    }

    void Add(const std::string& utf8Entry, bool retry)
    {
        std::string entry = Sjis(utf8Entry);
        int result = mt_dic2_add(1, entry.c_str());
        while (retry && result != 0 && mt_get_last_error(1) == kLocked)
            result = mt_dic2_add(1, entry.c_str());
        ASSERT_EQ(result, 0) << utf8Entry;
    }

    // The headwords of the dictionary, from a dump.
    std::multiset<std::string> Headwords()
    {
        std::string dump = (folder_.Path() / "dump.txt").string();
        int count = 0;
        EXPECT_EQ(mt_dump_transdic_ex(1, "SHARED", "*", dump.c_str(), &count), 0);
        std::multiset<std::string> headwords;
        std::string listing = Utf8(ReadWholeFile(dump).c_str());
        for (std::size_t at = 0; at < listing.size();) {
            std::size_t end = listing.find('\n', at);
            std::string line = listing.substr(at, end - at);
            if (!line.empty() && line[0] != '\t' && line[0] != ';')
                headwords.insert(line.substr(0, line.find(';')));
            at = end + 1;
        }
        EXPECT_EQ(headwords.size(), static_cast<std::size_t>(count));
        return headwords;
    }
};

TEST_F(SecondProcessTest, AWriterHoldingTheDictionaryKeepsTheSecondProcessOutAndNothingIsLost)
{
    Add("猫;名詞;;kitty();", false);
    {
        // This process is in the middle of a write: it holds the writers' lock.
        base::File held(folder_.Path() / "USER" / "SHARED.jud", base::FileAccess::ReadWrite,
                        base::FileShareReadWrite, base::FileDisposition::OpenExisting);
        ASSERT_TRUE(held.LockRange(jaenlib::RecordLog::kLockOffset, 1));
        base::Process keptOut = StartWriter(1, 1, false);
        EXPECT_EQ(keptOut.Wait(), kLocked);
        EXPECT_EQ(Headwords(), std::multiset<std::string>{"猫"});
        held.UnlockRange(jaenlib::RecordLog::kLockOffset, 1);
    }
    base::Process after = StartWriter(1, 1, false);
    EXPECT_EQ(after.Wait(), 0);
    Add("鳥;名詞;;birdie();", false);
    EXPECT_EQ(Headwords(), (std::multiset<std::string>{"猫", "項目1", "鳥"}));
}

TEST_F(SecondProcessTest, TwoProcessesWritingAtOnceLoseNoEntry)
{
    constexpr int kEach = 500; // enough that the two processes take turns many times
    base::Process writer = StartWriter(0, kEach, true);
    for (int n = kEach; n < 2 * kEach; ++n)
        Add("項目" + std::to_string(n) + ";名詞;;item" + std::to_string(n) + "();", true);
    ASSERT_EQ(writer.Wait(), 0);
    std::multiset<std::string> expected;
    for (int n = 0; n < 2 * kEach; ++n)
        expected.insert("項目" + std::to_string(n));
    EXPECT_EQ(Headwords(), expected);
    LibraryFixture::TearDown();
    LibraryFixture::SetUp();
    SetOption("DICT_USER", "SHARED");
    EXPECT_EQ(Headwords(), expected);
}

} // namespace
