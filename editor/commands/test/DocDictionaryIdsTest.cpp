/*
 * Checks how a document takes over an engine's dictionary identifiers, and what it tells about the
 * dictionary behind a selected word. The engine numbers dictionaries by their place in the
 * preferences, while the document keeps its own table of names and identifiers, so entries are
 * translated from one numbering to the other. The first fixture sets up both numberings so that
 * they disagree. The second gives the document one known sentence, selects parts of it and
 * compares the whole answer. Failures along the way show up as lines in a shared error window or
 * as default values.
 */
#include "WordDocumentFixture.h"

#include "editor/document/ErrorLoggingWindow.h"

#include "client/framework/test/AlertCapture.h"
#include "common/services/StringConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editor {

// GoogleTest finds this through argument-dependent lookup, which is why it stands in namespace
// editor and not in the unnamed namespace below. Wide texts are converted to code page 65001
// (UTF-8), so Japanese words stay readable in a failure message.
void PrintTo(const SelectedWordDictionaryInfo& info, std::ostream* out)
{
    *out << "{" << client::WideToNarrowCodePage(info.sourceWord, 65001) << ", "
         << client::WideToNarrowCodePage(info.translation, 65001) << ", " << info.posName << ", "
         << client::WideToNarrowCodePage(info.dictionaryName, 65001) << ", " << info.sourceLanguage << ", "
         << info.targetLanguage << ", inUse " << info.dictionaryInUse << ", match " << info.matchKind << " "
         << info.matchPercent << ", marks " << info.translationMark0 << info.translationMark1 << "}";
}

namespace testing {
namespace {

using client::DictSourceEntry;
using Lines = std::vector<std::u16string>;

// The import of a single entry and the conversion of a whole list word a bad identifier
// differently: this text says "DictSourceInfo", the one spelled out in the list test says
// "Dictionary Source".
const std::u16string kBadId = u"Ignoring Bad Dictionary ID in DictSourceInfo record.";
const std::u16string kBadIdJapanese = u"不正な辞書ＩＤを無視しました。";
const std::u16string kBadRecord = u"Ignoring Bad Dictionary Source record.";

// The engine translates with the dictionaries A and B; the document knows only B, as 0.
class DictionaryIdsTest : public WordDocumentTest {
protected:
    void SetUp() override
    {
        WordDocumentTest::SetUp();
        // The number in the key is the engine's identifier: 0 is A.user and 1 is B.user.
        document->preferences->values = {{u"Dictionary_0", u"A.user"}, {u"Dictionary_1", u"B.user"}};
        // B.user is 1 for the engine but 0 here, so an identifier copied without translation would
        // fail the tests.
        document->dictionaryTable.Add("B.user", 0);
    }
    // The ranges are start and length. Apart from the identifier all values are fixed, so a test
    // can build a second entry to compare with.
    static DictSourceEntry EntryFrom(std::uint32_t dictId) { return DictSourceEntry({0, 2}, {0, 1}, dictId, 2, 5, 6); }
};

TEST_F(DictionaryIdsTest, AnEngineEntryTakesTheDocumentsIdentifierOfItsDictionary)
{
    struct Case {
        const char* what;
        std::uint32_t engineId;
        int language;
        std::uint32_t documentId;
        Lines logged;
    };
    // The order matters, because the cases share one document. The second case adds A.user to the
    // table with the next identifier, 1, and the third must find it there instead of adding it
    // again. 99999 stands for no dictionary and passes without a log line, while a position past
    // the two engine dictionaries becomes 99999 and is logged. Language 2 gets the Japanese text
    // too.
    const Case cases[] = {
        {"a dictionary the document knows", 1, 0, 0, {}},
        {"a dictionary the document learns", 0, 0, 1, {}},
        {"the same dictionary again", 0, 0, 1, {}},
        {"no dictionary", 99999, 0, 99999, {}},
        {"a position past the engine's list", 5, 0, 99999, {kBadId}},
        {"the same in Japanese", 5, 1, 99999, {kBadIdJapanese}},
        {"the same in Spanish", 2, 2, 99999, {kBadIdJapanese}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        client::testing::LanguageScope language(c.language);
        // The window is shared and collects lines, so it is emptied to leave just those of this
        // case.
        GetErrorLoggingWindow().Clear();
        const DictSourceEntry imported = document->ImportDictSourceEntry(EntryFrom(c.engineId));
        EXPECT_EQ(imported.GetDictID(), c.documentId);
        // The identifier has no part in the ranges, so an entry built with 0 serves as the
        // reference for each case.
        EXPECT_EQ(imported.SourceRanges(), EntryFrom(0).SourceRanges());
        EXPECT_EQ(imported.TargetRanges(), EntryFrom(0).TargetRanges());
        EXPECT_EQ(imported.GetDictWordLen(), 2u);
        EXPECT_EQ(imported.GetSrcPOS(), 5u);
        EXPECT_EQ(imported.GetTrgPOS(), 6u);
        EXPECT_EQ(GetErrorLoggingWindow().Lines(), c.logged);
    }
    // The names stand in the order they were added. The bad positions and 99999 have added
    // nothing.
    EXPECT_EQ(document->dictionaryTable.Names(), (std::vector<std::string>{"B.user", "A.user"}));
    EXPECT_EQ(document->dictionaryTable.IDs(), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(DictionaryIdsTest, EntriesOutsideTheSentenceAreDroppedAndUnknownDictionariesLogged)
{
    // The sentence is 4 characters long and its translation 3. The first entry ends at 2 + 2 = 4
    // and 0 + 3 = 3, which still fits. A start at the length itself is bad even with a length of
    // 0, as in the fourth entry.
    const std::vector<DictSourceEntry> entries = {
        DictSourceEntry({2, 2}, {0, 3}, 1, 1, 0, 0), // ends exactly at both lengths
        DictSourceEntry({4, 1}, {0, 1}, 1, 1, 0, 0), // starts at the source length
        DictSourceEntry({0, 1}, {2, 2}, 1, 1, 0, 0), // passes the translation length
        DictSourceEntry({4, 0}, {3, 0}, 1, 1, 0, 0), // bad on both sides
        DictSourceEntry({0, 1}, {0, 1}, 7, 1, 0, 0), // an identifier the engine does not have
    };
    const std::vector<DictSourceEntry> converted = document->ConvertDictSourceEntries(entries, 4, 3);
    // Stops the test here on a wrong count, since the lines below index the result.
    ASSERT_EQ(converted.size(), 2u);
    EXPECT_EQ(converted[0].SourceRanges(), entries[0].SourceRanges());
    EXPECT_EQ(converted[0].GetDictID(), 0u);
    // An unknown dictionary does not drop the entry; it is kept with the identifier for no
    // dictionary.
    EXPECT_EQ(converted[1].GetDictID(), 99999u);
    // Four record lines come from three dropped entries, because the one that is bad on both sides
    // is logged once for each side.
    EXPECT_EQ(GetErrorLoggingWindow().Lines(),
              (Lines{kBadRecord, kBadRecord, kBadRecord, kBadRecord,
                     u"Ignoring Bad Dictionary ID in Dictionary Source record."}));
}

TEST(TradosMemoryName, IsANameWithTheExtensionTmwInAnyCase)
{
    struct Case {
        const char* name;
        bool trados;
    };
    // Just the end of the last path part counts: a folder called tm.tmw does not make its content
    // a memory, and "tmw" without the dot is no extension.
    const Case cases[] = {
        {"memory.tmw", true},        {"C:\\TM\\Memory.TMW", true}, {"/tm/a.b/memory.Tmw", true},
        {".tmw", true},              {"memory.tmw.bak", false},    {"C:\\tm.tmw\\memory", false},
        {"memory.tma", false},       {"tmw", false},               {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TranslatorAssistantDoc::IsTradosMemoryName(c.name), c.trados);
    }
}

// One sentence "a word." / "ある語。" whose entries the cases give.
class WordDictionaryInfoTest : public WordDocumentTest {
protected:
    void SetUp() override
    {
        WordDocumentTest::SetUp();
        document->sourceLanguageName = u"English";
        document->targetLanguageName = u"Japanese";
        // Two of the four names in the table below are listed here. Of the other two, old.user is
        // expected as no longer in use, whereas Project.TMW still counts as in use.
        document->preferences->values = {{u"Dictionary_0", u"mine.user"}, {u"Dictionary_1", u"memory.tma"}};
        document->preferences->offersNameInfo = true;
        document->dictionaryTable.Add("mine.user", 1);
        document->dictionaryTable.Add("memory.tma", 2);
        document->dictionaryTable.Add("old.user", 3);
        document->dictionaryTable.Add("Project.TMW", 4);
        // The keys are the source part-of-speech values of the entries. 65001 is such a value
        // here, not a code page.
        document->services->highLevelNames = {{11, u"Noun"}, {65092, u"Noun"}, {65001, u"Verb"}};
    }
    // Appends the sentence (the first fills the empty one a new document has).
    void Sentence(std::vector<DictSourceEntry> entries)
    {
        document->database.AppendSentence({u"a word.", u"ある語。", std::move(entries), {}});
    }
    // The answer when the selection belongs to no single word: the languages are told and the rest
    // keeps its defaults.
    static SelectedWordDictionaryInfo Languages()
    {
        SelectedWordDictionaryInfo info;
        info.sourceLanguage = "English";
        info.targetLanguage = "Japanese";
        return info;
    }
    // The languages and the word "word" / "語" as a noun from the dictionary.
    static SelectedWordDictionaryInfo Found(std::u16string dictionaryName, bool inUse, std::string posName = "Noun")
    {
        SelectedWordDictionaryInfo info = Languages();
        info.sourceWord = u"word";
        info.translation = u"語";
        info.posName = std::move(posName);
        info.dictionaryName = std::move(dictionaryName);
        info.dictionaryInUse = inUse;
        return info;
    }
};

TEST_F(WordDictionaryInfoTest, TheSelectedWordShowsItsDictionaryAndMatch)
{
    // Covers "a" and "ある". Its presence beside the word decides whether match and marks are told.
    const DictSourceEntry article({0, 1}, {0, 2}, 1, 1, 11, 0);
    // "word" starts at 2 with length 4, and "語" at 2 with length 1. The last two values vary to
    // bring in the match and the translation marks.
    auto word = [](std::uint32_t dictId, std::uint32_t srcPOS = 11, std::uint32_t trgPOS = 0) {
        return DictSourceEntry({2, 4}, {2, 1}, dictId, 1, srcPOS, trgPOS);
    };
    // Identifier 8 is not in the table, yet the answer has the dictionary in use.
    SelectedWordDictionaryInfo unknown = Found(u"Unknown Dictionary", true);
    SelectedWordDictionaryInfo fuzzy = Found(u"tma:memory.tma:English", true);
    // The source value 65092 is told as kind 65002 with 90 percent (65002 + 90). The exact match
    // below uses 65001 and leaves the percentage at its default.
    fuzzy.matchKind = 65002;
    fuzzy.matchPercent = 90;
    SelectedWordDictionaryInfo exact = Found(u"Project.TMW", true, "Verb");
    exact.matchKind = 65001;
    SelectedWordDictionaryInfo marked = Found(u"user:mine.user:English", true);
    marked.translationMark0 = true;
    marked.translationMark1 = true;
    SelectedWordDictionaryInfo postEdited = Found(u"user:mine.user:English", true);
    postEdited.translationMark1 = true;
    struct Case {
        const char* what;
        std::vector<DictSourceEntry> entries;
        SentenceSelection selection;
        SelectedWordDictionaryInfo expected;
    };
    // A selection gives the side, the sentence, the start and end in it and the number of
    // sentences. The word spans 2 to 6, so a caret at 6 still belongs to it but an end at 7 does
    // not. Match and marks are expected where the entry is the sentence's sole one; with the
    // article beside it they stay at their defaults. A translation in two ranges counts as no
    // word.
    const Case cases[] = {
        {"a dictionary in use", {article, word(1)}, {0, 0, 3, 4, 1}, Found(u"user:mine.user:English", true)},
        {"a caret behind the word", {article, word(1)}, {0, 0, 6, 6, 1}, Found(u"user:mine.user:English", true)},
        {"a dictionary no longer in use", {article, word(3)}, {0, 0, 3, 4, 1}, Found(u"user:old.user:English", false)},
        {"a dictionary the document does not know", {article, word(8)}, {0, 0, 2, 2, 1}, unknown},
        {"a translation-memory match of 90%", {word(2, 65092)}, {0, 0, 2, 6, 1}, fuzzy},
        {"a TRADOS memory's exact match", {word(4, 65001)}, {0, 0, 2, 2, 1}, exact},
        {"a memory's word among others", {article, word(2, 65092)}, {0, 0, 2, 2, 1},
         Found(u"tma:memory.tma:English", true, "Noun")},
        {"a pre- and post-edited translation", {word(1, 11, 65003)}, {0, 0, 2, 2, 1}, marked},
        {"a post-edited translation", {word(1, 11, 65002)}, {0, 0, 2, 2, 1}, postEdited},
        {"a marked translation among others", {article, word(1, 11, 65003)}, {0, 0, 2, 2, 1},
         Found(u"user:mine.user:English", true)},
        {"from the translation side", {article, word(1)}, {1, 0, 2, 3, 1}, Found(u"user:mine.user:English", true)},
        {"a selection past the word", {article, word(1)}, {0, 0, 2, 7, 1}, Languages()},
        {"no word", {word(1)}, {0, 0, 0, 1, 1}, Languages()},
        {"a split translation", {DictSourceEntry(std::vector<client::TextRange>{{2, 4}},
                                                 std::vector<client::TextRange>{{0, 1}, {2, 1}}, 1, 1, 11, 0)},
         {0, 0, 2, 2, 1}, Languages()},
        {"two sentences", {word(1)}, {0, 0, -1, -1, 2}, Languages()},
        {"no side", {word(1)}, {3, 0, 2, 2, 1}, Languages()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sentence(c.entries);
        SentenceSelection selection = c.selection;
        // The cases share one document, so each selection moves to the sentence just added. After
        // the first case the count is 1 and the index stays 0, after the second it becomes 1.
        selection.sentenceIndex += static_cast<std::uint32_t>(document->database.GetSentenceCount() - 1);
        Select(selection);
        EXPECT_EQ(document->GetSelectedWordDictionaryInfo(), c.expected);
    }
}

TEST_F(WordDictionaryInfoTest, TheUnknownDictionaryIsNamedInTheInterfaceLanguage)
{
    Sentence({DictSourceEntry({2, 4}, {2, 1}, 8, 1, 11, 0)});
    Select({0, 0, 2, 2, 1});
    // Both languages give the same Japanese texts.
    for (const int language : {1, 2}) {
        client::testing::LanguageScope scope(language);
        const SelectedWordDictionaryInfo info = document->GetSelectedWordDictionaryInfo();
        EXPECT_EQ(info.dictionaryName, u"辞書ソース情報はありません");
        // The part of speech follows the interface language as well, although the fixture's table
        // names 11 "Noun".
        EXPECT_EQ(info.posName, client::WideToNarrow(u"名詞"));
        EXPECT_TRUE(info.dictionaryInUse);
    }
}

TEST_F(WordDictionaryInfoTest, AFailureOnTheWayGivesTheDefaults)
{
    Sentence({DictSourceEntry({2, 4}, {2, 1}, 1, 1, 11, 0)});
    Select({0, 0, 2, 2, 1});
    // Set after the selection is made, so that just the query meets the failure. The same word
    // gives a full answer in the first case above; here even the languages are missing, unlike in
    // Languages().
    document->preferences->kindResult = E_FAIL;
    EXPECT_EQ(document->GetSelectedWordDictionaryInfo(), SelectedWordDictionaryInfo());
}

} // namespace
} // namespace testing
} // namespace editor
