// Real English that no one in the project wrote (texts Debian installs, read where they lie),
// pasted into the quick translator's source pane with the staged locator and
// English-to-Japanese engine, the translation read back from the panes. Every sentence comes
// back as Japanese or is too long and counted in the status pane, no common word passes
// through, no number or list label is lost, no "?" is made, and the sentences the engine
// wrote cover the whole text in both panes. Each text prints its figures.
#include "quick/MainWindow.h"
#include "client/engine/test/StagedSuite.h"

#include "common/services/test/RealTexts.h"
#include "platform/text/Conversion.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <iostream>
#include <map>

namespace quick {
namespace {

using client::testing::WaitFor;

// More words than this and the engine passes a sentence through untranslated.
constexpr std::size_t kWordLimit = 120;
constexpr int kPatienceMs = 60000;

std::u16string WithoutCarriageReturns(std::u16string text)
{
    text.erase(std::remove(text.begin(), text.end(), u'\r'), text.end());
    return text;
}

// The words of a sentence as the engine's limit counts them: runs of letters and digits,
// an apostrophe inside a run joining it.
std::size_t WordCount(std::u16string_view text)
{
    const auto alphanumeric = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    };
    std::size_t words = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool joined = i > 0 && text[i - 1] == u'\'' && i > 1 && alphanumeric(text[i - 2]);
        if (alphanumeric(text[i]) && (i == 0 || !alphanumeric(text[i - 1])) && !joined)
            ++words;
    }
    return words;
}

class RealTextEndToEnd : public client::testing::StagedSuite,
                         public ::testing::WithParamInterface<realtext::InstalledText> {
protected:
    // What the staged engine gives for a word on its own, remembered.
    std::u16string WordTranslation(std::u16string_view word)
    {
        const std::u16string key(word);
        const auto found = words_.find(key);
        if (found != words_.end())
            return found->second;
        return words_[key] = EnginesOwnTranslation(word);
    }

private:
    std::map<std::u16string, std::u16string> words_;
};

TEST_P(RealTextEndToEnd, APastedTextComesBackInJapaneseSentenceBySentence)
{
    const std::optional<std::u16string> text = realtext::ReadInstalledText(GetParam());
    if (!text)
        GTEST_SKIP() << GetParam().path << " is not installed";
    MainWindow window(true, nullptr);
    window.CreateFrame();
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(*text));
    window.SourcePane()->Paste();
    ASSERT_EQ(window.GetSourceText(), *text) << "the paste did not give the text";
    ASSERT_TRUE(WaitFor(
        [&] {
            window.DoIdle();
            return !window.TranslationPending() && !window.IsTranslating();
        },
        kPatienceMs))
        << "the translation did not end";
    EXPECT_TRUE(alerts.shown.empty());

    std::vector<realtext::TranslatedSentence> sentences;
    std::u16string consumed;
    std::u16string written;
    std::size_t tooLong = 0;
    for (const SentenceCorrespondence& sentence : window.Correspondences().Sentences()) {
        consumed += sentence.sourceText;
        written += sentence.translationText;
        const std::u16string source = WithoutCarriageReturns(sentence.sourceText);
        const bool isTooLong = WordCount(source) > kWordLimit && !realtext::HoldsJapanese(sentence.translationText);
        tooLong += isTooLong ? 1 : 0;
        sentences.push_back({source, WithoutCarriageReturns(sentence.translationText), isTooLong});
    }
    EXPECT_EQ(consumed, window.GetEngineSourceText()) << "the sentences written do not cover the source";
    EXPECT_EQ(WithoutCarriageReturns(written), WithoutCarriageReturns(window.GetTranslatedText()))
        << "the sentences written are not the result pane's text";
    if (tooLong > 0) {
        EXPECT_NE(window.StatusText().find(text::FromUtf8(std::to_string(tooLong))), std::u16string::npos)
            << tooLong << " sentences too long to translate, and the status pane says \""
            << text::ToUtf8(window.StatusText()) << "\"";
    }

    const realtext::Figures figures = realtext::CheckTranslation(
        sentences, [&](std::u16string_view word) { return WordTranslation(word); });
    std::cout << "[ figures  ] " << GetParam().name << " pasted: " << realtext::FiguresText(figures);
    std::string faults;
    for (const std::string& fault : figures.faults)
        faults += "  " + fault + "\n";
    EXPECT_GT(figures.sentences, 0u);
    EXPECT_TRUE(figures.faults.empty()) << figures.faults.size() << " faults in " << GetParam().name << ":\n"
                                        << faults;
}

// The GNU licence and the Apache licence: long, numbered, labelled and cross-referenced.
std::vector<realtext::InstalledText> PastedTexts()
{
    std::vector<realtext::InstalledText> texts;
    for (const realtext::InstalledText& text : realtext::InstalledTexts())
        if (std::string_view(text.name) == "GPL3" || std::string_view(text.name) == "Apache2")
            texts.push_back(text);
    return texts;
}

INSTANTIATE_TEST_SUITE_P(InstalledTexts, RealTextEndToEnd, ::testing::ValuesIn(PastedTexts()),
                         [](const ::testing::TestParamInfo<realtext::InstalledText>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace quick
