// Learned weights of compiled dictionaries: the learning key of a pair, the weights file
// written whole at the last release and read back, failed saves that keep the old file,
// malformed files kept aside, and files of another version remapped through a dictionary.
#include "common/services/FileException.h"
#include "engine/enja/dict/CompiledLearning.h"
#include "engine/enja/dict/LearningStatsFile.h"
#include "engine/enja/dict/Representations.h"
#include "engine/enja/dict/test/CompiledFixtures.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "platform/base/test/TempFolder.h"
#include "platform/text/Conversion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

namespace {

using namespace enja;
using ::testing::HasSubstr;

// The file's bytes for a document text: FF FE, then the text's UTF-16 units.
std::string Utf16File(std::u16string_view text)
{
    // FF FE marks little-endian UTF-16, so the low byte of each unit goes first: the letter a
    // becomes 61 00.
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Widens each char to one unit without decoding, which is right only for ASCII text.
std::string Utf16File(std::string_view ascii) { return Utf16File(std::u16string(ascii.begin(), ascii.end())); }

std::u16string U16(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// What a save without weights writes, including the CRLF line ends; the tests compare the whole
// file with it, byte for byte.
const std::string kEmptyDocument = "<?xml version=\"1.0\"?>\r\n<DictionaryUserWeightsData version=\"4.0\">\r\n"
                                   "</DictionaryUserWeightsData>\r\n";

// Finds the copies kept beside the weights file, which have its full name followed by .bad- and a
// suffix that is not checked.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& path)
{
    std::vector<std::filesystem::path> found;
    for (const auto& item : std::filesystem::directory_iterator(path.parent_path())) {
        if (item.path().filename().string().starts_with(path.filename().string() + ".bad-"))
            found.push_back(item.path());
    }
    return found;
}

// Limits the size of files this process writes, so that writes past it fail (with EFBIG
// rather than a signal), until the object goes.
class FileSizeLimit {
public:
    // Stores the present limit and signal handler for the destructor. The signal is ignored before
    // the limit drops, because its default action ends the process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the limit is lifted while the signal is still ignored,
    // and only then does the old handler return.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }
    // A copy would restore the limit and the handler a second time, possibly while another object
    // still relies on them.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t previous_;
};

// Gives each test its own empty folder and a freshly opened dictionary, so no weights pass from
// one test to the next through a file. The helpers look up pairs by headword; Key builds a key
// directly for tests that work on the file without a dictionary.
class LearningWeightsTest : public ::testing::Test {
protected:
    FinePOS_EX FinePOSOf(const Dictionary_EX& in, std::string_view headword) const
    {
        return in.LookupByText(headword).Current().GetFinePOSes().Current();
    }
    // Index 0 is the paraphrase the iterator starts on, and each further step is one Advance. The
    // loop does not test for the end, so index must be below the number of paraphrases.
    Paraphrase_EX ParaphraseOf(const Dictionary_EX& in, std::string_view headword, int index = 0) const
    {
        auto it = FinePOSOf(in, headword).GetParaphrases();
        for (int i = 0; i < index; ++i)
            it.Advance();
        return it.Current();
    }
    DictionaryLearningInterface_* Learning(const Dictionary_EX& in) const { return in.GetLearningInterface(false); }

    LearningKey Key(std::string_view text, std::string_view features, std::string_view translation) const
    {
        return {U16(text), U16(features), U16(translation)};
    }

    // Must stay above path, which is built from it: members are initialised in the order of
    // declaration.
    TempFolder folder;
    const std::filesystem::path path = folder / "system- Weights.xml";
    Dictionary_EX dictionary = OpenCompiledDictionaryFile(test::SystemFixture());
};

TEST_F(LearningWeightsTest, KeysJoinTheHeadwordWithItsLowerCaseSubPOSTexts)
{
    const LearningKey read = MakeLearningKey(FinePOSOf(dictionary, "read"), ParaphraseOf(dictionary, "read", 1));
    // The headword and the first text are joined without a separator, and slashes stand only
    // between the texts: read, then tr/obj/past.
    EXPECT_EQ(read.sourceText, u"readtr/obj/past");
    EXPECT_EQ(read.sourceFeatures, ScrambleFeatures(u"VT01/tr"));
    EXPECT_EQ(read.translationKey, u"1002");
    const LearningKey apple = MakeLearningKey(FinePOSOf(dictionary, "apple"), ParaphraseOf(dictionary, "apple"));
    EXPECT_EQ(apple.sourceText, u"applecnt/grown");
    EXPECT_EQ(apple.sourceFeatures, ScrambleFeatures(u"N/cnt"));
    const LearningKey book = MakeLearningKey(FinePOSOf(dictionary, "book"), ParaphraseOf(dictionary, "book"));
    EXPECT_EQ(book.translationKey, u"-1"); // the paraphrase word 0xFFFFFFFF as a signed number
    // Scrambling adds the same constant to every UTF-16 unit, the slash included, so the length
    // stays the same.
    EXPECT_EQ(ScrambleFeatures(u"N/"), std::u16string({u'N' + kSourceFeaturesAddend, u'/' + kSourceFeaturesAddend}));
}

TEST_F(LearningWeightsTest, IsInactiveUntilAFileIsAttached)
{
    DictionaryLearningInterface_* learning = Learning(dictionary);
    EXPECT_FALSE(learning->IsLearningActive());
    float value = 0.5F;
    EXPECT_FALSE(learning->GetLearnedValue(FinePOSOf(dictionary, "read"), ParaphraseOf(dictionary, "read"), &value));
    // Without a file, setting a value is silently ignored rather than an error. A failed read
    // leaves the caller's variable alone, so value is still 0.5 at the end.
    learning->SetLearnedValue(FinePOSOf(dictionary, "read"), ParaphraseOf(dictionary, "read"), 0.25F);
    EXPECT_FALSE(learning->HasLearnedValue(FinePOSOf(dictionary, "read"), ParaphraseOf(dictionary, "read")));
    EXPECT_EQ(value, 0.5F);
}

// The dictionary's change serial moves with every learned value set or forgotten and
// every file attached or let go; reading moves nothing.
TEST_F(LearningWeightsTest, ChangeSerialFollowsLearnedValuesAndFiles)
{
    DictionaryLearningInterface_* learning = Learning(dictionary);
    const FinePOS_EX read = FinePOSOf(dictionary, "read");
    const Paraphrase_EX first = ParaphraseOf(dictionary, "read");
    std::optional<std::uint64_t> serial = dictionary.GetRep()->ChangeSerial();
    // Two empty optionals compare equal, so without a serial to begin with the comparisons below
    // would mean nothing.
    ASSERT_TRUE(serial.has_value());
    // Compares with the serial seen at the previous call and then remembers the new one, so each
    // check covers just the step before it.
    const auto moved = [&] {
        const std::optional<std::uint64_t> now = dictionary.GetRep()->ChangeSerial();
        const bool differs = now != serial;
        serial = now;
        return differs;
    };
    learning->SetLearningStore(&path);
    EXPECT_TRUE(moved());
    learning->SetLearnedValue(read, first, 0.25F);
    EXPECT_TRUE(moved());
    float value = 0;
    EXPECT_TRUE(learning->GetLearnedValue(read, first, &value));
    EXPECT_FALSE(moved());
    learning->ForgetLearnedValue(read, first);
    EXPECT_TRUE(moved());
    learning->ForgetAllLearnedValues();
    EXPECT_TRUE(moved());
    // Passing null lets go of the file, which counts as a change because the learned values stop
    // applying.
    learning->SetLearningStore(nullptr);
    EXPECT_TRUE(moved());
}

TEST_F(LearningWeightsTest, KeepsWeightsPerPair)
{
    DictionaryLearningInterface_* learning = Learning(dictionary);
    learning->SetLearningStore(&path);
    EXPECT_TRUE(learning->IsLearningActive());
    const FinePOS_EX read = FinePOSOf(dictionary, "read");
    const Paraphrase_EX first = ParaphraseOf(dictionary, "read", 0);
    const Paraphrase_EX second = ParaphraseOf(dictionary, "read", 1);
    float value = 9;
    EXPECT_FALSE(learning->GetLearnedValue(read, first, &value));
    EXPECT_EQ(value, 9);
    learning->SetLearnedValue(read, first, 0.25F);
    // Setting a pair again replaces its weight: 0.5 is read back below, not 0.25 or a sum.
    learning->SetLearnedValue(read, first, 0.5F);
    learning->SetLearnedValue(read, second, -1.0F);
    EXPECT_TRUE(learning->GetLearnedValue(read, first, &value));
    EXPECT_EQ(value, 0.5F);
    // Both paraphrases belong to the same headword, so this shows that the key tells them apart:
    // forgetting one leaves the other.
    learning->ForgetLearnedValue(read, first);
    EXPECT_FALSE(learning->HasLearnedValue(read, first));
    EXPECT_TRUE(learning->HasLearnedValue(read, second));
    learning->ForgetAllLearnedValues();
    EXPECT_FALSE(learning->HasLearnedValue(read, second));
}

TEST_F(LearningWeightsTest, AMissingFileIsCreatedAndGetsAnEmptyDocument)
{
    // Attaching already creates the file, but the document is written only when the store is
    // released, so the content is compared after that.
    Learning(dictionary)->SetLearningStore(&path);
    EXPECT_TRUE(std::filesystem::exists(path));
    Learning(dictionary)->SetLearningStore(nullptr);
    EXPECT_FALSE(Learning(dictionary)->IsLearningActive());
    EXPECT_EQ(ReadWholeFile(path), Utf16File(kEmptyDocument));
}

TEST_F(LearningWeightsTest, WritesTheDocumentLineByLine)
{
    LearningStatsFile* file = LearningStatsFile::Attach(path, nullptr);
    // The key holds all five characters that XML escapes, divided between the text and the
    // features. It is set before a but expected after it, since records are written in key order
    // and not in the order they were set.
    file->Set(Key("b<&>", "x\"'", "2"), 0.0025F);
    file->Set(Key("a", "y", "1"), -1.0F);
    file->Detach();
    const std::string expected = "<?xml version=\"1.0\"?>\r\n<DictionaryUserWeightsData version=\"4.0\">\r\n"
                                 "\t<Entry>\r\n\t\t<SourceText>a</SourceText>\r\n"
                                 "\t\t<SourceFeatures>y</SourceFeatures>\r\n"
                                 "\t\t<TranslationKey>1</TranslationKey>\r\n"
                                 "\t\t<LearningWeight>-1.000000</LearningWeight>\r\n\t</Entry>\r\n"
                                 "\t<Entry>\r\n\t\t<SourceText>b&lt;&amp;&gt;</SourceText>\r\n"
                                 "\t\t<SourceFeatures>x&quot;&apos;</SourceFeatures>\r\n"
                                 "\t\t<TranslationKey>2</TranslationKey>\r\n"
                                 "\t\t<LearningWeight>0.002500</LearningWeight>\r\n\t</Entry>\r\n"
                                 "</DictionaryUserWeightsData>\r\n";
    EXPECT_EQ(ReadWholeFile(path), Utf16File(expected));
    LearningStatsFile* again = LearningStatsFile::Attach(path, nullptr);
    // The weight was written with six decimals, as 0.002500, which reads back as the same float.
    EXPECT_EQ(again->Find(Key("b<&>", "x\"'", "2")), 0.0025F);
    again->Detach();
}

TEST_F(LearningWeightsTest, ReadsRecordsAsTheyStand)
{
    // This differs from what a save writes: no line breaks, a prefix on the root element, a
    // repeated key, an unknown element and weights with stray characters. In the last weight of b,
    // the leading space and the trailing xyz are ignored and 0.75 is read.
    WriteWholeFile(path, Utf16File(
                             "<?xml version=\"1.0\"?><w:DictionaryUserWeightsData version=\"4.0\">"
                             "<Entry><SourceText>a</SourceText><SourceFeatures>f</SourceFeatures>"
                             "<TranslationKey>1</TranslationKey><LearningWeight>abc</LearningWeight></Entry>"
                             "<Entry><SourceText>b</SourceText><SourceFeatures>f</SourceFeatures>"
                             "<TranslationKey>2</TranslationKey><LearningWeight>0.5</LearningWeight></Entry>"
                             "<Entry><SourceText>b</SourceText><SourceFeatures>f</SourceFeatures>"
                             "<TranslationKey>2</TranslationKey><LearningWeight> 0.75xyz</LearningWeight></Entry>"
                             "<Entry><SourceText></SourceText><SourceFeatures>f</SourceFeatures>"
                             "<TranslationKey>3</TranslationKey><LearningWeight>1</LearningWeight></Entry>"
                             "<Other/></w:DictionaryUserWeightsData>"));
    LearningStatsFile* file = LearningStatsFile::Attach(path, nullptr);
    EXPECT_EQ(file->Find(Key("a", "f", "1")), 0.0F);  // an unreadable weight is 0
    EXPECT_EQ(file->Find(Key("b", "f", "2")), 0.75F); // the later record of a key wins
    EXPECT_EQ(file->Find(Key("", "f", "3")), std::nullopt); // a record with an empty text is dropped
    file->Detach();
    // Odd records do not make a file malformed, so no copy is kept aside.
    EXPECT_TRUE(AsideFiles(path).empty());
}

TEST_F(LearningWeightsTest, SavingFewerWeightsLeavesNoOldBytes)
{
    LearningStatsFile* file = LearningStatsFile::Attach(path, nullptr);
    // Fifty records make the file much longer than the empty document saved next. If that save
    // wrote over the old bytes without shortening the file, the rest of the old records would
    // follow it.
    for (int i = 0; i < 50; ++i)
        file->Set(Key("word" + std::to_string(i), "f", "1"), 0.5F);
    file->Detach();
    file = LearningStatsFile::Attach(path, nullptr);
    file->Clear();
    file->Detach();
    EXPECT_EQ(ReadWholeFile(path), Utf16File(kEmptyDocument));
}

TEST_F(LearningWeightsTest, TwoDictionariesOnOnePathShareTheirWeights)
{
    const Dictionary_EX other = OpenCompiledDictionaryFile(test::SystemFixture());
    Learning(dictionary)->SetLearningStore(&path);
    Learning(other)->SetLearningStore(&path);
    Learning(dictionary)->SetLearnedValue(FinePOSOf(dictionary, "run"), ParaphraseOf(dictionary, "run"), 0.125F);
    float value = 0;
    // The lookup goes through the other dictionary's own objects. Both were opened from the same
    // fixture and so build the same key, which is what finds the shared weight.
    EXPECT_TRUE(Learning(other)->GetLearnedValue(FinePOSOf(other, "run"), ParaphraseOf(other, "run"), &value));
    EXPECT_EQ(value, 0.125F);
    // The first release keeps the file for the other holder; the last one writes it.
    Learning(dictionary)->SetLearningStore(nullptr);
    // Still empty: attaching created the file, and the first release wrote nothing.
    EXPECT_EQ(ReadWholeFile(path), "");
    Learning(other)->SetLearningStore(nullptr);
    // The first two bytes are cut off because FF FE stands only at the start of the file; with
    // them the text would not be found in the middle.
    EXPECT_THAT(ReadWholeFile(path), HasSubstr(Utf16File("0.125000").substr(2)));
}

TEST_F(LearningWeightsTest, PathsInAnotherLetterCaseAreOtherFiles)
{
    // Differs from path only in letter case. Both are attached at the same time, so two separate
    // objects must come back, each with its own weights.
    const std::filesystem::path other = folder / "SYSTEM- Weights.xml";
    LearningStatsFile* lower = LearningStatsFile::Attach(path, nullptr);
    LearningStatsFile* upper = LearningStatsFile::Attach(other, nullptr);
    EXPECT_NE(lower, upper);
    lower->Set(Key("a", "f", "1"), 0.5F);
    EXPECT_EQ(upper->Find(Key("a", "f", "1")), std::nullopt);
    upper->Detach();
    lower->Detach();
}

TEST_F(LearningWeightsTest, AFileHeldByAnotherOpenerCannotBeAttached)
{
    // Sharing nothing, this handle keeps every other opener out while it lives. OpenAlways creates
    // the file, as nothing has been attached at this path yet.
    const base::File holder(path, base::FileAccess::ReadWrite, base::FileShareNone, base::FileDisposition::OpenAlways);
    DictionaryLearningInterface_* learning = Learning(dictionary);
    EXPECT_THROW(learning->SetLearningStore(&path), client::FileException);
    EXPECT_FALSE(learning->IsLearningActive());
}

TEST_F(LearningWeightsTest, AFailedAttachLeavesNoFileAttachedAfterAnActiveOne)
{
    const std::filesystem::path other = folder / "other- Weights.xml";
    DictionaryLearningInterface_* learning = Learning(dictionary);
    learning->SetLearningStore(&other);
    ASSERT_TRUE(learning->IsLearningActive());
    {
        // The inner scope closes this handle before the second attempt, which can then succeed on
        // the same path.
        const base::File holder(path, base::FileAccess::ReadWrite, base::FileShareNone,
                                base::FileDisposition::OpenAlways);
        EXPECT_THROW(learning->SetLearningStore(&path), client::FileException);
    }
    // The failed switch does not fall back to the other file: the earlier store is gone as well,
    // and learning stays off until an attach succeeds.
    EXPECT_FALSE(learning->IsLearningActive());
    learning->SetLearningStore(&path);
    EXPECT_TRUE(learning->IsLearningActive());
    learning->SetLearningStore(nullptr);
    EXPECT_FALSE(learning->IsLearningActive());
}

TEST_F(LearningWeightsTest, WeightsSurviveARestartOfTheProcess)
{
    // The statement runs in a child process, so the weights can reach this process only through
    // the file. The child has to release the store itself before it ends, because std::exit does
    // not destroy local objects and the weights are written at the release.
    EXPECT_EXIT(
        {
            const Dictionary_EX child = OpenCompiledDictionaryFile(test::SystemFixture());
            Learning(child)->SetLearningStore(&path);
            Learning(child)->SetLearnedValue(FinePOSOf(child, "eat"), ParaphraseOf(child, "eat"), 0.125F);
            Learning(child)->SetLearningStore(nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    Learning(dictionary)->SetLearningStore(&path);
    float value = 0;
    EXPECT_TRUE(Learning(dictionary)->GetLearnedValue(FinePOSOf(dictionary, "eat"), ParaphraseOf(dictionary, "eat"), &value));
    EXPECT_EQ(value, 0.125F);
    Learning(dictionary)->SetLearningStore(nullptr);
}

TEST_F(LearningWeightsTest, ASaveThatFailsHalfWayKeepsTheOldFileAndIsLogged)
{
    // A first save that succeeds provides the old content which the failed save must leave
    // untouched.
    LearningStatsFile* file = LearningStatsFile::Attach(path, nullptr);
    file->Set(Key("kept", "f", "1"), 0.5F);
    file->Detach();
    const std::string before = ReadWholeFile(path);

    file = LearningStatsFile::Attach(path, nullptr);
    // A record takes over 360 bytes in UTF-16, so 2000 of them come to more than 700 KB. The limit
    // of 16384 bytes is reached after a few dozen records, well inside the save.
    for (int i = 0; i < 2000; ++i)
        file->Set(Key("word" + std::to_string(i), "features", std::to_string(i)), 0.25F);
    ::testing::internal::CaptureStderr();
    {
        // The limit covers the release alone and is lifted before the files are read back. The
        // failure must not escape from Detach as an exception; it shows only in the log.
        FileSizeLimit limit(16 * 1024);
        file->Detach();
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_THAT(log, HasSubstr(path.string()));
    // The weights file is the only entry left, so the unfinished output of the failed save was
    // removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(LearningWeightsTest, MalformedFilesAreKeptAsideBeforeTheFirstSave)
{
    const std::string malformed[] = {
        Utf16File("<DictionaryUserWeightsData version=\"4.0\"><Entry>"), // truncated
        Utf16File("<OtherRoot/>"),
        "<DictionaryUserWeightsData version=\"4.0\"/>", // not UTF-16
        "x",
    };
    for (const auto& bytes : malformed) {
        // A folder for each case, so that the one copy found aside belongs to this input.
        TempFolder here;
        const std::filesystem::path file = here / "w.xml";
        WriteWholeFile(file, bytes);
        ::testing::internal::CaptureStderr();
        // Attaching a malformed file does not fail: it can be given weights and saved like any
        // other. Capturing starts before this call, so the message is caught whether it comes at
        // the attach or at the release.
        LearningStatsFile* stats = LearningStatsFile::Attach(file, nullptr);
        stats->Set(Key("a", "f", "1"), 0.5F);
        stats->Detach();
        const std::string log = ::testing::internal::GetCapturedStderr();
        const auto aside = AsideFiles(file);
        // Stops the test here if there is no copy, since the next line reads the first one.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadWholeFile(aside[0]), bytes);
        EXPECT_THAT(log, HasSubstr(aside[0].string()));
        LearningStatsFile* reread = LearningStatsFile::Attach(file, nullptr);
        // The copy does not get in the way of saving: the new weight went to the original path and
        // is read from there.
        EXPECT_EQ(reread->Find(Key("a", "f", "1")), 0.5F);
        reread->Detach();
    }
}

TEST_F(LearningWeightsTest, AnEmptyFileIsNotMalformed)
{
    // A newly attached file is also empty until its release, so a process that ends before then
    // leaves one like this. It has to be treated as new, without a copy aside.
    WriteWholeFile(path, "");
    LearningStatsFile::Attach(path, nullptr)->Detach();
    EXPECT_TRUE(AsideFiles(path).empty());
    EXPECT_EQ(ReadWholeFile(path), Utf16File(kEmptyDocument));
}

// A file of another version names pairs by texts that version built otherwise; it is
// matched against the dictionary's own keys. Outside the ids 100-997, the translation
// key decides and the feature text is taken from the match.
TEST_F(LearningWeightsTest, RemapsAFileOfAnotherVersionThroughTheDictionary)
{
    // Puts the texts in as they are, without escaping, so the arguments must not contain markup
    // characters.
    const auto record = [](std::string_view text, std::string_view features, std::string_view key,
                           std::string_view weight) {
        return "<Entry><SourceText>" + std::string(text) + "</SourceText><SourceFeatures>" + std::string(features) +
               "</SourceFeatures><TranslationKey>" + std::string(key) + "</TranslationKey><LearningWeight>" +
               std::string(weight) + "</LearningWeight></Entry>";
    };
    // Three records that share the feature text old. The second has the right headword but key
    // 9999; if the headword alone decided, its 0.25 would replace the 0.5 read before it. The
    // third has a headword that finds no match.
    WriteWholeFile(path, Utf16File("<DictionaryUserWeightsData version=\"3.0\">" + record("run", "old", "2001", "0.5") +
                                   record("run", "old", "9999", "0.25") + record("nothing", "old", "1", "0.75") +
                                   "</DictionaryUserWeightsData>"));
    // Passes the dictionary along with the path, because the old records can be matched only
    // against its keys.
    Learning(dictionary)->SetLearningStoreForDictionary(&path, dictionary);
    float value = 0;
    EXPECT_TRUE(Learning(dictionary)->GetLearnedValue(FinePOSOf(dictionary, "run"), ParaphraseOf(dictionary, "run"),
                                                      &value));
    EXPECT_EQ(value, 0.5F);
    // The file's own feature text is replaced by the dictionary's.
    LearningStatsFile* file = LearningStatsFile::Attach(path, nullptr);
    // This attach joins the file already held by the dictionary, so it sees the remapped weights
    // in memory before anything has been saved.
    EXPECT_EQ(file->Find(Key("run", "old", "2001")), std::nullopt);
    file->Detach();
    // The last holder lets go here, which writes the remapped weights. The record without a match
    // is absent from that file.
    Learning(dictionary)->SetLearningStore(nullptr);
    const std::string saved = ReadWholeFile(path);
    EXPECT_THAT(saved, ::testing::Not(HasSubstr(Utf16File("nothing").substr(2))));
    // Another version is not damage: the file is replaced by the save without a copy being kept.
    EXPECT_TRUE(AsideFiles(path).empty());
}

TEST_F(LearningWeightsTest, AVersion40FileLoadsAsItStandsEvenWithADictionary)
{
    // In a file of version 3.0 this record would be dropped, as the test above shows for the same
    // headword. With version 4.0 its texts are taken as keys without a check.
    WriteWholeFile(path, Utf16File("<DictionaryUserWeightsData version=\"4.0\"><Entry><SourceText>nothing</SourceText>"
                                   "<SourceFeatures>old</SourceFeatures><TranslationKey>1</TranslationKey>"
                                   "<LearningWeight>0.75</LearningWeight></Entry></DictionaryUserWeightsData>"));
    // The dictionary is passed on purpose: the record must survive because of the version, not
    // because there was nothing to match it against.
    LearningStatsFile* file = LearningStatsFile::Attach(path, &dictionary);
    EXPECT_EQ(file->Find(Key("nothing", "old", "1")), 0.75F);
    file->Detach();
}

} // namespace
