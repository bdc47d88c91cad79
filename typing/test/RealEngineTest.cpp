// The pop-up in this process with the staged locator and English-to-Japanese engine: Enter
// shows the engine's own translation with its first word selected, and a chosen alternative
// of that word puts the engine's rewritten sentence into the typing area.
#include "typing/AltWordDialog.h"
#include "typing/MainWindow.h"

#include "client/engine/test/StagedSuite.h"

#include "client/engine/AlternateWords.h"
#include "platform/desktop/GlobalHotKey.h"

#include <QKeyEvent>
#include <QTest>

#include <algorithm>

namespace typing {
namespace {

using client::testing::HoldsJapanese;
using client::testing::WaitFor;

constexpr std::u16string_view kSentence = u"The boy reads a book.";

class TypistWithTheEngine : public client::testing::StagedSuite {
protected:
    void SetUp() override
    {
        StagedSuite::SetUp();
        savedHotKeys_ = desktop::SetHotKeyBackend(&hotKeys_);
        window = std::make_unique<MainWindow>(nullptr, true);
        window->beep = [this] { ++beeps; };
        window->CreatePopupWindow();
        window->Frame()->show();
        window->Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->Frame()));
        window->EditView()->setFocus();
    }
    void TearDown() override
    {
        window.reset();
        desktop::SetHotKeyBackend(savedHotKeys_);
        StagedSuite::TearDown();
    }

    // Types the text, presses Enter and waits for the translation in the typing area.
    ::testing::AssertionResult TypeAndTranslate(std::u16string_view text)
    {
        MainWindowEditView& edit = *window->EditView();
        edit.OnTypedNormalCharacter(std::u16string(text), false, false, false);
        QTest::keyClick(&edit, Qt::Key_Return);
        if (!WaitFor([&] {
                window->DoIdle();
                return window->InCommitMode() || !alerts.shown.empty();
            }))
            return ::testing::AssertionFailure() << "no translation was shown";
        if (!alerts.shown.empty())
            return ::testing::AssertionFailure()
                   << "alert " << alerts.shown.front().templateId << ": "
                   << QString::fromStdU16String(alerts.shown.front().text).toStdString();
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<MainWindow> window;
    int beeps = 0;

private:
    // The desktop's hot keys are a fake: the pop-up takes its key as it does at start.
    desktop::FakeHotKeyBackend hotKeys_;
    desktop::HotKeyBackend* savedHotKeys_ = nullptr;
};

TEST_F(TypistWithTheEngine, EnterShowsTheEnginesTranslationWithItsFirstWordSelected)
{
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    ASSERT_TRUE(TypeAndTranslate(kSentence));
    MainWindowEditView& edit = *window->EditView();
    EXPECT_EQ(window->GetTranslation(), expected);
    EXPECT_EQ(edit.GetText(), expected);
    EXPECT_EQ(window->GetSourceText(), kSentence);
    EXPECT_EQ(beeps, 0);

    // The first word of the translation that has a word record is the one selected.
    const std::optional<WordRange> first = window->Records().WordNear(0, true, expected.size());
    ASSERT_TRUE(first) << "the engine gave no word records";
    EXPECT_EQ(edit.GetSelectionStart(), first->start);
    EXPECT_EQ(edit.GetSelectionEnd(), first->end);
    EXPECT_LT(first->start, first->end);
    EXPECT_TRUE(HoldsJapanese(edit.GetTextRange(first->start, first->end)));
}

// What the engine itself gives for the word at `location`: its alternatives' texts, and the
// sentence rewritten with the alternative at `index`.
struct EnginesChoice {
    std::vector<std::u16string> texts;
    std::u16string rewritten;
};

EnginesChoice AskTheEngine(IDispatch* engine, const SentenceRecord& sentence, const client::DictSourceEntry& word,
                           std::size_t index)
{
    const client::TextRange source = word.SourceRanges().front();
    const client::TextRange target = word.TargetRanges().front();
    client::AlternateWordEntry entry;
    entry.srcText = sentence.source.substr(source.start, source.length);
    entry.trgText = sentence.output.substr(target.start, target.length);
    entry.srcPOS = word.GetSrcPOS();
    entry.trgPOS = word.GetTrgPOS();
    entry.dictWordLen = word.GetDictWordLen();
    entry.dictID = word.GetDictID();
    entry.enabled = true;
    const client::IAlternateWordsInfoHelper alternatives =
        client::IAlternateWord3Helper(engine).GenerateAlternateWords(sentence.source, source.start,
                                                                     source.start + source.length, entry);
    EnginesChoice choice;
    std::vector<int> indices;
    for (std::uint32_t i = 0; i < alternatives.GetCount(); ++i) {
        // Each as the engine inflects it to fit the word; repeats, and those the engine
        // cannot inflect, are not offered.
        std::u16string text;
        try {
            text = alternatives.GenerateChosenInflection(entry, static_cast<int>(i)).trgText;
        } catch (HRESULT) {
            continue;
        }
        if (text.empty() || std::find(choice.texts.begin(), choice.texts.end(), text) != choice.texts.end())
            continue;
        choice.texts.push_back(text);
        indices.push_back(static_cast<int>(i));
    }
    if (index < indices.size()) {
        std::vector<client::DictSourceEntry> words = sentence.words;
        choice.rewritten = sentence.output;
        alternatives.FancyGenerateChosenInflection(sentence.source, static_cast<int>(source.start),
                                                   static_cast<int>(source.start + source.length), words,
                                                   choice.rewritten, indices[index], false);
    }
    return choice;
}

TEST_F(TypistWithTheEngine, UpOffersTheEnginesAlternativesAndAChoicePutsItsSentenceInTheView)
{
    ASSERT_TRUE(TypeAndTranslate(kSentence));
    MainWindowEditView& edit = *window->EditView();
    // The word selected after Enter, and its sentence as the engine wrote it.
    const std::optional<WordLocation> selected = window->Records().LocateWord(edit.GetSelectionStart());
    ASSERT_TRUE(selected) << "no word is selected";
    const SentenceRecord sentence = window->Records().Sentences()[selected->sentence];

    std::vector<std::u16string> listed;
    window->runAlternatives = [&](AltWordDialog& dialog) {
        dialog.OnInitDialog();
        for (int i = 0; i < dialog.List().GetItemCount(); ++i)
            listed.push_back(dialog.List().GetItemText(i));
        dialog.List().SetCurSel(1);
        dialog.accept();
        return int(QDialog::Accepted);
    };
    QTest::keyClick(&edit, Qt::Key_Up);

    EnginesChoice engines;
    try {
        engines = AskTheEngine(window->EnsureEngine().Get(), sentence, sentence.words[selected->word], 1);
    } catch (HRESULT hr) {
        FAIL() << "the engine failed with 0x" << std::hex << static_cast<unsigned>(hr);
    }
    ASSERT_GE(engines.texts.size(), 2u) << "the engine offers no choice for the selected word";
    EXPECT_EQ(listed, engines.texts);
    ASSERT_FALSE(engines.rewritten.empty());
    EXPECT_EQ(edit.GetText(), engines.rewritten);
    EXPECT_NE(edit.GetText(), sentence.output);
    EXPECT_TRUE(window->InCommitMode());
    EXPECT_TRUE(alerts.shown.empty());
}

} // namespace
} // namespace typing
