/*
 * Exercises the raw source and translation layouts on a controller and its sentence database. A
 * test fills the database, opens one or more layouts over the shared text stores, drives them by
 * selections, keys, wheel turns or commands, and reads back selections, marks, highlights or the
 * stored text. The sentences of one side lie in one store with a NUL character between neighbours,
 * and the expected positions are counted in that text. An open layout keeps markers of its own in
 * the store and takes them out when it is destroyed, so several tests depend on when a layout is
 * closed.
 */
#include "editor/views/LayoutKinds.h"
#include "editor/views/test/FakeUndefinedWordSearch.h"
#include "editor/views/SentinalEOSMarker.h"
#include "editor/views/TADocView_Raw_Src.h"
#include "editor/views/TADocView_Raw_Trans.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"
#include "editor/views/test/RawLayoutFixture.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/UndefinedWordSearch.h"

#include "client/framework/controls/EditCommands.h"
#include "common/prefs/UILanguage.h"
#include "platform/text/Conversion.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandTarget.h"

#include <QApplication>
#include <QCursor>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using namespace std::string_literals;

// The source lengths are 4, 11, 18, 6, 6, 5 and 7. With a NUL after each sentence but the last,
// the sentences start at 0, 5, 17, 36, 43, 50 and 56, and the text ends at 63. Changing a string
// shifts the positions used below. Sentence 2 has an empty translation, and sentence 1 has a line
// end inside it that must not count as a sentence end.
const std::vector<std::pair<std::u16string, std::u16string>> kSentences = {
    {u"One.", u"一。"},
    {u" Two\nlines.", u"二行。"},
    {u"  Three is longer.", u""},
    {u" Four.", u"四。"},
    {u" Five.", u"五。"},
    {u" Six.", u"六。"},
    {u" Seven.", u"七。"},
};

class RawLayout : public RawLayoutFixture {
protected:
    void SetUp() override { Fill(kSentences); }

    // Gives the layout the fixture's controller and, if there is one, the selection to restore.
    // The caller owns the layout, and destroying it is how a test closes it.
    template <typename Layout>
    std::unique_ptr<Layout> Open(const SentenceSelection* selection = nullptr)
    {
        auto layout = std::make_unique<Layout>();
        layout->SetController(&controller, selection);
        return layout;
    }

    SentenceDatabase& database() { return controller.document.database; }
    textkit::TextStore& source() { return database().GetSrcTextStore(); }
    std::size_t Start(std::size_t i) { return database().GetSentence(i).GetSrcStart(); }
    std::size_t ContentEnd(std::size_t i) { return database().GetSentence(i).GetSrcEnd(); }

    // The end marks in the store, of one layout or of all.
    std::vector<std::size_t> MarkPositions(const TADocView_RawImpl* layout)
    {
        // A null owner collects the markers of all owners, and the cast below then drops those
        // that are not end marks. A position marked twice is listed twice, so a comparison with
        // NulPositions also catches duplicates.
        const textkit::MarkerOwner* owner = layout != nullptr ? layout->GetPane()->GetMarkerOwner() : nullptr;
        std::vector<std::size_t> positions;
        for (textkit::Marker* marker : source().CollectMarkersInRange(0, source().GetLength() + 1, owner)) {
            if (dynamic_cast<SentinalEOSMarker*>(marker) != nullptr)
                positions.push_back(marker->GetStart());
        }
        return positions;
    }
    // Finds the sentence ends from the text alone, without looking at markers, so that the result
    // can serve as the expected value for MarkPositions.
    std::vector<std::size_t> NulPositions()
    {
        std::vector<std::size_t> positions;
        const std::u16string text = source().GetText();
        for (std::size_t p = 0; p < text.size(); ++p) {
            if (text[p] == u'\0')
                positions.push_back(p);
        }
        return positions;
    }
};

// Selections as (sentence, offset) pairs for their start and end.
struct SelectionCase {
    const char* name;
    std::size_t startSentence;
    std::size_t startOffset;
    std::size_t endSentence;
    std::size_t endOffset;
    // In order: the side, the first sentence, the start and end offsets in it, and the number of
    // sentences touched. The offsets are -1 when the selection spans more than one sentence.
    SentenceSelection expected;
};

// Google Test finds this function through the argument's namespace and prints the name in its
// messages instead of the bytes of the struct.
void PrintTo(const SelectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class RawSelection : public RawLayout, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(RawSelection, MapsThePanesSelectionToSentences)
{
    const SelectionCase& c = GetParam();
    auto layout = Open<TADocView_Raw_Src>();
    layout->GetPane()->SetSelection(Start(c.startSentence) + c.startOffset, Start(c.endSentence) + c.endOffset);
    EXPECT_EQ(layout->GetSelection(), c.expected);
}

// A range that ends at the start of a sentence belongs to the sentence before. The start of
// sentence 4 is position 43, reported as offset 7 in sentence 3: its 6 characters and the NUL. An
// end at offset 6 stops before the NUL and stays 6. For the same reason the range from sentence 3
// to the start of 6 touches three sentences, not four.
INSTANTIATE_TEST_SUITE_P(
    Cases, RawSelection,
    ::testing::Values(
        SelectionCase{"MiddleOfThreeToTheStartOfSix", 3, 2, 6, 0, {0, 3, -1, -1, 3}},
        SelectionCase{"EndingAtTheEndOfThree", 3, 1, 4, 0, {0, 3, 1, 7, 1}},
        SelectionCase{"EndingBeforeTheEndOfThree", 3, 1, 3, 6, {0, 3, 1, 6, 1}},
        SelectionCase{"MiddleOfThreeToTheMiddleOfFour", 3, 2, 4, 2, {0, 3, -1, -1, 2}},
        SelectionCase{"StartOfFourToTheStartOfFive", 4, 0, 5, 0, {0, 4, 0, 7, 1}},
        SelectionCase{"CaretInTheFirst", 0, 2, 0, 2, {0, 0, 2, 2, 1}},
        SelectionCase{"CaretAtTheTextsEnd", 6, 7, 6, 7, {0, 6, 7, 7, 1}}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

TEST_F(RawLayout, TheTranslationLayoutReportsTranslationSelections)
{
    auto layout = Open<TADocView_Raw_Trans>();
    const std::size_t start = database().GetSentence(3).GetTrgStart();
    // The translation of sentence 3 has two characters, and this selects the second. Text is
    // returned for side 1, the translation, while side 0 gives an empty string.
    layout->GetPane()->SetSelection(start + 1, start + 2);
    EXPECT_EQ(layout->GetSelection(), (SentenceSelection{1, 3, 1, 2, 1}));
    EXPECT_EQ(layout->GetSelectedText(1, false), u"。");
    EXPECT_EQ(layout->GetSelectedText(0, false), u"");
}

// The selection another layout had, carried into the source layout.
struct CarriedCase {
    const char* name;
    // May name the translation side. The sentence and the offsets are kept all the same and
    // applied to the source text.
    SentenceSelection given;
    std::size_t startSentence;
    std::size_t startOffset;
    std::size_t endSentence;
    std::size_t endOffset;
};

void PrintTo(const CarriedCase& c, std::ostream* out)
{
    *out << c.name;
}

class CarriedSelection : public RawLayout, public ::testing::WithParamInterface<CarriedCase> {};

TEST_P(CarriedSelection, IsRestoredOnTheLayoutsSideClampedToTheSentence)
{
    const CarriedCase& c = GetParam();
    auto layout = Open<TADocView_Raw_Src>(&c.given);
    EXPECT_EQ(layout->GetPane()->GetSelectionStart(), Start(c.startSentence) + c.startOffset);
    EXPECT_EQ(layout->GetPane()->GetSelectionEnd(), Start(c.endSentence) + c.endOffset);
}

// Offsets are cut to the source length: 10 becomes 4 in sentence 0, and 40 becomes 6 in sentence
// 3. Offsets of -1 select the first sentence whole with its NUL, 36 to 43 for sentence 3; the last
// sentence has no NUL and ends at offset 7. A side of 3 or a sentence index past the list leaves a
// caret at the start of the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CarriedSelection,
    ::testing::Values(CarriedCase{"TranslationCaretAtTen", {1, 2, 10, 10, 1}, 2, 10, 2, 10},
                      CarriedCase{"TranslationCaretPastAShortSentence", {1, 0, 10, 10, 1}, 0, 4, 0, 4},
                      CarriedCase{"SourceRange", {0, 1, 1, 4, 1}, 1, 1, 1, 4},
                      CarriedCase{"RangePastTheEnd", {0, 3, 2, 40, 1}, 3, 2, 3, 6},
                      CarriedCase{"SeveralSentencesSelectTheFirstWhole", {0, 3, -1, -1, 2}, 3, 0, 4, 0},
                      CarriedCase{"TheLastSentenceWhole", {1, 6, -1, -1, 1}, 6, 0, 6, 7},
                      CarriedCase{"NoSelection", {3, 4, 1, 2, 1}, 0, 0, 0, 0},
                      CarriedCase{"ASentencePastTheList", {0, 40, 1, 2, 1}, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CarriedCase>& info) { return std::string(info.param.name); });

TEST_F(RawLayout, EverySentenceEndHasExactlyOneMarkAndANewOneIsMarkedAtOnce)
{
    auto layout = Open<TADocView_Raw_Src>();
    ASSERT_EQ(NulPositions().size(), 6u);
    EXPECT_EQ(MarkPositions(layout.get()), NulPositions());

    // Appending puts a NUL at 63, where the text ended before, and the open layout has to mark it
    // without a call from the test.
    database().AppendSentence({u" Eight.", u"八。", {}, {}});
    ASSERT_EQ(NulPositions().size(), 7u);
    EXPECT_EQ(MarkPositions(layout.get()), NulPositions());

    // Marking the whole text again must not give a second mark to an end that already has one.
    layout->MarkSentenceEnds(0, source().GetLength());
    EXPECT_EQ(MarkPositions(layout.get()), NulPositions());
    EXPECT_TRUE(database().IsTracking());
}

TEST_F(RawLayout, TwoLayoutsKeepTheirOwnMarksAndClosingOneRemovesOnlyItsOwn)
{
    auto first = Open<TADocView_Raw_Src>();
    auto second = Open<TADocView_Raw_Src>();
    EXPECT_EQ(MarkPositions(first.get()), NulPositions());
    EXPECT_EQ(MarkPositions(second.get()), NulPositions());
    // Both layouts show the same store, so each of the 6 NULs carries two marks, 12 in all, told
    // apart by their owner.
    EXPECT_EQ(MarkPositions(nullptr).size(), 2 * NulPositions().size());

    first.reset();
    EXPECT_EQ(MarkPositions(second.get()), NulPositions());
    EXPECT_EQ(MarkPositions(nullptr).size(), NulPositions().size());
    second.reset();
    EXPECT_EQ(source().CollectMarkersInRange(0, source().GetLength() + 1).size(), database().GetSentenceCount())
        << "only the sentence markers stay";
}

struct HighlightCase {
    bool words;
    bool sentences;
};

void PrintTo(const HighlightCase& c, std::ostream* out)
{
    *out << (c.words ? "words" : "no words") << (c.sentences ? ", sentences" : ", no sentences");
}

class CorrespondenceHighlights : public RawLayout, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(CorrespondenceHighlights, FollowTheControllerUnlessSwitchedOff)
{
    const HighlightCase& c = GetParam();
    // The preferences are stored before the layout is opened, so they are in place whenever it
    // reads them.
    WritePreference("ShowCoorespondingWords", c.words);
    WritePreference("ShowCoorespondingSentences", c.sentences);
    auto layout = Open<TADocView_Raw_Src>();
    // The controller holds ranges as start and length. The word runs from 6 to 9, the sentence
    // from 5 to 17, which is its 11 characters and the NUL. The translation word is a decoy that
    // must not appear in a source layout.
    controller.sourceWord = {static_cast<std::int32_t>(Start(1)) + 1, 3};
    controller.sourceSentences = {static_cast<std::int32_t>(Start(1)), 12};
    controller.translationWord = {0, 1};

    layout->UpdateCorrespondenceHighlights();

    const textkit::TextRange word{layout->GetWordHighlight().GetStart(), layout->GetWordHighlight().GetEnd()};
    const textkit::TextRange sentences{layout->GetSentenceHighlight().GetStart(),
                                       layout->GetSentenceHighlight().GetEnd()};
    // A highlight that is switched off is expected as the empty range at 0, not as a missing one.
    EXPECT_EQ(word, (c.words ? textkit::TextRange{Start(1) + 1, Start(1) + 4} : textkit::TextRange{0, 0}));
    EXPECT_EQ(sentences, (c.sentences ? textkit::TextRange{Start(1), Start(1) + 12} : textkit::TextRange{0, 0}));
    EXPECT_TRUE(layout->GetWordHighlight().GetSpecification().underlineSpecified)
        << "the word keeps the sentence's underline";
}

INSTANTIATE_TEST_SUITE_P(Preferences, CorrespondenceHighlights,
                         ::testing::Values(HighlightCase{true, true}, HighlightCase{false, true},
                                           HighlightCase{true, false}, HighlightCase{false, false}),
                         [](const ::testing::TestParamInfo<HighlightCase>& info) {
                             return std::string(info.param.words ? "Words" : "NoWords") +
                                    (info.param.sentences ? "Sentences" : "NoSentences");
                         });

struct HighlightRangeCase {
    const char* name;
    std::int32_t start;
    std::int32_t length;
    // The expected ranges are given as start and end, unlike the input, which is a start and a
    // length.
    textkit::TextRange word;
    textkit::TextRange sentence;
};

void PrintTo(const HighlightRangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class HighlightRanges : public RawLayout, public ::testing::WithParamInterface<HighlightRangeCase> {};

// The two highlights treat a range that leaves the text differently. Start 60 with length 20 would
// end at 80: the word is hidden as 0 to 0, while the sentence is cut to 60 to 63. A start of 900
// puts the sentence at 63 to 63. A negative start or length hides both.
TEST_P(HighlightRanges, OutsideTheTextAreHiddenOrCut)
{
    const HighlightRangeCase& c = GetParam();
    auto layout = Open<TADocView_Raw_Src>();
    layout->SetWordHighlight(c.start, c.length);
    layout->SetSentenceHighlight(c.start, c.length);
    EXPECT_EQ((textkit::TextRange{layout->GetWordHighlight().GetStart(), layout->GetWordHighlight().GetEnd()}), c.word);
    EXPECT_EQ((textkit::TextRange{layout->GetSentenceHighlight().GetStart(), layout->GetSentenceHighlight().GetEnd()}),
              c.sentence);
}

// The source text is 63 characters long.
INSTANTIATE_TEST_SUITE_P(Cases, HighlightRanges,
                         ::testing::Values(HighlightRangeCase{"Inside", 5, 3, {5, 8}, {5, 8}},
                                           HighlightRangeCase{"Empty", 5, 0, {0, 0}, {5, 5}},
                                           HighlightRangeCase{"PastTheEnd", 60, 20, {0, 0}, {60, 63}},
                                           HighlightRangeCase{"StartingAtTheEnd", 63, 2, {0, 0}, {63, 63}},
                                           HighlightRangeCase{"StartingFarPastTheEnd", 900, 2, {0, 0}, {63, 63}},
                                           HighlightRangeCase{"None", -1, -1, {0, 0}, {0, 0}},
                                           HighlightRangeCase{"NegativeLength", 5, -3, {0, 0}, {0, 0}}),
                         [](const ::testing::TestParamInfo<HighlightRangeCase>& info) {
                             return std::string(info.param.name);
                         });

// Ties the literal positions in HighlightRanges to kSentences: 57 characters of text and 6 NULs.
TEST_F(RawLayout, TheSourceTextIsAsTheRangeCasesCountIt)
{
    EXPECT_EQ(source().GetLength(), 63u);
}

TEST_F(RawLayout, WriteTextLeavesOutTheSentenceEndsAndAddsNoLineEnds)
{
    auto sourceLayout = Open<TADocView_Raw_Src>();
    std::ostringstream sourceOut;
    // The second argument is the code page of the output. Sentences are separated by nothing but
    // their own leading spaces, and the line end inside sentence 1 stays a single newline.
    sourceLayout->WriteText(sourceOut, 1252);
    EXPECT_EQ(sourceOut.str(), "One. Two\nlines.  Three is longer. Four. Five. Six. Seven.");
    sourceLayout.reset();

    auto translationLayout = Open<TADocView_Raw_Trans>();
    std::ostringstream translationOut;
    translationLayout->WriteText(translationOut, 932);
    EXPECT_EQ(translationOut.str(), text::FromUtf16(u"一。二行。四。五。六。七。", 932));
}

TEST_F(RawLayout, WriteTextKeepsASurrogatePairAcrossAChunkBoundary)
{
    // The filler adds 8128 characters to the 63, so the halves of the emoji lie at 8191 and 8192.
    // A chunk of 8192 characters would end between them, and half a pair cannot be converted on
    // its own.
    const std::u16string filler(8191 - source().GetLength(), u'a');
    source().Replace(source().GetLength(), source().GetLength(), filler + u"\U0001F600 end");
    auto layout = Open<TADocView_Raw_Src>();
    ASSERT_EQ(source().GetCharAt(8191), u'\xD83D');
    std::ostringstream out;
    layout->WriteText(out, 65001);
    std::u16string expected = source().GetText();
    // WriteText leaves the NULs out, so they have to go from the expected text as well. Code page
    // 65001 is UTF-8.
    std::erase(expected, u'\0');
    EXPECT_EQ(out.str(), text::ToUtf8(expected));
}

class RawWheel : public RawLayout {
protected:
    // Fills the store with a single sentence of 60 short lines in place of kSentences, so there is
    // enough to scroll and no NUL in the text. The wheel setting belongs to the whole application
    // and is set again before each test, because one of them changes it.
    void SetUp() override
    {
        std::u16string lines;
        for (int i = 0; i < 60; ++i)
            lines += u"line " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u"\n";
        Fill({{lines, u"t"}});
        QApplication::setWheelScrollLines(3);
    }
    // Sends the event directly, so it has been handled when this returns. A delta of 120 is one
    // notch; a negative delta scrolls down.
    static void Wheel(QWidget& view, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &event);
    }
    static std::size_t TopLine(TAStyledWordWrappedInteractor& pane)
    {
        return pane.GetLineOfPosition(pane.GetTopRowPosition());
    }
};

TEST_F(RawWheel, ScrollsTheSystemsLinesPerNotchAndAddsUpPartNotches)
{
    auto layout = Open<TADocView_Raw_Src>();
    TAStyledWordWrappedInteractor& pane = *layout->GetPane();
    // A notch is capped at the rows shown less one, so a window of very few rows would shorten the
    // three-line steps expected below.
    ASSERT_GT(pane.GetRowsInWindow(), 4u);
    Wheel(*pane.viewport(), -120);
    EXPECT_EQ(TopLine(pane), 3u);
    Wheel(*pane.viewport(), -60);
    EXPECT_EQ(TopLine(pane), 3u);
    Wheel(*pane.viewport(), -60);
    EXPECT_EQ(TopLine(pane), 6u);
    Wheel(*pane.viewport(), -240);
    EXPECT_EQ(TopLine(pane), 12u);
    // Turning back drops the waiting half notch instead of cancelling against it. The first 60
    // upwards starts a new sum, and the second makes it 120 and scrolls from 12 to 9. If the
    // halves had cancelled, the top line would still be 12 after that.
    Wheel(*pane.viewport(), -60);
    Wheel(*pane.viewport(), 60);
    EXPECT_EQ(TopLine(pane), 12u) << "a turn the other way starts afresh";
    Wheel(*pane.viewport(), 60);
    EXPECT_EQ(TopLine(pane), 9u);
    // This is more than 83 notches with 9 lines left to go, so the pane has to stop at the first
    // line.
    Wheel(*pane.viewport(), 10000);
    EXPECT_EQ(TopLine(pane), 0u);
}

TEST_F(RawWheel, NeverScrollsMoreThanTheWindowShowsLessOneRow)
{
    QApplication::setWheelScrollLines(50);
    auto layout = Open<TADocView_Raw_Src>();
    TAStyledWordWrappedInteractor& pane = *layout->GetPane();
    const std::size_t shown = pane.GetRowsInWindow();
    // One notch asks for 50 lines. The cap keeps one row of the previous view in sight.
    Wheel(*pane.viewport(), -120);
    EXPECT_EQ(TopLine(pane), shown - 1);
}

TEST_F(RawWheel, WithCtrlOrShiftTheWheelHasTheDefaultHandling)
{
    for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::ShiftModifier}) {
        auto layout = Open<TADocView_Raw_Src>();
        TAStyledWordWrappedInteractor& pane = *layout->GetPane();
        // A plain interactor on the same store shows what the default handling does. It takes over
        // the pane's font, scroll bars and geometry, because the rows and the scroll steps depend
        // on them.
        textkit::WordWrappedTextInteractor plain(&controller.host);
        plain.SetDefaultFont(pane.GetDefaultFont());
        plain.SetScrollBarMode(pane.GetScrollBarMode());
        plain.SpecifyTextStore(&source());
        plain.setGeometry(pane.geometry());
        plain.show();

        // Leaves half a notch waiting. The turn with the modifier must neither use it up nor clear
        // it, which the last turn proves by completing the notch.
        Wheel(*pane.viewport(), -60);
        Wheel(*pane.viewport(), -120, modifier);
        Wheel(*plain.viewport(), -120, modifier);
        EXPECT_EQ(TopLine(pane), plain.GetLineOfPosition(plain.GetTopRowPosition()));
        const std::size_t before = TopLine(pane);
        Wheel(*pane.viewport(), -60);
        EXPECT_EQ(TopLine(pane), before + 3) << "the half notch before waited for this one";
        // Takes the local interactor off the store before it is destroyed at the end of the pass,
        // since the store lives on.
        plain.SpecifyTextStore(nullptr);
    }
}


class FindUndefinedWord : public RawLayout {
protected:
    void SetUp() override
    {
        RawLayout::SetUp();
        // The current search is a global pointer and the fake is a member of the fixture, so
        // TearDown has to clear the pointer before the fake is gone.
        CurrentUndefinedWordSearch() = &search;
    }
    void TearDown() override { CurrentUndefinedWordSearch() = nullptr; }
    // Sends the command through the layout's window, as a menu would. False means that it was not
    // carried out.
    bool Run(TADocView_RawImpl& layout) { return ui::RunCommand(*layout.GetViewWindow(), 30001, ui::CommandSource::Menu); }

    FakeUndefinedWordSearch search;
};

TEST_F(FindUndefinedWord, SelectsTheNextWordAndShowsItsDialog)
{
    search.words = {{6, 9}, {30, 36}};
    auto layout = Open<TADocView_Raw_Src>();
    layout->GetPane()->SetSelection(2, 4);
    ASSERT_TRUE(Run(*layout));
    // The search starts at the end of the selection, 4, and not at its start, so the next word is
    // the one at 6.
    EXPECT_EQ(search.searches, (std::vector<std::size_t>{4}));
    EXPECT_EQ(layout->GetPane()->GetSelectionStart(), 6u);
    EXPECT_EQ(layout->GetPane()->GetSelectionEnd(), 9u);
    EXPECT_EQ(search.shown, (std::vector<UndefinedWordRange>{{6, 9}}));
    EXPECT_EQ(search.notices, 0);
}

TEST_F(FindUndefinedWord, WrapsToTheFirstWordAndWritesTheMissingPreference)
{
    search.words = {{6, 9}, {30, 36}};
    auto layout = Open<TADocView_Raw_Src>();
    layout->GetPane()->SetSelection(40, 40);
    ASSERT_TRUE(Run(*layout));
    // No word follows 40, so a second search starts at 0. Without a stored preference wrapping
    // counts as on, and the command stores that value.
    EXPECT_EQ(search.searches, (std::vector<std::size_t>{40, 0}));
    EXPECT_EQ(search.shown, (std::vector<UndefinedWordRange>{{6, 9}}));
    EXPECT_EQ(layout->GetPane()->GetSelectionStart(), 6u);
    bool written = false;
    EXPECT_TRUE(TranslatorAssistantPrefFile().ReadBool("UndefinedWordsWrapAtEnd", written));
    EXPECT_TRUE(written);
}

TEST_F(FindUndefinedWord, WithoutWrappingTellsThatNoMoreWereFound)
{
    WritePreference("UndefinedWordsWrapAtEnd", false);
    search.words = {{6, 9}};
    auto layout = Open<TADocView_Raw_Src>();
    layout->GetPane()->SetSelection(40, 41);
    ASSERT_TRUE(Run(*layout));
    // One search from the selection's end, 41, and no second one from 0. The user gets a notice,
    // and the selection stays as it was.
    EXPECT_EQ(search.searches, (std::vector<std::size_t>{41}));
    EXPECT_EQ(search.notices, 1);
    EXPECT_TRUE(search.shown.empty());
    EXPECT_EQ(layout->GetPane()->GetSelectionStart(), 40u);
    EXPECT_EQ(layout->GetPane()->GetSelectionEnd(), 41u);
}

TEST_F(FindUndefinedWord, TheOnlyWordAlreadyShownInTheDialogEndsTheSearch)
{
    search.words = {{6, 9}};
    search.dialogVisible = true;
    auto layout = Open<TADocView_Raw_Src>();
    // The search from 9 wraps and comes back to 6 to 9, the word that is already selected. As the
    // dialog is visible, that ends the search with a notice instead of showing the same word
    // again.
    layout->GetPane()->SetSelection(6, 9);
    ASSERT_TRUE(Run(*layout));
    EXPECT_EQ(search.notices, 1);
    EXPECT_TRUE(search.shown.empty());
}

TEST_F(FindUndefinedWord, IsDisabledWithoutASearchAndNotOfferedByTheTranslationLayout)
{
    auto translation = Open<TADocView_Raw_Trans>();
    // Asked while a search is still registered, so the refusal comes from the translation layout
    // and not from a missing search.
    EXPECT_FALSE(translation->GetViewWindow()->HandleOwn({30001, ui::CommandRequest::Probe, nullptr}));
    CurrentUndefinedWordSearch() = nullptr;
    auto layout = Open<TADocView_Raw_Src>();
    EXPECT_FALSE(Run(*layout));
    EXPECT_TRUE(search.searches.empty());
}

TEST_F(RawLayout, TypingChangesTheDocumentsTextWithItsUndoHistory)
{
    auto first = Open<TADocView_Raw_Src>();
    auto second = Open<TADocView_Raw_Src>();
    first->GetPane()->SetSelection(2, 2);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    // The key goes to the first pane alone. Both panes show the database's store and share its
    // undo history, so the second has the new text and can undo it too.
    QCoreApplication::sendEvent(first->GetPane(), &key);
    EXPECT_EQ(database().GetSentence(0).GetSrcText(), u"Onxe.");
    EXPECT_EQ(second->GetPane()->GetText().substr(0, 5), u"Onxe.");
    EXPECT_TRUE(database().GetSrcUndoHandler().CanUndo());
    EXPECT_TRUE(second->GetPane()->CanUndo());
    EXPECT_FALSE(controller.noted.empty()) << "the selection change reached the controller";
}

TEST_F(RawLayout, ThePositionUnderTheMouseIsACaretInItsSentence)
{
    auto layout = Open<TADocView_Raw_Src>();
    TAStyledWordWrappedInteractor& pane = *layout->GetPane();
    const QPoint inside = pane.viewport()->mapToGlobal(pane.GetCharacterRect(Start(3) + 2).center().toPoint());
    QCursor::setPos(inside);
    // If the platform had not moved the cursor, the result would say nothing about the layout, so
    // the test stops here.
    ASSERT_EQ(QCursor::pos(), inside);
    EXPECT_EQ(layout->GetPositionUnderMouse(), (SentenceSelection{0, 3, 2, 2, 1}));
}

TEST_F(RawLayout, TheScreenRectangleOfARangeIsThePanesInScreenCoordinates)
{
    auto layout = Open<TADocView_Raw_Src>();
    TAStyledWordWrappedInteractor& pane = *layout->GetPane();
    const QRect local = pane.GetRangeRect(Start(1), Start(1) + 4).toAlignedRect();
    ASSERT_FALSE(local.isEmpty());
    // The last two arguments are positions in the whole text, here 5 and 9, not offsets in the
    // sentence.
    EXPECT_EQ(layout->GetRangeScreenRect(1, static_cast<std::int32_t>(Start(1)), static_cast<std::int32_t>(Start(1)) + 4),
              QRect(pane.viewport()->mapToGlobal(local.topLeft()), local.size()));
    EXPECT_TRUE(layout->GetRangeScreenRect(0, 5, 2).isEmpty()) << "a reversed range has none";
}

TEST_F(RawLayout, SelectingASentenceOrARangeOutsideTheTextIsRefusedOrClamped)
{
    auto layout = Open<TADocView_Raw_Src>();
    TAStyledWordWrappedInteractor& pane = *layout->GetPane();
    // The selection takes in the sentence's NUL and so ends where the next sentence begins: 17 to
    // 36.
    layout->SelectSentence(2);
    EXPECT_EQ(pane.GetSelectionStart(), Start(2));
    EXPECT_EQ(pane.GetSelectionEnd(), Start(3));
    layout->SelectSentence(6);
    EXPECT_EQ(pane.GetSelectionEnd(), source().GetLength());
    // There is no sentence 99, so the selection stays on the last one.
    layout->SelectSentence(99);
    EXPECT_EQ(pane.GetSelectionStart(), Start(6));

    // SelectRange counts within the sentence: 1 to 4 in sentence 1 is 6 to 9 in the text. An end
    // that is too large, such as 500 below, is cut to the end of the text.
    layout->SelectRange(1, 1, 4, true);
    EXPECT_EQ(pane.GetSelectionStart(), Start(1) + 1);
    EXPECT_EQ(pane.GetSelectionEnd(), Start(1) + 4);
    layout->SelectRange(6, 2, 500, false);
    EXPECT_EQ(pane.GetSelectionEnd(), source().GetLength());
    // Four refusals for different reasons: a reversed range, a negative start, a sentence that
    // does not exist, and a translation range in a source layout. The start has to remain at 58,
    // where the last accepted range put it.
    layout->SelectRange(1, 4, 1, false);
    layout->SelectRange(1, -3, 1, false);
    layout->SelectRange(40, 0, 1, false);
    layout->SelectTranslationRange(1, 0, 1, false);
    EXPECT_EQ(pane.GetSelectionStart(), Start(6) + 2) << "the refused ranges changed nothing";
}

TEST_F(RawLayout, BothRawKindsAreInTheLayoutTable)
{
    // The layout is a temporary that lives until the check is done, so it is created and destroyed
    // without being given a controller.
    EXPECT_NE(dynamic_cast<TADocView_Raw_Src*>(MakeLayout(kLayoutRawSource).get()), nullptr);
    EXPECT_NE(dynamic_cast<TADocView_Raw_Trans*>(MakeLayout(kLayoutRawTranslation).get()), nullptr);
}

TEST_F(RawLayout, ClosingLeavesNoMarkerOfTheLayoutInEitherStore)
{
    // Counted before a layout is open, so these are the markers that must be left at the end.
    const std::size_t sourceMarkers = source().CollectMarkersInRange(0, source().GetLength() + 1).size();
    textkit::TextStore& translation = database().GetTrgTextStore();
    const std::size_t translationMarkers = translation.CollectMarkersInRange(0, translation.GetLength() + 1).size();
    {
        // Both layouts close at the end of this block, and the counts are compared again after it.
        auto src = Open<TADocView_Raw_Src>();
        auto trg = Open<TADocView_Raw_Trans>();
        EXPECT_GT(source().CollectMarkersInRange(0, source().GetLength() + 1).size(), sourceMarkers);
    }
    EXPECT_EQ(source().CollectMarkersInRange(0, source().GetLength() + 1).size(), sourceMarkers);
    EXPECT_EQ(translation.CollectMarkersInRange(0, translation.GetLength() + 1).size(), translationMarkers);
}

// The interface language for one test.
class InterfaceLanguage {
public:
    // Sets the global language index and the undo names for the lifetime of the object. The
    // destructor puts both back even when a failed assertion leaves the test early, so the
    // language does not carry over into later tests.
    explicit InterfaceLanguage(int index) : saved_(client::UILanguageIndex)
    {
        client::UILanguageIndex = index;
        // As the editor sets them: Japanese for every language but English.
        client::SetUndoCommandNamesForLanguage(index != 0 ? 1 : 0);
    }
    ~InterfaceLanguage()
    {
        client::UILanguageIndex = saved_;
        client::SetUndoCommandNamesForLanguage(saved_ != 0 ? 1 : 0);
    }

private:
    int saved_;
};

struct UndoTextCase {
    int language;
    // The menu texts in three states: undo with an empty history, undo after typing, and redo
    // after the typing has been undone.
    QString undoBefore;
    QString undo;
    QString redo;
};

void PrintTo(const UndoTextCase& c, std::ostream* out)
{
    *out << "language " << c.language;
}

class UndoTexts : public RawLayout, public ::testing::WithParamInterface<UndoTextCase> {
protected:
    ui::CmdUI Update(TADocView_RawImpl& layout, unsigned id)
    {
        ui::CmdUI item(id);
        item.DoUpdate(*layout.GetViewWindow(), true);
        return item;
    }
};

TEST_P(UndoTexts, NameTheStepInTheInterfaceLanguage)
{
    const UndoTextCase& c = GetParam();
    // Declared before the layout, so the language is set when the layout opens and is put back
    // after it has closed.
    const InterfaceLanguage language(c.language);
    auto layout = Open<TADocView_Raw_Src>();
    const ui::CmdUI before = Update(*layout, client::ID_EDIT_UNDO);
    EXPECT_FALSE(before.Enabled());
    // With nothing to undo, the item is disabled and its text names no step.
    EXPECT_EQ(before.Text(), c.undoBefore);

    layout->GetPane()->SetSelection(2, 2);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QCoreApplication::sendEvent(layout->GetPane(), &key);
    const ui::CmdUI undo = Update(*layout, client::ID_EDIT_UNDO);
    EXPECT_TRUE(undo.Enabled());
    EXPECT_EQ(undo.Text(), c.undo);

    // Undoing takes the "x" out again and makes typing the step that redo names.
    ASSERT_TRUE(ui::RunCommand(*layout->GetViewWindow(), client::ID_EDIT_UNDO, ui::CommandSource::Menu));
    EXPECT_EQ(database().GetSentence(0).GetSrcText(), u"One.");
    const ui::CmdUI redo = Update(*layout, client::ID_EDIT_REDO);
    EXPECT_TRUE(redo.Enabled());
    EXPECT_EQ(redo.Text(), c.redo);
}

// The ampersand marks the access key, and the tab separates the text from its shortcut. The
// Japanese texts carry the access key in brackets at the end.
INSTANTIATE_TEST_SUITE_P(Languages, UndoTexts,
                         ::testing::Values(UndoTextCase{0, "&Undo \tCtrl+Z", "&Undo Typing\tCtrl+Z",
                                                        "Re&do Typing\tCtrl+R"},
                                           UndoTextCase{1, "元に戻す (&U)\tCtrl+Z", "入力を元に戻す (&U)\tCtrl+Z",
                                                        "入力を繰り返す (&D)\tCtrl+R"},
                                           UndoTextCase{2, "元に戻す (&U)\tCtrl+Z", "入力を元に戻す (&U)\tCtrl+Z",
                                                        "入力を繰り返す (&D)\tCtrl+R"}));

TEST_F(RawLayout, TheEditingCommandsActOnThePane)
{
    auto layout = Open<TADocView_Raw_Src>();
    ui::View& window = *layout->GetViewWindow();
    ui::CmdUI copy(client::ID_EDIT_COPY);
    copy.DoUpdate(window, true);
    EXPECT_FALSE(copy.Enabled()) << "nothing is selected";
    ASSERT_TRUE(ui::RunCommand(window, client::ID_EDIT_SELECT_ALL, ui::CommandSource::Menu));
    EXPECT_EQ(layout->GetPane()->GetSelectionEnd(), source().GetLength());
    // The item keeps the state of its last update, so it has to be updated again to see the new
    // selection.
    copy.DoUpdate(window, true);
    EXPECT_TRUE(copy.Enabled());
}

TEST_F(RawLayout, DrawingRepairsTheSentencesThatEditsTouched)
{
    auto layout = Open<TADocView_Raw_Src>();
    const std::size_t count = database().GetSentenceCount();
    // The suffix makes a string of length 1; read as a plain pointer, the literal would end at its
    // NUL and insert nothing. "One." becomes "On", a NUL and "e.".
    source().Replace(2, 2, u"\0"s);
    ASSERT_EQ(NulPositions().size(), 7u);
    EXPECT_EQ(MarkPositions(layout.get()), NulPositions()) << "the new sentence end is marked at once";

    // Grabbing the viewport paints it at once, and painting is what repairs the edited sentences.
    // Until then the stray NUL stays in the text.
    layout->GetPane()->viewport()->grab();
    EXPECT_EQ(database().GetSentence(0).GetSrcText(), u"One.") << "the stray sentence end is gone";
    EXPECT_EQ(database().GetSentenceCount(), count);
    EXPECT_EQ(NulPositions().size(), 6u);
    EXPECT_EQ(MarkPositions(layout.get()), NulPositions());
}

} // namespace
} // namespace editor::testing
