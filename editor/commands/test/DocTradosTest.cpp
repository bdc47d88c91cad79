// The document's workbench commands against a fake workbench served by the object layer:
// not registered, registered but not running, and running with a memory of sentences; the
// translations taken with their memory marks, the exact matches taken until one falls
// short, sentence pairs stored without a change of the document, and failing or malformed
// answers that leave everything as it was.
#include "FakeWorkbench.h"
#include "WordDocumentFixture.h"

#include "client/framework/test/AlertCapture.h"
#include "common/services/StringConversion.h"

namespace editor {
namespace {

using Texts = std::vector<std::u16string>;
using testing::WorkbenchState;

constexpr unsigned kOpen = 33400;
constexpr unsigned kOpenAndGet = 33401;
constexpr unsigned kGet = 33402;
constexpr unsigned kExactMatches = 33403;
constexpr unsigned kStoreAndClose = 33404;
constexpr unsigned kClose = 33405;
constexpr unsigned kStoreSelected = 33406;
constexpr unsigned kSearchTerm = 33407;
constexpr unsigned kMatchDown = 33408;
constexpr unsigned kMatchUp = 33409;
// Tests collect the enabled commands by walking this array, so their expected lists must follow
// its order.
constexpr unsigned kAllCommands[] = {kOpen,          kOpenAndGet, kGet,           kExactMatches, kStoreAndClose,
                                     kClose,         kStoreSelected, kSearchTerm, kMatchDown,    kMatchUp};

// A test fills the document and the fake's memory, selects, runs a command, and then compares the
// sentences, the calls the workbench recorded and the requests the view received. The workbench
// begins unregistered, so a test that needs it calls Running first. The assertion inside Run ends
// only Run, and the test itself goes on after a failure.
class DocTradosTest : public testing::WordDocumentTest {
protected:
    void Add(std::u16string source, std::u16string translation = u"")
    {
        document->database.AppendSentence({std::move(source), std::move(translation), {}, {}});
    }
    SentenceInfo& Sentence(std::size_t index) { return document->database.GetSentence(index); }
    // Copies every translation in sentence order, so that one comparison also catches a change to
    // a neighbouring sentence.
    Texts Translations()
    {
        Texts texts;
        for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
            texts.push_back(Sentence(i).GetTrgText());
        return texts;
    }
    // Asks the document's update handler for the command's state without running the command.
    bool Enabled(unsigned id)
    {
        ui::CmdUI item(id);
        item.DoUpdate(*document, true);
        return item.Enabled();
    }
    // Runs the command whatever its update handler says, as a posted command runs.
    void Run(unsigned id) { ASSERT_TRUE(ui::RunCommand(*document, id, ui::CommandSource::Posted)) << id; }
    void Running()
    {
        workbench.Register();
        workbench.Start();
    }
    // The memory's name as the document's dictionary table holds it.
    std::string TableName() const { return client::WideToNarrowCodePage(workbench.state.memoryName, 932); }

    testing::FakeWorkbench workbench;
    client::testing::AlertCapture alerts;
};

// The memory holds a full match for the selected sentence, so a command that got through would
// change the translation or leave a recorded call. The unregistered pass must come first, as the
// registration stays for the second.
TEST_F(DocTradosTest, WithoutARunningWorkbenchEveryCommandIsDisabledAndDoesNothing)
{
    Add(u"The cat sleeps.", u"猫が寝る。");
    workbench.state.memory[u"The cat sleeps."] = {100, u"猫は眠る。"};
    for (const bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "registered, not running" : "not registered");
        if (registered)
            workbench.Register();
        Select({eSelectionSource, 0, 4, 7, 1});
        for (const unsigned id : kAllCommands) {
            EXPECT_FALSE(Enabled(id)) << id;
            Run(id);
        }
        EXPECT_EQ(Translations(), Texts{u"猫が寝る。"});
        EXPECT_TRUE(workbench.state.calls.empty());
    }
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(DocTradosTest, TheCommandsAreEnabledByTheSelectionTheSentenceAndTheMemory)
{
    Running();
    Add(u"  Open sentence.", u" 訳。");
    Add(u"Locked sentence.", u"");
    Add(u"   ", u"");
    Sentence(1).SetLocked(true);
    workbench.state.memory[u"Open sentence."] = {100, u"開いた文。"};
    // "enabled" lists what must be available in the order of kAllCommands. Getting a match and
    // stepping through matches need an open unit, and a term search needs a stretch of source
    // text: the range 2 to 6 is "Open" behind two blanks, while a range in the translation does
    // not do. Closing is available in each row, even with no selection.
    const struct {
        const char* name;
        SentenceSelection selection;
        bool unitOpen;
        std::vector<unsigned> enabled;
    } cases[] = {
        {"a caret in an open sentence", {eSelectionSource, 0, 3, 3, 1}, false,
         {kOpen, kOpenAndGet, kExactMatches, kStoreAndClose, kClose, kStoreSelected}},
        {"a word in it with a unit open", {eSelectionSource, 0, 2, 6, 1}, true,
         {kOpen, kOpenAndGet, kGet, kExactMatches, kStoreAndClose, kClose, kStoreSelected, kSearchTerm, kMatchDown,
          kMatchUp}},
        {"the translation side", {eSelectionTranslation, 0, 1, 2, 1}, true,
         {kOpen, kOpenAndGet, kGet, kExactMatches, kStoreAndClose, kClose, kStoreSelected, kMatchDown, kMatchUp}},
        {"a locked untranslated sentence", {eSelectionSource, 1, 0, 6, 1}, true,
         {kOpen, kClose, kSearchTerm, kMatchDown, kMatchUp}},
        {"a blank sentence", {eSelectionSource, 2, 0, 0, 1}, false, {kExactMatches, kClose}},
        {"two sentences", {eSelectionSource, 0, -1, -1, 2}, false, {kClose, kStoreSelected}},
        {"no selection", {eSelectionNone, 0, -1, -1, 1}, false, {kClose}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The unit is set in the fake's state instead of by a command, and cleared first, so that
        // no case inherits one from the row before.
        workbench.state.unit.reset();
        if (c.unitOpen)
            workbench.state.unit = WorkbenchState::Match{100, u"開いた文。"};
        Select(c.selection);
        std::vector<unsigned> enabled;
        for (const unsigned id : kAllCommands) {
            if (Enabled(id))
                enabled.push_back(id);
        }
        EXPECT_EQ(enabled, c.enabled);
    }
    // The unit and the selection are those of the second row, which enabled all ten commands, so
    // the closed memory alone makes the difference here.
    workbench.state.memoryOpen = false;
    workbench.state.unit = WorkbenchState::Match{100, u"開いた文。"};
    Select({eSelectionSource, 0, 2, 6, 1});
    for (const unsigned id : kAllCommands)
        EXPECT_FALSE(Enabled(id)) << id << " without an open memory";
}

TEST_F(DocTradosTest, OpenAndGetTakesTheMatchWithItsMemoryMarkAfterTheLeadingBlankLines)
{
    Running();
    Add(u"\n\nThe boy reads.", u"古い訳。");
    Add(u"Other.", u"");
    workbench.state.memory[u"The boy reads."] = {100, u"少年は読む。"};
    // Typing in the other sentence gives the source history a step to lose while leaving the first
    // sentence's text, and so the expected ranges, untouched.
    document->database.GetSrcUndoHandler().DoTyping(Sentence(1).GetSrcStart(), Sentence(1).GetSrcStart(), u"X");
    ASSERT_TRUE(document->database.GetSrcUndoHandler().CanUndo());
    // Taken before the command, so the check of one new entry holds whatever the table contained
    // at the start.
    const std::size_t tableSize = document->dictionaryTable.Size();
    Select({eSelectionSource, 0, 3, 3, 1});
    Run(kOpenAndGet);
    EXPECT_EQ(workbench.state.ArgumentsOf("memory.11"), Texts{u"The boy reads."});
    EXPECT_EQ(Sentence(0).GetTrgText(), u"少年は読む。");
    const std::vector<client::DictSourceEntry> entries = Sentence(0).GetDictSourceInfo();
    ASSERT_EQ(entries.size(), 1u);
    // A range is a start and a length: the source text starts behind two line breaks and is 14
    // characters long, and the translation covers 6 from 0.
    EXPECT_EQ(entries[0].SourceRanges(), (std::vector<client::TextRange>{{2, 14}}));
    EXPECT_EQ(entries[0].TargetRanges(), (std::vector<client::TextRange>{{0, 6}}));
    EXPECT_EQ(entries[0].GetSrcPOS(), 65001u);
    EXPECT_EQ(entries[0].GetTrgPOS(), 65000u);
    std::int32_t id = -1;
    ASSERT_TRUE(document->dictionaryTable.Find(TableName(), &id));
    // The entry refers to the memory by its id in the table, not by its position there.
    EXPECT_EQ(entries[0].GetDictID(), static_cast<std::uint32_t>(id));
    EXPECT_EQ(document->dictionaryTable.Size(), tableSize + 1);
    EXPECT_FALSE(document->database.GetSrcUndoHandler().CanUndo());
    EXPECT_TRUE(document->contentChanged);
}

TEST_F(DocTradosTest, AFuzzyMatchIsMarkedWithItsScoreAndTheMemoryEnteredOnce)
{
    Running();
    Add(u"First.", u"");
    Add(u"Second.", u"");
    // The table starts with ids 0 and 2. The search for a new id begins at the table's size, 2,
    // which is taken, and so ends at 3. The free id 1 is passed over.
    document->dictionaryTable.Add("Other dictionary", 0);
    document->dictionaryTable.Add("Another", 2);
    workbench.state.memoryName = u"法律.tmw";
    workbench.state.memory[u"First."] = {97, u"最初。"};
    workbench.state.memory[u"Second."] = {65, u"二番。"};
    // Opening and getting are separate steps here: the first leaves the translation empty, the
    // second takes it from the open unit. The second round must find the memory's name in the
    // table again, or the size would become 4.
    for (std::uint32_t i = 0; i < 2; ++i) {
        Select({eSelectionSource, i, 0, 0, 1});
        Run(kOpen);
        EXPECT_EQ(Sentence(i).GetTrgText(), u"") << "open takes nothing";
        Run(kGet);
    }
    EXPECT_EQ(Translations(), (Texts{u"最初。", u"二番。"}));
    // Both marks are 65002 plus the score: 97 gives 65099 and 65 gives 65067. A full match does
    // not follow this sum, as its mark is 65001.
    EXPECT_EQ(Sentence(0).GetDictSourceInfo().at(0).GetSrcPOS(), 65099u);
    EXPECT_EQ(Sentence(1).GetDictSourceInfo().at(0).GetSrcPOS(), 65067u);
    ASSERT_EQ(document->dictionaryTable.Size(), 3u);
    EXPECT_EQ(document->dictionaryTable.Names()[2], TableName());
    EXPECT_EQ(document->dictionaryTable.IDs()[2], 3) << "the smallest unused from the table's size";
    EXPECT_EQ(Sentence(1).GetDictSourceInfo().at(0).GetDictID(), 3u);
}

// The run starts at sentence 1 and passes over the locked sentence and the one with an empty
// source without a look-up. It ends at the score of 99, so "After." is never asked about.
TEST_F(DocTradosTest, TheFollowingExactMatchesStopAtTheFirstBelowAHundred)
{
    Running();
    const Texts sources = {u"Before.", u"One.", u"Locked.", u"", u"Two.", u"Fuzzy.", u"After."};
    for (const std::u16string& source : sources)
        Add(source, source.empty() ? u"原文なし" : u"");
    // The expectations go by index, so the sentence with the empty source must have kept a place
    // of its own.
    ASSERT_EQ(document->database.GetSentenceCount(), sources.size());
    Sentence(2).SetLocked(true);
    // Every source gets a full match, the locked and the empty one included, so a sentence left
    // alone was left for its own state and not for want of a match.
    for (const std::u16string& source : sources)
        workbench.state.memory[source] = {100, u"訳" + source};
    // Only the score drops. The translation is still there to be taken, so an empty result shows
    // that it was refused.
    workbench.state.memory[u"Fuzzy."].score = 99;
    Select({eSelectionSource, 1, 0, 0, 1});
    Run(kExactMatches);
    EXPECT_EQ(Translations(), (Texts{u"", u"訳One.", u"", u"原文なし", u"訳Two.", u"", u""}));
    EXPECT_EQ(workbench.state.ArgumentsOf("memory.11"), (Texts{u"One.", u"Two.", u"Fuzzy."}));
    // Only the selection requests are compared. They include the sentences passed over, 2 and 3,
    // which the list of look-ups does not.
    std::vector<std::string> selected;
    std::copy_if(view->requests.begin(), view->requests.end(), std::back_inserter(selected),
                 [](const std::string& request) { return request.starts_with("SelectSentence"); });
    EXPECT_EQ(selected, (std::vector<std::string>{"SelectSentence 1", "SelectSentence 2", "SelectSentence 3",
                                                  "SelectSentence 4", "SelectSentence 5"}))
        << "the short match stays selected";
    EXPECT_TRUE(document->contentChanged);
}

// Blanks alone as a source end the run, unlike the empty source with a translation, which is
// passed over.
TEST_F(DocTradosTest, TheExactMatchesStopAtABlankSourceAndWhenTheWorkbenchAsksToHalt)
{
    Running();
    for (const char16_t* source : {u"One.", u"  ", u"Two.", u"Three."})
        Add(source);
    for (const char16_t* source : {u"One.", u"Two.", u"Three."})
        workbench.state.memory[source] = {100, u"訳"};
    Select({eSelectionSource, 0, 0, 0, 1});
    Run(kExactMatches);
    EXPECT_EQ(Translations(), (Texts{u"訳", u"", u"", u""})) << "a blank source ends the run";

    // The look-ups of both runs count together: the first run made one for "One.", so the one for
    // "Two." is the second. Its match is still taken before the halt is heeded.
    workbench.state.haltAfterLookUps = 2;
    Select({eSelectionSource, 2, 0, 0, 1});
    Run(kExactMatches);
    EXPECT_EQ(Translations(), (Texts{u"訳", u"", u"訳", u""})) << "halted after the second look-up";
    // Emptied so that the list below shows the third run alone: it asks about a halt, gets a yes
    // and looks nothing up.
    workbench.state.calls.clear();
    Select({eSelectionSource, 3, 0, 0, 1});
    Run(kExactMatches);
    EXPECT_EQ(Translations(), (Texts{u"訳", u"", u"訳", u""}));
    EXPECT_EQ(workbench.state.calls, Texts{u"application.28"}) << "a halt asked for before the start";
}

TEST_F(DocTradosTest, StoringTheSelectedSentencesSkipsUntranslatedOnesAndLeavesTheDocument)
{
    Running();
    Add(u" One.", u" 一。");
    Add(u"Two.", u"");
    Add(u"Three.", u"三。\n");
    Add(u"Four.", u"四。");
    document->contentChanged = false;
    Select({eSelectionSource, 0, -1, -1, 3});
    Run(kStoreSelected);
    // A stored sentence asks about a halt before and after its work, which makes four such calls
    // for two sentences. "Two." has no translation and causes no call. Leading blanks are dropped
    // from both texts sent, as " 一。" goes out as "一。", but the line break at the end of "三。" goes
    // along.
    EXPECT_EQ(workbench.state.calls,
              (Texts{u"application.28", u"application.2", u"memory.11(One.)", u"memory.2", u"application.2", u"memory.1",
                     u"unit.12(一。)", u"application.2", u"memory.26( )", u"application.6", u"application.28",
                     u"application.28", u"application.2", u"memory.11(Three.)", u"memory.2", u"application.2", u"memory.1",
                     u"unit.12(三。\n)", u"application.2", u"memory.26( )", u"application.6", u"application.28"}));
    EXPECT_EQ(Translations(), (Texts{u" 一。", u"", u"三。\n", u"四。"}));
    EXPECT_FALSE(document->contentChanged);
    // The view is still moved to the untranslated sentence, though nothing is stored for it.
    EXPECT_EQ(view->requests, (std::vector<std::string>{"SelectSentence 0", "SelectSentence 1", "SelectSentence 2"}));
}

// Storing ends with the same three calls as closing alone. The two blanks in front of the
// translation are left out of what is sent but stay in the document.
TEST_F(DocTradosTest, StoreAndCloseSearchAndStepReachTheirMembers)
{
    Running();
    Add(u"The cat sleeps.", u"  猫が寝る。");
    Select({eSelectionSource, 0, 4, 7, 1});
    // Kept in step with the selection above, whose range 4 to 7 is "cat" in the source.
    view->selectedText[0] = u"cat";
    const struct {
        unsigned id;
        std::vector<std::u16string> calls;
    } cases[] = {
        {kStoreAndClose,
         {u"application.2", u"memory.1", u"unit.12(猫が寝る。)", u"application.2", u"memory.26( )", u"application.6"}},
        {kClose, {u"application.2", u"memory.26( )", u"application.6"}},
        {kSearchTerm, {u"application.2", u"memory.9(cat)"}},
        {kMatchDown, {u"application.2", u"memory.1", u"unit.13"}},
        {kMatchUp, {u"application.2", u"memory.1", u"unit.14"}},
    };
    for (const auto& c : cases) {
        // The calls pile up from one command to the next, so each case starts with an empty list.
        workbench.state.calls.clear();
        Run(c.id);
        EXPECT_EQ(workbench.state.calls, c.calls) << c.id;
    }
    EXPECT_EQ(Translations(), Texts{u"  猫が寝る。"});
}

TEST_F(DocTradosTest, FailingOrMalformedAnswersLeaveTheSentenceAsItWas)
{
    Running();
    Add(u"The boy reads.", u"古い訳。");
    workbench.state.memory[u"The boy reads."] = {100, u"少年は読む。"};
    // A call that succeeds with an object holding no pointer. As the memory it is a null object,
    // and where a number or a text is expected it is a value of the wrong kind.
    com::Variant nullObject;
    nullObject->vt = VT_DISPATCH;
    nullObject->pdispVal = nullptr;
    // Each row sets either a failure code or an answer, never both. The memory holds a full match,
    // so without the row's fault the old translation would be replaced.
    const struct {
        const char* name;
        std::string member;
        std::optional<HRESULT> failure;
        std::optional<com::Variant> answer;
    } cases[] = {
        {"no memory object", "application.2", E_FAIL, std::nullopt},
        {"a null memory", "application.2", std::nullopt, nullObject},
        {"the look-up failing", "memory.11", E_FAIL, std::nullopt},
        {"the count failing", "memory.2", E_FAIL, std::nullopt},
        {"the score failing", "unit.4", E_FAIL, std::nullopt},
        {"the score no number", "unit.4", std::nullopt, nullObject},
        {"the translation failing", "unit.24", E_FAIL, std::nullopt},
        {"the translation no text", "unit.24", std::nullopt, nullObject},
        {"the memory's name failing", "memory.3", E_FAIL, std::nullopt},
        {"the memory's name no text", "memory.3", std::nullopt, nullObject},
        {"the count no number", "memory.2", std::nullopt, nullObject},
        {"no unit object", "memory.1", E_FAIL, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Even a fault in the memory's name, which is needed only for the mark, must leave the
        // translation and the table alone. A command therefore may not write the sentence before
        // it has every answer.
        const std::size_t tableSize = document->dictionaryTable.Size();
        // Both maps are emptied for each case, or the faults would add up and a later row would no
        // longer test its own member.
        workbench.state.failures.clear();
        workbench.state.answers.clear();
        if (c.failure)
            workbench.state.failures[c.member] = *c.failure;
        if (c.answer)
            workbench.state.answers[c.member] = *c.answer;
        document->contentChanged = false;
        // The three commands that take a translation all meet the same fault, each with a fresh
        // caret in the sentence.
        for (const unsigned id : {kOpenAndGet, kGet, kExactMatches}) {
            Select({eSelectionSource, 0, 0, 0, 1});
            Run(id);
        }
        EXPECT_EQ(Translations(), Texts{u"古い訳。"});
        EXPECT_EQ(document->dictionaryTable.Size(), tableSize);
        EXPECT_FALSE(document->contentChanged);
    }
    // The commands give up silently: none of the faults may bring up an alert.
    EXPECT_TRUE(alerts.shown.empty());
}

} // namespace
} // namespace editor
