// Opening a previous version's workspace as a new document through the test engine and
// locator: the flags of each stored state, the dictionary sources that fit their texts, the
// workspace's options and dictionaries in the document's own preferences, the title, and
// damaged workspaces refused with an empty document.
#include "DocumentFileTestSupport.h"
#include "WorkspaceFiles.h"

#include "editor/document/ErrorLoggingWindow.h"

#include "common/prefs/UILanguage.h"
#include "common/services/TranslationPreferencesHelper.h"

#include <gtest/gtest.h>

namespace editor::testing {
namespace {

constexpr std::uint8_t kEndsUnchecked = SentenceInfo::kEndsUnchecked;
constexpr std::uint8_t kMachine = SentenceInfo::kMachineTranslated;
constexpr std::uint8_t kPostEdited = SentenceInfo::kPostEdited;
constexpr std::uint8_t kWaiting = SentenceInfo::kNeedsTranslation;

// Gives each test a new document over an engine whose defaults are known, so that a preference
// taken from the workspace can be told from one the engine already had. The log window outlives a
// test, so it is emptied and hidden afterwards, or its lines would count in the next test's
// `LogLines`.
class WorkspaceImportTest : public DocumentFileTest {
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        // Set before the document is made, so that it starts with these values in place.
        enJa->defaults = {{u"Dictionary_0", u"main.sys"}, {u"Dictionary_1", u"engine.user"},
                          {u"TranslationSpeed", u"engine"}, {u"Speed", u"1"}};
        document.emplace();
    }
    void TearDown() override
    {
        // The document goes first, while what the base fixture set up still stands.
        document.reset();
        GetErrorLoggingWindow().Clear();
        GetErrorLoggingWindow().hide();
        DocumentFileTest::TearDown();
    }

    std::filesystem::path Write(const std::string& name, const Workspace& workspace)
    {
        WriteWorkspace(folder / name, workspace);
        return folder / name;
    }
    std::string Preference(const char* name)
    {
        return client::ITranslationPreferences2Helper(document->GetPreferences().Get()).GetPreference(std::string_view(name));
    }

    std::optional<TranslatorAssistantDoc> document;
};

TEST_F(WorkspaceImportTest, EachStoredStateGivesItsFlags)
{
    // Flags are compared as a whole byte, so an extra flag fails as surely as a missing one.
    // States 3, 4, 5 and 7 give the same two flags, 2 and 6 only the machine one, and state 0
    // differs from 1 by the unchecked ends.
    const std::pair<std::uint32_t, std::uint8_t> states[] = {
        {0, kEndsUnchecked | kWaiting}, {1, kWaiting}, {2, kMachine}, {3, kMachine | kPostEdited},
        {4, kMachine | kPostEdited},   {5, kMachine | kPostEdited}, {6, kMachine}, {7, kMachine | kPostEdited}};
    Workspace workspace;
    workspace.sentences.emplace();
    std::vector<std::pair<std::u16string, std::uint8_t>> expected;
    for (const auto& [state, flags] : states) {
        const std::string source = "S" + std::to_string(state) + ". ";
        workspace.sentences->push_back(TextSentence(source, "T" + std::to_string(state), state));
        expected.emplace_back(std::u16string(source.begin(), source.end()), flags);
    }
    ASSERT_TRUE(document->OnOpenDocument(Write("old.xqw", workspace)));
    std::vector<std::pair<std::u16string, std::uint8_t>> read;
    for (const SentenceContent& content : ContentOf(*document)) {
        read.emplace_back(content.source, content.flags);
        // The digit at index 1 of the source names the translation that belongs to it: `S3. ` goes
        // with `T3`.
        EXPECT_EQ(content.translation, u"T" + content.source.substr(1, 1));
        EXPECT_EQ(content.flags2, 0);
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(document->GetTitle(), "old");
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(LogLines().empty());
}

// An empty record leaves the document's last sentence empty, so the next record's texts go
// into it: the post-edit mark from the empty record neither asks nor refuses.
TEST_F(WorkspaceImportTest, AnEmptyPostEditedRecordTakesTheNextRecordsTexts)
{
    Workspace workspace;
    workspace.sentences = {{TextSentence("", "", 3), TextSentence("Next. ", "Tsugi", 2), TextSentence("Last.", "Saigo", 0)}};
    ASSERT_TRUE(document->OnOpenDocument(Write("old.xqw", workspace)));
    const std::vector<SentenceContent> contents = ContentOf(*document);
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(contents[0].source, u"Next. ");
    EXPECT_EQ(contents[0].translation, u"Tsugi");
    // These are the flags of state 2 alone. Had the first record's state 3 stayed on the sentence,
    // `kPostEdited` would be set as well.
    EXPECT_EQ(contents[0].flags, kMachine);
    EXPECT_EQ(contents[1].source, u"Last.");
    EXPECT_EQ(contents[1].translation, u"Saigo");
    EXPECT_EQ(contents[1].flags, kEndsUnchecked | kWaiting);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(WorkspaceImportTest, ARecordOfStateNineIsLoggedAndLeftOut)
{
    Workspace workspace;
    // Kept in the test engine's preferences, which the second document shares.
    workspace.dictionaries = {{{3, 2, 5, std::nullopt, std::nullopt}}};
    // State 9 lies outside the states 0 to 7 that have flags. The good records on both sides show
    // that skipping it neither stops the reading nor joins its texts to a neighbour.
    workspace.sentences = {{TextSentence("One. ", "Ichi", 2), TextSentence("Bad. ", "x", 9), TextSentence("Two.", "Ni", 0)}};
    ASSERT_TRUE(document->OnOpenDocument(Write("old.xqw", workspace)));
    const std::vector<SentenceContent> contents = ContentOf(*document);
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(contents[0].source, u"One. ");
    EXPECT_EQ(contents[0].flags, kMachine);
    EXPECT_EQ(contents[1].source, u"Two.");
    EXPECT_EQ(contents[1].flags, kEndsUnchecked | kWaiting);
    EXPECT_EQ(LogLines(), (std::vector<std::u16string>{u"Ignoring bad sentence state from workspace"}));

    const int saved = client::UILanguageIndex;
    client::UILanguageIndex = client::eUILanguageJapanese;
    // The English line of the first opening would otherwise still be in the log when the Japanese
    // one is compared.
    GetErrorLoggingWindow().Clear();
    document.emplace();
    // The result is kept and asserted only once the language is back, because a failed
    // `ASSERT_TRUE` leaves the test at once and later tests would then run with the Japanese
    // interface.
    const bool opened = document->OnOpenDocument(Write("again.xqw", workspace));
    client::UILanguageIndex = saved;
    ASSERT_TRUE(opened);
    EXPECT_EQ(LogLines(), (std::vector<std::u16string>{u"無効な文設定データを無視しました。"}));
}

TEST_F(WorkspaceImportTest, ADictionarySourceEndingOnePastTheTranslationIsDroppedAndOneEndingAtItsEndKept)
{
    Workspace workspace;
    workspace.dictionaries = {{{1, 2, 7, "u.user", std::nullopt}}};
    WorkspaceSentence sentence = TextSentence("Hello.", "abc", 3);
    // The translation `abc` has 3 characters. The first item's target starts at 1 with length 2
    // and ends at 3, just at the end, so it stays; the second has length 3 and ends at 4, so it is
    // dropped with one log line.
    sentence.dictSources = {DictSourceWords({0, 5, 1, 2, 7, 1, 5, 2, 0}), DictSourceWords({0, 5, 1, 3, 7, 1, 5, 2, 0})};
    sentence.hasDictSources = true;
    // Type 1 from 0 to 5 comes out as start 0, length 5, `Noun`. The dropped dictionary source
    // before it does not keep it from being read.
    sentence.posSettings = {{1, 0, 5}};
    sentence.hasPOSSettings = true;
    workspace.sentences = {{sentence}};
    ASSERT_TRUE(document->OnOpenDocument(Write("old.xqw", workspace)));
    const std::vector<SentenceContent> contents = ContentOf(*document);
    ASSERT_EQ(contents.size(), 1u);
    EXPECT_EQ(contents[0].dictSources, "[(0,5)(1,2) 0,5,2,1]");
    EXPECT_EQ(contents[0].pos, (std::vector<POSSettingInfo>{{0, 5, u"Noun"}}));
    EXPECT_EQ(document->dictionaryTable.Names(), (std::vector<std::string>{"file:///u.user"}));
    EXPECT_EQ(LogLines(), (std::vector<std::u16string>{u"Ignoring error reading DictSourceInfo from workspace."}));
}

TEST_F(WorkspaceImportTest, TheWorkspacesOptionsAndDictionariesAreMergedIntoTheDocumentsOwnPreferences)
{
    Workspace workspace;
    // Item 3 holding 22 becomes `Politeness` `Desu`, and item 102 holding 0 becomes
    // `TranslationSpeed` `Best`.
    workspace.options = {{{3, 22}, {102, 0}}};
    workspace.dictionaries = {{{3, 2, 5, std::nullopt, std::nullopt}, {1, 2, 7, "ws.user", std::nullopt}}};
    workspace.sentences = {{TextSentence("One.", "")}};
    ASSERT_TRUE(document->OnOpenDocument(Write("old.xqw", workspace)));
    EXPECT_EQ(Preference("TranslationSpeed"), "Best");
    EXPECT_EQ(Preference("Politeness"), "Desu");
    EXPECT_EQ(Preference("Speed"), "1") << "what the workspace does not hold stays";
    // The workspace's list replaces the engine's, so `engine.user` is gone. The record of type 3
    // has no name; the engine's own `main.sys` stands in its place.
    EXPECT_EQ(client::ITranslationPreferences2Helper(document->GetPreferences().Get()).GetDictionaries(),
              (std::vector<std::u16string>{u"main.sys", u"file:///ws.user"}));
}

TEST_F(WorkspaceImportTest, BothExtensionsInAnyCaseOpenAWorkspace)
{
    // The test engine's preferences serve every document: the workspace keeps the system
    // dictionary in their list.
    Workspace workspace;
    workspace.dictionaries = {{{3, 2, 5, std::nullopt, std::nullopt}}};
    workspace.sentences = {{TextSentence("One.", "Ichi", 2)}};
    for (const char* name : {"a.xqw", "B.XQP", "c.Xqp", "D.XQW"}) {
        SCOPED_TRACE(name);
        document.emplace();
        ASSERT_TRUE(document->OnOpenDocument(Write(name, workspace)));
        ASSERT_EQ(ContentOf(*document).size(), 1u);
        EXPECT_EQ(ContentOf(*document)[0].translation, u"Ichi");
        // The title is the file name without its extension, whatever the extension's case: `B.XQP`
        // gives `B`.
        EXPECT_EQ(document->GetTitle().toStdString(), std::filesystem::path(name).stem().string());
    }
}

TEST_F(WorkspaceImportTest, ARefusedOrDamagedWorkspaceLeavesAnEmptyDocument)
{
    Workspace refused;
    SetHeaderItem(refused, 1002, 3);
    refused.sentences = {{TextSentence("One.", "Ichi")}};
    Workspace withoutTexts;
    WorkspaceSentence noTranslation = TextSentence("Two.", "Ni");
    noTranslation.translation.reset();
    // The first record is good, so this case shows that a failure at the second one also takes
    // back what was already read.
    withoutTexts.sentences = {{TextSentence("One.", "Ichi"), noTranslation}};
    Workspace otherRoot;
    otherRoot.root = 0x12345678;
    for (const Workspace* workspace : {&refused, &withoutTexts, &otherRoot}) {
        document.emplace();
        // Cleared for each file, so that the count below is of one opening.
        alerts.shown.clear();
        EXPECT_FALSE(document->OnOpenDocument(Write("bad.xqw", *workspace)));
        const std::vector<SentenceContent> contents = ContentOf(*document);
        // An empty document still has one sentence, with no text in it.
        ASSERT_EQ(contents.size(), 1u);
        EXPECT_EQ(contents[0].source, u"");
        EXPECT_EQ(alerts.shown.size(), 1u) << "the failure is reported";
    }
    // Two bytes, the start of the root tag but too few to hold it.
    WriteWholeFile(folder / "short.xqw", "\xAA\xAA");
    document.emplace();
    EXPECT_FALSE(document->OnOpenDocument(folder / "short.xqw"));
}

} // namespace
} // namespace editor::testing
