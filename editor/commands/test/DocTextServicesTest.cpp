// The document's text services: tags found and erased, Copy All in both clipboard flavours,
// Delete Tags over the selection and its halt at the workbench's request, and an
// automation client's text.
#include "editor/commands/MarkupTags.h"
#include "editor/document/EditorCommands.h"

#include "FakeWorkbench.h"
#include "WordDocumentFixture.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace editor {
namespace {

TEST(MarkupTags, ATagRunsFromALessThanSignToTheNextGreaterThanSign)
{
    // A search starts at index "from", and a miss gives -1 with an empty tag. A ">" in front of
    // the first "<" does not count, so "x>y<z" has no tag, and "<a>" searched from 1 has none
    // because its "<" is already behind.
    const struct {
        std::u16string text;
        std::size_t from;
        std::int64_t at;
        std::u16string tag;
    } cases[] = {
        {u"a<b>c", 0, 1, u"<b>"},
        {u"a<b>c<d>", 2, 5, u"<d>"},
        {u"<<x>>y", 0, 0, u"<<x>"},
        {u"x>y<z", 0, -1, u""},
        {u"no tags", 0, -1, u""},
        {u"<>", 0, 0, u"<>"},
        {u"<a>", 1, -1, u""},
        {u"", 0, -1, u""},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a tag left by the case before cannot pass for a result
        // when nothing is found.
        std::u16string tag;
        EXPECT_EQ(FindNextTag(c.text, c.from, tag), c.at);
        EXPECT_EQ(tag, c.tag);
    }
}

TEST(MarkupTags, ErasingRemovesEveryTagFoundFromTheStartAgain)
{
    // A second "<" inside a tag does not start it anew: in "x<<>>y" the tag is "<<>", which leaves
    // "x>y", and the ">" that remains has no "<" to pair with.
    const struct {
        std::u16string text, erased;
    } cases[] = {
        {u"a<b>c<d", u"ac<d"},  // the last "<" has no ">" after it
        {u"<<x>>y", u">y"},     // the first tag is "<<x>"
        {u"<p>Hello <b>world</b></p>", u"Hello world"},
        {u"<<a>b>c", u"b>c"},   // "<<a>" goes, and no "<" is left
        {u"x<<>>y", u"x>y"},
        {u"plain", u"plain"},
        {u"", u""},
        {u"<unclosed", u"<unclosed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EraseTags(c.text), c.erased);
}

// A text of megabytes made of one piece repeated, then a tail: each piece loses its tags as it
// does alone, since no "<" is left in front of the next one, and the tail keeps what it keeps
// alone.
TEST(MarkupTags, ErasingAMegabyteTextOfTagsGivesEachPiecesResult)
{
    const struct {
        std::u16string piece, pieceErased, tail, tailErased;
    } cases[] = {
        {u"<>", u"", u"", u""},
        {u"a<b>c", u"ac", u"<d", u"<d"},
        {u"<<x>>y", u">y", u"<unclosed", u"<unclosed"},
        {u"<p>Hello <b>world</b></p>", u"Hello world", u"</p", u"</p"},
        {u"x<<>>y", u"x>y", u"<a>", u""},
        {u"<", u"<", u"", u""},
        {u"x>", u"x>", u"<y>z", u"z"},
    };
    // Counted in UTF-16 units, and a lower limit: the five units of "a<b>c" are added 419431 times
    // and reach 2097155, so no piece is ever cut.
    constexpr std::size_t kCharacters = 2 * 1024 * 1024;
    for (const auto& c : cases) {
        std::u16string text;
        std::u16string erased;
        // The length is taken from the text with its tags. The erased text would not do, since for
        // "<>" it stays empty and the loop would never end.
        while (text.size() < kCharacters) {
            text += c.piece;
            erased += c.pieceErased;
        }
        text += c.tail;
        erased += c.tailErased;
        EXPECT_EQ(EraseTags(text), erased) << ::testing::PrintToString(c.piece);
    }
}

using testing::WordDocumentTest;

class TextServicesTest : public WordDocumentTest {
protected:
    // Puts the sentence straight into the database with the texts as given, line ends and trailing
    // blanks included; the last two fields stay empty.
    void Add(std::u16string source, std::u16string translation)
    {
        document->database.AppendSentence({std::move(source), std::move(translation), {}, {}});
    }
    SentenceInfo& Sentence(std::size_t i) { return document->database.GetSentence(i); }
    client::testing::AlertCapture alerts;
};

// The joined translations keep their own line ends, while on the clipboard "\n", "\r" and "\r\n"
// each become one "\r\n", so an existing pair is not doubled.
TEST_F(TextServicesTest, CopyAllPutsEveryTranslationWithCrLfInBothFlavours)
{
    Add(u"One.", u"一\n");
    Add(u"Two.", u"日本\r");
    Add(u"Three.", u"three\r\n");
    EXPECT_EQ(document->GetAllTranslations(), u"一\n日本\rthree\r\n");
    ASSERT_TRUE(ui::RunCommand(*document, ID_EDIT_COPY_ALL, ui::CommandSource::Menu));
    EXPECT_EQ(ui::ReadClipboardText(), QStringLiteral("一\r\n日本\r\nthree\r\n"));
    // The clipboard owns this object, so the test must not delete it.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The narrow flavour holds two bytes for each Japanese character, as 93 FA 96 7B for 日本. A hex
    // escape swallows every hex digit after it, so text placed directly behind one could change
    // the byte.
    EXPECT_EQ(data->data(QString::fromLatin1(ui::kNarrowTextFormat)),
              QByteArray("\x88\xea\r\n\x93\xfa\x96\x7b\r\nthree\r\n"));
}

TEST_F(TextServicesTest, DeleteTagsCleansTheSelectedSentencesThatAreNeitherEmptyNorLocked)
{
    Add(u"<b>Locked</b> ", u"");
    Add(u"<i>Open</i> one. ", u"");
    Add(u"", u"訳");
    Add(u"<u>Outside</u>.", u"");
    Sentence(0).SetLocked(true);
    // The values are the side, the first sentence, the start and end of a character range, and the
    // number of sentences. With -1 for both ends whole sentences are selected, here 0 to 2.
    Select({eSelectionSource, 0, -1, -1, 3});
    ASSERT_TRUE(ui::RunCommand(*document, ID_DELETE_TAGS, ui::CommandSource::Menu));
    EXPECT_EQ(Sentence(0).GetSrcText(), u"<b>Locked</b> ");
    EXPECT_EQ(Sentence(1).GetSrcText(), u"Open one. ");
    EXPECT_EQ(Sentence(2).GetSrcText(), u"");
    EXPECT_EQ(Sentence(3).GetSrcText(), u"<u>Outside</u>.") << "outside the selection";
    EXPECT_TRUE(document->contentChanged);
    EXPECT_FALSE(document->database.GetSrcUndoHandler().CanUndo());
}

// The typing gives the source history one step to lose. Neither a selection without tags nor an
// empty selection may drop it or mark the document as changed.
TEST_F(TextServicesTest, DeleteTagsWithNothingToCleanKeepsTheUndoHistory)
{
    Add(u"No tags here.", u"");
    document->database.GetSrcUndoHandler().DoTyping(0, 0, u"X");
    ASSERT_TRUE(document->database.GetSrcUndoHandler().CanUndo());
    document->contentChanged = false;
    for (const SentenceSelection& selection :
         {SentenceSelection{eSelectionSource, 0, -1, -1, 1}, SentenceSelection{}}) {
        Select(selection);
        // The handler is called directly, so the empty selection reaches it whatever the command's
        // update handler would say.
        document->OnDeleteTags();
        EXPECT_TRUE(document->database.GetSrcUndoHandler().CanUndo());
        EXPECT_FALSE(document->contentChanged);
    }
}

// The running workbench asks for a halt at its third question: the walk stops before the
// sentence it would have asked about.
TEST_F(TextServicesTest, DeleteTagsStopsWhenTheRunningWorkbenchAsksForAHalt)
{
    // "haltAfter" is how many questions are answered with no before the first yes. Sentences
    // cleaned before the halt stay cleaned, so a halt at the third still counts as a change.
    const struct {
        const char* name;
        int haltAfter;
        std::vector<std::u16string> sources;
        bool changed;
    } cases[] = {
        {"halt before the first", 0, {u"<b>One.</b> ", u"<i>Two.</i> ", u"<u>Three.</u>"}, false},
        {"halt before the third", 2, {u"One. ", u"Two. ", u"<u>Three.</u>"}, true},
        {"no halt", 3, {u"One. ", u"Two. ", u"Three."}, true},
    };
    testing::FakeWorkbench workbench;
    workbench.Register();
    workbench.Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One workbench serves all cases, so both the limit and the count of questions start
        // afresh here.
        workbench.state.haltAfterQuestions = c.haltAfter;
        workbench.state.haltQuestions = 0;
        document->ClearSentences();
        Add(u"<b>One.</b> ", u"");
        Add(u"<i>Two.</i> ", u"");
        Add(u"<u>Three.</u>", u"");
        // Cleared once the sentences are in place, so that adding them cannot account for a change
        // seen after the command.
        document->contentChanged = false;
        Select({eSelectionSource, 0, -1, -1, 3});
        ASSERT_TRUE(ui::RunCommand(*document, ID_DELETE_TAGS, ui::CommandSource::Menu));
        std::vector<std::u16string> sources;
        for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
            sources.push_back(Sentence(i).GetSrcText());
        EXPECT_EQ(sources, c.sources);
        EXPECT_EQ(document->contentChanged, c.changed);
        // One question comes before each sentence: a halt after 0 is seen at question 1, a halt
        // after 2 at question 3, and without a halt the three sentences still end it at 3.
        EXPECT_EQ(workbench.state.haltQuestions, std::min(c.haltAfter + 1, 3));
    }
}

class ClientTextTest : public TextServicesTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the lines below use its windows and document.
        TextServicesTest::SetUp();
        windows->Main().OnCommand(ID_TRANSLATE_ALL_REMAINING, [this] { ++translateRequests; });
        // Each character is widened by itself without a code page, which is right only for ASCII.
        pair = std::u16string(document->languagePair.begin(), document->languagePair.end());
        document->optionNames[document->languagePair] = "Formal";
    }
    void TearDown() override
    {
        // The automation document outlives a single test, so it is reset before the base tears
        // down, or the next test would start with this one's document.
        TranslatorAssistantDoc::AutomationDocument() = nullptr;
        TextServicesTest::TearDown();
    }

    int translateRequests = 0;
    std::u16string pair;
};

// The old sentences are replaced, tags go, and "\r\n" and a lone "\r" both become "\n". The four
// full stops do not split the text.
TEST_F(ClientTextTest, TheAutomationDocumentBecomesTheTextsOneSentenceQueuedForTranslation)
{
    Add(u"Old one. ", u"古い。");
    Add(u"Old two.", u"");
    TranslatorAssistantDoc::AutomationDocument() = document.get();
    ASSERT_TRUE(document->TranslateTextForClient(pair, u"Formal", u"<p>First.</p>\r\nSecond. Third.\rFourth."));
    ASSERT_EQ(document->database.GetSentenceCount(), 1u);
    EXPECT_EQ(Sentence(0).GetSrcText(), u"First.\nSecond. Third.\nFourth.");
    EXPECT_EQ(Sentence(0).GetTrgText(), u"");
    EXPECT_NE(Sentence(0).flags & SentenceInfo::kNeedsTranslation, 0);
    EXPECT_EQ(document->optionNames[document->languagePair], "Formal");
    EXPECT_EQ(translateRequests, 0) << "the command is posted, not run";
    QCoreApplication::processEvents();
    EXPECT_EQ(translateRequests, 1);
}

// Each refusal has its own cause: first no automation document is set, then it is set but the main
// window is missing.
TEST_F(ClientTextTest, AnyOtherDocumentOrOneWithoutAMainWindowIsLeftAlone)
{
    Add(u"The user's own. ", u"利用者の。");
    ASSERT_EQ(document->database.GetSentenceCount(), 1u);
    EXPECT_FALSE(document->TranslateTextForClient(pair, u"Formal", u"Replace me."));
    TranslatorAssistantDoc::AutomationDocument() = document.get();
    ui::Application::Instance()->SetMainWindow(nullptr);
    EXPECT_FALSE(document->TranslateTextForClient(pair, u"Formal", u"Replace me."));
    ui::Application::Instance()->SetMainWindow(&windows->Main());
    EXPECT_EQ(Sentence(0).GetSrcText(), u"The user's own. ");
    EXPECT_EQ(Sentence(0).GetTrgText(), u"利用者の。");
    // Lets a command posted by mistake arrive, with the main window back in place, so that the
    // count would show it.
    QCoreApplication::processEvents();
    EXPECT_EQ(translateRequests, 0);
}

TEST_F(ClientTextTest, ClosingADocumentDetachesTheStatusBarWhileThereIsAMainWindow)
{
    std::vector<TranslatorAssistantDoc*> detached;
    GetDocumentHooks().detachStatusBarFromDocument = [&](TranslatorAssistantDoc& closing) {
        detached.push_back(&closing);
    };
    for (bool mainWindow : {true, false}) {
        ui::Application::Instance()->SetMainWindow(mainWindow ? &windows->Main() : nullptr);
        QPointer<TranslatorAssistantDoc> closing = new testing::WordDocument();
        // The QPointer turns null when the document is deleted, so the address is kept apart. It
        // is only compared afterwards, never followed.
        TranslatorAssistantDoc* const closed = closing.data();
        closing->OnCloseDocument();
        // Deferred deletions have to be asked for by type, because processEvents leaves them
        // waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closing.isNull()) << "the document is gone after its close";
        EXPECT_EQ(detached, mainWindow ? std::vector<TranslatorAssistantDoc*>{closed} : std::vector<TranslatorAssistantDoc*>{});
        detached.clear();
    }
    ui::Application::Instance()->SetMainWindow(&windows->Main());
}

} // namespace
} // namespace editor
