/*
 * Exercises the word-wrapped text pane: its highlights, scrolling, editing preferences, mouse
 * presses, selection and list of live panes. Most tests fill the fixture's store, make a pane over
 * it and then read the pane's state or count pixels of a colour in a grabbed area. Several panes
 * can share the store, and a marker shows only in the pane whose marker owner it was registered
 * with. Preferences are read when a pane is constructed, so a test writes them before making its
 * pane.
 */
#include "editor/views/FindSettings.h"
#include "editor/views/TAHilightStyleMarker.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"
#include "editor/views/test/PaneFixture.h"

#include "platform/textkit/view/StyledRuns.h"

#include <QCoreApplication>
#include <QFocusEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace editor::testing {
namespace {

// Specifies the underline and nothing else, so a marker built from it leaves the text colour
// alone.
textkit::IncrementalFontSpecification UnderlineOnly()
{
    textkit::IncrementalFontSpecification spec;
    spec.SetUnderline(true);
    return spec;
}

// The markers of a pane over its store, taken out again before the pane goes.
struct PaneHighlights {
    // Ranges are half-open and are turned into lengths for the store. The store is given the
    // addresses of the two members, so the object must stay where it was built until its
    // destructor runs.
    PaneHighlights(TAStyledWordWrappedInteractor& pane, textkit::TextRange sentence, textkit::TextRange word)
        : pane(pane), sentenceMarker(UnderlineOnly())
    {
        // Both members are complete before the body runs, so the sentence marker already holds its
        // underline here.
        wordMarker.TakeAttributesOf(sentenceMarker);
        pane.GetTextStore()->AddMarker(&sentenceMarker, sentence.start, sentence.end - sentence.start,
                                       pane.GetMarkerOwner());
        pane.GetTextStore()->AddMarker(&wordMarker, word.start, word.end - word.start, pane.GetMarkerOwner());
        // Registering goes to the store, not to the pane, so the pane is told afterwards to lay
        // out its text again.
        pane.RefreshRange(0, pane.GetTextStore()->GetLength());
    }
    ~PaneHighlights()
    {
        // Must happen before the members go, or the store would be left with pointers to dead
        // markers.
        pane.GetTextStore()->RemoveMarker(&wordMarker);
        pane.GetTextStore()->RemoveMarker(&sentenceMarker);
    }

    // Only a reference: the pane has to outlive this object, which the tests get by declaring the
    // pane first.
    TAStyledWordWrappedInteractor& pane;
    SentenceHilightStyleMarker sentenceMarker;
    WordHilightStyleMarker wordMarker;
};

// The viewport's columns that the characters of a range cover, across the whole height.
QRect ColumnsOf(TAStyledWordWrappedInteractor& pane, std::size_t from, std::size_t to)
{
    // The edges are cut to whole pixels, so a glyph's blended edge can fall just outside the
    // columns.
    const QRectF range = pane.GetRangeRect(from, to);
    return QRect(static_cast<int>(range.left()), 0, static_cast<int>(range.width()), pane.viewport()->height());
}

class Pane : public PaneFixture {};

// A pane that notes each scroll to its selection, as a pane that draws beside its rows does.
class ScrollNotingPane : public TAStyledWordWrappedInteractor {
public:
    // Counts and then passes the call on; without the base call the pane would not move and the
    // check on the top row would fail.
    void ScrollToSelection() override
    {
        ++scrolls;
        TAStyledWordWrappedInteractor::ScrollToSelection();
    }

    int scrolls = 0;
};

TEST_F(Pane, FindAgainScrollsThroughThePanesOwnScrolling)
{
    // Thirty lines of five characters put the needle at offset 150, on the thirty-first row.
    std::u16string text;
    for (int line = 0; line < 30; ++line)
        text += u"line\n";
    SetText(text + u"needle");
    // Built by hand because the test needs this subclass, so font, store and size are set here as
    // well.
    ScrollNotingPane pane;
    textkit::FontSpecification font;
    font.logFont.faceName = u"DejaVu Sans";
    font.logFont.height = -20;
    pane.SetDefaultFont(font);
    pane.SpecifyTextStore(&store);
    // Far too low for 31 rows, so the match starts out of view and has to be scrolled to.
    pane.resize(400, 80);
    pane.show();
    FindSettings settings;
    settings.text = u"needle";
    // FindNext is given only the pane, so the search text has to be saved beforehand.
    settings.Save();
    FindNext(pane);
    EXPECT_EQ(pane.GetSelectionStart(), text.size());
    // The count rises only if the search calls the virtual method on the pane it was given.
    EXPECT_EQ(pane.scrolls, 1);
    EXPECT_GT(pane.GetTopRowPosition(), 0u) << "the kit's scrolling still brings the match into view";
}

TEST_F(Pane, AWordInsideAHighlightedSentenceIsRedAndUnderlinedAndTheRestOnlyUnderlined)
{
    SetText(u"The boy reads a book.");
    auto pane = MakePane();
    // The sentence is the whole text, 0..21, and the word is "boy", 4..7.
    PaneHighlights highlights(*pane, {0, 21}, {4, 7});

    const auto runs = textkit::MakeStyledRuns(store, 0, store.GetLength(), pane->GetDefaultFont(), nullptr,
                                              pane->GetMarkerOwner(), 96);
    ASSERT_FALSE(runs.empty());
    for (const textkit::StyledRun& run : runs) {
        const bool inWord = run.from >= 4 && run.to <= 7;
        // Runs have to break at the word's edges: a run over 2..5 would be neither inside the word
        // nor clear of it, and its colour could not be judged.
        ASSERT_TRUE(inWord || run.to <= 4 || run.from >= 7) << run.from << ".." << run.to;
        EXPECT_TRUE(run.font.underline()) << run.from;
        EXPECT_EQ(run.color, inWord ? QColor(255, 0, 0) : QColor(0, 0, 0)) << run.from;
    }
    const QRect word = ColumnsOf(*pane, 4, 7);
    EXPECT_GT(CountPixels(*pane, IsRed, word), 20);
    EXPECT_EQ(CountPixels(*pane, IsRed, QRect(0, 0, word.left(), 80)), 0);
    // QRect::right() is the last column inside, so adding 2 leaves one column free for the blended
    // edge of the last letter.
    EXPECT_EQ(CountPixels(*pane, IsRed, QRect(word.right() + 2, 0, 400, 80)), 0);
    EXPECT_GT(CountPixels(*pane, IsDark, ColumnsOf(*pane, 8, 13)), 20);
}

TEST_F(Pane, TwoPanesOfOneStoreKeepTheirOwnHighlights)
{
    SetText(u"The boy reads a book.");
    auto first = MakePane();
    auto second = MakePane();
    PaneHighlights firstHighlights(*first, {0, 21}, {4, 7});
    // The second pane marks "book", 16..20, where the first marks "boy", 4..7.
    PaneHighlights secondHighlights(*second, {0, 21}, {16, 20});
    // Taken before the first pane's marker moves, to be compared pixel by pixel at the end.
    const QImage secondBefore = second->viewport()->grab().toImage();

    EXPECT_GT(CountPixels(*first, IsRed, ColumnsOf(*first, 4, 7)), 20);
    EXPECT_EQ(CountPixels(*first, IsRed, ColumnsOf(*first, 16, 20)), 0);
    EXPECT_GT(CountPixels(*second, IsRed, ColumnsOf(*second, 16, 20)), 20);
    EXPECT_EQ(CountPixels(*second, IsRed, ColumnsOf(*second, 4, 7)), 0);

    // Moves the first pane's word from "boy" to "reads" in the shared store; only that pane is
    // refreshed, and the other must look exactly as before.
    store.SetMarkerRange(&firstHighlights.wordMarker, 8, 13);
    first->RefreshRange(0, store.GetLength());
    EXPECT_GT(CountPixels(*first, IsRed, ColumnsOf(*first, 8, 13)), 20);
    EXPECT_EQ(CountPixels(*first, IsRed, ColumnsOf(*first, 4, 7)), 0);
    EXPECT_EQ(second->viewport()->grab().toImage(), secondBefore);
}

// The higher number wins where both markers apply. The word marker on its own sets the colour and
// says nothing about underlining.
TEST_F(Pane, TheWordMarkerDrawsOverTheSentenceMarker)
{
    const WordHilightStyleMarker word;
    const SentenceHilightStyleMarker sentence(UnderlineOnly());
    EXPECT_EQ(word.GetStylePriority(), 2);
    EXPECT_EQ(sentence.GetStylePriority(), 1);
    EXPECT_TRUE(word.GetSpecification().textColorSpecified);
    EXPECT_EQ(word.GetSpecification().font.textColor, (textkit::Color{0xFFFF, 0, 0}));
    EXPECT_FALSE(word.GetSpecification().underlineSpecified);
}

// When written is false, value plays no part; expected is what the pane must then report, and a
// missing preference counts as on.
struct PreferenceCase {
    bool written;
    bool value;
    bool expected;
};

void PrintTo(const PreferenceCase& c, std::ostream* out)
{
    *out << (c.written ? (c.value ? "on" : "off") : "missing");
}

class EditingPreferences : public PaneFixture, public ::testing::WithParamInterface<PreferenceCase> {};

TEST_P(EditingPreferences, AreReadAtConstructionAndOnRequest)
{
    const PreferenceCase c = GetParam();
    // Left unwritten in the missing case, so that the pane has to fall back on its default.
    if (c.written) {
        WritePreference("AllowSmartCutAndPaste", c.value);
        WritePreference("AllowDragAndDropOfText", c.value);
    }
    auto pane = MakePane();
    EXPECT_EQ(pane->GetSmartCutAndPaste(), c.expected);
    EXPECT_EQ(pane->IsDragAndDropAllowed(), c.expected);

    // Stores the opposite of what the pane holds; the pane must keep its old setting until it is
    // asked to load again.
    WritePreference("AllowSmartCutAndPaste", !c.expected);
    WritePreference("AllowDragAndDropOfText", !c.expected);
    EXPECT_EQ(pane->GetSmartCutAndPaste(), c.expected);
    pane->LoadEditingPrefs();
    EXPECT_EQ(pane->GetSmartCutAndPaste(), !c.expected);
    EXPECT_EQ(pane->IsDragAndDropAllowed(), !c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, EditingPreferences,
                         ::testing::Values(PreferenceCase{false, false, true}, PreferenceCase{true, true, true},
                                           PreferenceCase{true, false, false}),
                         [](const ::testing::TestParamInfo<PreferenceCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so they differ from what PrintTo writes.
                             return std::string(info.param.written ? (info.param.value ? "On" : "Off") : "Missing");
                         });

// A left press inside the selection starts a drag when dragging is allowed (the selection
// stays) and places the caret when it is not; a right press places the caret on a point
// outside the selection, and inside it only when the selection could not be dragged.
struct PressCase {
    Qt::MouseButton button;
    bool allowDrag;
    bool insideSelection;
    bool selectionKept;
};

void PrintTo(const PressCase& c, std::ostream* out)
{
    *out << (c.button == Qt::LeftButton ? "left" : "right") << (c.allowDrag ? " drag allowed" : " drag refused") << (c.insideSelection ? " in the selection" : " outside it");
}

class Presses : public PaneFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(Presses, FollowTheDragAndDropPreference)
{
    const PressCase c = GetParam();
    // Written before MakePane, since the pane reads the preference when it is constructed.
    WritePreference("AllowDragAndDropOfText", c.allowDrag);
    SetText(u"The boy reads a book.");
    auto pane = MakePane();
    pane->SetSelection(4, 13);
    // The selection is "boy reads", 4..13, so offset 9 lies inside it and 17, in "book", outside.
    const std::size_t target = c.insideSelection ? 9 : 17;
    const QPoint point = pane->GetCharacterRect(target).center().toPoint();
    // The middle of a character may resolve to either side of it, so the pane is asked which
    // offset the point means instead of taking the target for granted.
    const std::size_t caret = pane->GetPositionFromPoint(point);

    Press(*pane, c.button, point);

    if (c.selectionKept) {
        EXPECT_EQ(pane->GetSelectionStart(), 4u);
        EXPECT_EQ(pane->GetSelectionEnd(), 13u);
    } else {
        // Start and end both equal the caret, so the old selection is gone and nothing new is
        // selected.
        EXPECT_EQ(pane->GetSelectionStart(), caret);
        EXPECT_EQ(pane->GetSelectionEnd(), caret);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Presses,
                         ::testing::Values(PressCase{Qt::LeftButton, true, true, true},
                                           PressCase{Qt::LeftButton, false, true, false},
                                           PressCase{Qt::RightButton, true, true, true},
                                           PressCase{Qt::RightButton, false, true, false},
                                           PressCase{Qt::RightButton, true, false, false},
                                           PressCase{Qt::RightButton, false, false, false}),
                         [](const ::testing::TestParamInfo<PressCase>& info) {
                             const PressCase& c = info.param;
                             return std::string(c.button == Qt::LeftButton ? "Left" : "Right") +
                                    (c.allowDrag ? "DragAllowed" : "DragRefused") +
                                    (c.insideSelection ? "InSelection" : "OutsideSelection");
                         });

TEST_F(Pane, WithoutTheFocusTheSelectionIsOutlinedInsteadOfFilled)
{
    SetText(u"The boy reads a book.");
    auto pane = MakePane();
    // The outline appears only without the focus, so a pane that already had it would make the
    // first half meaningless.
    ASSERT_FALSE(pane->hasFocus());
    pane->SetSelection(4, 13);
    const QRect selection = pane->GetRangeRect(4, 13).toAlignedRect();
    const QColor highlight = pane->palette().color(QPalette::Highlight);
    const auto isHighlight = [highlight](QColor c) { return c == highlight; };
    // Three pixels are taken off each side so that the outline itself is not counted as filling.
    const QRect interior = selection.adjusted(3, 3, -3, -3);
    // One column at the left edge; more than half of it must be in the highlight colour.
    EXPECT_GT(CountPixels(*pane, isHighlight, QRect(selection.left(), selection.top(), 1, selection.height())),
              selection.height() / 2);
    EXPECT_EQ(CountPixels(*pane, isHighlight, interior), 0);
    EXPECT_EQ(CountPixels(*pane, isHighlight, QRect(0, 0, selection.left() - 1, 80)), 0);

    // Sent straight to the pane, so the test does not depend on the window system handing over the
    // focus.
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(pane.get(), &focusIn);
    // Half is enough because the letters cover part of the fill.
    EXPECT_GT(CountPixels(*pane, isHighlight, interior), interior.width() * interior.height() / 2)
        << "with the focus the selection is filled";
}

TEST_F(Pane, LivePanesListsEveryPaneWhileItExists)
{
    // The list is shared by all panes, so the test counts from whatever it holds already.
    const std::size_t before = TAStyledWordWrappedInteractor::LivePanes().size();
    auto first = MakePane();
    auto second = MakePane();
    // Kept by reference, so the later checks see the list change as panes come and go.
    const auto& panes = TAStyledWordWrappedInteractor::LivePanes();
    ASSERT_EQ(panes.size(), before + 2);
    EXPECT_EQ(panes[before], first.get());
    EXPECT_EQ(panes[before + 1], second.get());

    first.reset();
    // The second pane moves up into the place of the first, so the order of creation is kept.
    ASSERT_EQ(panes.size(), before + 1);
    EXPECT_EQ(panes[before], second.get());
}

TEST_F(Pane, AlwaysShowsItsVerticalScrollBar)
{
    auto pane = MakePane();
    EXPECT_EQ(pane->GetScrollBarMode(), textkit::WordWrappedTextInteractor::ScrollBarMode::Always);
}

// wholeWord matters only when start equals end; a real selection is returned as it stands.
struct SelectedTextCase {
    std::size_t start;
    std::size_t end;
    bool wholeWord;
    std::u16string expected;
};

void PrintTo(const SelectedTextCase& c, std::ostream* out)
{
    *out << c.start << ".." << c.end << (c.wholeWord ? " whole word" : "");
}

class SelectedText : public PaneFixture, public ::testing::WithParamInterface<SelectedTextCase> {};

TEST_P(SelectedText, IsTheSelectionOrTheWordAroundTheCaret)
{
    const SelectedTextCase& c = GetParam();
    SetText(u"The boy reads a book.");
    auto pane = MakePane();
    pane->SetSelection(c.start, c.end);
    EXPECT_EQ(pane->GetSelectedText(c.wholeWord), c.expected);
}

// A caret at 9 lies in "reads", 8..13, and yields that word, or nothing when the whole word is not
// asked for. A caret at 21, the end of the text, yields the full stop before it.
INSTANTIATE_TEST_SUITE_P(Cases, SelectedText,
                         ::testing::Values(SelectedTextCase{4, 13, false, u"boy reads"},
                                           SelectedTextCase{4, 13, true, u"boy reads"},
                                           SelectedTextCase{9, 9, true, u"reads"},
                                           SelectedTextCase{9, 9, false, u""},
                                           SelectedTextCase{21, 21, true, u"."}),
                         [](const ::testing::TestParamInfo<SelectedTextCase>& info) {
                             return "From" + std::to_string(info.param.start) + "To" + std::to_string(info.param.end) +
                                    (info.param.wholeWord ? "WholeWord" : "AsSelected");
                         });

// With no characters there is no word around the caret either, so both ways of asking give an
// empty string.
TEST_F(Pane, AnEmptyPaneHasNoSelectedTextOrWord)
{
    auto pane = MakePane();
    EXPECT_EQ(pane->GetSelectedText(true), u"");
    EXPECT_EQ(pane->GetSelectedText(false), u"");
}

} // namespace
} // namespace editor::testing
