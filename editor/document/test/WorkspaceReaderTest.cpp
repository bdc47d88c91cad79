// The previous version's workspace reader over files written with the tagged record writer:
// the header's refusals and warnings, the options and their conversions, the dictionary
// records and their rules, every part of a sentence record with its byte-to-character
// conversion, the error log's lines, and damaged files refused without reading outside them.
#include "WorkspaceFiles.h"

#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/XQEJ40WorkspaceReader.h"

#include "common/prefs/UILanguage.h"
#include "common/services/BigEndian.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/test/TestPreferences.h"
#include "platform/base/test/TempFolder.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

namespace editor::testing {
namespace {

using Header = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
using Dictionary = XQEJ40WorkspaceReader::Dictionary;
using Lines = std::vector<std::u16string>;

// The whole English lines, compared exactly. The Japanese ones stand in the test of the interface
// language.
constexpr const char16_t* kDictSourceLine = u"Ignoring error reading DictSourceInfo from workspace.";
constexpr const char16_t* kPOSLine = u"Ignoring error reading POSSetting from workspace.";

// Shift-JIS あい and 漢.
const std::string kAI = "\x82\xa0\x82\xa2";
// A Shift-JIS character here takes two bytes but one UTF-16 unit, so texts made of these have byte
// offsets that differ from their character offsets: in `kKAN + "ab"` the `a` is at byte 2 but at
// character 1.
const std::string kKAN = "\x8a\xbf";

// Reads in binary mode, so that the bytes compare exactly as they were written.
std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file's contents. The stream is a temporary, so the file is flushed and closed by
// the end of the statement and can be opened by a reader on the next line.
void StoreBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Holds the engine's preferences, a temporary folder for the files, and the interface language to
// go back to. The log is cleared both before and after a test, so its lines come from that test
// alone.
class WorkspaceReaderTest : public ::testing::Test {
protected:
    WorkspaceReaderTest()
    {
        // The value `engine` marks what did not come from a workspace. Three dictionaries are set
        // so that a shorter list from a workspace has an entry left over to clear.
        preferences->values = {{u"Dictionary_0", u"main.sys"}, {u"Dictionary_1", u"old.user"},
                               {u"Dictionary_2", u"older.user"}, {u"TranslationSpeed", u"engine"},
                               {u"UseLearning", u"engine"}};
        GetErrorLoggingWindow().Clear();
        GetErrorLoggingWindow().hide();
    }
    ~WorkspaceReaderTest() override
    {
        // Done here rather than in the tests that change the language, so that it also happens
        // when an `ASSERT` leaves a test early.
        client::UILanguageIndex = savedLanguage;
        GetErrorLoggingWindow().Clear();
        GetErrorLoggingWindow().hide();
    }

    // Rewrites one shared file at each call, so no reader may still be open on `path`. Tests that
    // keep a reader while writing another workspace use `Open` instead.
    std::filesystem::path Write(const Workspace& workspace)
    {
        WriteWorkspace(path, workspace);
        return path;
    }
    // A reader of the workspace written to a file of its own, since an open reader keeps its
    // file from being written.
    XQEJ40WorkspaceReader Open(const Workspace& workspace)
    {
        // The counter gives `open1.xqw`, `open2.xqw` and so on, so two readers of one test can be
        // open at once.
        const std::filesystem::path own = folder / ("open" + std::to_string(++opened) + ".xqw");
        WriteWorkspace(own, workspace);
        return XQEJ40WorkspaceReader(own, Prefs());
    }

    // The dictionaries of the sentence cases: the system dictionary and a user dictionary in
    // use, a dictionary that only names sources, and one not used.
    static std::vector<WorkspaceDictionary> SentenceDictionaries()
    {
        // In the order type, use, id, name, Japanese name. Use 2 puts ids 5 and 7 in use, use 1
        // leaves id 8 for naming sources, and use 0 drops id 10. The cases below take 42 as an id
        // that no record has.
        return {{3, 2, 5, std::nullopt, std::nullopt},
                {1, 2, 7, "u.user", std::nullopt},
                {2, 1, 8, "r.user", "r-ja.user"},
                {4, 0, 10, "unused.user", std::nullopt}};
    }

    Lines LogLines() const { return GetErrorLoggingWindow().Lines(); }
    // Lends the pointer without giving away a reference; the fixture's `preferences` keeps the
    // object alive for the whole test.
    IUnknown* Prefs() const { return static_cast<ITranslationPreferences2*>(preferences.Get()); }

    TestRegistry registry;
    // Must stay above `path`, whose initializer uses it.
    TempFolder folder;
    std::filesystem::path path = folder / "old.xqw";
    com::ComPtr<client::testing::TestPreferences> preferences = client::testing::TestPreferences::Create();
    // Read while the fixture is built, before a test body can change the language.
    int savedLanguage = client::UILanguageIndex;
    int opened = 0;
};

// ---- header ----

struct HeaderCase {
    const char* name;
    std::function<void(Workspace&)> change;
    int headerResult; // of the cursor's Open; -1 when it throws
    std::string thrown; // what the reader's construction throws, "" when it is made
};

// Runs each header through the bare cursor and then through the whole reader. A cursor result of 1
// is only a warning and the reader is still made; results 2 and 4 are refusals, which the reader
// turns into a `WorkspaceReaderException` of the same number. Where the cursor throws, the
// reader's construction throws too.
TEST_F(WorkspaceReaderTest, TheHeaderIsAcceptedWarnedOfOrRefused)
{
    const HeaderCase cases[] = {
        {"default", [](Workspace&) {}, 0, ""},
        {"other root tag", [](Workspace& w) { w.root = 0xAAAA0103; }, -1, "WorkspaceError 6"},
        {"format 3", [](Workspace& w) { SetHeaderItem(w, 1002, 3); }, 4, "WorkspaceReaderException 4"},
        {"no format", [](Workspace& w) { RemoveHeaderItem(w, 1002); }, -1, "CorruptFile"},
        {"revision 2", [](Workspace& w) { SetHeaderItem(w, 1009, 2); }, 2, "WorkspaceReaderException 2"},
        {"revision 1 with type", [](Workspace& w) { SetHeaderItem(w, 1009, 1); }, 0, ""},
        {"revision 1 without type",
         [](Workspace& w) {
             // Revision 1 makes the type item required. Without a revision, as in a case further
             // down, a missing type is accepted.
             SetHeaderItem(w, 1009, 1);
             RemoveHeaderItem(w, 1010);
         },
         -1, "CorruptFile"},
        {"type 3 stored", [](Workspace& w) { SetHeaderItem(w, 1010, 3); }, -1, "CorruptFile"},
        {"no revision nor type", [](Workspace& w) {
             RemoveHeaderItem(w, 1009);
             RemoveHeaderItem(w, 1010);
         }, 0, ""},
        {"no source total", [](Workspace& w) { RemoveHeaderItem(w, 1003); }, 1, ""},
        {"no translation total", [](Workspace& w) { RemoveHeaderItem(w, 1004); }, 1, ""},
        {"version 65536", [](Workspace& w) { SetHeaderItem(w, 1001, 65536); }, 1, ""},
        {"version 65535", [](Workspace& w) { SetHeaderItem(w, 1001, 65535); }, 0, ""},
        {"item length 65", [](Workspace& w) { SetHeaderItem(w, 1013, 65); }, 1, ""},
        {"item length 64", [](Workspace& w) { SetHeaderItem(w, 1013, 64); }, 0, ""},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace workspace;
        c.change(workspace);
        Write(workspace);
        {
            // The stream closes at the end of this block, before the reader opens the same path
            // and before the next case rewrites it.
            client::FileStream file(path, "rb");
            OldWorkspaceFile cursor;
            // Stays -1 when `Open` throws. Which exception it was is checked on the reader below.
            int result = -1;
            try {
                result = cursor.Open(file);
            } catch (...) {
            }
            EXPECT_EQ(result, c.headerResult);
        }
        // Stays empty when the reader is made, which is what the accepted and the warned cases
        // expect. An exception of another type is not caught here and fails the test.
        std::string thrown;
        try {
            XQEJ40WorkspaceReader reader(path, Prefs());
        } catch (const WorkspaceError& error) {
            thrown = "WorkspaceError " + std::to_string(error.Code());
        } catch (const WorkspaceReaderException& error) {
            thrown = "WorkspaceReaderException " + std::to_string(error.Code());
        } catch (const client::CorruptFile& error) {
            thrown = "CorruptFile";
            EXPECT_TRUE(error.Path().empty()) << "the cursor names no file";
        }
        EXPECT_EQ(thrown, c.thrown);
    }
}

TEST_F(WorkspaceReaderTest, AMissingFileThrowsItsFileExceptionAndAShortOneIsCorrupt)
{
    EXPECT_THROW(XQEJ40WorkspaceReader(folder / "missing.xqw", Prefs()), client::FileException);
    // Three bytes cannot hold even the root tag. The eight zero bytes below are long enough for a
    // tag and a size, but the tag is zero.
    StoreBytes(path, "\xAA\xAA\x01");
    EXPECT_THROW(XQEJ40WorkspaceReader(path, Prefs()), client::CorruptFile);
    StoreBytes(path, std::string(8, '\0'));
    EXPECT_THROW(XQEJ40WorkspaceReader(path, Prefs()), client::CorruptFile);
}

TEST_F(WorkspaceReaderTest, TheWriterLaysOutAWorkspaceAsTaggedRecordsBigEndian)
{
    Workspace workspace;
    workspace.header = {{1002, 2}};
    workspace.sentences = {{TextSentence("Hi", "")}};
    // A size leaves out the tag and the size word itself but includes the count word. The record
    // takes 4 + 8 + 10 + 8 = 30 bytes (0x1E), the list 4 for its count, 4 for the record's size
    // and 30 for the record, 38 in all (0x26), and the root 4 + 8 + 8 + 38 = 58 (0x3A). The
    // strings are built with explicit lengths because the literals contain zero bytes, at which a
    // plain conversion would stop.
    Write(workspace);
    // Root: tag, size, count; the header value; the sentence list holding one record of a
    // state and two texts.
    const std::string expected = std::string("\xAA\xAA\x01\x02", 4) + std::string("\x00\x00\x00\x3A\x00\x00\x00\x02", 8) +
                                 std::string("\x00\x00\x03\xEA\x00\x00\x00\x02", 8) +
                                 std::string("\x80\x00\x03\xF0\x00\x00\x00\x26\x00\x00\x00\x01", 12) +
                                 std::string("\x00\x00\x00\x1E\x00\x00\x00\x03", 8) +
                                 std::string("\x00\x00\x0B\xB9\x00\x00\x00\x00", 8) +
                                 std::string("\x80\x00\x0B\xBA\x00\x00\x00\x02Hi", 10) +
                                 std::string("\x80\x00\x0B\xBB\x00\x00\x00\x00", 8);
    EXPECT_EQ(FileBytes(path), expected);
    XQEJ40WorkspaceReader reader(path, Prefs());
    ASSERT_FALSE(reader.AtEnd());
    SentenceRecord record;
    // A value no record here stores, so a state that was never set cannot pass for the expected 0.
    std::uint32_t state = 99;
    client::DictionaryIDTable table;
    reader.ReadSentenceRecord(record, state, table);
    EXPECT_EQ(record.source, u"Hi");
    EXPECT_EQ(record.translation, u"");
    EXPECT_EQ(state, 0u);
    // Reading a record does not move on; only this call does, so each read needs its own step.
    reader.NextSentence();
    EXPECT_TRUE(reader.AtEnd());
}

// ---- options ----

struct OptionCase {
    std::uint32_t item;
    std::uint32_t stored;
    const char* preference;
    const char* value; // null when the stored value is invalid
};

// Stores one option at a time and looks at it twice: as the raw pair in `Options()`, and as the
// converted text in the preferences that are made.
TEST_F(WorkspaceReaderTest, EachOptionConvertsItsValidValuesAndIgnoresInvalidOnes)
{
    // Most rows sit at the edges of the accepted values. Item 102 is accepted up to 100 and
    // refused at 101, and item 10 runs from 41 to 44. Item 6 is inverted: stored 0 gives
    // `UseLearning` 1, while 1 and 5 give 0. Item 4 takes two pairs of values, 0 or 31 for `0` and
    // 1 or 32 for `1`.
    const OptionCase cases[] = {
        {102, 0, "TranslationSpeed", "Best"},     {102, 1, "TranslationSpeed", "Better"},
        {102, 60, "TranslationSpeed", "Faster"},  {102, 76, "TranslationSpeed", "Fastest"},
        {102, 100, "TranslationSpeed", "Fastest"}, {102, 101, "TranslationSpeed", nullptr},
        {6, 0, "UseLearning", "1"},                {6, 1, "UseLearning", "0"},
        {6, 5, "UseLearning", "0"},                {6, 65536, "UseLearning", nullptr},
        {7, 0, "LearningStrength", "Weak"},        {7, 9, "LearningStrength", "Normal"},
        {7, 51, "LearningStrength", "Strong"},     {7, 100, "LearningStrength", "Strong"},
        {7, 101, "LearningStrength", nullptr},     {4, 0, "TransDialog", "0"},
        {4, 31, "TransDialog", "0"},               {4, 1, "TransDialog", "1"},
        {4, 32, "TransDialog", "1"},               {4, 2, "TransDialog", nullptr},
        {10, 41, "TheyTransType", "Any"},          {10, 44, "TheyTransType", "Combined"},
        {10, 40, "TheyTransType", nullptr},        {10, 45, "TheyTransType", nullptr},
        {1, 11, "ProperNouns", "English"},         {1, 13, "ProperNouns", "JapEng"},
        {1, 14, "ProperNouns", nullptr},           {2, 3, "ShowArts", "1"},
        {3, 22, "Politeness", "Desu"},             {3, 20, "Politeness", nullptr},
        {8, 0, "HonorPriority", "0"},              {11, 62, "InputTextDomainType", "Technical"},
        {12, 1, "DigitTranslation", "ASCII"},      {12, 3, "DigitTranslation", nullptr},
        {13, 0, "TranslationOfYou", "Remove"},     {13, 1, "TranslationOfYou", "Include"},
        {105, 1, "SGML", "1"},                     {106, 0, "HTML", "0"},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + "=" + std::to_string(c.stored));
        // Widens the name character by character, which is enough because the names are plain
        // ASCII.
        const std::u16string name(c.preference, c.preference + std::strlen(c.preference));
        // Gives the preference a value that no option converts to, so an ignored option shows up
        // as `engine`. It also covers preferences the fixture does not set, such as
        // `LearningStrength`.
        preferences->values[name] = u"engine";
        Workspace workspace;
        workspace.options = {{{c.item, c.stored}}};
        XQEJ40WorkspaceReader reader = Open(workspace);
        using Options = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
        // An invalid value is dropped while the options are read, so it does not even appear among
        // the raw pairs.
        const Options wanted = c.value ? Options{{c.item, c.stored}} : Options{};
        EXPECT_EQ(reader.Options(), wanted);
        const com::ComPtr<IDispatch> made = reader.MakeTranslationPreferences(Prefs());
        const std::string expected = c.value ? c.value : "engine";
        EXPECT_EQ(client::ITranslationPreferences2Helper(made.Get()).GetPreference(std::string_view(c.preference)), expected);
        EXPECT_EQ(preferences->values[name], u"engine") << "the engine's preferences are only read";
    }
}

TEST_F(WorkspaceReaderTest, OptionsWithoutAPreferenceAndAbsentOnesAreLeftOut)
{
    Workspace workspace;
    // Of these nine items only 1 and 102 come through. The others are left out without an error,
    // whatever value they hold.
    workspace.options = {{{1, 12}, {5, 1}, {9, 1}, {101, 3}, {102, 50}, {103, 1}, {104, 1}, {14, 1}, {16, 1}}};
    XQEJ40WorkspaceReader reader = Open(workspace);
    EXPECT_EQ(reader.Options(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 12}, {102, 50}}));
    const client::ITranslationPreferences2Helper made(reader.MakeTranslationPreferences(Prefs()).Get());
    EXPECT_EQ(made.GetPreference(std::string_view("ProperNouns")), "Japanese");
    EXPECT_EQ(made.GetPreference(std::string_view("TranslationSpeed")), "Balanced");
    // Item 6 is not in the file, so the engine's value shows through.
    EXPECT_EQ(made.GetPreference(std::string_view("UseLearning")), "engine");

    // Here the options container itself is absent, which reads as no options and not as damage.
    Workspace none;
    EXPECT_TRUE(Open(none).Options().empty());
}

// ---- dictionaries ----

TEST_F(WorkspaceReaderTest, DictionaryRecordsFollowTheirRulesAndMakeTheDictionaryList)
{
    Workspace workspace;
    workspace.dictionaries = {{
        {3, 2, 5, std::nullopt, std::nullopt},            // the system dictionary, in use
        {1, 2, 7, "dicts/tech.user", std::nullopt},       // in use
        {1, 2, 7, "again.user", std::nullopt},            // a repeat of id 7
        {2, 1, 8, "a.user", "a-ja.user"},                 // names sources
        {2, 1, 9, "b.user", std::nullopt},                // type 2 without a Japanese name
        {4, 0, 10, "c.user", std::nullopt},               // not used
        {5, 2, 11, "d.user", std::nullopt},               // no such type
        {1, 2, 70000, "e.user", std::nullopt},            // id past 16 bits
        {1, std::nullopt, 12, "/abs/f.user", std::nullopt}, // use absent counts as 1
        {4, 9, 13, "file:///g.user", std::nullopt},       // any other use counts as 1
        {1, 2, 14, std::nullopt, std::nullopt},           // no name
    }};
    XQEJ40WorkspaceReader reader = Open(workspace);
    // The system dictionary's record has no name, so `main.sys` comes from the engine's
    // preferences. Of the two records with id 7 the first wins.
    EXPECT_EQ(reader.DictionariesInUse(), (std::vector<Dictionary>{{"main.sys", 5, 3}, {"file:///dicts/tech.user", 7, 1}}));
    EXPECT_EQ(reader.ReferencedDictionaries(),
              (std::vector<Dictionary>{
                  {"", 30001, 3}, {"file:///a.user", 8, 2}, {"file:///abs/f.user", 12, 1}, {"file:///g.user", 13, 4}}));
    const client::ITranslationPreferences2Helper made(reader.MakeTranslationPreferences(Prefs()).Get());
    EXPECT_EQ(made.GetDictionaries(), (std::vector<std::u16string>{u"main.sys", u"file:///dicts/tech.user"}));
    // The new list fills only `Dictionary_0` and `Dictionary_1`. The engine's third entry has to
    // be blanked in the copy, or `older.user` would stay behind the workspace's dictionaries.
    EXPECT_EQ(made.GetPreference(std::string_view("Dictionary_2")), "");
    EXPECT_EQ(preferences->values[u"Dictionary_2"], u"older.user");
}

TEST_F(WorkspaceReaderTest, WithoutDictionariesInUseTheListIsEmptyAndASystemDictionaryIsRequired)
{
    Workspace workspace;
    // Use 1 only names sources, so this record adds nothing to the list, and the engine's own
    // dictionaries do not fill the gap.
    workspace.dictionaries = {{{2, 1, 8, "a.user", "a-ja.user"}}};
    {
        XQEJ40WorkspaceReader reader = Open(workspace);
        const client::ITranslationPreferences2Helper made(reader.MakeTranslationPreferences(Prefs()).Get());
        EXPECT_TRUE(made.GetDictionaries().empty());
    }
    // With the first entry replaced, the three names left all end in `.user`, so there is no
    // system dictionary to find. The reader can still be made; making the preferences is what
    // throws, even though this workspace has no record of type 3.
    preferences->values.erase(u"Dictionary_0");
    preferences->values[u"Dictionary_0"] = u"only.user";
    XQEJ40WorkspaceReader reader = Open(workspace);
    EXPECT_THROW(reader.MakeTranslationPreferences(Prefs()), XQEJ40WorkspaceReader::NoSystemDictionaryInPreferences);
}

TEST_F(WorkspaceReaderTest, AJapaneseInterfaceNamesDictionariesByTheirJapaneseNamesWhenTheyHaveOne)
{
    // Set before the reader is made. The fixture's destructor puts the old language back.
    client::UILanguageIndex = client::eUILanguageJapanese;
    Workspace workspace;
    // A Japanese name that is present but empty keeps the record and falls back to the plain name,
    // giving `b.user`. That differs from an absent one, with which a record of type 2 is dropped.
    workspace.dictionaries = {{{2, 2, 8, "a.user", "a-ja.user"}, {2, 2, 9, "b.user", ""}}};
    XQEJ40WorkspaceReader reader = Open(workspace);
    EXPECT_EQ(reader.DictionariesInUse(), (std::vector<Dictionary>{{"file:///a-ja.user", 8, 2}, {"file:///b.user", 9, 2}}));
}

TEST_F(WorkspaceReaderTest, FindSystemDictionaryNameTakesTheFirstSystemDictionaryOfTheList)
{
    // `x.user` is passed over, and of the two `.sys` names the lower index wins. With no such name
    // the result is empty rather than an error.
    preferences->values = {{u"Dictionary_0", u"x.user"}, {u"Dictionary_1", u"second.sys"}, {u"Dictionary_2", u"third.sys"}};
    EXPECT_EQ(FindSystemDictionaryName(Prefs()), "second.sys");
    preferences->values = {{u"Dictionary_0", u"x.user"}};
    EXPECT_EQ(FindSystemDictionaryName(Prefs()), "");
}

// ---- sentences ----

struct SentenceCase {
    const char* name;
    // The record as stored, with its offsets in bytes; the fields after it are what the reader
    // should give, with offsets in characters.
    WorkspaceSentence sentence;
    std::u16string source, translation;
    // Per entry: (source start, length)(target start, length) document id, word length,
    // source and target part of speech.
    std::string dictSources;
    std::vector<POSSettingInfo> pos;
    // The exact lines, so a part that logs twice fails too.
    Lines log;
    std::vector<std::string> table; // the document's dictionary names afterwards
    // The value for header item 1013, the number of words in one dictionary-source item. It comes
    // last so that the cases with the usual 9 can leave it out.
    std::uint32_t itemWords = 9;
};

// Takes the sentence by value and returns it, so these helpers can be nested. Setting the flag
// matters: without it the writer leaves the list out.
WorkspaceSentence WithDictSources(WorkspaceSentence sentence, std::vector<std::string> items)
{
    sentence.dictSources = std::move(items);
    sentence.hasDictSources = true;
    return sentence;
}

WorkspaceSentence WithPOS(WorkspaceSentence sentence, std::vector<WorkspacePOS> settings)
{
    sentence.posSettings = std::move(settings);
    sentence.hasPOSSettings = true;
    return sentence;
}

// Gives entries as text so that a failure shows them readably. Source ranges come before target
// ranges, as in `[(6,5)(1,1) 0,5,12,11]`: source start 6 and length 5, target start 1 and length
// 1, dictionary 0, word length 5, source part of speech 12, target part of speech 11.
std::string Entries(const std::vector<client::DictSourceEntry>& entries)
{
    std::string text;
    for (const client::DictSourceEntry& entry : entries) {
        text += "[";
        for (const auto* ranges : {&entry.SourceRanges(), &entry.TargetRanges()})
            for (const client::TextRange& range : *ranges)
                text += "(" + std::to_string(range.start) + "," + std::to_string(range.length) + ")";
        text += " " + std::to_string(entry.GetDictID()) + "," + std::to_string(entry.GetDictWordLen()) + "," +
                std::to_string(entry.GetSrcPOS()) + "," + std::to_string(entry.GetTrgPOS()) + "]";
    }
    return text;
}

// Puts each case in front of a good record. A bad dictionary source or part-of-speech setting ends
// its own list with one log line, keeps what came before it, and touches neither the texts nor the
// other list nor the next record.
TEST_F(WorkspaceReaderTest, ASentenceRecordGivesItsTextsDictionarySourcesAndPartOfSpeechSettings)
{
    const std::u16string ai = u"あい";
    // An item's words are source start and length, target start and length, dictionary id, target
    // part of speech, word length and source part of speech. In {6, 5, 2, 2, 7, 11, 5, 12, 0} the
    // target's bytes 2 to 4 are the second character of `kAI`, hence (1,1). Settings hold a type,
    // a start and an end in bytes, the end not included: in `kKAN + "ab"`, 2 to 4 covers `ab` and
    // comes out as start 1, length 2.
    const SentenceCase cases[] = {
        {"texts only", TextSentence("Hello.", kAI, 2), u"Hello.", ai, "", {}, {}, {}},
        {"texts cut at their first zero", TextSentence(std::string("ab\0cd", 5), std::string("x\0y", 3)), u"ab", u"x",
         "", {}, {}, {}},
        {"a dictionary source in use",
         WithDictSources(TextSentence("Hello world.", kAI), {DictSourceWords({6, 5, 2, 2, 7, 11, 5, 12, 0})}),
         u"Hello world.", ai, "[(6,5)(1,1) 0,5,12,11]", {}, {}, {"file:///u.user"}},
        {"the system dictionary and a referenced one",
         WithDictSources(TextSentence("ab", kAI),
                         {DictSourceWords({0, 1, 0, 2, 5, 0, 1, 0, 0}), DictSourceWords({1, 1, 2, 2, 8, 0, 1, 0, 0})}),
         u"ab", ai, "[(0,1)(0,1) 0,1,0,0][(1,1)(1,1) 1,1,0,0]", {}, {}, {"main.sys", "file:///r.user"}},
        {"ids 3 and 30001 name the default entry",
         WithDictSources(TextSentence("ab", "cd"),
                         {DictSourceWords({0, 1, 0, 1, 3, 0, 0, 0, 0}), DictSourceWords({1, 1, 1, 1, 30001, 0, 0, 0, 0})}),
         u"ab", u"cd", "[(0,1)(0,1) 0,0,0,0][(1,1)(1,1) 0,0,0,0]", {}, {}, {""}},
        {"a range inside a two-byte character ends the sources",
         WithDictSources(TextSentence("abc", kAI), {DictSourceWords({0, 1, 0, 2, 7, 0, 0, 0, 0}),
                                                    DictSourceWords({1, 1, 1, 2, 7, 0, 0, 0, 0}),
                                                    DictSourceWords({2, 1, 2, 2, 7, 0, 0, 0, 0})}),
         u"abc", ai, "[(0,1)(0,1) 0,0,0,0]", {}, {kDictSourceLine}, {"file:///u.user"}},
        {"a range past the text",
         WithDictSources(TextSentence("abc", "de"), {DictSourceWords({1, 3, 0, 1, 7, 0, 0, 0, 0})}), u"abc", u"de", "",
         {}, {kDictSourceLine}, {}},
        {"an id no dictionary has",
         WithDictSources(TextSentence("abc", "de"), {DictSourceWords({0, 1, 0, 1, 42, 0, 0, 0, 0})}), u"abc", u"de", "",
         {}, {kDictSourceLine}, {}},
        {"the id of a dictionary not used",
         WithDictSources(TextSentence("abc", "de"), {DictSourceWords({0, 1, 0, 1, 10, 0, 0, 0, 0})}), u"abc", u"de", "",
         {}, {kDictSourceLine}, {}},
        {"an item of the wrong length",
         WithDictSources(TextSentence("abc", "de"), {DictSourceWords({0, 1, 0, 1, 7, 0, 0, 0})}), u"abc", u"de", "",
         {}, {kDictSourceLine}, {}},
        {"items of 4 words take the default's id",
         WithDictSources(TextSentence("abc", "de"), {DictSourceWords({0, 2, 1, 1})}), u"abc", u"de",
         "[(0,2)(1,1) 0,0,0,0]", {}, {}, {""}, 4},
        {"items of 65 words are not read",
         WithDictSources(TextSentence("abc", "de"), {std::string(130, '\0')}), u"abc", u"de", "", {}, {}, {}, 65},
        {"part-of-speech settings",
         WithPOS(TextSentence(kKAN + "ab", "x"), {{1, 0, 2}, {0x8041, 2, 3}, {129, 2, 4}, {0x0141, 0, 4}}),
         u"漢ab", u"x", "",
         {{0, 1, u"Noun"}, {1, 1, u"Untranslated"}, {1, 2, u"Group"}, {0, 3, u"Noun Phrase"}}, {}, {}},
        {"a setting with start at its end ends the settings",
         WithPOS(TextSentence("abcd", "x"), {{2, 0, 1}, {2, 2, 2}, {2, 2, 3}}), u"abcd", u"x", "",
         {{0, 1, u"Verb"}}, {kPOSLine}, {}},
        {"type 0x8000", WithPOS(TextSentence("abcd", "x"), {{0x8000, 0, 1}}), u"abcd", u"x", "", {}, {kPOSLine}, {}},
        {"an end past the source", WithPOS(TextSentence("abcd", "x"), {{3, 0, 5}}), u"abcd", u"x", "", {},
         {kPOSLine}, {}},
        {"a setting missing its end", WithPOS(TextSentence("abcd", "x"), {{3, 0, std::nullopt}}), u"abcd", u"x", "",
         {}, {kPOSLine}, {}},
        {"a setting inside a two-byte character", WithPOS(TextSentence(kKAN + "a", "x"), {{4, 1, 3}}), u"漢a", u"x",
         "", {}, {kPOSLine}, {}},
        {"both kinds, each ended on its own",
         WithPOS(WithDictSources(TextSentence("abcd", "xy"), {DictSourceWords({0, 9, 0, 1, 7, 0, 0, 0, 0})}),
                 {{5, 1, 3}}),
         u"abcd", u"xy", "", {{1, 2, u"Auxiliary"}}, {kDictSourceLine}, {}},
    };
    // For the range inside a two-byte character, the first item covers bytes 0 to 2 of `kAI` and
    // is kept as (0,1). The second starts at byte 1, in the middle of that character, so reading
    // stops there, and the third, which would fit, is not taken.
    for (const SentenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The window gathers lines across readers, so it is emptied for each case.
        GetErrorLoggingWindow().Clear();
        Workspace workspace;
        // The file states its item length in the header. Items of 4 words have no room for an id
        // and take the default entry; at 65 words the sources are passed over without a log line.
        SetHeaderItem(workspace, 1013, c.itemWords);
        workspace.dictionaries = SentenceDictionaries();
        workspace.sentences = {{c.sentence, TextSentence("next", "tsugi", 3)}};
        XQEJ40WorkspaceReader reader = Open(workspace);
        // A new table for each case, so the first dictionary it meets gets id 0.
        client::DictionaryIDTable table;
        SentenceRecord record;
        std::uint32_t state = 99;
        ASSERT_FALSE(reader.AtEnd());
        reader.ReadSentenceRecord(record, state, table);
        // Safe to dereference because `TextSentence` sets the state of each case.
        EXPECT_EQ(state, *c.sentence.state);
        EXPECT_EQ(record.source, c.source);
        EXPECT_EQ(record.translation, c.translation);
        EXPECT_EQ(Entries(record.dictSources), c.dictSources);
        EXPECT_EQ(record.posSettings, c.pos);
        EXPECT_EQ(LogLines(), c.log);
        // A name enters the table only through an entry that is kept. The range past the text uses
        // the valid id 7, yet its table stays empty.
        EXPECT_EQ(table.Names(), c.table);
        reader.NextSentence();
        ASSERT_FALSE(reader.AtEnd());
        // The same record object is filled again, so what the first record left in it must not
        // show in the second.
        reader.ReadSentenceRecord(record, state, table);
        EXPECT_EQ(record.source, u"next");
        EXPECT_EQ(state, 3u);
        reader.NextSentence();
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST_F(WorkspaceReaderTest, TheLogLinesAreInTheInterfaceLanguage)
{
    // Dictionary sources are read before part-of-speech settings, so their line comes first in
    // both languages.
    const std::pair<int, Lines> cases[] = {
        {client::eUILanguageEnglish, {kDictSourceLine, kPOSLine}},
        {client::eUILanguageJapanese,
         {u"辞書ソースデータ読み取り時のエラーを無視しました。", u"品詞設定データ読み取り時のエラーを無視しました。"}}};
    for (const auto& [language, lines] : cases) {
        SCOPED_TRACE(language);
        client::UILanguageIndex = language;
        GetErrorLoggingWindow().Clear();
        Workspace workspace;
        // One fault of each kind: id 42 belongs to no dictionary, and a setting from 1 to 1 covers
        // nothing.
        workspace.sentences = {{WithPOS(WithDictSources(TextSentence("ab", "c"), {DictSourceWords({0, 1, 0, 1, 42, 0, 0, 0, 0})}),
                                        {{1, 1, 1}})}};
        XQEJ40WorkspaceReader reader = Open(workspace);
        SentenceRecord record;
        std::uint32_t state = 0;
        client::DictionaryIDTable table;
        reader.ReadSentenceRecord(record, state, table);
        EXPECT_EQ(LogLines(), lines);
    }
}

TEST_F(WorkspaceReaderTest, TheDocumentsTableGivesKnownNamesTheirIdsAndNewNamesTheNextFreeOne)
{
    Workspace workspace;
    workspace.dictionaries = SentenceDictionaries();
    workspace.sentences = {{WithDictSources(TextSentence("ab", "cd"), {DictSourceWords({0, 1, 0, 1, 7, 0, 0, 0, 0}),
                                                                     DictSourceWords({1, 1, 1, 1, 5, 0, 0, 0, 0})})}};
    XQEJ40WorkspaceReader reader = Open(workspace);
    client::DictionaryIDTable table;
    table.Add("file:///u.user", 4);
    table.Add("other", 2);
    SentenceRecord record;
    std::uint32_t state = 0;
    reader.ReadSentenceRecord(record, state, table);
    EXPECT_EQ(Entries(record.dictSources), "[(0,1)(0,1) 4,0,0,0][(1,1)(1,1) 3,0,0,0]");
    EXPECT_EQ(table.Names(), (std::vector<std::string>{"file:///u.user", "other", "main.sys"}));
}

// The state is handed over before the exception, and a caller needs it: a bad state and a missing
// text both throw code 1, so only the state tells them apart.
TEST_F(WorkspaceReaderTest, ARecordWithoutTextsThrowsAfterGivingItsState)
{
    WorkspaceSentence noTranslation = TextSentence("a", "b", 2);
    noTranslation.translation.reset();
    WorkspaceSentence noSource = TextSentence("a", "b", 2);
    noSource.source.reset();
    WorkspaceSentence noState = TextSentence("a", "b");
    noState.state.reset();
    // The stored 0x18 comes back as 8, without its upper bit, and is still refused. A record with
    // no state at all gives 0 and is refused as well, although a stored 0 is valid.
    const std::pair<WorkspaceSentence, std::uint32_t> cases[] = {
        {TextSentence("a", "b", 9), 9}, {TextSentence("a", "b", 0x18), 8}, {noTranslation, 2}, {noSource, 2}, {noState, 0}};
    for (const auto& [sentence, wantedState] : cases) {
        SCOPED_TRACE(wantedState);
        Workspace workspace;
        workspace.sentences = {{sentence, TextSentence("next", "")}};
        XQEJ40WorkspaceReader reader = Open(workspace);
        SentenceRecord record;
        std::uint32_t state = 99;
        client::DictionaryIDTable table;
        try {
            reader.ReadSentenceRecord(record, state, table);
            // Reached only when the read did not throw.
            ADD_FAILURE() << "read";
        } catch (const WorkspaceReaderException& error) {
            EXPECT_EQ(error.Code(), 1);
        }
        EXPECT_EQ(state, wantedState);
        // Moving on works after a failed read too, which is what lets a caller leave out one bad
        // record and go on with the rest.
        reader.NextSentence();
        reader.ReadSentenceRecord(record, state, table);
        EXPECT_EQ(record.source, u"next");
    }
}

TEST_F(WorkspaceReaderTest, ATypeThreeFileFoldsItsSourceTextsToASCII)
{
    Workspace workspace;
    // It is the absence of item 1010 that selects the folding; storing 3 there is refused as
    // corrupt in the header cases.
    RemoveHeaderItem(workspace, 1010);
    workspace.sentences = {{TextSentence("caf\xE9 \xC0\x91\xFE\x80", kAI)}};
    XQEJ40WorkspaceReader reader = Open(workspace);
    SentenceRecord record;
    std::uint32_t state = 0;
    client::DictionaryIDTable table;
    reader.ReadSentenceRecord(record, state, table);
    // One character comes out for each byte: 0xE9 gives `e`, 0xC0 gives `A`, 0x91 gives an
    // apostrophe, and 0xFE and 0x80 give `^`.
    EXPECT_EQ(record.source, u"cafe A'^^");
    EXPECT_EQ(record.translation, u"あい") << "translations stay Shift-JIS";

    // Puts the item back in its place between 1002 and 1003. The earlier reader is still open, so
    // the second one needs a file of its own.
    SetHeaderItem(workspace, 1010, 2);
    XQEJ40WorkspaceReader shiftJIS = Open(workspace);
    shiftJIS.ReadSentenceRecord(record, state, table);
    // Only the first four characters are compared. In Shift-JIS 0xE9 begins a two-byte character
    // and the space after it cannot end one, hence the replacement.
    EXPECT_EQ(record.source.substr(0, 4), u"caf\u30FB") << "bad Shift-JIS bytes are replaced";
}

TEST_F(WorkspaceReaderTest, TheSentenceResultTellsOfFoldingAndOfTotalsPassed)
{
    struct Case {
        const char* name;
        std::function<void(Workspace&)> change;
        std::vector<int> results;
    };
    // The two records add up to 3 + 2 = 5 source bytes and 2 + 3 = 5 translation bytes. A total of
    // 5 is reached but not passed and gives 0, while a source total of 4 or a translation total of
    // 3 is passed at the second record and gives 3. With one total missing the other is not
    // checked either, even at 1. Folding gives 7 only for the record it changes: `abc` is plain
    // ASCII, the second source is not.
    const Case cases[] = {
        {"within the totals", [](Workspace& w) { SetHeaderItem(w, 1003, 5); SetHeaderItem(w, 1004, 5); }, {0, 0}},
        {"source total passed", [](Workspace& w) { SetHeaderItem(w, 1003, 4); }, {0, 3}},
        {"translation total passed", [](Workspace& w) { SetHeaderItem(w, 1004, 3); }, {0, 3}},
        {"a total missing", [](Workspace& w) { SetHeaderItem(w, 1003, 1); RemoveHeaderItem(w, 1004); }, {0, 0}},
        {"folded", [](Workspace& w) { RemoveHeaderItem(w, 1010); }, {0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace workspace;
        c.change(workspace);
        workspace.sentences = {{TextSentence("abc", "de"), TextSentence("\xE9\x66", "xyz")}};
        Write(workspace);
        client::FileStream file(path, "rb");
        OldWorkspaceFile cursor;
        // The result is left unread, since a missing total makes it a warning and the sentences
        // can be read all the same.
        cursor.Open(file);
        std::vector<int> results;
        std::uint32_t count = 0;
        // The count is of the records still to come, so it is asked for again after each step, and
        // the loop ends at 0.
        for (cursor.SentenceCount(count); count != 0; cursor.SentenceCount(count)) {
            std::uint32_t state = 0;
            std::string source, translation;
            results.push_back(cursor.GetSentence(state, source, translation));
            cursor.NextSentence();
        }
        EXPECT_EQ(results, c.results);
    }
}

// ---- damaged files ----

// A workspace with something in every part.
Workspace FullWorkspace()
{
    // Holds each tag that the patched cases look for, so every part of the file can be damaged.
    // The two-byte translation makes the dictionary source go through the byte-to-character
    // conversion too.
    Workspace workspace;
    workspace.options = {{{1, 12}, {102, 25}}};
    workspace.dictionaries = {{{3, 2, 5, std::nullopt, std::nullopt}, {1, 2, 7, "u.user", std::nullopt}}};
    workspace.sentences = {{WithPOS(WithDictSources(TextSentence("Hello.", "\x82\xa0"), {DictSourceWords({0, 5, 0, 2, 7, 0, 0, 0, 0})}),
                                    {{1, 0, 5}}),
                            TextSentence("Bye.", "x", 2)}};
    return workspace;
}

// Reads the whole workspace as the document does.
std::size_t ReadAll(const std::filesystem::path& path, IUnknown* preferences)
{
    XQEJ40WorkspaceReader reader(path, preferences);
    // The preferences are dropped; the call is here so that damage which only shows while making
    // them is met as well.
    reader.MakeTranslationPreferences(preferences);
    client::DictionaryIDTable table;
    std::size_t sentences = 0;
    // Exceptions are let through to the caller, which expects them. The step to the next record
    // runs only after a successful read.
    for (; !reader.AtEnd(); reader.NextSentence()) {
        SentenceRecord record;
        std::uint32_t state = 0;
        reader.ReadSentenceRecord(record, state, table);
        ++sentences;
    }
    return sentences;
}

TEST_F(WorkspaceReaderTest, AWorkspaceCutAtAnyByteIsCorrupt)
{
    Write(FullWorkspace());
    const std::string whole = FileBytes(path);
    // The whole file has to read first; otherwise the cuts could fail for a reason that has
    // nothing to do with their length.
    ASSERT_EQ(ReadAll(path, Prefs()), 2u);
    const std::filesystem::path cut = folder / "cut.xqw";
    // Runs from the empty file to one byte short of the whole. The shortest cuts stop inside the
    // root's tag, size or count, and the longest lose only the end of the last text.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        StoreBytes(cut, whole.substr(0, size));
        EXPECT_THROW(ReadAll(cut, Prefs()), client::CorruptFile);
    }
}

// The file with the 32-bit word `after` bytes past the first occurrence of `tag` replaced.
std::string Patched(std::string bytes, std::uint32_t tag, std::size_t after, std::uint32_t value)
{
    char tagBytes[4];
    client::WriteUInt32BE(tagBytes, tag);
    // Finds the first occurrence, so a sentence tag means the first sentence. The tag has to be in
    // the file. `bytes` is a copy, so the caller's original stays whole for the next case.
    const std::size_t at = bytes.find(std::string(tagBytes, 4));
    EXPECT_NE(at, std::string::npos);
    client::WriteUInt32BE(bytes.data() + at + after, value);
    return bytes;
}

TEST_F(WorkspaceReaderTest, SizesCountsAndLengthsPastTheirContainersAndZeroTagsAreCorrupt)
{
    Write(FullWorkspace());
    const std::string whole = FileBytes(path);
    struct Case {
        const char* name;
        std::uint32_t tag;
        std::size_t after;
        std::uint32_t value;
    };
    // The offsets count from the start of the tag: 0 is the tag itself, 4 the size, 8 a
    // container's count, and 12 the length of the first untagged item in a list. An options size
    // of 3 cannot even cover the 4 bytes of the count, which the size includes.
    const Case cases[] = {
        {"root size past the file", 0xAAAA0102, 4, 0x7FFFFFF0},
        {"root count of 0xFFFFFFFF", 0xAAAA0102, 8, 0xFFFFFFFF},
        {"sentence count of 0xFFFFFFFF", 0x800003F0, 8, 0xFFFFFFFF},
        {"sentence list size past the root", 0x800003F0, 4, 0x00100000},
        {"dictionary count of 0xFFFFFFFF", 0x800003EF, 8, 0xFFFFFFFF},
        {"source length past the record", 0x80000BBA, 4, 0x00010000},
        {"source length of 0xFFFFFFFF", 0x80000BBA, 4, 0xFFFFFFFF},
        {"item length past the list", 0x80000BC1, 12, 0x00001000},
        {"a zero tag", 0x80000BBB, 0, 0},
        {"options size below 4", 0x800003ED, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case patches the undamaged bytes anew, so the damage does not add up. The reader of
        // the case before was destroyed when it threw, which leaves `path` free to be written
        // again.
        StoreBytes(path, Patched(whole, c.tag, c.after, c.value));
        EXPECT_THROW(ReadAll(path, Prefs()), client::CorruptFile);
    }
}

} // namespace
} // namespace editor::testing
