/*
 * Drives the choice of another translation for a word, with a fake engine and word service behind
 * the pop-up. A typical test scripts the answers with Offer, brings two translated sentences into
 * commit mode, then asks the window directly or presses keys in the edit view. Where a list would
 * open, the runAlternatives hook acts for the user. Offsets count UTF-16 units.
 */
#include "typing/test/PopupFixture.h"

#include "typing/AltWordDialog.h"

#include <QKeyEvent>
#include <QTest>

namespace typing {
namespace {

using client::AlternateWordEntry;
using quick::testing::FakeAlternatives;
using quick::testing::FakeWordServices;
using testing::TwoSentences;

AlternateWordEntry Alternative(std::u16string text)
{
    AlternateWordEntry entry;
    entry.trgText = std::move(text);
    entry.enabled = true;
    return entry;
}

// The pop-up after "Cats sleep. Dogs run." was translated, the engine offering scripted
// alternatives for every word.
class PopupAlternatives : public testing::PopupFixture {
protected:
    PopupAlternatives()
    {
        // The members are built before this body runs, so the engine has its companion before
        // Window() first makes the pop-up; Offer changes only the answers.
        engine->companions = {com::ComPtr<IUnknown>(static_cast<IAlternateWord3*>(words.Get()))};
    }

    void Offer(std::vector<std::u16string> texts)
    {
        std::vector<AlternateWordEntry> entries;
        for (std::u16string& text : texts)
            entries.push_back(Alternative(std::move(text)));
        words->alternatives = FakeAlternatives::Create(std::move(entries));
    }

    void Translate()
    {
        Type(u"Cats sleep. Dogs run.");
        // The sentences carry word pairs, such as source 0 to 4 with target 0 to 2, which tie a
        // word selected in the translation to its source word.
        TranslateWith(TwoSentences());
        ASSERT_TRUE(Window().InCommitMode());
    }

    void Press(int key)
    {
        QTest::keyClick(&Edit(), static_cast<Qt::Key>(key));
    }

    com::ComPtr<FakeWordServices> words = FakeWordServices::Create();
};

TEST_F(PopupAlternatives, TheWordsAlternativesAreOfferedForItsSentence)
{
    Offer({u"猫", u"ネコ", u"にゃんこ", u"猫"});
    Translate();
    // ネコ at 0 to 2 is paired with "Cats" at 0 to 4, hence the source offsets in the question. The
    // second 猫 offered is dropped.
    Edit().SetSelection(0, 2);
    const std::vector<std::u16string> texts = Window().AlternativesOfWord();
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"猫", u"ネコ", u"にゃんこ"}));
    ASSERT_EQ(words->questions.size(), 1u);
    EXPECT_EQ(words->questions[0].sentence, u"Cats sleep. ");
    EXPECT_EQ(words->questions[0].start, 0u);
    EXPECT_EQ(words->questions[0].end, 4u);
}

TEST_F(PopupAlternatives, AChosenAlternativeReplacesTheSentenceAndSelectsTheWord)
{
    Offer({u"猫", u"ネコ"});
    Translate();
    // イヌ stands at 6 to 8, after the six units of the first sentence. 猫 is one unit shorter, so
    // the selection ends at 7 and the next word, 走る, moves from 9 to 8.
    Edit().SetSelection(6, 8);
    ASSERT_EQ(Window().AlternativesOfWord().size(), 2u);
    Window().ApplyAlternative(0);
    EXPECT_EQ(Edit().GetText(), u"ネコは眠る。猫は走る。");
    EXPECT_EQ(Edit().GetSelectionStart(), 6u);
    EXPECT_EQ(Edit().GetSelectionEnd(), 7u);
    EXPECT_TRUE(Window().InCommitMode());
    // The next word is found at its new place.
    Press(Qt::Key_Right);
    EXPECT_EQ(Edit().GetSelectionStart(), 8u);
    EXPECT_EQ(Edit().GetSelectionEnd(), 10u);
    // In commit mode the command that translated before now commits, which leaves the buffer
    // empty.
    Window().OnTranslateOrCommit();
    EXPECT_EQ(Window().Records().Buffer(), u"");
}

TEST_F(PopupAlternatives, UpOpensTheListWithTheCurrentWordSelected)
{
    Offer({u"猫", u"ネコ", u"にゃんこ"});
    Translate();
    int opened = 0;
    Window().runAlternatives = [&](AltWordDialog& dialog) {
        ++opened;
        // The hook stands in for running the dialog, so it has to set the list up itself before
        // reading it; ネコ, the current word, is entry 1.
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.List().GetItemCount(), 3);
        EXPECT_EQ(dialog.List().GetCurSel(), 1);
        dialog.List().SetCurSel(2);
        dialog.accept();
        return int(QDialog::Accepted);
    };
    Press(Qt::Key_Up);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Edit().GetText(), u"にゃんこは眠る。イヌは走る。");
}

TEST_F(PopupAlternatives, OneAlternativeOpensNoList)
{
    Offer({u"ネコ"});
    Translate();
    int opened = 0;
    Window().runAlternatives = [&](AltWordDialog&) {
        ++opened;
        return int(QDialog::Rejected);
    };
    // A single entry leaves nothing to choose, so the hook must not run; the entry equals the
    // current word, so the text reads the same.
    Press(Qt::Key_Down);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(Edit().GetText(), u"ネコは眠る。イヌは走る。");
}

TEST_F(PopupAlternatives, LeftClosesTheListAndOpensThePreviousWordsOrTheSameOnTheFirst)
{
    Offer({u"甲", u"乙"});
    Translate();
    Edit().SetSelection(3, 5);
    std::vector<std::pair<std::size_t, std::size_t>> wordsOpened;
    Window().runAlternatives = [&](AltWordDialog& dialog) {
        wordsOpened.emplace_back(Edit().GetSelectionStart(), Edit().GetSelectionEnd());
        // Left leads from the word at 3 to 5 to the one at 0 to 2, then to that one again. The
        // third dialog is rejected to end the chain of reopened lists.
        if (wordsOpened.size() < 3)
            dialog.CloseWithKey(Qt::Key_Left);
        else
            dialog.reject();
        return dialog.result();
    };
    Press(Qt::Key_Up);
    ASSERT_EQ(wordsOpened.size(), 3u);
    EXPECT_EQ(wordsOpened[0], std::make_pair(std::size_t{3}, std::size_t{5}));
    // Left chose the selected entry (none was selected, so nothing changed) and moved on.
    EXPECT_EQ(wordsOpened[1], std::make_pair(std::size_t{0}, std::size_t{2}));
    EXPECT_EQ(wordsOpened[2], std::make_pair(std::size_t{0}, std::size_t{2}));
}

TEST_F(PopupAlternatives, AnEngineThatFailsOffersNothing)
{
    // Only the word service fails here; the translation still succeeds, so there is a word to ask
    // about.
    words->alternatives = nullptr;
    Translate();
    EXPECT_TRUE(Window().AlternativesOfWord().empty());
    int opened = 0;
    Window().runAlternatives = [&](AltWordDialog&) {
        ++opened;
        return int(QDialog::Rejected);
    };
    Press(Qt::Key_Up);
    EXPECT_EQ(opened, 0);
}

TEST_F(PopupAlternatives, EnterIsTheTranslateCommandAndNeverALineBreak)
{
    Frame().show();
    Frame().activateWindow();
    QCoreApplication::processEvents();
    Edit().setFocus();
    ASSERT_TRUE(Edit().hasFocus());
    QTest::keyClicks(&Edit(), "Cats sleep.");
    QTest::keyClick(&Edit(), Qt::Key_Return);
    EXPECT_EQ(Edit().GetText(), u"Cats sleep.");
    // Nothing calls Done on the held translation, so the request is still open when it is checked.
    EXPECT_TRUE(Window().TranslationRequested());
    EXPECT_EQ(engine->translations.size(), 1u);
}

} // namespace
} // namespace typing
