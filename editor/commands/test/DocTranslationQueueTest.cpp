// The translation queue in this process, against a scripted engine that writes each text it
// reads as "<text>" and holds texts beginning with "Hold" until the test lets them go: the
// commands, the run through the sentences, the sentences it skips or waits for, automatic
// bookmarks, Stop Translation, a failing engine, and edits made while a translation runs.
#include "editor/commands/BackgroundTranslator.h"
#include "editor/commands/test/AngleBracketsScript.h"
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/TypingGoesOn.h"
#include "editor/commands/test/WorkerTestFixture.h"
#include "editor/document/DocumentExceptions.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/framework/test/AlertCapture.h"
#include "common/services/DictSourceArrays.h"
#include "platform/com/Bstr.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace editor::testing {
namespace {

// Each test drives the document through its commands and its idle steps, while the engine's script
// decides what comes back. A test that needs other answers replaces engine->script before it gives
// the command, because the first request may start at the next idle step.
class QueueTest : public WorkerTest {
protected:
    void SetUp() override
    {
        // The base comes first because it makes the engine and the engineProxy that the document
        // is built on.
        WorkerTest::SetUp();
        engine->script = AngleBrackets();
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
    }
    void TearDown() override
    {
        // The document goes before the base takes down the engine, the reverse of SetUp, so
        // nothing of the document is left holding on to an engine that has gone.
        document.reset();
        WorkerTest::TearDown();
    }

    // Both conditions are needed: the flag tells that no further sentence will be taken, the
    // pointer that no worker is left. Stopping at either alone could let a test look at
    // translations while one is still to be stored. The result is asserted, so a run that hangs
    // fails the test there.
    bool RunEnds()
    {
        return document->IdleUntil([&] { return !document->translationRunActive && !document->backgroundTranslator; });
    }
    // True once the script has read a text beginning with "Hold" and paused. From then on the
    // request stays open until the test sets engine->resume or the document drops its worker.
    bool Held()
    {
        return document->IdleUntil([&] { return engine->paused.IsSet(); });
    }

    TestRegistry registry;
    // Records each question in `shown` and replies through `answer`, so a command that asks
    // something does not wait for a user.
    client::testing::AlertCapture alerts;
    std::unique_ptr<DocumentWithEngine> document;
};

// Sentences come out of AddSentences already marked as needing translation. Clearing the mark on
// sentence 1 makes it the one the run has to pass over, and its translation stays empty.
TEST_F(QueueTest, TranslateAllRemainingTranslatesEverySentenceThatNeedsItInOrder)
{
    document->AddSentences({u"One. ", u"Two. ", u"Three."});
    document->Sentence(1).SetNeedsTranslation(false);
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One. >", u"", u"<Three.>"}));
    // The run can be over for the document while the engine's side is still finishing its script.
    // Waiting for both scripts to end keeps the next check from reading the list of seen texts too
    // early.
    ASSERT_TRUE(Eventually([&] { return engine->scriptsEnded == 2; }));
    // One request per sentence, one after the other, each with its own error object.
    EXPECT_EQ(engine->Seen(), (std::vector<std::u16string>{u"error interface", u"One. ", u"error interface",
                                                            u"Three."}));
    // The two translated sentences have lost their mark, so a second command would not translate
    // them again.
    for (std::size_t i : {0u, 2u})
        EXPECT_EQ(document->Sentence(i).flags & SentenceInfo::kNeedsTranslation, 0) << i;
    EXPECT_TRUE(document->contentChanged);
}

// The command makes the run active without looking for work first. It is the idle step that
// searches for a sentence, finds none and ends the run, so one OnIdle is enough and no request
// reaches the engine.
TEST_F(QueueTest, ARunWithNothingToTranslateEndsAtTheFirstIdleStep)
{
    document->AddSentences({u"One."});
    document->Sentence(0).SetNeedsTranslation(false);
    document->OnTranslateAllRemaining();
    document->OnIdle();
    EXPECT_FALSE(document->translationRunActive);
    EXPECT_EQ(engine->starts, 0);
}

// The question is asked for the post-edited sentence only; Cancel leaves it as it was.
TEST_F(QueueTest, TranslateSelectionAsksForAPostEditedSentenceAndCancelKeepsIt)
{
    document->AddSentences({u"One. ", u"Two. ", u"Three."}, {u"old 1", u"mine", u"old 3"});
    // With the marks cleared, it is the command itself that has to queue the selected sentences,
    // although all three already have a translation.
    for (std::size_t i = 0; i < 3; ++i)
        document->Sentence(i).SetNeedsTranslation(false);
    document->Sentence(1).SetPostEdited(true);
    alerts.answer = [](const client::AlertContent&) { return ui::IDCANCEL; };
    ShownDocument shown(*document);
    // The selection covers all three sentences, the post-edited one in the middle, so the refusal
    // must take out sentence 1 without cutting off sentence 2.
    shown.view().selection = {eSelectionSource, 0, -1, -1, 3};
    document->OnTranslateSelection();
    EXPECT_EQ(alerts.shown.size(), 1u);
    // Cancel leaves the sentence unmarked, which is how the run comes to pass over it: "mine"
    // stays while "old 1" and "old 3" are replaced.
    EXPECT_EQ(document->Sentence(1).flags & SentenceInfo::kNeedsTranslation, 0);
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One. >", u"mine", u"<Three.>"}));
    // Each stored result resets the selection information, which the view shows afresh.
    EXPECT_EQ(std::count(shown.view().requests.begin(), shown.view().requests.end(), "UpdateCorrespondenceHighlights"),
              2);
}

// The sentences keep the mark AddSentences gave them. Sentence 1 is post-edited but already
// waiting for translation, so the command has nothing new to ask about and "mine" is replaced by
// "<Two.>". The question protects a post-edited text just where the command would be the one to
// queue it.
TEST_F(QueueTest, TranslateSelectionOfSentencesAlreadyQueuedAsksNothing)
{
    document->AddSentences({u"One. ", u"Two."}, {u"old 1", u"mine"});
    document->Sentence(1).SetPostEdited(true);
    ShownDocument shown(*document);
    // A selection on the translation side names sentences to translate just as one on the source
    // side does.
    shown.view().selection = {eSelectionTranslation, 0, -1, -1, 2};
    document->OnTranslateSelection();
    EXPECT_TRUE(alerts.shown.empty());
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One. >", u"<Two.>"}));
}

// No view is shown for the document, so there is no selection to take sentences from. The command
// throws before it makes the run active, and therefore leaves no half-started run for the idle
// steps to pick up.
TEST_F(QueueTest, WithoutASelectionTranslateSelectionIsRefusedAndNoRunStarts)
{
    document->AddSentences({u"One."});
    EXPECT_THROW(document->OnTranslateSelection(), NoAcceptableSelectionForThatOperation);
    EXPECT_FALSE(document->translationRunActive);
}

// The end of a run does not mean that no sentence is marked any more. The locked sentence is
// passed over and keeps its mark, so it still counts as untranslated afterwards, and the run must
// not wait for it or come back to it for ever.
TEST_F(QueueTest, ALockedSentenceIsSkippedAndDoesNotStopTheRun)
{
    document->AddSentences({u"One. ", u"Two. ", u"Three."});
    document->Sentence(1).SetLocked(true);
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One. >", u"", u"<Three.>"}));
    EXPECT_NE(document->Sentence(1).flags & SentenceInfo::kNeedsTranslation, 0);
}

// The source text is copied as the translation within the document. No request starts, and since
// no engine reported any dictionary sources, the sentence has none.
TEST_F(QueueTest, ADoNotTranslateSentenceGetsItsSourceWithoutAnEngineCall)
{
    document->AddSentences({u"Keep me."});
    document->Sentence(0).SetUseSourceAsTranslation(true);
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), std::vector<std::u16string>{u"Keep me."});
    EXPECT_TRUE(document->Sentence(0).GetDictSourceInfo().empty());
    EXPECT_EQ(engine->starts, 0);
}

// A sentence whose ends are unchecked may still change its extent, so the run waits at it. This
// differs from a locked sentence, which is passed over: here sentence 2 is ready and yet must not
// be translated before sentence 1.
TEST_F(QueueTest, ASentenceWaitingForItsEndCheckHoldsTheRunUntilItIsConfirmed)
{
    const TypingGoesOn typing;
    document->AddSentences({u"One. ", u"Two. ", u"Three."});
    document->Sentence(1).SetEndsUnchecked(true);
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(document->IdleUntil([&] { return document->Sentence(0).GetTrgText() == u"<One. >"; }));
    // Several idle steps give the run the chance to go wrong, either by ending or by taking
    // sentence 2 first. One step alone might pass by chance of timing.
    for (int pass = 0; pass < 5; ++pass)
        document->OnIdle();
    EXPECT_TRUE(document->translationRunActive);
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One. >", u"", u""})) << "none overtakes it";
    // Nothing but this mark changes before the run goes on. The waiting run is still active and
    // needs no new command.
    document->Sentence(1).SetEndsUnchecked(false);
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One. >", u"<Two. >", u"<Three.>"}));
}

// One dictionary entry as the engine reports it, given by its source and target part-of-speech
// numbers, and whether a sentence translated with that entry must end up bookmarked.
struct BookmarkCase {
    const char* name;
    std::uint32_t sourcePOS;
    std::uint32_t targetPOS;
    bool bookmarked;
};

// GoogleTest finds this by the argument's type and uses it in failure messages. Without it the
// parameter would be printed as raw bytes.
void PrintTo(const BookmarkCase& c, std::ostream* out)
{
    *out << c.name;
}

class AutomaticBookmark : public QueueTest, public ::testing::WithParamInterface<BookmarkCase> {};

// The scripted engine writes one sentence with exactly one entry, then reports that it is done.
// The entry joins the three characters of "One" to the two of the translation, and the numbers
// under test come from the case.
TEST_P(AutomaticBookmark, OneEntryFromAMemoryOrARuleBookmarksTheSentence)
{
    const BookmarkCase& c = GetParam();
    // The case is captured by value, so the script carries its own copy to wherever the engine
    // runs it.
    engine->script = [c](EngineSide& side) {
        ReadAll(side);
        const std::vector<client::DictSourceEntry> entries{
            client::DictSourceEntry({0, 3}, {0, 2}, 0u, 3u, c.sourcePOS, c.targetPOS)};
        // Zeroed VARIANTs are VT_EMPTY, which makes the later VariantClear valid for each of the
        // ten, whatever the conversion put into it.
        VARIANT arrays[10] = {};
        client::DictSourceEntriesToArrays(entries, {&arrays[0], &arrays[1], &arrays[2], &arrays[3], &arrays[4],
                                                    &arrays[5], &arrays[6], &arrays[7], &arrays[8], &arrays[9]});
        side.fancySink->WriteSentence(arrays[0], arrays[1], arrays[2], arrays[3], arrays[4], arrays[5], arrays[6],
                                      arrays[7], arrays[8], arrays[9], 4, com::Bstr(u"訳文").Get());
        // The arrays still belong to the script after the call, and VariantClear frees what they
        // hold.
        for (VARIANT& array : arrays)
            VariantClear(&array);
        side.progress->Done(1);
    };
    // An engine that cannot be asked for its features counts as offering them.
    document->featuresCache = std::make_unique<client::IFeaturesSupportedHelperCache>(engineProxy.Get());
    document->AddSentences({u"One."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), std::vector<std::u16string>{u"訳文"});
    // The entry has to arrive before the bookmark means anything: if it had been lost on the way,
    // the cases that expect no bookmark would pass for the wrong reason.
    ASSERT_EQ(document->Sentence(0).GetDictSourceInfo().size(), 1u);
    EXPECT_EQ((document->Sentence(0).flags & SentenceInfo::kBookMarked) != 0, c.bookmarked);
}

// The cases lie on both sides of the limits. As a source number 65002 bookmarks and 65001 does
// not; as a target number 65002 and 65003 bookmark and 65004 does not. The last case has small
// numbers on both sides and stands for ordinary entries.
const BookmarkCase kBookmarkCases[] = {
    {"FuzzyMatch", 65002, 0, true},      {"NoFuzzyMatch", 65001, 0, false}, {"PreEditRule", 0, 65003, true},
    {"PostEditRule", 0, 65002, true},    {"NeitherRule", 0, 65004, false},  {"OrdinaryWord", 10, 20, false},
};

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Entries, AutomaticBookmark, ::testing::ValuesIn(kBookmarkCases),
                         [](const ::testing::TestParamInfo<BookmarkCase>& info) { return info.param.name; });

// Stopping lets go of the worker at once and does not wait for its thread. The document is
// therefore checked straight after the command, while the engine's termination and the thread's
// end are waited for.
TEST_F(QueueTest, StopTranslationMidSentenceStoresNothingAndTerminatesTheRequestSilently)
{
    document->AddSentences({u"Hold this. ", u"Two."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(Held());
    document->OnStopTranslation();
    EXPECT_FALSE(document->translationRunActive);
    EXPECT_EQ(document->backgroundTranslator, nullptr);
    ASSERT_TRUE(Eventually([&] { return engine->terminations == 1 && BackgroundWorker::RunningThreads() == 0; }));
    // Idle steps are where the document would take up a late result, so a few of them run after
    // the thread has ended to show that nothing is stored.
    for (int pass = 0; pass < 3; ++pass)
        document->OnIdle();
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"", u""}));
    // The interrupted sentence keeps its mark, so a later command starts it again.
    EXPECT_NE(document->Sentence(0).flags & SentenceInfo::kNeedsTranslation, 0);
    EXPECT_TRUE(GetErrorLoggingWindow().Lines().empty());
}

TEST_F(QueueTest, AFailingEngineStopsTheWorkAndTheNextCommandReportsTheErrorState)
{
    // The request fails when the engine is asked for its error interface, before it reads any
    // text.
    engine->errorInterfaceResult = E_ACCESSDENIED;
    document->AddSentences({u"One. ", u"Two."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(document->IdleUntil([&] { return document->engineInErrorState; }));
    EXPECT_FALSE(document->translationRunActive);
    EXPECT_EQ(document->backgroundTranslator, nullptr);
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"", u""}));
    EXPECT_THROW(document->OnTranslateAllRemaining(), TranslatorAssistantDoc::EngineInErrorStateException);
    ShownDocument shown(*document);
    // With a valid selection the command cannot be refused for want of one, so the exception
    // thrown here comes from the error state.
    shown.view().selection = {eSelectionSource, 0, -1, -1, 1};
    EXPECT_THROW(document->OnTranslateSelection(), TranslatorAssistantDoc::EngineInErrorStateException);
}

// A live engine whose request ends without Done: the run ends in the error state, not in a
// translation that never comes.
TEST_F(QueueTest, ARequestEndingWithoutDoneStopsTheWorkWithTheErrorState)
{
    // The script reads its text and returns without calling Done or writing a sentence, so the
    // request succeeds and yet gives no result.
    engine->script = [](EngineSide& side) { side.seen.push_back(ReadAll(side)); };
    document->AddSentences({u"One. ", u"Two."});
    document->OnTranslateAllRemaining();
    // The status follows the command at once, before any idle step has started a request.
    EXPECT_EQ(document->GetBackgroundStatusText(), "Translating");
    ASSERT_TRUE(document->IdleUntil([&] { return document->engineInErrorState; }));
    EXPECT_EQ(document->GetBackgroundStatusText(), "Error");
    EXPECT_FALSE(document->translationRunActive);
    EXPECT_EQ(document->backgroundTranslator, nullptr);
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"", u""}));
    // The second sentence is not tried: the first request that ends this way stops the whole run,
    // and its sentence keeps its mark.
    EXPECT_EQ(engine->starts, 1);
    EXPECT_NE(document->Sentence(0).flags & SentenceInfo::kNeedsTranslation, 0);
    EXPECT_THROW(document->OnTranslateAllRemaining(), TranslatorAssistantDoc::EngineInErrorStateException);
}

// Edits while "Hold 2." (sentence 1) is being translated: what becomes of that translation
// and of the run.
TEST_F(QueueTest, TypingIntoTheSourceBeingTranslatedTranslatesTheNewText)
{
    document->AddSentences({u"One. ", u"Hold 2. ", u"Three."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(Held());
    // The change of the source reaches the running translation as a notice, and the worker is
    // dropped inside this call. That is why the pointer can be checked without an idle step in
    // between.
    document->Sentence(1).SetSrcText(u"New 2. ");
    EXPECT_EQ(document->backgroundTranslator, nullptr) << "dropped";
    // The scanner would confirm the changed sentence's end.
    document->Sentence(0).SetEndsUnchecked(false);
    document->Sentence(1).SetEndsUnchecked(false);
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One. >", u"<New 2. >", u"<Three.>"}));
    ASSERT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    // One request was terminated, the one for the old text. The request for "New 2. " ran to its
    // end.
    EXPECT_EQ(engine->terminations, 1);
}

// The translation is changed under a running request whose source text is still right. Whatever
// the engine delivers afterwards must not replace the typed text, and the run must still go on to
// sentence 2.
TEST_F(QueueTest, TypingIntoTheTranslationBeingMadeKeepsWhatTheUserTyped)
{
    document->AddSentences({u"One. ", u"Hold 2. ", u"Three."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(Held());
    document->Sentence(1).SetTrgText(u"typed", {});
    // Lets the held script finish, so that a result for "Hold 2. " could really arrive after the
    // typing.
    engine->resume.Set();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One. >", u"typed", u"<Three.>"}));
}

TEST_F(QueueTest, TypingIntoAnotherSentenceLetsTheTranslationRunOn)
{
    document->AddSentences({u"One. ", u"Hold 2. ", u"Three."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(Held());
    // A character typed inside sentence 2: "Three." becomes "Thre e."
    const std::size_t at = document->Sentence(2).GetSrcStart() + 4;
    // Equal start and end replace nothing, so this is a plain insertion. The sentences are 5 and 8
    // units long, sentence 2 starts at 13, and the space goes in at 17.
    document->database.GetSrcTextStore().Replace(at, at, u" ");
    // The scanner would confirm the ends the edit put in question.
    for (std::size_t i = 0; i < 3; ++i)
        document->Sentence(i).SetEndsUnchecked(false);
    // The edit lies outside the sentence being translated, so its worker is kept. The count of
    // terminations at the end confirms that the request was not dropped and made again.
    EXPECT_NE(document->backgroundTranslator, nullptr);
    engine->resume.Set();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One. >", u"<Hold 2. >", u"<Thre e.>"}));
    ASSERT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    EXPECT_EQ(engine->terminations, 0);
}

// A change to the sentences that lie before the one being translated. It moves that sentence to
// another index while the request is still open.
struct StructureEdit {
    const char* name;
    std::function<void(SentenceDatabase&)> edit;
    // Whether the running translation was dropped (and so its request terminated).
    int terminations;
};

void PrintTo(const StructureEdit& c, std::ostream* out)
{
    *out << c.name;
}

class StructureEditWhileTranslating : public QueueTest, public ::testing::WithParamInterface<StructureEdit> {};

// However the sentences before it are split or joined, with the notices on or off, the
// held translation is stored only into its own sentence, wherever that went: dropped and
// made again when the notices tell of the change, else found not to fit the sentence its
// index names and made again for its own.
TEST_P(StructureEditWhileTranslating, NeverPutsTheResultIntoAnotherSentence)
{
    const StructureEdit& c = GetParam();
    // The sentences are 10, 5, 8 and 6 units long, so they end at 10, 15, 23 and 29. The positions
    // in the cases refer to these.
    document->AddSentences({u"One. Uno. ", u"Dos. ", u"Hold 2. ", u"Three."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(Held());
    ASSERT_EQ(document->Sentence(1).GetTrgText(), u"<Dos. >");
    c.edit(document->database);
    // The count is read after the edit because the edit changed it: five sentences after a split,
    // three after a join. Unchecked ends would hold the run.
    for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
        document->Sentence(i).SetEndsUnchecked(false);
    // Needed by the cases without notices, where the first worker is still running and has to
    // deliver its result before the document can find that it does not fit.
    engine->resume.Set();
    ASSERT_TRUE(RunEnds()) << ::testing::PrintToString(document->Translations());
    std::size_t holding = 0;
    for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i) {
        // Looks for the held translation anywhere in the text, so that it would also be noticed
        // inside a longer translation.
        if (document->Sentence(i).GetTrgText().find(u"<Hold 2. >") == std::u16string::npos)
            continue;
        ++holding;
        EXPECT_EQ(document->Sentence(i).GetSrcText(), u"Hold 2. ") << "stored into sentence " << i;
    }
    // Checks the other way to go wrong as well: the translation may not be lost, nor stored twice.
    EXPECT_EQ(holding, 1u);
    // A dropped worker terminates its request before its thread ends.
    ASSERT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    EXPECT_EQ(engine->terminations, c.terminations);
}

// A split at 5 makes "One. " and "Uno. " and moves the held sentence from index 2 to 3, where
// index 2 now names "Dos. ". A join of the first two moves it to 1, and index 2 names "Three.".
// With notices the worker is dropped, one termination; without them it runs to its end and its
// result is turned away, none.
const StructureEdit kStructureEdits[] = {
    {"Split", [](SentenceDatabase& database) { database.SplitSentenceAtSrcPos(5); }, 1},
    {"Join", [](SentenceDatabase& database) { database.JoinWithNextSentence(0); }, 1},
    {"SplitWithoutNotices",
     [](SentenceDatabase& database) {
         database.SetTracking(false);
         // The single end at 5 cuts the first sentence in two, the same change as in the case
         // Split.
         database.ApplySentenceEnds({5}, 0);
         database.SetTracking(true);
     },
     0},
    {"JoinWithoutNotices",
     [](SentenceDatabase& database) {
         database.SetTracking(false);
         // Giving 15 as the first end leaves out the one at 10, which joins the first two
         // sentences.
         database.ApplySentenceEnds({15}, 0);
         database.SetTracking(true);
     },
     0},
};

INSTANTIATE_TEST_SUITE_P(Edits, StructureEditWhileTranslating, ::testing::ValuesIn(kStructureEdits),
                         [](const ::testing::TestParamInfo<StructureEdit>& info) { return info.param.name; });

} // namespace
} // namespace editor::testing

namespace editor::testing {
namespace {

// A zero unit would end the sentence's text inside the database: the translation is stored
// up to it, and an entry past it is dropped.
TEST_F(QueueTest, AnEnginesTextIsStoredUpToAZeroUnit)
{
    engine->script = [](EngineSide& side) {
        ReadAll(side);
        // The second entry's target starts at 3, the "c" behind the zero unit in "ab\0cd". The
        // stored text is "ab", so that entry would point past its end.
        const std::vector<client::DictSourceEntry> entries{client::DictSourceEntry({0, 1}, {0, 1}, 0u, 1u, 1u, 1u),
                                                           client::DictSourceEntry({1, 1}, {3, 1}, 0u, 1u, 1u, 1u)};
        VARIANT arrays[10] = {};
        client::DictSourceEntriesToArrays(entries, {&arrays[0], &arrays[1], &arrays[2], &arrays[3], &arrays[4],
                                                    &arrays[5], &arrays[6], &arrays[7], &arrays[8], &arrays[9]});
        // The length 5 is given explicitly, since a string made from the bare literal would
        // already stop at the zero unit and the document would never see it.
        side.fancySink->WriteSentence(arrays[0], arrays[1], arrays[2], arrays[3], arrays[4], arrays[5], arrays[6],
                                      arrays[7], arrays[8], arrays[9], 2, com::Bstr(std::u16string(u"ab\0cd", 5)).Get());
        for (VARIANT& array : arrays)
            VariantClear(&array);
        side.progress->Done(1);
    };
    document->AddSentences({u"Go."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), std::vector<std::u16string>{u"ab"});
    EXPECT_EQ(document->Sentence(0).GetDictSourceInfo().size(), 1u);
}

} // namespace
} // namespace editor::testing

namespace editor::testing {
namespace {

// A state of document and view, and for each of the three commands whether it must be enabled in
// that state.
struct UpdateCase {
    const char* name;
    // The document's state, set by the case.
    std::function<void(DocumentWithEngine&, ScriptedView&)> state;
    bool translateSelection;
    bool translateAllRemaining;
    bool stopTranslation;
};

void PrintTo(const UpdateCase& c, std::ostream* out)
{
    *out << c.name;
}

class TranslationCommandsEnabled : public QueueTest, public ::testing::WithParamInterface<UpdateCase> {};

// The three commands through the document's command routing, as a menu asks them.
TEST_P(TranslationCommandsEnabled, FollowTheSelectionTheQueueAndTheRun)
{
    const UpdateCase& c = GetParam();
    // The second sentence is empty, for the case that selects a sentence without text. Both marks
    // are cleared so that every case starts with nothing queued.
    document->AddSentences({u"One. ", u""});
    document->Sentence(0).SetNeedsTranslation(false);
    document->Sentence(1).SetNeedsTranslation(false);
    ShownDocument shown(*document);
    shown.view().selection = {eSelectionSource, 0, -1, -1, 1};
    // Runs after the common setup, so a case can replace the selection or mark a sentence again.
    c.state(*document, shown.view());
    const auto enabled = [&](unsigned id) {
        ui::CmdUI item(id);
        // The document must report the update request as handled even when it disables the item,
        // so the return value is checked apart from the enabled state.
        EXPECT_TRUE(document->OnCmdMsg({id, ui::CommandRequest::Update, &item}));
        return item.Enabled();
    };
    EXPECT_EQ(enabled(5005), c.translateSelection);
    EXPECT_EQ(enabled(5006), c.translateAllRemaining);
    EXPECT_EQ(enabled(5007), c.stopTranslation);
}

// Translate Selection needs a selected sentence with text and no active run, but not a queued one.
// Translate All Remaining needs a queued sentence, and an active run blocks it just when that run
// already covers everything. Stop Translation needs an active run.
const UpdateCase kUpdateCases[] = {
    {"Idle", [](DocumentWithEngine&, ScriptedView&) {}, true, false, false},
    {"NoSelection", [](DocumentWithEngine&, ScriptedView& view) { view.selection = {}; }, false, false, false},
    {"EmptySentenceSelected",
     [](DocumentWithEngine&, ScriptedView& view) { view.selection = {eSelectionSource, 1, 0, 0, 1}; }, false, false,
     false},
    {"SentenceQueued", [](DocumentWithEngine& d, ScriptedView&) { d.Sentence(1).SetNeedsTranslation(true); }, true,
     true, false},
    {"SelectionRunActive",
     [](DocumentWithEngine& d, ScriptedView&) {
         d.Sentence(0).SetNeedsTranslation(true);
         // The run is set up by hand, ending at sentence 0, so that the commands see a run over a
         // selection without any worker being started.
         d.translationRunActive = true;
         d.lastSentence = 0;
     },
     false, true, true},
    {"WholeRunActive",
     [](DocumentWithEngine& d, ScriptedView&) {
         d.Sentence(0).SetNeedsTranslation(true);
         // No idle step follows the command, so the run is still active and has not taken its
         // sentence when the commands are asked.
         d.OnTranslateAllRemaining();
     },
     false, false, true},
};

INSTANTIATE_TEST_SUITE_P(States, TranslationCommandsEnabled, ::testing::ValuesIn(kUpdateCases),
                         [](const ::testing::TestParamInfo<UpdateCase>& info) { return info.param.name; });

} // namespace
} // namespace editor::testing

namespace editor::testing {
namespace {

// Sentence 0 needs no translation, so the view must go straight to sentence 1 and be asked for it
// once. Passing over a sentence may not move the view.
TEST_F(QueueTest, WithTheScrollPreferenceTheActiveViewFollowsTheSentenceBeingTranslated)
{
    document->AddSentences({u"One. ", u"Two."});
    document->Sentence(0).SetNeedsTranslation(false);
    ShownDocument shown(*document);
    TranslatorAssistantPrefFile().WriteInt("ScrollActiveViewToShowCurXlate", 1);
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(std::count(shown.view().requests.begin(), shown.view().requests.end(), "SelectSentence 1"), 1);
    EXPECT_EQ(std::count(shown.view().requests.begin(), shown.view().requests.end(), "SelectSentence 0"), 0);
}

// The preference changes while sentence 0 is held, when the moment to select that sentence has
// passed. The view must not jump back to it and follows from sentence 1 on, without the run being
// started again.
TEST_F(QueueTest, TheScrollPreferenceAppliedFromTheOptionsDuringARunHoldsFromTheNextSentence)
{
    document->AddSentences({u"Hold this. ", u"Two."});
    ShownDocument shown(*document);
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(Held());
    TranslatorAssistantPrefFile().WriteInt("ScrollActiveViewToShowCurXlate", 1);
    // This call brings the new preference into the run that is already going.
    document->RefreshAllViews();
    engine->resume.Set();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(std::count(shown.view().requests.begin(), shown.view().requests.end(), "SelectSentence 0"), 0);
    EXPECT_EQ(std::count(shown.view().requests.begin(), shown.view().requests.end(), "SelectSentence 1"), 1);
}

TEST_F(QueueTest, WithoutTheScrollPreferenceTheViewStaysWhereItIs)
{
    document->AddSentences({u"One."});
    ShownDocument shown(*document);
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(std::count(shown.view().requests.begin(), shown.view().requests.end(), "SelectSentence 0"), 0);
}

} // namespace
} // namespace editor::testing
