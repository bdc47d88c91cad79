// The find and replace of an alternative word over a document of several sentences, with an
// engine whose answer takes "dog" in any case for the same word: the order in which a
// sentence's words are visited, Find Next stopping at the end or wrapping, a split word never
// matched, Replace at the caret word, Replace All with and without "Any Translation", and the
// box that asks the engine again.
#include "AltWordFixture.h"

#include "editor/commands/AltWordFindReplaceDialog.h"
#include "editor/document/AlternateWordEntries.h"

#include "client/framework/controls/EditText_Led_IME.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>

namespace editor::testing {
namespace {

using client::DictSourceEntry;
using client::TextRange;

// Numbers of the dialog's controls as GetDlgItem takes them. Press clicks the one it is given,
// whether a push button or a check box.
constexpr int kFindNext = 1001;
constexpr int kReplace = 1002;
constexpr int kReplaceAll = 1003;
constexpr int kStopAtEnd = 1005;
constexpr int kAnyTranslation = 1008;

TEST(AltWordSearchOrder, SplitWordsComeFirstThenWordsByStartTheLongerFirst)
{
    // The fifth argument from the end labels each entry, so the expected order reads as labels.
    // Source ranges are a start and a length. Entries 2 and 5 lead in their given order: an entry
    // without any source range counts with the split ones. Then come 6 at start 0, 4 before 3
    // since both start at 2 but 4 is five characters long, and 1 at start 9.
    const std::vector<DictSourceEntry> entries = {
        DictSourceEntry(TextRange{9, 2}, TextRange{0, 1}, 1, 1, 0, 0),
        DictSourceEntry(std::vector<TextRange>{{4, 1}, {12, 2}}, {{1, 1}}, 2, 1, 0, 0),
        DictSourceEntry(TextRange{2, 1}, TextRange{2, 1}, 3, 1, 0, 0),
        DictSourceEntry(TextRange{2, 5}, TextRange{3, 1}, 4, 1, 0, 0),
        DictSourceEntry(std::vector<TextRange>{}, {{4, 1}}, 5, 1, 0, 0),
        DictSourceEntry(TextRange{0, 1}, TextRange{5, 1}, 6, 1, 0, 0),
    };
    std::vector<std::uint32_t> order;
    for (const DictSourceEntry& entry : OrderForSearch(entries))
        order.push_back(entry.GetDictID());
    EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 5, 6, 4, 3, 1}));
}

// Four sentences: "dog" once in the first, twice in the second (once as "Dog"), only inside a
// split word in the third, and translated otherwise in the fourth.
class AltWordFindReplaceTest : public AltWordTest {
protected:
    void SetUp() override
    {
        // The base makes the document and view first; the sentences and the engine's answer below
        // are put into that document.
        AltWordTest::SetUp();
        // Ranges are a start and a length within their own sentence, source before target: {2, 3}
        // is "dog" in "A dog ran." and {0, 1} its 犬. The number after them is the dictionary in
        // the document's own numbering.
        Sentences({
            {u"A dog ran.", u"犬が走った。",
             {DictSourceEntry({2, 3}, {0, 1}, 7, 1, 11, 2), DictSourceEntry({6, 3}, {2, 3}, 99999, 1, 12, 3)}, {}},
            {u"Dog and dog.", u"犬と犬。",
             {DictSourceEntry({0, 3}, {0, 1}, 7, 1, 11, 2), DictSourceEntry({8, 3}, {2, 1}, 7, 1, 11, 2)}, {}},
            {u"The dog, well, barked.", u"その犬が吠えた。",
             {DictSourceEntry(std::vector<TextRange>{{4, 3}, {15, 6}}, {{2, 1}}, 7, 1, 11, 2)}, {}},
            {u"No dog here.", u"猟犬なし。", {DictSourceEntry({3, 3}, {0, 2}, 7, 1, 11, 2)}, {}},
        });
        // The position in this list is the index the dialog passes on. Index 1 comes from the
        // engine's dictionary 1, which a replacement must turn into the document's 7.
        ScriptedAnswer& answer = document->engine->Answer(u"dog", u"犬");
        answer.alternatives = {Alternative(u"dog", u"猟犬", 0, u"猟犬"), Alternative(u"dog", u"犬ころ", 1, u"犬ころ")};
        // The hook captures this fixture, so TearDown has to put the former one back before the
        // fixture goes away.
        previousBeep = ui::SetBeepHook([this](unsigned type) { beeps.push_back(type); });
    }
    void TearDown() override
    {
        ui::SetBeepHook(previousBeep);
        // The dialog was built on the document and the view, so it is destroyed before the base
        // releases them.
        dialog.reset();
        AltWordTest::TearDown();
    }

    // Needs the answer SetUp scripted: at() throws for a word without one.
    ScriptedAnswer& DogAnswer() { return *document->engine->answers.at(u"dog"); }
    // The dialog opened (modeless, for the test) over the selection with alternative 1.
    AltWordFindReplaceDialog& Open(const SentenceSelection& selection, std::int32_t alternative = 1)
    {
        // The selection is set before the dialog exists because the dialog takes its first match
        // from it.
        Select(selection);
        // The word is the first entry of the first sentence, "dog" as 犬, wherever the selection
        // stands. A test can thus put the caret in another sentence and still search for the same
        // word.
        const client::AlternateWordEntry word =
            MakeAlternateWordEntry(Sentence(0).GetDictSourceInfo().front(), Sentence(0));
        dialog.emplace(*document, view, client::IAlternateWordsInfoHelper(static_cast<IAlternateWordsInfo3*>(&DogAnswer())),
                       word, alternative, u"犬ころ");
        EXPECT_TRUE(dialog->Create());
        // Drops what opening asked of the view, so that a test compares only the requests of its
        // own presses.
        view->requests.clear();
        return *dialog;
    }
    // The number must belong to a button. click() does nothing on a disabled one, so a press can
    // also show that a disabled Replace has no effect.
    void Press(int id) { qobject_cast<QAbstractButton*>(dialog->GetDlgItem(id))->click(); }
    // Turns an offset within a sentence into a position in the whole source text, which is how
    // CurrentMatch counts. It is signed because CurrentMatch gives -1 for no match.
    std::int64_t At(std::size_t sentence, std::int64_t offset)
    {
        return static_cast<std::int64_t>(Sentence(sentence).GetSrcStart()) + offset;
    }
    std::vector<std::u16string> Translations()
    {
        std::vector<std::u16string> texts;
        for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
            texts.push_back(Sentence(i).GetTrgText());
        return texts;
    }
    std::size_t FancyCalls()
    {
        // rfind with position 0 can find the text only at the very start, so this counts the calls
        // that begin with "fancy" and passes over "learn" and "match".
        return static_cast<std::size_t>(std::count_if(DogAnswer().calls.begin(), DogAnswer().calls.end(),
                                                      [](const std::string& call) { return call.rfind("fancy", 0) == 0; }));
    }

    // Empty until Open, since the dialog needs the selection first.
    std::optional<AltWordFindReplaceDialog> dialog;
    std::vector<unsigned> beeps;
    ui::BeepHook previousBeep;
};

TEST_F(AltWordFindReplaceTest, FindNextVisitsEachSameWordSelectingItAndWrapsOnceToTheFirst)
{
    // The caret at 3 is inside "dog", which covers 2 to 5. The first match is the caret's own
    // position, not the word's start; later matches are word starts.
    AltWordFindReplaceDialog& window = Open({eSelectionSource, 0, 3, 3, 1});
    EXPECT_EQ(window.CurrentMatch(), At(0, 3)) << "where the caret stands";
    // Two matches in the second sentence, none in the third and fourth, then the wrap to the first
    // sentence. The fourth press goes on from there and reaches the second sentence again.
    const std::int64_t expected[] = {At(1, 0), At(1, 8), At(0, 2), At(1, 0)};
    for (const std::int64_t match : expected) {
        Press(kFindNext);
        EXPECT_EQ(window.CurrentMatch(), match);
    }
    EXPECT_TRUE(beeps.empty());
    // Each find selects the translation before the source, both as start and end within the
    // sentence: the second word of "Dog and dog." is 8 to 11, its translation 2 to 3.
    EXPECT_EQ(view->requests,
              (std::vector<std::string>{"SelectTranslationRange 1 0 1 scroll", "SelectRange 1 0 3 scroll",
                                        "SelectTranslationRange 1 2 3 scroll", "SelectRange 1 8 11 scroll",
                                        "SelectTranslationRange 0 0 1 scroll", "SelectRange 0 2 5 scroll",
                                        "SelectTranslationRange 1 0 1 scroll", "SelectRange 1 0 3 scroll"}))
        << "the split word of the third sentence and the other translation of the fourth are passed over";
    EXPECT_TRUE(qobject_cast<QWidget*>(window.GetDlgItem(kReplace))->isEnabled());
}

TEST_F(AltWordFindReplaceTest, StoppingAtTheEndBeepsAndKeepsTheLastMatch)
{
    AltWordFindReplaceDialog& window = Open({eSelectionSource, 0, 3, 3, 1});
    Press(kStopAtEnd);
    Press(kFindNext);
    Press(kFindNext);
    // Two presses use up the words after the caret: the fourth sentence's "dog" is translated as
    // 猟犬 and does not count. The third press therefore has nothing left before the end.
    ASSERT_EQ(window.CurrentMatch(), At(1, 8));
    Press(kFindNext);
    EXPECT_EQ(beeps, (std::vector<unsigned>{ui::MB_OK}));
    EXPECT_EQ(window.CurrentMatch(), At(1, 8));
    EXPECT_TRUE(window.GetDlgItem(kReplace)->isEnabled());
}

TEST_F(AltWordFindReplaceTest, AnyTranslationAlsoFindsTheWordTranslatedOtherwise)
{
    // The caret is inside the last "dog" of the second sentence, so the only word ahead that can
    // match is the one translated as 猟犬.
    AltWordFindReplaceDialog& window = Open({eSelectionSource, 1, 9, 9, 1});
    Press(kAnyTranslation);
    EXPECT_EQ(document->engine->questions.back(), u"dog|0|3|11|犬") << "the word alone as the sentence";
    Press(kFindNext);
    EXPECT_EQ(window.CurrentMatch(), At(3, 3));
    // The two question marks stand for the two characters of 猟犬, which the narrow record of calls
    // does not hold.
    EXPECT_EQ(DogAnswer().calls.back(), "match dog/?? any");
}

TEST_F(AltWordFindReplaceTest, ReplaceRightAfterOpeningReplacesTheCaretWordItself)
{
    // The caret is in the translation, at the end of 犬. Unlike a caret in the source, it gives the
    // start of the word's source, 2, as the match.
    AltWordFindReplaceDialog& window = Open({eSelectionTranslation, 0, 1, 1, 1});
    EXPECT_EQ(window.CurrentMatch(), At(0, 2)) << "the source of the word whose translation holds the caret";
    EXPECT_TRUE(window.GetDlgItem(kReplace)->isEnabled());
    Press(kReplace);
    EXPECT_EQ(Translations(), (std::vector<std::u16string>{u"犬ころが走った。", u"犬と犬。", u"その犬が吠えた。", u"猟犬なし。"}));
    // No "match" call comes first: the word at the caret is replaced without asking whether it
    // matches. The choice is learned after the replacement.
    EXPECT_EQ(DogAnswer().calls, (std::vector<std::string>{"fancy 2 5 1", "learn 1"}));
    EXPECT_EQ(Sentence(0).GetDictSourceInfo().front().GetDictID(), 7u) << "the engine's dictionary 1 is the document's 7";
    // Replace does not go on to the next word, although the second sentence still has two that
    // match. Another find is needed before Replace can work again.
    EXPECT_EQ(window.CurrentMatch(), -1);
    EXPECT_FALSE(window.GetDlgItem(kReplace)->isEnabled());
    Press(kReplace);
    EXPECT_EQ(FancyCalls(), 1u) << "nothing without a match";
}

TEST_F(AltWordFindReplaceTest, WithoutARowTheEngineIsGivenNoAlternative)
{
    // For index -1 the scripted engine puts in the word's own translation, 犬, so the call is made
    // and the sentence still reads the same.
    AltWordFindReplaceDialog& window = Open({eSelectionSource, 0, 3, 3, 1}, -1);
    EXPECT_EQ(window.Alternative(), -1);
    Press(kReplace);
    EXPECT_EQ(DogAnswer().calls.front(), "fancy 2 5 -1");
    EXPECT_EQ(Sentence(0).GetTrgText(), u"犬が走った。");
}

TEST_F(AltWordFindReplaceTest, AMatchBetweenWordsReplacesNothing)
{
    // Offset 0 is the "A", which no entry covers. The caret is taken as the match all the same,
    // and only Replace finds that there is no word to hand to the engine.
    AltWordFindReplaceDialog& window = Open({eSelectionSource, 0, 0, 0, 1});
    EXPECT_EQ(window.CurrentMatch(), At(0, 0));
    Press(kReplace);
    EXPECT_EQ(FancyCalls(), 0u);
    EXPECT_EQ(Sentence(0).GetTrgText(), u"犬が走った。");
}

TEST_F(AltWordFindReplaceTest, ReplaceAllReplacesEachSameWordOnceAndCloses)
{
    // A replaced word is translated as 犬ころ and no longer matches 犬, so the search runs out by
    // itself after three replacements. The split word and 猟犬 stay as they were.
    AltWordFindReplaceDialog& window = Open({eSelectionSource, 2, 0, 0, 1});
    Press(kReplaceAll);
    EXPECT_EQ(Translations(),
              (std::vector<std::u16string>{u"犬ころが走った。", u"犬ころと犬ころ。", u"その犬が吠えた。", u"猟犬なし。"}));
    EXPECT_EQ(FancyCalls(), 3u);
    EXPECT_EQ(window.result(), ui::IDOK);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(AltWordFindReplaceTest, ReplaceAllWithAnyTranslationStopsAfterTheSecondWrap)
{
    // With any translation accepted, a replaced word still matches, so running out of matches
    // cannot end the loop and the count of wraps has to. Replacing 犬ころ by 犬ころ again leaves the
    // text unchanged.
    Open({eSelectionSource, 2, 0, 0, 1});
    Press(kAnyTranslation);
    Press(kReplaceAll);
    EXPECT_EQ(Translations(),
              (std::vector<std::u16string>{u"犬ころが走った。", u"犬ころと犬ころ。", u"その犬が吠えた。", u"犬ころなし。"}));
    std::vector<std::string> fancy;
    for (const std::string& call : DogAnswer().calls)
        if (call.rfind("fancy", 0) == 0)
            fancy.push_back(call);
    // One pass in document order: the first sentence, both words of the second, and the fourth. It
    // begins with the first sentence although the caret is in the third. Two passes of four and
    // the extra call make nine.
    const std::vector<std::string> pass = {"fancy 2 5 1", "fancy 0 3 1", "fancy 8 11 1", "fancy 3 6 1"};
    std::vector<std::string> expected = pass;
    expected.insert(expected.end(), pass.begin(), pass.end());
    expected.push_back("fancy 2 5 1");
    EXPECT_EQ(fancy, expected) << "the second pass, then the first word once more where the second wrap is counted";
}

TEST_F(AltWordFindReplaceTest, TheAnyTranslationBoxKeepsAMatchOnlyWhereTheWordStillMatches)
{
    // The opening match is the caret's position, taken without comparing translations; that is why
    // a word translated as 猟犬 can be the match while the box is still clear.
    AltWordFindReplaceDialog& window = Open({eSelectionSource, 3, 3, 3, 1});
    EXPECT_EQ(window.CurrentMatch(), At(3, 3));
    Press(kAnyTranslation);
    EXPECT_EQ(window.CurrentMatch(), At(3, 3)) << "any translation of dog";
    EXPECT_TRUE(window.GetDlgItem(kReplace)->isEnabled());
    // Clearing the box brings the translation back into the comparison, and 猟犬 is not 犬.
    Press(kAnyTranslation);
    EXPECT_EQ(window.CurrentMatch(), -1) << "translated otherwise";
    EXPECT_FALSE(window.GetDlgItem(kReplace)->isEnabled());
    Press(kAnyTranslation);
    EXPECT_EQ(window.CurrentMatch(), At(3, 3)) << "from the selection's start once there was no match";
}

TEST_F(AltWordFindReplaceTest, TheCaptionsShowTheWordItsTranslationAndTheReplacement)
{
    // Set before the dialog is created, as its texts are chosen by this language; the fixture's
    // TearDown restores the former value.
    client::UILanguageIndex = client::eUILanguageJapanese;
    AltWordFindReplaceDialog& window = Open({eSelectionSource, 0, 3, 3, 1});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("検索／置換"));
    EXPECT_EQ(window.Caption(1006)->GetText(), u"dog");
    EXPECT_EQ(window.Caption(1007)->GetText(), u"犬");
    EXPECT_EQ(window.Caption(1009)->GetText(), u"犬ころ");
    // The font preferences bear the names of the document's languages: the source language for the
    // word, the target language for the replacement.
    EXPECT_EQ(window.Caption(1006)->GetFontPreferenceName(), u"English");
    EXPECT_EQ(window.Caption(1009)->GetFontPreferenceName(), u"Japanese");
    // The ampersand marks the button's access key and is part of the text read back.
    EXPECT_EQ(window.GetDlgItemText(kReplaceAll), QStringLiteral("全置換(&A)"));
}

} // namespace
} // namespace editor::testing
