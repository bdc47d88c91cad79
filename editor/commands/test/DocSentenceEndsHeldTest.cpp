// An end set while the background translator holds a later sentence: the translation made
// for that sentence lands in it wherever the split moved it, and every sentence is
// translated from its text after the change.
#include "editor/commands/BackgroundWorker.h"
#include "editor/commands/test/AngleBracketsScript.h"
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/TextPositionView.h"
#include "editor/commands/test/WorkerTestFixture.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/com/Bstr.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace editor::testing {
namespace {

using Texts = std::vector<std::u16string>;

class HeldSentenceEndTest : public WorkerTest {
protected:
    void SetUp() override
    {
        WorkerTest::SetUp();
        engine->script = AngleBrackets();
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
    }
    void TearDown() override
    {
        document.reset();
        WorkerTest::TearDown();
    }

    TestRegistry registry;
    client::testing::AlertCapture alerts;
    std::unique_ptr<DocumentWithEngine> document;
};

TEST_F(HeldSentenceEndTest, TheHeldTranslationReachesItsOwnSentence)
{
    document->AddSentences({u"One. ", u"Two. Three. ", u"Hold 4. ", u"Five."});
    PositionShownDocument shown(*document);
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(document->IdleUntil([this] { return engine->paused.IsSet(); }));
    ASSERT_EQ(document->Sentence(1).GetTrgText(), u"<Two. Three. >");
    // Inside the second sentence, after "Two. ".
    shown.view().range = {{10, 10}};
    document->OnSetSentenceEnd();
    ASSERT_EQ(document->Sources(), (Texts{u"One. ", u"Two. ", u"Three. ", u"Hold 4. ", u"Five."}));
    // The scanner would confirm the end of the split-off rest.
    for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
        document->Sentence(i).SetEndsUnchecked(false);
    engine->resume.Set();
    ASSERT_TRUE(document->IdleUntil([this] { return !document->translationRunActive && !document->backgroundTranslator; }));
    EXPECT_EQ(document->Translations(), (Texts{u"<One. >", u"<Two. >", u"<Three. >", u"<Hold 4. >", u"<Five.>"}));
    EXPECT_TRUE(document->Sentence(1).flags2 & SentenceInfo::kUserSentenceEnd);
    ASSERT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
}

// Translate Selection over every sentence but the last: a split inside the selection while a
// later sentence is held keeps the selection's last sentence in the run, and a join inside it
// takes none after it in.
TEST_F(HeldSentenceEndTest, TheTranslatedSelectionKeepsItsSentencesThroughASplitAndAJoin)
{
    struct Case {
        const char* what;
        Texts sentences;
        std::size_t caret; // where the end is set (a split) or the end removed (a join)
        bool split;
        Texts sources;
        Texts translations;
    };
    const Case cases[] = {
        {"a split before the held sentence",
         {u"One. ", u"Two. Three. ", u"Hold 4. ", u"Five. ", u"Six."},
         10,
         true,
         {u"One. ", u"Two. ", u"Three. ", u"Hold 4. ", u"Five. ", u"Six."},
         {u"<One. >", u"<Two. >", u"<Three. >", u"<Hold 4. >", u"<Five. >", u""}},
        {"a join before the held sentence",
         {u"One. ", u"Two. ", u"Hold 3. ", u"Four. ", u"Five."},
         5,
         false,
         {u"One. Two. ", u"Hold 3. ", u"Four. ", u"Five."},
         {u"<One. Two. >", u"<Hold 3. >", u"<Four. >", u""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->script = AngleBrackets();
        engine->paused.Reset();
        engine->resume.Reset();
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
        document->AddSentences(c.sentences);
        {
            PositionShownDocument shown(*document);
            std::size_t selected = 0;
            for (std::size_t i = 0; i + 1 < c.sentences.size(); ++i)
                selected += c.sentences[i].size();
            shown.view().range = {{0, selected - 1}};
            document->OnTranslateSelection();
            ASSERT_TRUE(document->IdleUntil([this] { return engine->paused.IsSet(); }));
            shown.view().range = {{c.caret, c.caret}};
            if (c.split)
                document->OnSetSentenceEnd();
            else
                document->OnRemoveSentenceEnd();
            ASSERT_EQ(document->Sources(), c.sources);
            for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
                document->Sentence(i).SetEndsUnchecked(false);
            engine->resume.Set();
            ASSERT_TRUE(
                document->IdleUntil([this] { return !document->translationRunActive && !document->backgroundTranslator; }));
            EXPECT_EQ(document->Translations(), c.translations);
        }
        // The view goes before its document.
        document.reset();
        ASSERT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    }
}

} // namespace
} // namespace editor::testing
