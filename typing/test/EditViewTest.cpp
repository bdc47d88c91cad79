/*
 * Sends synthetic keys to a real, shown edit view and checks its text, selection, colours and
 * wanted size. The view asks its owner for the mode and the word records and reports back through
 * the same interface, so the fake owner both steers the view and logs its calls. A test sets text,
 * mode and selection first, then acts, then reads the view or the logs. Row heights depend on the
 * font, so they are bounded or taken from WrapAt instead of being written as exact numbers.
 */
#include "typing/MainWindowEditView.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace typing {
namespace {

// Answers from public fields that a test may change at any point, even after the text is set; the
// callbacks leave a count or a screen point behind.
class FakeOwner : public EditViewOwner {
public:
    bool InCommitMode() const override { return commitMode; }
    const TranslationRecords& Records() const override { return records; }
    void ShowAlternatives(QPoint screen) override { alternativesAt.push_back(screen); }
    void OnEscape() override { ++escapes; }
    void OnTextChanged() override { ++textChanges; }
    void PostSizeToText() override { ++sizeRequests; }
    void ShowEditMenu(QPoint screen) override { editMenuAt.push_back(screen); }

    bool commitMode = false;
    TranslationRecords records;
    std::vector<QPoint> alternativesAt;
    std::vector<QPoint> editMenuAt;
    int escapes = 0;
    int textChanges = 0;
    int sizeRequests = 0;
};

class EditViewTest : public testing::Test {
protected:
    EditViewTest() : view(&owner)
    {
        view.resize(300, 120);
        view.show();
    }

    // "ネコは眠る。イヌは走る。" with its four words, shown as a translation.
    void ShowTranslation()
    {
        const auto word = [](std::uint32_t source, std::uint32_t target) {
            // Target offsets count from the start of their own sentence, so both sentences can
            // pass the same pairs: target 3 is character 3 of the shown text in the first sentence
            // and 6 + 3 = 9 in the second. The source length is 4 for each word, even for "run",
            // as these tests look at target ranges alone.
            return client::DictSourceEntry({source, 4}, {target, 2}, 1, 4, 0, 0);
        };
        owner.records.Start(u"Cats sleep. Dogs run.");
        // 12 and 9 are the source lengths of the sentences, the first with its trailing space;
        // together they cover the 21 characters given to Start.
        owner.records.AppendTranslatedSentence({word(0, 0), word(5, 3)}, 12, u"ネコは眠る。");
        owner.records.AppendTranslatedSentence({word(0, 0), word(5, 3)}, 9, u"イヌは走る。");
        // The shown text has to equal the sentences joined, because the word ranges index into it.
        view.SetTextQuietly(u"ネコは眠る。イヌは走る。");
        owner.commitMode = true;
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&view, static_cast<Qt::Key>(key), modifiers);
    }

    std::pair<std::size_t, std::size_t> Selection() const { return {view.GetSelectionStart(), view.GetSelectionEnd()}; }

    // Declared before the view, which is given its address, so the owner is built first and
    // destroyed last.
    FakeOwner owner;
    MainWindowEditView view;
};

TEST_F(EditViewTest, AnEmptyTextWantsTheNarrowestArea)
{
    const Size wanted = view.MeasureFittedSize();
    EXPECT_EQ(wanted.width, 40);
    EXPECT_GE(wanted.height, 16);
    EXPECT_LT(wanted.height, 40);
    // -1 stands for no forced width, and measuring must leave it that way.
    EXPECT_EQ(view.ForcedWidth(), -1);
}

TEST_F(EditViewTest, OneShortRowWantsItsOwnWidthPlusFifty)
{
    view.SetTextQuietly(u"Hi");
    const WrappedText atFull = view.WrapAt(400);
    ASSERT_EQ(atFull.rows, 1);
    const Size wanted = view.MeasureFittedSize();
    // The width is the right edge of the last character plus 50, but at least 40: an edge at 30
    // gives 80.
    EXPECT_EQ(wanted.width, std::max(40, atFull.lastCharacterRight + 50));
    EXPECT_LT(wanted.width, 400);
    EXPECT_EQ(wanted.height, std::max(16, atFull.height));
}

TEST_F(EditViewTest, ARowEndingPast350AndTwoRowsWantTheFullWidth)
{
    std::u16string text = u"x";
    // Adds one character at a time until the row ends past 350 but still fits into 400; from there
    // the extra 50 reaches the full width. The assertion after the loop fails if a single step
    // went straight to a second row.
    while (view.WrapAt(400).rows == 1 && view.WrapAt(400).lastCharacterRight <= 350) {
        text += u"x";
        view.SetTextQuietly(text);
    }
    ASSERT_EQ(view.WrapAt(400).rows, 1);
    EXPECT_EQ(view.MeasureFittedSize().width, 400);
    view.SetTextQuietly(text + u" and more words that cannot stay on the same row at all");
    ASSERT_GE(view.WrapAt(400).rows, 2);
    EXPECT_EQ(view.MeasureFittedSize().width, 400);
}

TEST_F(EditViewTest, ATallTextWants640AndScrolls)
{
    std::u16string text;
    for (int i = 0; i < 80; ++i)
        text += u"line\n";
    view.SetTextQuietly(text);
    // Makes sure the text really is taller than the limit, or the next check would not show that
    // the height is cut at 640.
    ASSERT_GT(view.WrapAt(400).height, 640);
    EXPECT_EQ(view.MeasureFittedSize(), (Size{400, 640}));
}

TEST_F(EditViewTest, TheForcedWidthWrapsTheRows)
{
    view.SetTextQuietly(u"several short words that wrap at a narrow width");
    const int wide = view.WrapAt(400).rows;
    const int narrow = view.WrapAt(60).rows;
    EXPECT_GT(narrow, wide);
    view.MeasureFittedSize();
    EXPECT_EQ(view.ForcedWidth(), -1);
}

TEST_F(EditViewTest, TypingTellsTheOwnerAndAsksForASizeButSettingDoesNot)
{
    view.setFocus();
    view.SetTextQuietly(u"quiet");
    // Puts the caret behind "quiet" so that the typed letters are appended.
    view.SetSelection(5, 5);
    EXPECT_EQ(owner.textChanges, 0);
    EXPECT_EQ(owner.sizeRequests, 0);
    QTest::keyClicks(&view, "typed");
    EXPECT_EQ(owner.textChanges, 5);
    EXPECT_GE(owner.sizeRequests, 1);
    EXPECT_EQ(view.GetText(), u"quiettyped");
}

// Both selections run from start to an exclusive end; equal numbers mean a bare caret.
struct KeyCase {
    const char* what;
    std::size_t selectionStart;
    std::size_t selectionEnd;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::size_t wantedStart;
    std::size_t wantedEnd;
};

TEST_F(EditViewTest, InCommitModeTheArrowsStepFromWordToWord)
{
    ShowTranslation();
    // The words lie at 0 to 2, 3 to 5, 6 to 8 and 9 to 11, ends exclusive. With no word further
    // on, the selection stays as it is on the right, while Left falls back to the first word. Ctrl
    // gives the arrows their plain character steps.
    const std::vector<KeyCase> cases = {
        {"Left at 0", 0, 0, Qt::Key_Left, Qt::NoModifier, 0, 2},
        {"Left at 1", 1, 1, Qt::Key_Left, Qt::NoModifier, 0, 2},
        {"Left from the second word", 3, 5, Qt::Key_Left, Qt::NoModifier, 0, 2},
        {"Left over the sentence end", 6, 8, Qt::Key_Left, Qt::NoModifier, 3, 5},
        {"Right from the first word", 0, 2, Qt::Key_Right, Qt::NoModifier, 3, 5},
        {"Right into the next sentence", 3, 5, Qt::Key_Right, Qt::NoModifier, 6, 8},
        {"Right from the last word", 9, 11, Qt::Key_Right, Qt::NoModifier, 9, 11},
        {"Right at the end", 12, 12, Qt::Key_Right, Qt::NoModifier, 12, 12},
        {"Ctrl+Right steps one character", 3, 3, Qt::Key_Right, Qt::ControlModifier, 4, 4},
        {"Ctrl+Left steps one character", 4, 4, Qt::Key_Left, Qt::ControlModifier, 3, 3},
        {"Ctrl+Shift+Right extends", 3, 3, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 3, 4},
    };
    for (const KeyCase& c : cases) {
        view.SetSelection(c.selectionStart, c.selectionEnd);
        Press(c.key, c.modifiers);
        EXPECT_EQ(Selection(), std::make_pair(c.wantedStart, c.wantedEnd)) << c.what;
    }
    EXPECT_TRUE(owner.alternativesAt.empty());
}

TEST_F(EditViewTest, UpAndDownOpenTheAlternativesUnlessCtrlIsHeld)
{
    ShowTranslation();
    view.SetSelection(3, 5);
    Press(Qt::Key_Up);
    Press(Qt::Key_Down);
    Press(Qt::Key_Up, Qt::ControlModifier);
    Press(Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(owner.alternativesAt.size(), 2u);
    // The alternatives open at the top left of the selection's first character, so its viewport
    // position is mapped to the screen for the comparison.
    const QPoint character = view.viewport()->mapToGlobal(view.GetCharacterRect(3).topLeft().toPoint());
    EXPECT_EQ(owner.alternativesAt[0], character);
    EXPECT_EQ(Selection(), std::make_pair(std::size_t{3}, std::size_t{5}));
}

TEST_F(EditViewTest, WithoutWordRecordsTheArrowsMoveTheCaret)
{
    // Commit mode alone does not switch on word stepping: the records stay empty here, so Right
    // moves from 5 to 6 and Up opens nothing.
    owner.commitMode = true;
    view.SetTextQuietly(u"plain translation");
    view.SetSelection(5, 5);
    Press(Qt::Key_Right);
    EXPECT_EQ(Selection(), std::make_pair(std::size_t{6}, std::size_t{6}));
    Press(Qt::Key_Up);
    EXPECT_TRUE(owner.alternativesAt.empty());
}

TEST_F(EditViewTest, OutsideCommitModeTheArrowsAreTheControlsOwn)
{
    ShowTranslation();
    // The word records stay in place, so only the mode can make the difference.
    owner.commitMode = false;
    view.SetSelection(1, 1);
    Press(Qt::Key_Left);
    EXPECT_EQ(Selection(), std::make_pair(std::size_t{0}, std::size_t{0}));
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_EQ(Selection(), std::make_pair(std::size_t{2}, std::size_t{2}));
    Press(Qt::Key_Down);
    EXPECT_TRUE(owner.alternativesAt.empty());
}

TEST_F(EditViewTest, EscapeIsTheWindowsInBothModes)
{
    view.SetTextQuietly(u"typed");
    Press(Qt::Key_Escape);
    ShowTranslation();
    Press(Qt::Key_Escape);
    EXPECT_EQ(owner.escapes, 2);
    EXPECT_EQ(view.GetText(), u"ネコは眠る。イヌは走る。");
}

// The pixels of the view's picture that are mostly blue, and those that are dark.
std::pair<int, int> BlueAndBlackPixels(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    int blue = 0;
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Half-tones at the edges of the letters meet neither condition and are not counted.
            if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
                ++blue;
            else if (c.red() < 80 && c.green() < 80 && c.blue() < 80)
                ++black;
        }
    }
    return {blue, black};
}

TEST_F(EditViewTest, TypedTextIsBlueAndATranslationBlack)
{
    view.setFocus();
    QTest::keyClicks(&view, "WWWW typed");
    // A selection highlight or a blinking caret would add pixels that do not belong to the text.
    view.SetSelection(0, 0);
    view.clearFocus();
    const auto [typedBlue, typedBlack] = BlueAndBlackPixels(view);
    EXPECT_GT(typedBlue, 20);
    EXPECT_EQ(typedBlack, 0);
    view.SetTextColour(true);
    const auto [shownBlue, shownBlack] = BlueAndBlackPixels(view);
    EXPECT_EQ(shownBlue, 0);
    EXPECT_GT(shownBlack, 20);
    EXPECT_EQ(view.GetText(), u"WWWW typed");
}

} // namespace
} // namespace typing
