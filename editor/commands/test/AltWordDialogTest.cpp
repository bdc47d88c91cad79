// The "Alternate Word" window over a document whose engine serves scripted alternatives: the
// word found at the selection, the rows with their labels, dictionaries and pictures, the
// captions, the buttons' enabling, the learning weights and their marks, a double click, the
// placement kept under its name, and the document's command that shows and hides it.
#include "AltWordFixture.h"

#include "editor/commands/AltWordCommands.h"
#include "editor/commands/AltWordDialog.h"
#include "editor/commands/AltWordFindReplaceDialog.h"
#include "editor/commands/AltWordPictures.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/framework/controls/EditText_Led_IME.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QPushButton>

namespace editor::testing {
namespace {

using client::DictSourceEntry;

constexpr int kLookUp = 1006;
constexpr int kMinimum = 1007;
constexpr int kReset = 1008;
constexpr int kMaximum = 1009;
constexpr int kFindReplace = 1010;
// The order matters: ButtonStates lists its answers in it, and the last test expects the buttons
// from left to right in it. The numbers alone would mislead, since 1010 comes second.
constexpr int kButtons[] = {kLookUp, kFindReplace, kMinimum, kReset, kMaximum};

// Records an update handler's answer.
class RecordingCmdUI : public ui::CmdUI {
public:
    explicit RecordingCmdUI(unsigned id) : ui::CmdUI(id) {}
    void Enable(bool on) override { enabled = on; }
    void SetCheck(int state) override { check = state; }
    // These starting values stand until the handler answers, so a handler that never calls Enable
    // leaves enabled false, and one that never calls SetCheck leaves check at -1.
    bool enabled = false;
    int check = -1;
};

// "A dog ran." translated "犬が走った。": "dog" (source 2..5, translation 0..1, the document's
// dictionary 7) and "ran" (6..9, 2..5, no dictionary). The engine's answer for "dog" lists six
// alternatives; the third inflects to nothing, the last inflects like the first.
class AltWordDialogTest : public AltWordTest {
protected:
    void SetUp() override
    {
        AltWordTest::SetUp();
        // The ranges are a start and a length, so {2, 3} covers "dog" at 2..5 and {6, 3} covers
        // "ran" at 6..9. The 11 and 12 come back in the questions the engine records.
        Sentences({{u"A dog ran.", u"犬が走った。",
                    {DictSourceEntry({2, 3}, {0, 1}, 7, 1, 11, 2), DictSourceEntry({6, 3}, {2, 3}, 99999, 1, 12, 3)},
                    {}}});
        // Only "dog" gets a scripted answer. For "ran" the engine hands out a fresh one without
        // alternatives, so that word has an answer but no rows.
        ScriptedAnswer& answer = document->engine->Answer(u"dog", u"犬");
        answer.alternatives = {
            Alternative(u"dog", u"猟犬", 0, u"猟犬"),        Alternative(u"hound", u"犬ころ", 1, u"犬ころ"),
            Alternative(u"dog", u"狗", 2, u""),              Alternative(u"dog", u"畜犬", 2, u"畜犬"),
            Alternative(u"dog", u"ワン", 99999, u"ワン", false), Alternative(u"dog", u"ドッグ", 3, u"猟犬"),
        };
    }
    void TearDown() override
    {
        // The window is one shared instance that outlives a test body, so it goes first, while the
        // fixture's document still exists. The handler is put back too, because a test's own one
        // captures that test's local variables. The kept copy was taken when the test object was
        // constructed, before a body could replace the handler.
        AltWordDialog::DestroyInstance();
        AltWordDialog::LookUpHandler() = lookUp;
        AltWordTest::TearDown();
    }

    // The document's look-up, which the window's button calls unless a test puts its own.
    const std::function<void(TranslatorAssistantDoc&, const AltWordLookUp&)> lookUp = AltWordDialog::LookUpHandler();

    // This is the very object the engine hands to the window. Tests that alter what is listed do
    // so before ShowFor, which makes the window ask the engine. A missing entry makes at() throw.
    ScriptedAnswer& DogAnswer() { return *document->engine->answers.at(u"dog"); }

    // The window shown for the document, its selection taken.
    AltWordDialog& ShowFor(const SentenceSelection& selection)
    {
        // The view's selection is set first because SetSelection hands over the view, not the
        // selection itself. Get returns the shared window, so a loop that calls this repeatedly
        // reuses it unless DestroyInstance runs in between, and each case then also shows that
        // nothing of the previous one remains.
        Select(selection);
        AltWordDialog& window = AltWordDialog::Get();
        window.Show();
        window.SetSelection(document.get(), view);
        return window;
    }
    static std::vector<AltWordsList::Row> Rows(const AltWordDialog& window)
    {
        // Read from the widget itself, so comparing the result checks the number of rows and their
        // order as well as their contents.
        std::vector<AltWordsList::Row> rows;
        for (int row = 0; row < window.List()->topLevelItemCount(); ++row)
            rows.push_back(window.List()->GetRow(row));
        return rows;
    }
    static std::vector<bool> ButtonStates(const AltWordDialog& window)
    {
        std::vector<bool> states;
        for (const int id : kButtons)
            states.push_back(window.GetDlgItem(id)->isEnabled());
        return states;
    }
    // click() runs the connected handlers before it returns, so the effects can be checked on the
    // next line. On a disabled button it does nothing.
    static void Press(AltWordDialog& window, int id) { qobject_cast<QPushButton*>(window.GetDlgItem(id))->click(); }
    // Whether the row's first column shows the picture where its opaque pixels are.
    static bool RowShowsMark(AltWordDialog& window, int row, int image)
    {
        // The viewport is rendered and compared pixel by pixel, so this checks what is painted,
        // not the image index the row stores.
        AltWordsList& list = *window.List();
        const QRect cell = list.visualRect(list.model()->index(row, 0));
        const QImage shown = list.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage picture = list.Images().at(static_cast<std::size_t>(image)).toImage().convertToFormat(
            QImage::Format_ARGB32);
        // The picture is expected at the cell's left edge, centred vertically. With a cell three
        // pixels higher than the picture the offset is 3 / 2 = 1 in integer division, so the
        // painting must round the same way.
        const QPoint at(cell.left(), cell.top() + (cell.height() - kAltWordImageSize) / 2);
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // Partly transparent pixels are blended with the background and would differ from
                // the picture, so just the fully opaque ones are compared.
                if (qAlpha(pixel) != 255)
                    continue;
                ++opaque;
                // The mask drops the alpha byte and leaves red, green and blue.
                if ((shown.pixel(at + QPoint(x, y)) & 0xFFFFFF) != (pixel & 0xFFFFFF))
                    return false;
            }
        }
        // Without an opaque pixel nothing was compared, so a fully transparent picture counts as
        // not shown instead of matching every cell.
        return opaque > 0;
    }
};

TEST_F(AltWordDialogTest, TheWordIsFoundAtTheCaretOrJustBehindItAndNothingOutsideAnyWord)
{
    struct Case {
        const char* what;
        SentenceSelection selection;
        std::u16string word;
        std::vector<std::u16string> questions;
        int rows;
    };
    // The form in which the engine fake records a question: sentence, start, end, part of speech
    // and translation, separated by bars.
    const std::u16string dogQuestion = u"A dog ran.|2|5|11|犬";
    // A caret at a word's end still belongs to it: 5 ends "dog" (2..5) and 9 ends "ran" (6..9),
    // while 10 lies behind the full stop and finds nothing. "dog" gives five rows from six
    // alternatives because one has no inflected form.
    const Case cases[] = {
        {"inside the source word", {eSelectionSource, 0, 3, 3, 1}, u"dog", {dogQuestion}, 5},
        {"right after the source word", {eSelectionSource, 0, 5, 5, 1}, u"dog", {dogQuestion}, 5},
        {"right after the translated word", {eSelectionTranslation, 0, 1, 1, 1}, u"dog", {dogQuestion}, 5},
        {"right after the last word", {eSelectionSource, 0, 9, 9, 1}, u"ran", {u"A dog ran.|6|9|12|走った"}, 0},
        {"at the sentence's very end", {eSelectionSource, 0, 10, 10, 1}, u"", {}, 0},
        {"at 0 outside any word", {eSelectionSource, 0, 0, 0, 1}, u"", {}, 0},
        {"over several sentences", {eSelectionSource, 0, -1, -1, 2}, u"", {}, 0},
        {"on no side", {eSelectionNone, 0, -1, -1, 1}, u"", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The engine keeps recording across the cases, so the list is emptied to leave just this
        // case's question. It must happen before ShowFor, which triggers the question.
        document->engine->questions.clear();
        AltWordDialog& window = ShowFor(c.selection);
        EXPECT_EQ(window.GetSelection(), c.selection);
        EXPECT_EQ(window.GetCaretWord().srcText, c.word);
        // Having an answer is not the same as having rows: "ran" has an answer with zero rows.
        EXPECT_EQ(window.HasAnswer(), !c.word.empty());
        EXPECT_EQ(document->engine->questions, c.questions);
        EXPECT_EQ(window.Caption(1002)->GetText(), c.word);
        EXPECT_EQ(window.List()->topLevelItemCount(), c.rows);
    }
}

TEST_F(AltWordDialogTest, TheRowsShowEveryInflectedAlternativeWithItsSourceFormAndDictionary)
{
    const AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
    const auto row = [](std::u16string label, std::u16string dictionary, int image) {
        return AltWordsList::Row{QString::fromStdU16String(label), QString::fromStdU16String(dictionary), image};
    };
    // The label is the inflected form, so the last row reads 猟犬 although ドッグ is listed, and this
    // repeat of the first row is kept. The source form is added in brackets only for "hound",
    // which differs from the document's "dog". The dictionary numbers 0 and 99999 give an empty
    // dictionary name.
    const std::vector<AltWordsList::Row> expected = {
        row(u"猟犬", u"", kSystemDictionaryImage),
        row(u"犬ころ (hound)", u"user:mine.user:English", kUserDictionaryImage),
        row(u"畜犬", u"technical:field.tech:English", kTechnicalDictionaryImage),
        row(u"ワン", u"", kOtherDictionaryImage),
        row(u"猟犬", u"tma:other.tma:English", kOtherDictionaryImage),
    };
    EXPECT_EQ(Rows(window), expected);
    EXPECT_EQ(window.List()->GetSelectedRow(), 0);
    // The third alternative (index 2) inflects to nothing and gets no row, so from there on the
    // rows and the engine's numbers differ by one: row 2 is alternative 3 and row 4 is alternative
    // 5. Row 5 does not exist and gives -1.
    EXPECT_EQ((std::vector<std::int32_t>{window.AlternativeOfRow(0), window.AlternativeOfRow(1),
                                         window.AlternativeOfRow(2), window.AlternativeOfRow(3),
                                         window.AlternativeOfRow(4), window.AlternativeOfRow(5)}),
              (std::vector<std::int32_t>{0, 1, 3, 4, 5, -1}));
    EXPECT_TRUE(document->dictionaryTable.Find("other.tma")) << "a dictionary the document lacked is added";
    EXPECT_EQ(window.Caption(1002)->GetText(), u"dog");
    EXPECT_EQ(window.Caption(1003)->GetText(), u"犬");
    // The caption describes the document's own entry, whose dictionary is 7 in the document's
    // numbering. Row 1 reaches the same name through 1 in the engine's numbering, so the two kinds
    // of number must not be mixed.
    EXPECT_EQ(window.Caption(1004)->GetText(), u"  Noun  user:mine.user:English");
    EXPECT_EQ(window.Caption(1002)->GetFontPreferenceName(), u"English");
    EXPECT_EQ(window.Caption(1003)->GetFontPreferenceName(), u"Japanese");
    ASSERT_EQ(window.List()->logicalDpiY(), 96) << "the offscreen screen's resolution";
    EXPECT_EQ(window.List()->ListFont().height, -13) << "10 points at 96 dots per inch is 13.3 pixels, rounded to 13";
}

TEST_F(AltWordDialogTest, AnAlternativeOutsideThePreferencesListEndsTheRowsThere)
{
    // Alternatives 0 and 1 give the two rows, 2 has no inflected form, and 3 now ends the listing.
    // Alternatives 4 and 5 are not reached although they gave rows before. The number 99999 does
    // not end the rows in this way, as the previous test shows.
    DogAnswer().alternatives[3].listed.dictID = 40;
    const AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
    EXPECT_EQ(Rows(window).size(), 2u);
}

TEST_F(AltWordDialogTest, AFailingEngineLeavesTheWindowEmptyWithItsButtonsDisabled)
{
    // The captions stay empty too, although the word and its translation could be taken from the
    // document alone.
    document->engine->generateResult = E_FAIL;
    const AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
    EXPECT_FALSE(window.HasAnswer());
    EXPECT_EQ(window.List()->topLevelItemCount(), 0);
    for (const int id : {1002, 1003, 1004})
        EXPECT_EQ(window.Caption(id)->GetText(), u"") << id;
    EXPECT_EQ(ButtonStates(window), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_FALSE(window.List()->isEnabled());
}

TEST_F(AltWordDialogTest, TheButtonsFollowTheFeaturesTheAnswerAndTheSelectedRowsWeight)
{
    struct Case {
        const char* what;
        std::set<std::u16string> features;
        LONG learningAvailable;
        float firstWeight;
        std::vector<bool> states; // look-up, find and replace, minimum, reset, maximum
    };
    const std::set<std::u16string> all{u"LookupEntryCommand", u"InflectOtherWordFromAlternateWord",
                                       u"LearningWeightCommand"};
    // The first row is selected when the window fills, so alternative 0 decides the weight
    // buttons. At -1 the minimum is already reached and its button is off, at 1 the same holds for
    // the maximum, and 0 leaves both on. Without learning for the row, reset is off as well.
    const Case cases[] = {
        {"everything offered", all, 1, 0.0f, {true, true, true, true, true}},
        {"at the minimum", all, 1, -1.0f, {true, true, false, true, true}},
        {"at the maximum", all, 1, 1.0f, {true, true, true, true, false}},
        {"no learning for the row", all, 0, 0.0f, {true, true, false, false, false}},
        {"no features", {}, 1, 0.0f, {false, false, false, false, false}},
        {"look-up only", {u"LookupEntryCommand"}, 1, 0.0f, {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document->engine->features = c.features;
        // The cache is built from the engine after its features were set, and replaces the one of
        // the previous case, so no earlier answer can decide this case's buttons.
        document->featuresCache = std::make_unique<client::IFeaturesSupportedHelperCache>(
            static_cast<IAlternateWord3*>(document->engine.Get()));
        DogAnswer().learningAvailable = c.learningAvailable;
        DogAnswer().alternatives[0].listed.learningWeight = c.firstWeight;
        const AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
        EXPECT_EQ(ButtonStates(window), c.states);
    }
}

TEST_F(AltWordDialogTest, WithoutARowOnlyFindAndReplaceStaysAndWithoutADocumentNothing)
{
    AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
    // Find and replace needs no row because it can fall back on the word's own translation, which
    // the modal test checks. The other four buttons act on the selected row.
    window.List()->clearSelection();
    EXPECT_EQ(window.List()->GetSelectedRow(), -1);
    EXPECT_EQ(ButtonStates(window), (std::vector<bool>{false, true, false, false, false}));
    window.Clear();
    EXPECT_EQ(window.GetDocument(), nullptr);
    EXPECT_EQ(window.List()->topLevelItemCount(), 0);
    EXPECT_EQ(ButtonStates(window), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(AltWordDialogTest, TheWeightButtonsSetTheEnginesWeightAndTheMarkChangesAtOnce)
{
    AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
    // Row 2 is chosen because its engine number differs: it is alternative 3, so passing on the
    // row number would show up in the recorded calls.
    window.List()->SelectRow(2);
    ASSERT_TRUE(RowShowsMark(window, 2, kOtherDictionaryImage));
    Press(window, kMinimum);
    EXPECT_EQ(DogAnswer().calls.back(), "weight 3 -1") << "the row's alternative in the engine's numbering";
    // The window's own list is indexed by row and leaves out the alternative without a form, so
    // [2] here is the alternative the engine calls 3.
    EXPECT_EQ(window.GetAlternatives()[2].learningWeight, -1.0f);
    EXPECT_TRUE(RowShowsMark(window, 2, kMinimumWeightImage));
    EXPECT_EQ(ButtonStates(window), (std::vector<bool>{true, true, false, true, true}));
    Press(window, kMaximum);
    EXPECT_EQ(DogAnswer().calls.back(), "weight 3 1");
    EXPECT_TRUE(RowShowsMark(window, 2, kMaximumWeightImage));
    EXPECT_EQ(ButtonStates(window), (std::vector<bool>{true, true, true, true, false}));
    Press(window, kReset);
    EXPECT_EQ(DogAnswer().calls.back(), "reset 3");
    // The fake resets to 0.5, not 0, so a window that merely assumed a neutral weight would fail
    // here.
    EXPECT_EQ(window.GetAlternatives()[2].learningWeight, 0.5f) << "read back from the engine";
    // The first column's mark follows the weight: the minimum picture at -1, the maximum picture
    // at 1, and this one at 0.5 in between. It is separate from the image in GetRow, which for
    // this row is the technical dictionary's.
    EXPECT_TRUE(RowShowsMark(window, 2, kOtherDictionaryImage));
    EXPECT_TRUE(RowShowsMark(window, 0, kOtherDictionaryImage)) << "the other rows keep theirs";
}

TEST_F(AltWordDialogTest, TheCellsAreSeparatedByGridLinesAndRowsAreAPictureAndThreePixelsHigh)
{
    AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
    AltWordsList& list = *window.List();
    const QImage shown = list.viewport()->grab().toImage();
    for (const int row : {0, 1}) {
        for (const int column : {0, 1}) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
            const QRect cell = list.visualRect(list.model()->index(row, column));
            // The line at the bottom lies inside the cell: QRect::bottom() is the last row of
            // pixels that still belongs to it, and the pixel above must not have the grid's
            // colour.
            EXPECT_EQ(cell.height(), kAltWordImageSize + 3);
            const QRgb grid = list.gridColour.rgb();
            // The middle of the second column may lie to the right of what was grabbed, so it is
            // limited to the image's last pixel.
            const int middle = std::min(cell.center().x(), shown.width() - 1);
            EXPECT_EQ(shown.pixel(middle, cell.bottom()), grid);
            EXPECT_NE(shown.pixel(middle, cell.bottom() - 1), grid);
            if (column == 0) {
                EXPECT_EQ(shown.pixel(cell.right(), cell.center().y()), grid);
                EXPECT_NE(shown.pixel(cell.right() - 1, cell.top() + 1), grid);
            }
        }
    }
    // The division comes first and drops the remainder: a viewport of 320 gives 106 * 2 = 212,
    // where 320 * 2 / 3 would give 213.
    EXPECT_EQ(list.columnWidth(0), list.viewport()->width() / 3 * 2);
}

TEST_F(AltWordDialogTest, ADoubleClickAppliesTheRowsAlternativeToTheKeptSelection)
{
    AltWordDialog& window = ShowFor({eSelectionTranslation, 0, 0, 0, 1});
    window.List()->SelectRow(2);
    // The view's selection moves to "ran" without the window being told. The double click must
    // still replace 犬, the word the window was filled for, and leave 走った alone.
    Select({eSelectionSource, 0, 7, 7, 1});
    QTreeWidgetItem* item = window.List()->topLevelItem(2);
    // The signal is emitted directly, so no mouse event or visible position is needed and the
    // handler has run when this returns.
    emit window.List()->itemDoubleClicked(item, 0);
    EXPECT_EQ(Sentence(0).GetTrgText(), u"畜犬が走った。");
    EXPECT_EQ(DogAnswer().calls.back(), "learn 3");
}

TEST_F(AltWordDialogTest, TheLookUpButtonSendsTheWordWithTheRowsTranslationToTheBrowser)
{
    std::vector<AltWordLookUp> asked;
    // The handler is replaced before the button is pressed. It refers to local variables of this
    // test, so it must not outlive it; TearDown puts the usual one back.
    AltWordDialog::LookUpHandler() = [&](TranslatorAssistantDoc& target, const AltWordLookUp& request) {
        EXPECT_EQ(&target, document.get());
        asked.push_back(request);
    };
    AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
    window.List()->SelectRow(1);
    Press(window, kLookUp);
    ASSERT_EQ(asked.size(), 1u);
    // The word is the document's "dog" although row 1 is listed under "hound", the translation is
    // the row's, and the dictionary is the bare file name, not the longer text in the list.
    EXPECT_EQ(asked[0], (AltWordLookUp{u"dog", u"犬ころ", u"mine.user", u"Noun", u"Common",
                                       u"LexiconBrowser.Application"}));
    window.List()->clearSelection();
    // Without a row the button is disabled and a click would do nothing, so the handler is called
    // directly to reach this case.
    window.OnLookUpEntry();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].translation, u"犬") << "the word's own translation without a row";
}

TEST_F(AltWordDialogTest, FindAndReplaceRunsModallyWhileTheWindowIsHidden)
{
    struct Case {
        const char* what;
        int row;
        std::int32_t alternative;
        std::u16string replacement;
    };
    const Case cases[] = {{"the third row", 2, 3, u"畜犬"}, {"no row", -1, -1, u"犬"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
        if (c.row >= 0)
            window.List()->SelectRow(c.row);
        else
            window.List()->clearSelection();
        bool ran = false;
        // Pressing the button runs the dialog's own event loop and does not return until the
        // dialog ends. The checks must therefore be queued beforehand; the zero timer fires inside
        // that loop, and EndDialog lets the press return.
        QTimer::singleShot(0, [&] {
            auto* modal = dynamic_cast<AltWordFindReplaceDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(modal, nullptr);
            ran = true;
            EXPECT_FALSE(AltWordDialog::IsShown());
            EXPECT_EQ(modal->Alternative(), c.alternative);
            EXPECT_EQ(modal->Replacement(), c.replacement);
            EXPECT_EQ(modal->CurrentMatch(), 3) << "the caret word";
            modal->EndDialog(ui::IDCANCEL);
        });
        Press(window, kFindReplace);
        // The checks sit in a callback, so this proves that they ran with the dialog open.
        EXPECT_TRUE(ran);
        EXPECT_TRUE(AltWordDialog::IsShown()) << "shown again";
    }
}

TEST_F(AltWordDialogTest, AStoredPlacementIsTakenOnlyForSizesAbove9AndUpTo1000)
{
    windows->Main().setGeometry(0, 0, 600, 500);
    AltWordDialog& first = ShowFor({eSelectionSource, 0, 3, 3, 1});
    // Where the window goes without a stored placement; a rejected placement must lead to exactly
    // this geometry.
    const QRect unplaced = first.geometry();
    // Each case needs a new window, because an existing one already has its place. The placement
    // is then written before ShowFor creates the next window.
    AltWordDialog::DestroyInstance();
    const QPoint origin = windows->Main().mapToGlobal(QPoint(0, 0));
    struct Case {
        std::int32_t width;
        std::int32_t height;
        bool taken;
    };
    // 9 and 1001 lie just outside the range and 10 is the smallest size taken. One side out of
    // range rejects the whole placement, as with 300 by 1200.
    const Case cases[] = {{5, 300, false}, {300, 1200, false}, {9, 200, false}, {1001, 200, false},
                          {250, 200, true}, {10, 170, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TranslatorAssistantPrefFile().WriteWindowPlacement("AltWordsWindow", {true, 30, 40, 30 + c.width, 40 + c.height});
        AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
        if (c.taken) {
            EXPECT_EQ(window.pos(), origin + QPoint(30, 40));
            const QSize frameExtra = window.frameGeometry().size() - window.size();
            // The stored size includes the window frame, so the frame is taken off before the
            // least size applies. With no frame, 10 by 170 becomes 200 by 170.
            EXPECT_EQ(window.size(), QSize(std::max(c.width - frameExtra.width(), 200),
                                           std::max(c.height - frameExtra.height(), 160)))
                << "never below the least size";
        } else {
            EXPECT_EQ(window.geometry(), unplaced);
        }
        AltWordDialog::DestroyInstance();
    }
}

TEST_F(AltWordDialogTest, HidingKeepsThePlacementAndTheWindowNeverGetsSmallerThan200By160)
{
    AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
    window.resize(50, 50);
    EXPECT_EQ(window.size(), QSize(200, 160));
    window.resize(320, 240);
    // The list fills the full width and all the height that is left: if control 1001 were 20
    // pixels high, it would start at 46 and be 240 - 46 = 194 high.
    EXPECT_EQ(window.List()->geometry(), QRect(0, window.GetDlgItem(1001)->height() + 26, 320,
                                               240 - window.GetDlgItem(1001)->height() - 26));
    // Measured while the window is still shown, since hiding is what stores the placement.
    const QRect frame = window.frameGeometry();
    window.Hide();
    EXPECT_FALSE(AltWordDialog::IsShown());
    EXPECT_TRUE(AltWordDialog::Exists()) << "hidden, not destroyed";
    WindowPlacement stored;
    ASSERT_TRUE(TranslatorAssistantPrefFile().ReadWindowPlacement("AltWordsWindow", stored));
    const QPoint origin = windows->Main().mapToGlobal(QPoint(0, 0));
    // The position is kept relative to the main window's inner corner, not to the screen. The
    // right and bottom edges are one past the last pixel, so right minus left is the full width,
    // unlike with QRect::right().
    EXPECT_EQ(stored.left, frame.left() - origin.x());
    EXPECT_EQ(stored.top, frame.top() - origin.y());
    EXPECT_EQ(stored.right - stored.left, frame.width());
    EXPECT_EQ(stored.bottom - stored.top, frame.height());
}

TEST_F(AltWordDialogTest, TheCommandShowsTheWindowForTheSelectionAndHidesItAgain)
{
    Select({eSelectionTranslation, 0, 1, 1, 1});
    // Selecting a word does not create the window; the first run of the command does.
    EXPECT_FALSE(AltWordDialog::Exists());
    RecordingCmdUI before(ID_ALTERNATE_WORDS);
    document->OnUpdateAlternateWords(before);
    EXPECT_TRUE(before.enabled);
    EXPECT_EQ(before.check, ui::CmdUI::Unchecked);
    ASSERT_TRUE(ui::RunCommand(*document, ID_ALTERNATE_WORDS, ui::CommandSource::Posted));
    ASSERT_TRUE(AltWordDialog::IsShown());
    EXPECT_EQ(AltWordDialog::Get().GetDocument(), document.get());
    EXPECT_EQ(AltWordDialog::Get().GetCaretWord().srcText, u"dog");
    RecordingCmdUI shown(ID_ALTERNATE_WORDS);
    document->OnUpdateAlternateWords(shown);
    EXPECT_TRUE(shown.enabled);
    EXPECT_EQ(shown.check, ui::CmdUI::Checked);
    // The same command toggles: the first run shows and fills the window, the second hides it and
    // keeps the instance, which the check mark follows.
    ASSERT_TRUE(ui::RunCommand(*document, ID_ALTERNATE_WORDS, ui::CommandSource::Posted));
    EXPECT_FALSE(AltWordDialog::IsShown());
    EXPECT_TRUE(AltWordDialog::Exists());
}

TEST_F(AltWordDialogTest, TheLeftDocumentIsForgottenAndTheIdleRefreshTellsTheWindowTheSelection)
{
    AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
    document->SyncCompanionWindows(true);
    EXPECT_EQ(window.GetDocument(), document.get()) << "activation keeps it";
    // With false the document is being left: the window lets go of it and empties its list but
    // stays alive, so the reference above remains valid for the refresh below.
    document->SyncCompanionWindows(false);
    EXPECT_EQ(window.GetDocument(), nullptr);
    EXPECT_EQ(window.List()->topLevelItemCount(), 0);
    Select({eSelectionTranslation, 0, 1, 1, 1});
    // The refresh is run with the content marked as changed, and the window must get both the
    // document and the new selection back from it without SetSelection being called here.
    document->contentChanged = true;
    document->RefreshSideWindows();
    EXPECT_EQ(window.GetDocument(), document.get());
    EXPECT_EQ(window.GetCaretWord().srcText, u"dog");
}

TEST_F(AltWordDialogTest, TheWindowLetsGoOfADocumentThatWent)
{
    AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
    windows.reset();
    document.reset();
    EXPECT_EQ(window.GetDocument(), nullptr);
    // Updating after the document has gone must not touch it: the window works from its emptied
    // pointer and disables everything.
    window.UpdateButtons();
    EXPECT_EQ(ButtonStates(window), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(AltWordDialogTest, TheButtonsShowTheirPicturesAndTooltipsInTheInterfaceLanguage)
{
    // The language is set before the window is created, so title, tooltips and column headings are
    // all made in it.
    client::UILanguageIndex = client::eUILanguageJapanese;
    AltWordDialog& window = ShowFor({eSelectionSource, 0, 3, 3, 1});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("別訳語"));
    const QString tips[] = {QStringLiteral("翻訳辞書ブラウザで辞書引き"), QStringLiteral("検索／置換"),
                            QStringLiteral("ウェイトの最小化"), QStringLiteral("ウェイトのリセット"),
                            QStringLiteral("ウェイトの最大化")};
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const auto* button = qobject_cast<QPushButton*>(window.GetDlgItem(kButtons[i]));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), tips[i]);
        EXPECT_FALSE(button->icon().isNull()) << kButtons[i];
        // Squares of 24 pixels side by side, in the order of kButtons: the left edges are 0, 24,
        // 48, 72 and 96.
        EXPECT_EQ(button->geometry(), QRect(static_cast<int>(i) * 24, 0, 24, 24));
    }
    EXPECT_EQ(window.List()->headerItem()->text(0), QStringLiteral("別訳語"));
    EXPECT_EQ(window.List()->headerItem()->text(1), QStringLiteral("辞書"));
}

} // namespace
} // namespace editor::testing
