// The sentence database's operations on whole sentences: storing translations, joining,
// removing, splitting, applying sentence ends, look-ups, the undo histories and refusals.
#include "DatabaseFixture.h"

#include "editor/document/DocumentExceptions.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include <stdexcept>

namespace editor::testing {
namespace {

constexpr std::uint8_t kPostEdited = SentenceInfo::kPostEdited;
constexpr std::uint8_t kTranslated = SentenceInfo::kMachineTranslated;
constexpr std::uint8_t kNeeds = SentenceInfo::kNeedsTranslation;
constexpr std::uint8_t kChanged = SentenceInfo::kSourceChangedAfterTranslation;
constexpr std::uint8_t kUnchecked = SentenceInfo::kEndsUnchecked;
constexpr std::uint8_t kLocked = SentenceInfo::kLocked;

client::DictSourceEntry Word(std::uint32_t srcStart, std::uint32_t srcLength, std::uint32_t trgStart,
                             std::uint32_t trgLength, std::uint32_t dictId)
{
    return client::DictSourceEntry(client::TextRange{srcStart, srcLength}, client::TextRange{trgStart, trgLength}, dictId,
                                   0, 0, 0);
}

using StructureTest = DatabaseTest;

TEST_F(StructureTest, ANewDatabaseHoldsOneEmptySentence)
{
    EXPECT_EQ(States(database), (std::vector<SentenceState>{{0, 1, 0, 1, u"", u"", kUnchecked, 0}}));
    EXPECT_EQ(database.GetSrcTextStore().GetText(), u"");
    EXPECT_EQ(database.GetTrgTextStore().GetText(), u"");
    EXPECT_EQ(InvariantFaults(database), "");
}

TEST_F(StructureTest, SetTranslationStoresIntoAFreeSentenceAndNeverIntoALockedOne)
{
    Fill({{u"ABC.", u"abc"}, {u"DEF.", u"def"}}, kPostEdited | kNeeds | kChanged);
    database.GetSentence(1).SetLocked(true);
    database.SetTranslation(0, u"xyzw", {Word(0, 3, 0, 4, 7)});
    database.SetTranslation(1, u"never", {});
    EXPECT_EQ(States(database), (std::vector<SentenceState>{
                                    {0, 5, 0, 5, u"ABC.", u"xyzw", kTranslated, 0},
                                    {5, 10, 5, 9, u"DEF.", u"def", kPostEdited | kNeeds | kChanged | kLocked, 0}}));
    ASSERT_EQ(database.GetSentence(0).GetDictSourceInfo().size(), 1u);
    EXPECT_EQ(database.GetSentence(0).GetDictSourceInfo()[0].GetDictID(), 7u);
    EXPECT_EQ(recorder.notices, (std::vector<Notice>{{Notice::AboutToChange, 0}, {Notice::DidChange, 0}}));
    EXPECT_TRUE(alerts.shown.empty());
}

struct ChosenCase {
    const char* name;
    bool fuzzy;
    const char* preference;
    bool switchedOff;
    int button;
    bool stored;
    std::vector<int> alerts;
};

void PrintTo(const ChosenCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChosenTranslation : public DatabaseTest, public ::testing::WithParamInterface<ChosenCase> {};

TEST_P(ChosenTranslation, OverwritesPostEditedWorkOnlyWhenAllowed)
{
    const ChosenCase& c = GetParam();
    Fill({{u"ABC.", u"mine"}}, kPostEdited);
    if (c.switchedOff)
        TranslatorAssistantPrefFile().WriteInt(c.preference, 0);
    alerts.answer = [&c](const client::AlertContent&) { return c.button; };
    const auto store = [&] {
        if (c.fuzzy)
            database.SetFuzzyMatchTranslation(0, u"chosen", {});
        else
            database.SetAlternateSentenceTranslation(0, u"chosen", {});
    };
    if (c.stored) {
        store();
        EXPECT_EQ(States(database),
                  (std::vector<SentenceState>{{0, 5, 0, 7, u"ABC.", u"chosen", kTranslated | kPostEdited, 0}}));
    } else {
        EXPECT_THROW(store(), SilentErrorException);
        EXPECT_EQ(States(database), (std::vector<SentenceState>{{0, 5, 0, 5, u"ABC.", u"mine", kPostEdited, 0}}));
    }
    EXPECT_EQ(AlertIds(), c.alerts);
}

const ChosenCase kChosen[] = {
    {"FuzzyYes", true, "AskBeforeAllowTranslateToOverwritePreciousFuzzyEd", false, 1, true, {117}},
    {"FuzzyNo", true, "AskBeforeAllowTranslateToOverwritePreciousFuzzyEd", false, 2, false, {117}},
    {"FuzzySwitchedOff", true, "AskBeforeAllowTranslateToOverwritePreciousFuzzyEd", true, 2, true, {}},
    {"AlternateYes", false, "AskBeforeAllowTranslateToOverwritePreciousAltTrans", false, 1, true, {118}},
    {"AlternateNo", false, "AskBeforeAllowTranslateToOverwritePreciousAltTrans", false, 2, false, {118}},
    {"AlternateSwitchedOff", false, "AskBeforeAllowTranslateToOverwritePreciousAltTrans", true, 2, true, {}},
};
INSTANTIATE_TEST_SUITE_P(Chosen, ChosenTranslation, ::testing::ValuesIn(kChosen),
                         [](const ::testing::TestParamInfo<ChosenCase>& info) { return std::string(info.param.name); });

TEST_F(StructureTest, AChosenTranslationIntoASentenceWaitingForTranslationIsStoredWithoutAsking)
{
    Fill({{u"ABC.", u"mine"}}, kPostEdited | kNeeds);
    database.SetFuzzyMatchTranslation(0, u"chosen", {});
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(database.GetSentence(0).flags, kTranslated | kPostEdited);
}

// ---- joining

struct JoinCase {
    const char* name;
    std::uint8_t first, second, first2, second2;
    std::uint8_t merged, merged2;
};

void PrintTo(const JoinCase& c, std::ostream* out)
{
    *out << c.name;
}

class JoinFlags : public DatabaseTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(JoinFlags, CombineByTheirRules)
{
    const JoinCase& c = GetParam();
    Fill({{u"ABC.", u"abc"}, {u"DEF.", u"def"}, {u"GHI.", u"ghi"}});
    database.GetSentence(0).flags = c.first;
    database.GetSentence(0).flags2 = c.first2;
    database.GetSentence(1).flags = c.second;
    database.GetSentence(1).flags2 = c.second2;
    database.JoinWithNextSentence(0);
    EXPECT_EQ(States(database), (std::vector<SentenceState>{{0, 9, 0, 7, u"ABC.DEF.", u"abcdef", c.merged, c.merged2},
                                                            {9, 14, 7, 11, u"GHI.", u"ghi", 0, 0}}));
    EXPECT_EQ(InvariantFaults(database), "");
}

const JoinCase kJoins[] = {
    {"UncheckedFirst", 0x01, 0, 0, 0, 0x01, 0},
    {"UncheckedSecond", 0, 0x01, 0, 0, 0x01, 0},
    {"UncheckedBoth", 0x01, 0x01, 0, 0, 0x01, 0},
    {"TranslatedFirst", 0x02, 0, 0, 0, 0x02, 0},
    {"TranslatedSecond", 0, 0x02, 0, 0, 0x02, 0},
    {"TranslatedBoth", 0x02, 0x02, 0, 0, 0x02, 0},
    {"LockedFirst", 0x04, 0, 0, 0, 0, 0},
    {"LockedSecond", 0, 0x04, 0, 0, 0x04, 0},
    {"LockedBoth", 0x04, 0x04, 0, 0, 0x04, 0},
    {"SourceAsTranslationFirst", 0x08, 0, 0, 0, 0x08, 0},
    {"SourceAsTranslationSecond", 0, 0x08, 0, 0, 0, 0},
    {"SourceAsTranslationBoth", 0x08, 0x08, 0, 0, 0x08, 0},
    {"PostEditedFirst", 0x10, 0, 0, 0, 0x10, 0},
    {"PostEditedSecond", 0, 0x10, 0, 0, 0x10, 0},
    {"PostEditedBoth", 0x10, 0x10, 0, 0, 0x10, 0},
    {"BookMarkedFirst", 0x20, 0, 0, 0, 0x20, 0},
    {"BookMarkedSecond", 0, 0x20, 0, 0, 0x20, 0},
    {"BookMarkedBoth", 0x20, 0x20, 0, 0, 0x20, 0},
    {"NeedsTranslationFirst", 0x40, 0, 0, 0, 0xC0, 0},
    {"NeedsTranslationSecond", 0, 0x40, 0, 0, 0xC0, 0},
    {"NeedsTranslationBoth", 0x40, 0x40, 0, 0, 0xC0, 0},
    {"NeedsTranslationAndPostEdited", 0x40, 0x10, 0, 0, 0x90, 0},
    {"SourceChangedFirst", 0x80, 0, 0, 0, 0, 0},
    {"SourceChangedSecond", 0, 0x80, 0, 0, 0x80, 0},
    {"SourceChangedBoth", 0x80, 0x80, 0, 0, 0x80, 0},
    {"ManualEndFirst", 0, 0, 0x01, 0, 0, 0},
    {"ManualEndSecond", 0, 0, 0, 0x01, 0, 0x01},
    {"ManualEndBoth", 0, 0, 0x01, 0x01, 0, 0x01},
    {"ScanQueuedFirst", 0, 0, 0x02, 0, 0, 0x02},
    {"ScanQueuedSecond", 0, 0, 0, 0x02, 0, 0x02},
    {"ScanQueuedBoth", 0, 0, 0x02, 0x02, 0, 0x02},
};
INSTANTIATE_TEST_SUITE_P(Joins, JoinFlags, ::testing::ValuesIn(kJoins),
                         [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

TEST_F(StructureTest, JoiningKeepsTheFirstSentencesAnnotations)
{
    Fill({{u"ABC.", u"abc"}, {u"DEF.", u"def"}});
    SentenceInfo& first = database.GetSentence(0);
    first.SetPOSSettings({{0, 2, u"Noun"}});
    first.SetUndefWordInfo({{1, 2}});
    first.SetDictSourceInfo({Word(0, 3, 0, 3, 5)});
    SentenceInfo& second = database.GetSentence(1);
    second.SetPOSSettings({{0, 3, u"Verb"}});
    second.SetDictSourceInfo({Word(0, 3, 0, 3, 6)});
    database.JoinWithNextSentence(0);
    ASSERT_EQ(database.GetSentenceCount(), 1u);
    const SentenceInfo& merged = database.GetSentence(0);
    EXPECT_EQ(merged.GetPOSSettings(), (std::vector<POSSettingInfo>{{0, 2, u"Noun"}}));
    EXPECT_EQ(merged.GetUndefWordInfo(), (std::vector<UndefWordInfo>{{1, 2}}));
    const std::vector<client::DictSourceEntry> sources = merged.GetDictSourceInfo();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].GetDictID(), 5u);
    EXPECT_EQ(sources[0].SourceRanges(), (std::vector<client::TextRange>{{0, 3}}));
    EXPECT_EQ(InvariantFaults(database), "");
}

// ---- removing, inserting, splitting

TEST_F(StructureTest, RemovingTheLastSentenceMergesItIntoTheOneBefore)
{
    Fill({{u"ABC.", u"abc"}, {u"DEF.", u"def"}});
    database.RemoveSentence(1);
    EXPECT_EQ(States(database), (std::vector<SentenceState>{{0, 9, 0, 7, u"ABC.DEF.", u"abcdef", 0, 0}}));
    EXPECT_EQ(recorder.notices, (std::vector<Notice>{{Notice::AboutToRemove, 1},
                                                     {Notice::DidChange, 0},
                                                     {Notice::DidChange, 1},
                                                     {Notice::DidChange, 0},
                                                     {Notice::DidChange, 1},
                                                     {Notice::DidRemove, 1}}));
    EXPECT_EQ(InvariantFaults(database), "");
}

TEST_F(StructureTest, InsertingAnEmptySentenceMovesTheSentenceAndItsFlagsBehindIt)
{
    Fill({{u"ABC.", u"abc"}, {u"DEF.", u"def"}}, kTranslated | kPostEdited);
    database.GetSentence(1).SetUserSentenceEnd(true);
    database.GetSentence(1).SetDictSourceInfo({Word(0, 3, 0, 3, 5)});
    EXPECT_EQ(database.InsertEmptySentenceBefore(1), 1u);
    EXPECT_EQ(States(database), (std::vector<SentenceState>{{0, 5, 0, 4, u"ABC.", u"abc", kTranslated | kPostEdited, 0},
                                                            {5, 6, 4, 5, u"", u"", kUnchecked, 0},
                                                            {6, 11, 5, 9, u"DEF.", u"def", kTranslated | kPostEdited, 1}}));
    EXPECT_TRUE(database.GetSentence(2).GetDictSourceInfo().empty());
    EXPECT_EQ(InvariantFaults(database), "");
}

TEST_F(StructureTest, SplittingMovesTheAnnotationsBehindTheSplitPointAndDropsThoseAcrossIt)
{
    Fill({{u"one two three", u"uno dos tres"}});
    SentenceInfo& sentence = database.GetSentence(0);
    sentence.SetPOSSettings({{0, 3, u"Noun"}, {2, 3, u"Across"}, {8, 5, u"Verb"}});
    sentence.SetUndefWordInfo({{4, 3}, {0, 3}});
    sentence.SetDictSourceInfo({Word(0, 3, 0, 3, 1), Word(8, 5, 8, 4, 2)});
    database.SplitSentence(4, 4);
    EXPECT_EQ(database.GetSentence(0).GetPOSSettings(), (std::vector<POSSettingInfo>{{0, 3, u"Noun"}}));
    EXPECT_EQ(database.GetSentence(0).GetUndefWordInfo(), (std::vector<UndefWordInfo>{{0, 3}}));
    ASSERT_EQ(database.GetSentence(0).GetDictSourceInfo().size(), 1u);
    EXPECT_EQ(database.GetSentence(0).GetDictSourceInfo()[0].GetDictID(), 1u);
    EXPECT_EQ(database.GetSentence(1).GetSrcText(), u"two three");
    EXPECT_EQ(database.GetSentence(1).GetPOSSettings(), (std::vector<POSSettingInfo>{{4, 5, u"Verb"}}));
    EXPECT_EQ(database.GetSentence(1).GetUndefWordInfo(), (std::vector<UndefWordInfo>{{0, 3}}));
    EXPECT_TRUE(database.GetSentence(1).GetDictSourceInfo().empty());
    EXPECT_EQ(InvariantFaults(database), "");
}

// ---- sentence ends

struct EndCase {
    const char* name;
    std::size_t index, length;
    std::vector<SentenceState> after;
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

class SentenceEnds : public DatabaseTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SentenceEnds, MakeTheSourceContentTheGivenLength)
{
    const EndCase& c = GetParam();
    Fill({{u"AB. CD.", u"ab cd"}, {u"EF.", u"ef"}, {u"GH.", u"gh"}}, kUnchecked | kTranslated);
    database.ApplySentenceEnd(c.index, c.length);
    EXPECT_EQ(States(database), c.after);
    EXPECT_EQ(InvariantFaults(database), "");
    EXPECT_FALSE(database.GetSrcUndoHandler().CanUndo());
}

constexpr std::uint8_t kDone = kTranslated;
const EndCase kEnds[] = {
    {"TheContentLengthOnlyClearsUnchecked", 0, 7,
     {{0, 8, 0, 6, u"AB. CD.", u"ab cd", kDone, 0}, {8, 12, 6, 9, u"EF.", u"ef", kUnchecked | kDone, 0},
      {12, 16, 9, 12, u"GH.", u"gh", kUnchecked | kDone, 0}}},
    {"AShorterLengthSplits", 0, 3,
     {{0, 4, 0, 6, u"AB.", u"ab cd", kDone | kNeeds, 0}, {4, 9, 6, 7, u" CD.", u"", kUnchecked | kNeeds, 0},
      {9, 13, 7, 10, u"EF.", u"ef", kUnchecked | kDone, 0}, {13, 17, 10, 13, u"GH.", u"gh", kUnchecked | kDone, 0}}},
    {"ALongerLengthJoins", 0, 10,
     {{0, 11, 0, 8, u"AB. CD.EF.", u"ab cdef", kDone, 0}, {11, 15, 8, 11, u"GH.", u"gh", kUnchecked | kDone, 0}}},
    {"ALengthPastTheTextEndsTheSentenceAtTheTextsEnd", 2, 50,
     {{0, 8, 0, 6, u"AB. CD.", u"ab cd", kUnchecked | kDone, 0}, {8, 12, 6, 9, u"EF.", u"ef", kUnchecked | kDone, 0},
      {12, 16, 9, 12, u"GH.", u"gh", kDone, 0}}},
    {"ALengthPastTheTextJoinsWhatFollows", 1, 50,
     {{0, 8, 0, 6, u"AB. CD.", u"ab cd", kUnchecked | kDone, 0}, {8, 15, 6, 11, u"EF.GH.", u"efgh", kDone, 0}}},
};
INSTANTIATE_TEST_SUITE_P(Ends, SentenceEnds, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(StructureTest, AShortenedPostEditedSentenceKeepsItsFlags)
{
    Fill({{u"AB. CD.", u"mine"}}, kPostEdited);
    database.ApplySentenceEnd(0, 3);
    EXPECT_EQ(database.GetSentence(0).flags, kPostEdited);
    EXPECT_EQ(database.GetSentence(1).flags, kUnchecked | kNeeds);
}

TEST_F(StructureTest, FindingTheNextSentenceToTranslateSkipsLockedOnes)
{
    Fill({{u"A.", u""}, {u"B.", u""}, {u"C.", u""}}, kNeeds);
    database.GetSentence(0).flags = 0;
    database.GetSentence(1).SetLocked(true);
    EXPECT_EQ(database.FindNextSentenceNeedingTranslation(0), 2u);
    database.GetSentence(2).flags = kLocked | kNeeds;
    EXPECT_EQ(database.FindNextSentenceNeedingTranslation(0), 3u);
}

TEST_F(StructureTest, ScansFindTheSentencesWaitingForThem)
{
    Fill({{u"A.", u""}, {u"B.", u""}, {u"C.", u""}, {u"D.", u""}});
    database.GetSentence(0).flags = kUnchecked | kLocked;
    database.GetSentence(2).flags = kUnchecked;
    EXPECT_EQ(database.FindFirstSentenceNeedingEndCheck(), 2u);
    database.QueueUndefinedWordScan(1);
    database.QueueUndefinedWordScan(2); // ends unchecked: not queued
    database.QueueUndefinedWordScan(3);
    database.QueueUndefinedWordScan(9); // no such sentence
    EXPECT_EQ(database.CountUndefinedWordScansQueued(), 2u);
    EXPECT_EQ(database.FindNextUndefinedWordScanQueued(std::nullopt), 1u);
    EXPECT_EQ(database.FindNextUndefinedWordScanQueued(1), 3u);
    EXPECT_EQ(database.FindNextUndefinedWordScanQueued(3), 4u);
}

TEST_F(StructureTest, SentenceEndsApplyOneAfterAnother)
{
    Fill({{u"AB. CD. EF.", u"x"}}, kUnchecked);
    database.ApplySentenceEnds({3, 4, 4}, 0);
    std::vector<std::u16string> sources;
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i)
        sources.push_back(database.GetSentence(i).GetSrcText());
    EXPECT_EQ(sources, (std::vector<std::u16string>{u"AB.", u" CD.", u" EF."}));
    EXPECT_EQ(database.FindFirstSentenceNeedingEndCheck(), 3u);
    EXPECT_EQ(InvariantFaults(database), "");
}

TEST_F(StructureTest, TextsAreTrimmedOfLeadingWhiteSpace)
{
    Fill({{u" \t\nAB.", u"\r x"}, {u"  ", u"\n"}});
    const SentenceInfo& first = database.GetSentence(0);
    EXPECT_EQ(first.GetSrcTextTrimmed(), u"AB.");
    EXPECT_EQ(first.CountSrcLeadingWhiteSpace(), 3u);
    EXPECT_EQ(first.GetTrgTextTrimmed(), u"x");
    EXPECT_EQ(first.CountTrgLeadingWhiteSpace(), 2u);
    EXPECT_FALSE(first.IsBlank());
    EXPECT_TRUE(database.GetSentence(1).IsBlank());
    EXPECT_FALSE(database.GetSentence(1).IsEmpty());
    EXPECT_EQ(first.GetSrcTextRange(3, 2), u"AB");
    EXPECT_EQ(first.GetSrcTextRange(5, 10), u".");
}

TEST_F(StructureTest, LookupsFindTheSentenceHoldingAPosition)
{
    Fill({{u"AB.", u"x"}, {u"C.", u""}, {u"DE.", u"yz"}});
    const std::vector<std::size_t> bySource = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
    for (std::size_t p = 0; p < bySource.size(); ++p)
        EXPECT_EQ(database.FindSentenceBySrcPos(p), bySource[p]) << p;
    const std::vector<std::size_t> byTranslation = {0, 0, 1, 2, 2, 2};
    for (std::size_t p = 0; p < byTranslation.size(); ++p)
        EXPECT_EQ(database.FindSentenceByTrgPos(p), byTranslation[p]) << p;
}

TEST_F(StructureTest, SelectionsGiveSourcePositions)
{
    Fill({{u"AB.", u"x"}, {u"CDE.", u"y"}, {u"F.", u"z"}});
    const SentenceSelection inOne{eSelectionTranslation, 1, 1, 3, 1};
    EXPECT_EQ(database.SelectionSrcStart(inOne), 5u);
    EXPECT_EQ(database.SelectionSrcEnd(inOne), 7u);
    const SentenceSelection several{eSelectionSource, 0, -1, -1, 2};
    EXPECT_EQ(database.SelectionSrcStart(several), 0u);
    EXPECT_EQ(database.SelectionSrcEnd(several), 8u);
}

// ---- undo histories

TEST_F(StructureTest, TheUndoHistoryKeepsThreeLevels)
{
    for (char16_t c : std::u16string(u"abcd")) {
        TypeSrc(database.GetSrcTextStore().GetLength(), std::u16string(1, c));
        database.GetSrcUndoHandler().BreakTypingRun();
    }
    for (int k = 0; k < 3; ++k)
        database.GetSrcUndoHandler().DoUndo();
    EXPECT_FALSE(database.GetSrcUndoHandler().CanUndo());
    EXPECT_EQ(database.GetSrcTextStore().GetText(), u"a");
}

struct UndoCase {
    const char* name;
    std::function<void(SentenceDatabase&)> operation;
    bool kept;
};

void PrintTo(const UndoCase& c, std::ostream* out)
{
    *out << c.name;
}

class UndoHistories : public DatabaseTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoHistories, AreEmptiedByStructuralOperationsOnly)
{
    Fill({{u"AB. CD.", u"ab"}, {u"EF.", u"ef"}});
    TypeSrc(11, u"x");
    TypeTrg(5, u"y");
    GetParam().operation(database);
    EXPECT_EQ(database.GetSrcUndoHandler().CanUndo(), GetParam().kept);
    EXPECT_EQ(database.GetTrgUndoHandler().CanUndo(), GetParam().kept);
}

const UndoCase kUndoCases[] = {
    {"RemoveSentence", [](SentenceDatabase& d) { d.RemoveSentence(0); }, false},
    {"JoinWithNextSentence", [](SentenceDatabase& d) { d.JoinWithNextSentence(0); }, false},
    {"ApplySentenceEndSplitting", [](SentenceDatabase& d) { d.ApplySentenceEnd(0, 3); }, false},
    {"SetTranslation", [](SentenceDatabase& d) { d.SetTranslation(0, u"new", {}); }, false},
    {"RepairSentenceRepairing",
     [](SentenceDatabase& d) {
         d.GetSrcTextStore().Replace(7, 8, u"");
         d.RepairSentence(0);
     },
     false},
    {"InsertEmptySentenceBefore", [](SentenceDatabase& d) { d.InsertEmptySentenceBefore(1); }, true},
    {"SplitSentenceAtSrcPos", [](SentenceDatabase& d) { d.SplitSentenceAtSrcPos(3); }, true},
    {"TypingAtTheStartOfALockedSentence",
     [](SentenceDatabase& d) {
         d.GetSentence(1).SetLocked(true);
         EXPECT_THROW(d.GetSrcUndoHandler().DoTyping(8, 8, u"Z"), SentencesChangedException);
         d.GetSrcUndoHandler().DoTyping(8, 8, u"Z");
     },
     true},
    {"TypingAtTheContentEndOfALockedSentence",
     [](SentenceDatabase& d) {
         d.GetSentence(0).SetLocked(true);
         EXPECT_THROW(d.GetSrcUndoHandler().DoTyping(7, 7, u"Z"), InsertAtEndMovedToStartException);
         d.GetSrcUndoHandler().DoTyping(8, 8, u"Z");
     },
     true},
};
INSTANTIATE_TEST_SUITE_P(Operations, UndoHistories, ::testing::ValuesIn(kUndoCases),
                         [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

// ---- refusals and bad input

TEST_F(StructureTest, BadPositionsAndIndexesAreRefusedBeforeAnythingChanges)
{
    Fill({{u"AB.", u"ab"}, {u"CD.", u"cd"}});
    const std::vector<SentenceState> before = States(database);
    const std::u16string source = database.GetSrcTextStore().GetText();
    EXPECT_THROW(database.FindSentenceBySrcPos(source.size() + 1), std::out_of_range);
    EXPECT_THROW(database.FindSentenceByTrgPos(6), std::out_of_range);
    EXPECT_THROW(database.SplitSentence(2, 4), std::out_of_range);
    EXPECT_THROW(database.SplitSentence(5, 0), std::out_of_range);
    EXPECT_THROW(database.JoinWithNextSentence(1), std::logic_error);
    EXPECT_THROW(database.JoinWithNextSentence(2), std::out_of_range);
    EXPECT_THROW(database.RemoveSentence(2), std::out_of_range);
    EXPECT_THROW(database.ApplySentenceEnd(5, 1), std::out_of_range);
    EXPECT_THROW(database.SetTranslation(2, u"x", {}), std::out_of_range);
    EXPECT_THROW(database.SetPOSSettings(2, {}), std::out_of_range);
    EXPECT_EQ(States(database), before);
    EXPECT_EQ(database.GetSrcTextStore().GetText(), source);

    SentenceDatabase single;
    EXPECT_THROW(single.RemoveSentence(0), std::logic_error);
    EXPECT_EQ(single.GetSentenceCount(), 1u);
}

TEST_F(StructureTest, RecordsReachingPastTheSentenceAreDropped)
{
    SentenceRecord record{u"AB.", u"ab", {Word(0, 2, 0, 2, 1), Word(2, 5, 0, 1, 2)}, {{0, 3, u"Noun"}, {1, 9, u"Far"}}};
    database.AppendSentence(record);
    database.AppendSentence({u"CD.", u"cd", {}, {}});
    SentenceInfo& first = database.GetSentence(0);
    EXPECT_EQ(first.GetPOSSettings(), (std::vector<POSSettingInfo>{{0, 3, u"Noun"}}));
    ASSERT_EQ(first.GetDictSourceInfo().size(), 1u);
    EXPECT_EQ(first.GetDictSourceInfo()[0].GetDictID(), 1u);
    first.SetUndefWordInfo({{0, 1}, {3, 1}});
    EXPECT_EQ(first.GetUndefWordInfo(), (std::vector<UndefWordInfo>{{0, 1}}));
    database.SetPOSSettings(0, {{2, 2, u"Past"}});
    EXPECT_TRUE(first.GetPOSSettings().empty());
    first.SetDictSourceInfo({Word(0, 2, 0, 2, 3), Word(0, 1, 1, 4, 4), Word(3, 1, 0, 1, 5)});
    ASSERT_EQ(first.GetDictSourceInfo().size(), 1u);
    EXPECT_EQ(first.GetDictSourceInfo()[0].GetDictID(), 3u);
    EXPECT_EQ(InvariantFaults(database), "");
}

TEST_F(StructureTest, TextStopsAtAStrayNullUntilTheRepairRemovesIt)
{
    Fill({{u"AB.", u"ab"}, {u"CD.", u"cd"}});
    database.GetSrcTextStore().Replace(1, 1, std::u16string(1, u'\0'));
    EXPECT_EQ(database.GetSentence(0).GetSrcText(), u"A");
    EXPECT_TRUE(database.RepairSentence(0));
    EXPECT_EQ(database.GetSentence(0).GetSrcText(), u"AB.");
    EXPECT_EQ(InvariantFaults(database), "");
}

// An engine that cannot answer leaves the typing to continue the sentence: the question is
// asked and the text goes in.
class FailingFinder : public DatabaseTest, public ::testing::WithParamInterface<HRESULT> {};

TEST_P(FailingFinder, LetsTheInsertionContinueTheSentence)
{
    Fill({{u"ABC.", u"abc"}}, kPostEdited);
    const HRESULT result = GetParam();
    finder->findNextEnd = [result](const std::u16string& text, unsigned, unsigned& end) {
        end = static_cast<unsigned>(text.size() * 7);
        return result;
    };
    TypeSrc(4, u" Z");
    EXPECT_EQ(database.GetSentence(0).GetSrcText(), u"ABC. Z");
    EXPECT_EQ(AlertIds(), std::vector<int>{116});
    EXPECT_EQ(finder->endQuestions, std::vector<std::u16string>{u"ABC. Z"});
}
INSTANTIATE_TEST_SUITE_P(Answers, FailingFinder, ::testing::Values(E_FAIL, RPC_E_DISCONNECTED, S_OK));

TEST_F(StructureTest, WithoutAnEngineTheInsertionContinuesTheSentence)
{
    Fill({{u"ABC.", u"abc"}}, kPostEdited);
    database.SetEngine(nullptr);
    TypeSrc(4, u"x");
    EXPECT_EQ(database.GetSentence(0).GetSrcText(), u"ABC.x");
    EXPECT_EQ(AlertIds(), std::vector<int>{116});
}

} // namespace
} // namespace editor::testing
