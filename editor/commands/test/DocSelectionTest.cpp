/*
 * Tests how a document answers questions about its selection, from finding the active view to
 * naming the selected word and its ranges in the whole text. The selection is scripted in a fake
 * view, and the document reaches it only through the active child frame, so activating a frame
 * decides which view is asked. From the selection the document goes to the dictionary entries of
 * its sentences, then to the dictionary table and the engine services for names and base forms.
 * The last tests cover resetting and refreshing, which the fake view records as a list of
 * requests.
 */
#include "WordDocumentFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace editor::testing {
namespace {

using namespace std::string_literals;
using client::DictSourceEntry;
using Range = std::pair<std::int32_t, std::int32_t>;

// What the document answers when there is no view to ask: no side, no offsets, and a sentence
// count that is still 1.
const SentenceSelection kEmpty{eSelectionNone, 0, -1, -1, 1};
constexpr Range kNoRange{-1, -1};
// What an output string holds until it is filled.
const std::u16string kUntouched = u"-";

TEST_F(ComTest, WithoutAnActiveViewTheSelectionIsEmptyAndTheTextTooLeft)
{
    TranslatorAssistantDoc document;
    TranslatorAssistantDoc other;
    // Asked before any window object exists, which must give null and not fail.
    EXPECT_EQ(document.GetActiveView(), nullptr) << "no application";
    EXPECT_EQ(document.GetCurrentSelection(), kEmpty);
    EXPECT_EQ(document.GetSelectedText(eSelectionSource, false), u"");

    Windows windows;
    EXPECT_EQ(document.GetActiveView(), nullptr) << "no child frame";
    ui::MdiChildFrame& shown = windows.AddChild();
    ui::MdiChildFrame& hidden = windows.AddChild();
    // The active frame shows only the other document, while this one has its view in the frame
    // that is not active.
    windows.AddView<ScriptedView>(shown, other);
    ScriptedView& inactive = windows.AddView<ScriptedView>(hidden, document);
    // The inactive view gets a real selection and text, so that reading it by mistake would show
    // up as "ab" and not as an empty answer.
    inactive.selection = {eSelectionSource, 2, 1, 3, 1};
    inactive.selectedText[0] = u"ab";
    windows.Activate(shown);
    EXPECT_EQ(document.GetActiveView(), nullptr) << "shown only in an inactive child frame";
    EXPECT_EQ(document.GetCurrentSelection(), kEmpty);
    EXPECT_EQ(document.GetSelectedText(eSelectionSource, false), u"");
    EXPECT_EQ(document.FindSelectedWord(), eSelectedWordBadSelection);
    EXPECT_EQ(document.GetSelectedSentencesRange(true), kNoRange);
    // The same active frame does yield a view for the document it shows, so the nulls above come
    // from the document and not from the windows.
    EXPECT_NE(other.GetActiveView(), nullptr);
}

TEST_F(ComTest, TheActiveViewIsTheDocumentsFirstHostViewInTheActiveChildFrame)
{
    TranslatorAssistantDoc document;
    Windows windows;
    ui::MdiChildFrame& child = windows.AddChild();
    ui::MdiChildFrame& elsewhere = windows.AddChild();
    // This view belongs to the same document and is added before the others, so the order of
    // adding alone cannot explain the result.
    ScriptedView& other = windows.AddView<ScriptedView>(elsewhere, document);
    // A plain view of the document comes first in the frame and must be skipped, because it is not
    // a host view.
    windows.AddView<ui::View>(child, document);
    ScriptedView& first = windows.AddView<ScriptedView>(child, document);
    ScriptedView& second = windows.AddView<ScriptedView>(child, document);
    windows.Activate(child);
    EXPECT_EQ(document.GetActiveView(), &first);

    // The two views get different selections, so the answer tells which one was asked.
    first.selection = {eSelectionTranslation, 4, 2, 5, 1};
    second.selection = {eSelectionSource, 1, 0, 0, 1};
    EXPECT_EQ(document.GetCurrentSelection(), first.selection);

    struct Case {
        std::int32_t side;
        bool wordAtCaret;
        std::u16string text;
    };
    // Index 0 is the source side and 1 the translation. All four texts differ, so a mixed-up side
    // or flag cannot go unnoticed.
    first.selectedText[0] = u"sel";
    first.wordAtCaret[0] = u"selected";
    first.selectedText[1] = u"訳";
    first.wordAtCaret[1] = u"翻訳";
    const Case cases[] = {{eSelectionSource, false, u"sel"},
                          {eSelectionSource, true, u"selected"},
                          {eSelectionTranslation, false, u"訳"},
                          {eSelectionTranslation, true, u"翻訳"},
                          {eSelectionNone, false, u""}};
    for (const Case& c : cases) {
        // Packs side and flag into one number for the trace: the translation side with the word at
        // the caret gives 1 * 2 + 1 = 3.
        SCOPED_TRACE(c.side * 2 + c.wordAtCaret);
        EXPECT_EQ(document.GetSelectedText(c.side, c.wordAtCaret), c.text);
    }

    // Activating another frame changes the answer at once, so the document may not hold on to a
    // view it found earlier.
    windows.Activate(elsewhere);
    EXPECT_EQ(document.GetActiveView(), &other);
}

// Checks the fake itself, because later tests compare its recorded strings literally. The boolean
// of a range request is written as "scroll" or "noscroll".
TEST(ScriptedView, RecordsTheRequestsInOrder)
{
    ScriptedView view;
    view.shownText = u"日本語 text";
    view.SelectSentence(3);
    view.SelectRange(1, 2, 5, true);
    view.SelectTranslationRange(0, 0, 4, false);
    view.UpdateCorrespondenceHighlights();
    view.ApplyFonts();
    std::ostringstream out;
    view.ExportText(out, 65001);
    EXPECT_EQ(out.str(), "日本語 text");
    EXPECT_EQ(view.requests, (std::vector<std::string>{"SelectSentence 3", "SelectRange 1 2 5 scroll",
                                                       "SelectTranslationRange 0 0 4 noscroll",
                                                       "UpdateCorrespondenceHighlights", "ApplyFonts",
                                                       "ExportText 65001"}));
}

// Two sentences: "The cat sat." / "猫がそこに座った。" with "cat" and "sat" aligned, then
// " Two words." / "二つの語。" with "Two" split over two characters of the translation and
// "words" from a dictionary the document does not know.
class SelectedWordTest : public WordDocumentTest {
protected:
    void SetUp() override
    {
        WordDocumentTest::SetUp();
        SentenceDatabase& database = document->database;
        // Ranges are start and length: {4, 3} is "cat" and {0, 1} its translation. In that entry 7
        // is the key in the dictionary table, 11 the key of the names below, and 21 is passed on
        // in the question for the base form.
        database.AppendSentence({u"The cat sat.", u"猫がそこに座った。",
                                 {DictSourceEntry({4, 3}, {0, 1}, 7, 1, 11, 21),
                                  DictSourceEntry({8, 3}, {5, 3}, 12, 3, 12, 22)},
                                 {}});
        // "Two" is aligned with the characters at 0 and 2 of the translation, skipping the one
        // between. The 99 of the second entry is never added to the dictionary table, so that word
        // has no dictionary name.
        database.AppendSentence({u" Two words.", u"二つの語。",
                                 {DictSourceEntry(std::vector<client::TextRange>{{1, 3}},
                                                  std::vector<client::TextRange>{{0, 1}, {2, 1}}, 7, 2, 13, 23),
                                  DictSourceEntry({5, 5}, {3, 1}, 99, 1, 14, 24)},
                                 {}});
        document->dictionaryTable.Add("mine.user", 7);
        document->dictionaryTable.Add("tech.tech", 12);
        // The null sub-name is expected to come out as an empty string, which differs from a
        // string that was left untouched.
        document->services->names = {{11, {u"Noun", u"Common"}},
                                     {12, {u"Verb", nullptr}},
                                     {13, {u"Numeral", u"Cardinal"}},
                                     {14, {u"Noun", u"Plural"}}};
        // One fixed answer for each question, so the tests tell the questions apart by the
        // recorded list and not by the result.
        document->services->baseForm = u"BASE";
    }

    // The strings start as "-", so a string that was never written can be told from one that was
    // set to empty.
    struct Filled {
        std::u16string word = kUntouched, translation = kUntouched, dictionaryName = kUntouched,
                       posName = kUntouched, subPOSName = kUntouched;
        // The result points into this object, which must therefore outlive it. The order of the
        // pointers has to follow the members of SelectedWordInfo.
        SelectedWordInfo All()
        {
            return {&word, &translation, &dictionaryName, &posName, &subPOSName};
        }
        // Comparing with a fresh Filled() is how the tests state that nothing was written.
        bool operator==(const Filled&) const = default;
    };
};

TEST_F(SelectedWordTest, TheWordAtTheSelectionComesFromItsDictionaryEntryOrItsText)
{
    struct Case {
        const char* what;
        SentenceSelection selection;
        std::u16string wordAtCaret;
        SelectedWordKind kind;
        // The string filled by FindSelectedWord. A bad selection leaves it untouched, while a mere
        // caret sets it to empty.
        std::u16string selectedText;
        std::u16string word, translation, posName, subPOSName, dictionaryName;
        std::vector<client::testing::TestEngineServices::BaseFormQuestion> baseForms;
    };
    const std::u16string u = kUntouched;
    // A caret at 7 still finds "cat", which ends at 4 + 3. Selecting 9 to 11 inside "sat" gives
    // the word "at" with the data of the whole entry. Where no entry matches, the selected text or
    // the view's word at the caret serves as plain text. A split translation gets no translation
    // text and asks for no base form.
    const Case cases[] = {
        {"two sentences", {0, 0, -1, -1, 2}, u"", eSelectedWordBadSelection, u, u, u, u, u, u, {}},
        {"no side", {3, 0, 2, 2, 1}, u"", eSelectedWordBadSelection, u, u, u, u, u, u, {}},
        {"a sentence the database lacks", {0, 7, 0, 1, 1}, u"", eSelectedWordBadSelection, u, u, u, u, u, u, {}},
        {"a caret behind a word", {0, 0, 7, 7, 1}, u"", eSelectedWordFromDictionary, u"", u"cat", u"BASE", u"Noun",
         u"Common", u"mine.user", {{u"猫", 21, 1}}},
        {"exactly the word", {0, 0, 4, 7, 1}, u"", eSelectedWordFromDictionary, u"cat", u"cat", u"BASE", u"Noun",
         u"Common", u"mine.user", {{u"猫", 21, 1}}},
        {"part of a word", {0, 0, 9, 11, 1}, u"", eSelectedWordFromDictionary, u"at", u"at", u"BASE", u"Verb", u"",
         u"tech.tech", {{u"座った", 22, 3}}},
        {"a caret at the start, a word there", {0, 0, 0, 0, 1}, u"The", eSelectedWordPlainText, u"", u"The", u, u, u,
         u, {}},
        {"a caret at no word", {0, 0, 3, 3, 1}, u"", eSelectedWordNone, u"", u, u, u, u, u, {}},
        {"a split translation", {0, 1, 1, 4, 1}, u"", eSelectedWordFromDictionary, u"Two", u"Two", u, u"Numeral",
         u"Cardinal", u"mine.user", {}},
        {"a dictionary the document does not know", {0, 1, 5, 10, 1}, u"", eSelectedWordFromDictionary, u"words",
         u"words", u"BASE", u"Noun", u"Plural", u, {{u"語", 24, 1}}},
        {"plain Japanese text", {1, 0, 3, 5, 1}, u"", eSelectedWordPlainText, u"こに", u"こに", u, u, u, u, {}},
        {"offsets past the text", {0, 0, 40, 50, 1}, u"", eSelectedWordNone, u"", u, u, u, u, u, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.selection);
        // Both sides get the same word, so the outcome does not depend on which side the view is
        // asked for.
        view->wordAtCaret[0] = view->wordAtCaret[1] = c.wordAtCaret;
        // Cleared once per case, before three calls. At most one question is expected, so looking
        // the word up without wanting its details must not ask the engine.
        document->services->baseFormQuestions.clear();
        std::u16string selected = kUntouched;
        EXPECT_EQ(document->FindSelectedWord(&selected), c.kind);
        EXPECT_EQ(selected, c.selectedText);
        // The output string is optional and does not change the kind found.
        EXPECT_EQ(document->FindSelectedWord(), c.kind);
        Filled filled;
        EXPECT_EQ(document->GetSourceWordInfo(filled.All()), c.kind);
        EXPECT_EQ(filled.word, c.word);
        EXPECT_EQ(filled.translation, c.translation);
        EXPECT_EQ(filled.posName, c.posName);
        EXPECT_EQ(filled.subPOSName, c.subPOSName);
        EXPECT_EQ(filled.dictionaryName, c.dictionaryName);
        EXPECT_EQ(document->services->baseFormQuestions, c.baseForms);
    }
}

TEST_F(SelectedWordTest, WithoutTheWordWantedNothingIsFilled)
{
    Select({0, 0, 5, 5, 1});
    Filled filled;
    SelectedWordInfo info = filled.All();
    // The other four strings are still wanted, yet without the word none of them is written. The
    // kind is reported all the same.
    info.word = nullptr;
    EXPECT_EQ(document->GetSourceWordInfo(info), eSelectedWordFromDictionary);
    EXPECT_EQ(filled, Filled());
}

TEST_F(SelectedWordTest, TheWordOfEitherSideIsReadFromTheEntryAtTheTranslation)
{
    struct Case {
        const char* what;
        SentenceSelection selection;
        // An integer because it mixes meanings: in these cases 1 stands for an entry found
        // directly and 0 for a selection that cannot be used, while otherwise it is the kind found
        // for the selection's own side.
        std::int32_t result;
        std::u16string word, translation, posName, subPOSName, dictionaryName;
    };
    const std::u16string u = kUntouched;
    // Whichever side is selected, an entry gives the source word: selecting 5 to 8 in the
    // translation yields "sat". A caret at 1 lies at the end of the first translated word, 0 + 1,
    // and still finds "cat".
    const Case cases[] = {
        {"the source side", {0, 0, 7, 7, 1}, 1, u"cat", u"BASE", u"Noun", u"Common", u"mine.user"},
        {"a translated word", {1, 0, 5, 8, 1}, 1, u"sat", u"BASE", u"Verb", u"", u"tech.tech"},
        {"a caret behind a translated word", {1, 0, 1, 1, 1}, 1, u"cat", u"BASE", u"Noun", u"Common", u"mine.user"},
        {"a split translation", {1, 1, 0, 1, 1}, 1, u"Two", u, u"Numeral", u"Cardinal", u"mine.user"},
        // No entry at the start: the word from the selection's side, which finds the entry
        // one to the left and keeps the selected text that differs from it in length.
        {"text behind a translated word", {1, 0, 1, 2, 1}, eSelectedWordFromDictionary, u"が", u, u, u, u},
        {"plain Japanese text", {1, 0, 3, 5, 1}, eSelectedWordPlainText, u"こに", u, u, u, u},
        {"two sentences", {1, 0, -1, -1, 2}, 0, u, u, u, u, u},
        {"no side", {3, 0, 1, 1, 1}, 0, u, u, u, u, u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.selection);
        Filled filled;
        EXPECT_EQ(document->GetSelectedWordInfo(filled.All()), c.result);
        EXPECT_EQ(filled.word, c.word);
        EXPECT_EQ(filled.translation, c.translation);
        EXPECT_EQ(filled.posName, c.posName);
        EXPECT_EQ(filled.subPOSName, c.subPOSName);
        EXPECT_EQ(filled.dictionaryName, c.dictionaryName);
    }
    Select({1, 0, 5, 8, 1});
    Filled filled;
    // The call succeeds with the sub-name as the only pointer set, yet writes nothing, because
    // here too the other details depend on the word being wanted.
    EXPECT_EQ(document->GetSelectedWordInfo({.subPOSName = &filled.subPOSName}), 1) << "nothing but the sub-name";
    EXPECT_EQ(filled, Filled());
}

TEST_F(SelectedWordTest, TheRangesOfTheWordAndOfTheSentencesAreInTheWholeText)
{
    // Where the second sentence's texts begin in the whole texts.
    const auto source = static_cast<std::int32_t>(document->database.GetSentence(1).GetSrcStart());
    // Read from the database and not computed, so the expectations hold whatever lies between the
    // sentences in the whole text.
    const auto translation = static_cast<std::int32_t>(document->database.GetSentence(1).GetTrgStart());
    // The first sentence has 12 characters and its translation 9, so the second cannot begin
    // earlier.
    ASSERT_GE(source, 12);
    ASSERT_GE(translation, 9);
    struct Case {
        const char* what;
        SentenceSelection selection;
        Range wordSource, wordTranslation, sentencesSource, sentencesTranslation;
    };
    // A range is a start and a length. From 0 to the end of the second sentence this is its start
    // plus its 11 characters, or 5 for the translation.
    const Range both = {0, source + 11};
    const Range bothTranslated = {0, translation + 5};
    // Positions in a sentence are shifted by its start: "words" at 5 becomes source + 5. The caret
    // at 2 is in the second piece of a split translation, but the answer is the first piece only.
    // A count of 5 from the last sentence is cut to what exists, while a first sentence that is
    // missing gives no range.
    const Case cases[] = {
        {"a caret in a word", {0, 0, 5, 5, 1}, {4, 3}, {0, 1}, {0, 12}, {0, 9}},
        {"a caret in a translated word", {1, 0, 6, 6, 1}, {8, 3}, {5, 3}, {0, 12}, {0, 9}},
        {"a word of the second sentence", {0, 1, 6, 6, 1}, {source + 5, 5}, {translation + 3, 1}, {source, 11},
         {translation, 5}},
        {"a split translation", {1, 1, 2, 2, 1}, {source + 1, 3}, {translation, 1}, {source, 11}, {translation, 5}},
        {"no word", {0, 0, 1, 1, 1}, kNoRange, kNoRange, {0, 12}, {0, 9}},
        {"two sentences", {0, 0, -1, -1, 2}, kNoRange, kNoRange, both, bothTranslated},
        {"more sentences than there are", {0, 1, -1, -1, 5}, kNoRange, kNoRange, {source, 11}, {translation, 5}},
        {"a sentence the database lacks", {0, 4, -1, -1, 1}, kNoRange, kNoRange, kNoRange, kNoRange},
        {"the empty selection", kEmpty, kNoRange, kNoRange, kNoRange, kNoRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.selection);
        EXPECT_EQ(document->GetSelectedWordRange(true), c.wordSource);
        EXPECT_EQ(document->GetSelectedWordRange(false), c.wordTranslation);
        EXPECT_EQ(document->GetSelectedSentencesRange(true), c.sentencesSource);
        EXPECT_EQ(document->GetSelectedSentencesRange(false), c.sentencesTranslation);
    }
}

TEST_F(SelectedWordTest, ResettingForgetsTheRememberedSelectionsAndRefreshesEveryViewsHighlights)
{
    ui::MdiChildFrame& elsewhere = windows->AddChild();
    ScriptedView& other = windows->AddView<ScriptedView>(elsewhere, *document);
    // A view that is no host view sits among the others, and the walk over the views has to pass
    // over it.
    windows->AddView<ui::View>(elsewhere, *document);
    // Each remembered selection gets a different value that is not the empty one, so forgetting to
    // reset any of them would show.
    document->currentSelection = {0, 1, 2, 3, 1};
    document->altChooserSelection = {1, 0, 0, 4, 1};
    document->fuzzyEditorSelection = {0, 1, -1, -1, 1};
    document->contentChanged = false;
    document->ResetSelectionInfo();
    EXPECT_EQ(document->currentSelection, kEmpty);
    EXPECT_EQ(document->altChooserSelection, kEmpty);
    EXPECT_EQ(document->fuzzyEditorSelection, kEmpty);
    EXPECT_TRUE(document->contentChanged);
    const std::vector<std::string> highlights = {"UpdateCorrespondenceHighlights"};
    EXPECT_EQ(view->requests, highlights);
    // The view in the other child frame is told as well, so this does not go through the active
    // view.
    EXPECT_EQ(other.requests, highlights);

    view->requests.clear();
    other.requests.clear();
    document->contentChanged = false;
    // Only growth is checked further down, because the number of requests a refresh makes to the
    // engine is not fixed here.
    const int engineRequests = document->engineRequests;
    document->RefreshAllViews();
    // The order counts: each view applies the fonts before its highlights are updated.
    const std::vector<std::string> refreshed = {"ApplyFonts", "UpdateCorrespondenceHighlights"};
    EXPECT_EQ(view->requests, refreshed);
    EXPECT_EQ(other.requests, refreshed);
    EXPECT_TRUE(document->contentChanged);
    EXPECT_GT(document->engineRequests, engineRequests);
}

TEST_F(SelectedWordTest, TheProgramsHookTakesOverTheRefreshOfTheViews)
{
    std::vector<TranslatorAssistantDoc*> refreshed;
    GetDocumentHooks().refreshAllViews = [&](TranslatorAssistantDoc& document) { refreshed.push_back(&document); };
    document->contentChanged = false;
    document->RefreshAllViews();
    // The hooks are shared by the whole program and this one refers to a local vector, so it must
    // be removed before the test ends or a later refresh would call into a dead variable.
    GetDocumentHooks() = {};
    EXPECT_EQ(refreshed, std::vector<TranslatorAssistantDoc*>{document.get()});
    // With the hook set the document does none of its own work: no request to a view and no mark
    // for changed content.
    EXPECT_EQ(view->requests, std::vector<std::string>());
    EXPECT_FALSE(document->contentChanged);
}

TEST_F(SelectedWordTest, InvalidatingRepaintsTheActiveViewOnly)
{
    ui::MdiChildFrame& elsewhere = windows->AddChild();
    ScriptedView& other = windows->AddView<ScriptedView>(elsewhere, *document);
    // Qt sends no paint events to a hidden widget, so both views are shown. Otherwise the zero
    // expected for the other view would prove nothing.
    for (ScriptedView* shown : {view, &other})
        shown->show();
    windows->Activate(static_cast<ui::MdiChildFrame&>(*view->GetParentFrame()));
    // Lets the paints caused by showing and activating happen now, so that the counters set to
    // zero next see only the invalidation.
    QCoreApplication::processEvents();
    view->paints = other.paints = 0;
    document->InvalidateActiveView();
    QCoreApplication::processEvents();
    // At least one and not exactly one, since the window system may add paints of its own.
    EXPECT_GE(view->paints, 1);
    EXPECT_EQ(other.paints, 0);
}

} // namespace
} // namespace editor::testing
