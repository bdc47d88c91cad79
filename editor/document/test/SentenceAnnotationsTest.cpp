// A sentence's annotations following edits of its texts: part-of-speech settings and
// undefined words shrink, grow and drop out with their text; a dictionary-source record goes
// whole as soon as one of its words is touched, but never while the database tracks nothing.
#include "DatabaseFixture.h"

namespace editor::testing {
namespace {

// A record with one range on each side. The ranges are a start and a length counted from the start
// of the sentence, not of the whole text.
client::DictSourceEntry Word(std::uint32_t srcStart, std::uint32_t srcLength, std::uint32_t trgStart,
                             std::uint32_t trgLength, std::uint32_t dictId)
{
    return client::DictSourceEntry(client::TextRange{srcStart, srcLength}, client::TextRange{trgStart, trgLength}, dictId,
                                   0, 0, 0);
}

// The units from "from" up to but not including "to" are replaced by the text; settings and words
// are what the sentence must hold afterwards.
struct SettingEdit {
    const char* name;
    std::size_t from, to;
    std::u16string text;
    std::vector<POSSettingInfo> settings;
    std::vector<UndefWordInfo> words;
};

void PrintTo(const SettingEdit& c, std::ostream* out)
{
    *out << c.name;
}

class SettingEdits : public DatabaseTest, public ::testing::WithParamInterface<SettingEdit> {};

// "one two three" with a setting and an undefined word on "two" (4, 3).
TEST_P(SettingEdits, FollowTheirText)
{
    const SettingEdit& c = GetParam();
    Fill({{u"one two three", u"x"}});
    // The setting that stands later in the text is stored first. The expected lists keep that
    // order, so an edit must not sort the settings by position.
    database.GetSentence(0).SetPOSSettings({{4, 3, u"Noun"}, {0, 3, u"Verb"}});
    database.GetSentence(0).SetUndefWordInfo({{4, 3}});
    // The undo handler takes positions in the whole text, which match those in the sentence here
    // only because sentence 0 starts at 0.
    database.GetSrcUndoHandler().DoTyping(c.from, c.to, c.text);
    EXPECT_EQ(database.GetSentence(0).GetPOSSettings(), c.settings);
    EXPECT_EQ(database.GetSentence(0).GetUndefWordInfo(), c.words);
}

// Taking one unit out of "two" turns (4, 3) into (4, 2), and typing two units inside it gives (4,
// 5). Typing "ab" at 0 counts as part of the word that starts there, so (0, 3) grows to (0, 5),
// while (4, 3) only moves to (6, 3).
const SettingEdit kSettingEdits[] = {
    {"DeletingTheWholeTextDropsThem", 4, 7, u"", {{0, 3, u"Verb"}}, {}},
    {"DeletingPartShrinksThem", 5, 6, u"", {{4, 2, u"Noun"}, {0, 3, u"Verb"}}, {{4, 2}}},
    {"TypingInsideWidensThem", 5, 5, u"oo", {{4, 5, u"Noun"}, {0, 3, u"Verb"}}, {{4, 5}}},
    {"TypingAtAStartWidensThatOneAndMovesTheRest", 0, 0, u"ab", {{6, 3, u"Noun"}, {0, 5, u"Verb"}}, {{6, 3}}},
};
// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Edits, SettingEdits, ::testing::ValuesIn(kSettingEdits),
                         [](const ::testing::TestParamInfo<SettingEdit>& info) { return std::string(info.param.name); });

// One unit is typed at the position, in the source text or in the translation; dictIdsLeft lists
// the ids of the records that must remain, in their stored order.
struct WordEdit {
    const char* name;
    bool source;
    std::size_t position;
    std::vector<std::uint32_t> dictIdsLeft;
};

void PrintTo(const WordEdit& c, std::ostream* out)
{
    *out << c.name;
}

class WordEdits : public DatabaseTest, public ::testing::WithParamInterface<WordEdit> {};

// "big red dog" / "BIG RED DOG" with the three words' records (ids 1, 2, 3); "red" has two
// source ranges and two target ranges.
TEST_P(WordEdits, DropOnlyTheTouchedWordsRecord)
{
    const WordEdit& c = GetParam();
    Fill({{u"big red dog", u"BIG RED DOG"}});
    // "red" is split as r and ed in the source, and as RE and D in the translation. Source
    // position 5 and translation position 6 are the seams between those pieces, so typing there
    // has to remove the whole record and not just one range.
    database.GetSentence(0).SetDictSourceInfo(
        {Word(0, 3, 0, 3, 1),
         client::DictSourceEntry(std::vector<client::TextRange>{{4, 1}, {5, 2}},
                                 std::vector<client::TextRange>{{4, 2}, {6, 1}}, 2, 0, 0, 0),
         Word(8, 3, 8, 3, 3)});
    if (c.source)
        TypeSrc(c.position, u"x");
    else
        TypeTrg(c.position, u"x");
    std::vector<std::uint32_t> left;
    for (const client::DictSourceEntry& entry : database.GetSentence(0).GetDictSourceInfo())
        left.push_back(entry.GetDictID());
    EXPECT_EQ(left, c.dictIdsLeft);
    EXPECT_EQ(InvariantFaults(database), "");
}

// The words lie at 0 to 3, 4 to 7 and 8 to 11, and both ends count as touching. Position 4
// therefore hits "red" but not "big", which ends at 3, and position 7 misses "dog", which starts
// at 8. Position 11 is the end of "dog" and takes record 3.
const WordEdit kWordEdits[] = {
    {"DirectlyBeforeInTheSource", true, 4, {1, 3}},
    {"InsideInTheSource", true, 5, {1, 3}},
    {"DirectlyAfterInTheSource", true, 7, {1, 3}},
    {"InsideInTheTranslation", false, 6, {1, 3}},
    {"DirectlyAfterTheLastWord", true, 11, {1, 2}},
};
INSTANTIATE_TEST_SUITE_P(Edits, WordEdits, ::testing::ValuesIn(kWordEdits),
                         [](const ::testing::TestParamInfo<WordEdit>& info) { return std::string(info.param.name); });

TEST_F(DatabaseTest, WithTrackingOffEditsNeverDropDictionarySources)
{
    Fill({{u"big dog", u"BIG DOG"}});
    database.GetSentence(0).SetDictSourceInfo({Word(0, 3, 0, 3, 1), Word(4, 3, 4, 3, 2)});
    // With tracking on, both edits below would cost record 1: the first changes a letter inside
    // "big", the second inserts directly behind "BIG".
    database.SetTracking(false);
    database.GetSrcTextStore().Replace(1, 2, u"I");
    database.GetTrgTextStore().Replace(3, 3, u"!!");
    database.SetTracking(true);
    const std::vector<client::DictSourceEntry> sources = database.GetSentence(0).GetDictSourceInfo();
    ASSERT_EQ(sources.size(), 2u);
    // The record is kept and its range still follows the text: "!!" inserted at 3 moves "DOG" from
    // 4 to 6.
    EXPECT_EQ(sources[1].TargetRanges(), (std::vector<client::TextRange>{{6, 3}}));
}

TEST_F(DatabaseTest, StoringNoUndefinedWordsClearsThemAndTheQueuedScan)
{
    Fill({{u"one two", u"x"}});
    SentenceInfo& sentence = database.GetSentence(0);
    sentence.SetUndefWordInfo({{0, 3}, {4, 3}});
    // Set after the words are stored, so that only the empty list stored next can have cleared it.
    sentence.SetUndefinedWordScanQueued(true);
    sentence.SetUndefWordInfo({});
    EXPECT_TRUE(sentence.GetUndefWordInfo().empty());
    EXPECT_EQ(sentence.flags2 & SentenceInfo::kUndefinedWordScanQueued, 0);
}

TEST_F(DatabaseTest, RecordsReadBackAsStoredAndShareTheirAttributes)
{
    // The sentence under test is the second one, so it does not start at 0 in either text, and a
    // mix-up of sentence positions and text positions would show.
    Fill({{u"AB.", u"ab"}, {u"one two three", u"uno dos tres"}});
    SentenceInfo& sentence = database.GetSentence(1);
    // These settings, the words and the source ranges of the first record are all out of text
    // order, to show that reading gives back the stored order.
    const std::vector<POSSettingInfo> settings{{8, 5, u"Verb"}, {0, 3, u"Noun"}};
    const std::vector<UndefWordInfo> words{{4, 3}, {0, 1}};
    const std::vector<client::DictSourceEntry> sources{
        client::DictSourceEntry(std::vector<client::TextRange>{{4, 3}, {0, 3}}, std::vector<client::TextRange>{{4, 3}}, 9,
                                1, 2, 3),
        Word(8, 5, 8, 4, 4)};
    sentence.SetPOSSettings(settings);
    sentence.SetUndefWordInfo(words);
    sentence.SetDictSourceInfo(sources);
    EXPECT_EQ(sentence.GetPOSSettings(), settings);
    EXPECT_EQ(sentence.GetUndefWordInfo(), words);
    const std::vector<client::DictSourceEntry> read = sentence.GetDictSourceInfo();
    // Stops the test when the count is wrong, since the loop uses one index for both lists.
    ASSERT_EQ(read.size(), 2u);
    for (std::size_t k = 0; k < read.size(); ++k) {
        EXPECT_EQ(read[k].SourceRanges(), sources[k].SourceRanges());
        EXPECT_EQ(read[k].TargetRanges(), sources[k].TargetRanges());
        EXPECT_TRUE(read[k].SharesAttributesWith(sources[k]));
    }
}

TEST_F(DatabaseTest, ARecordStoredAgainLeavesNoMarkerBehind)
{
    Fill({{u"big dog", u"BIG DOG"}});
    SentenceInfo& sentence = database.GetSentence(0);
    // Each round has to replace the record of the round before. If every store left its marker in
    // place, three rounds would make the count below 4 instead of 2.
    for (int round = 0; round < 3; ++round)
        sentence.SetDictSourceInfo({Word(0, 3, 0, 3, 1)});
    // Stored and then cleared, so that a setting's marker left behind would raise the source count
    // to 3.
    sentence.SetPOSSettings({{0, 3, u"Noun"}});
    sentence.SetPOSSettings({});
    EXPECT_EQ(database.GetSrcTextStore().CollectMarkersInRange(0, 7, nullptr).size(), 2u)
        << "the sentence's own marker and one dictionary-source marker";
    EXPECT_EQ(database.GetTrgTextStore().CollectMarkersInRange(0, 7, nullptr).size(), 2u);
}

} // namespace
} // namespace editor::testing
