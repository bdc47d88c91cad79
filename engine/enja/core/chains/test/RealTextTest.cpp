// Real English that no one in the project wrote (texts Debian installs, read where they lie)
// through the fancy chain as the engine runs it, with the system dictionary the build made:
// each whole text, and one paragraph of it as a single line. Every sentence comes back as
// Japanese or is reported too long, no common word passes through, no number or list label
// is lost, no "?" is made, and the sentences written cover the whole text. Each run prints
// its figures: sentences, those translated, those too long, and the Latin words passed
// through, most frequent first.
#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/framework/test/TestSources.h"

#include "common/services/test/RealTexts.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace enja {
namespace {

using framework::testing::TextSource;
using testing::FakePreferences;
using testing::FancySink;

// The engine's translator, telling for each sentence it reads whether it passed the sentence
// through for having too many words.
class TooLongNoting final : public EtoJTranslator {
public:
    explicit TooLongNoting(std::shared_ptr<std::vector<bool>> tooLong) : tooLong_(std::move(tooLong)) {}

protected:
    void NoteUntranslated(UntranslatedReason reason) override { noted_ = noted_ || reason == kTooManyWords; }
    void ProcessPending() override
    {
        noted_ = false;
        EtoJTranslator::ProcessPending();
        tooLong_->push_back(noted_);
    }

private:
    std::shared_ptr<std::vector<bool>> tooLong_;
    bool noted_ = false;
};

class TooLongNotingParts final : public EnJaChainPartsFactory {
public:
    std::unique_ptr<framework::TranslatorStage> NewEtoJTranslator() const override
    {
        return std::make_unique<TooLongNoting>(tooLong);
    }
    const std::shared_ptr<std::vector<bool>> tooLong = std::make_shared<std::vector<bool>>();
};

class RealText : public ::testing::TestWithParam<realtext::InstalledText> {
protected:
    static void SetUpTestSuite()
    {
        InitializeTranslationCore(BuiltInGrammarTables());
        dictionaries_ = MakeRunDictionaries({OpenCompiledDictionaryFile(LEXICON_DICTIONARY)});
    }
    static void TearDownTestSuite() { dictionaries_.reset(); }

    // The text through the chain; each sentence's source is the stretch of the text its
    // consumed count covers, and the stretches add up to the whole text.
    static std::vector<realtext::TranslatedSentence> Translate(const std::u16string& text)
    {
        framework::RunSettings settings;
        settings.dictionaries = dictionaries_;
        FakePreferences preferences;
        const auto parts = std::make_shared<TooLongNotingParts>();
        auto source = TextSource::Create(std::vector<std::u16string>{text});
        auto sink = FancySink::Create();
        XQEJBTranslator chain(preferences, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()), nullptr,
                              settings, parts);
        chain.ApplySettingsAndRun();
        std::vector<realtext::TranslatedSentence> sentences;
        // The last sentence read is the end of the input alone.
        EXPECT_GE(parts->tooLong->size(), sink->written.size()) << "fewer sentences read than written";
        std::size_t start = 0;
        for (std::size_t i = 0; i < sink->written.size(); ++i) {
            const testing::Written& written = sink->written[i];
            EXPECT_GT(written.consumed, 0) << "a sentence without source at " << start;
            const std::size_t length = std::min(static_cast<std::size_t>(std::max(written.consumed, 0)),
                                                text.size() - std::min(start, text.size()));
            const bool tooLong = i < parts->tooLong->size() && (*parts->tooLong)[i];
            sentences.push_back({text.substr(std::min(start, text.size()), length), written.output, tooLong});
            start += static_cast<std::size_t>(std::max(written.consumed, 0));
        }
        EXPECT_EQ(start, text.size()) << "the sentences written do not cover the text";
        return sentences;
    }

    static void ExpectTranslated(const std::string& name, const std::u16string& text)
    {
        const realtext::Figures figures = realtext::CheckTranslation(Translate(text), [](std::u16string_view word) {
            std::u16string written;
            for (const realtext::TranslatedSentence& sentence : Translate(std::u16string(word)))
                written += sentence.output;
            return written;
        });
        std::cout << "[ figures  ] " << name << ": " << realtext::FiguresText(figures);
        std::string faults;
        for (const std::string& fault : figures.faults)
            faults += "  " + fault + "\n";
        EXPECT_GT(figures.sentences, 0u);
        EXPECT_TRUE(figures.faults.empty()) << figures.faults.size() << " faults in " << name << ":\n" << faults;
    }

    static std::u16string InstalledTextOrEmpty(const realtext::InstalledText& installed)
    {
        return realtext::ReadInstalledText(installed).value_or(std::u16string());
    }

private:
    static inline std::shared_ptr<const framework::RunDictionaries> dictionaries_;
};

TEST_P(RealText, TheWholeTextComesBackInJapanese)
{
    const std::u16string text = InstalledTextOrEmpty(GetParam());
    if (text.empty())
        GTEST_SKIP() << GetParam().path << " is not installed";
    ExpectTranslated(GetParam().name, text);
}

TEST_P(RealText, OneParagraphAsASingleLineComesBackInJapanese)
{
    const std::u16string text = InstalledTextOrEmpty(GetParam());
    if (text.empty())
        GTEST_SKIP() << GetParam().path << " is not installed";
    const std::u16string paragraph = realtext::ParagraphAsOneLine(text);
    ASSERT_FALSE(paragraph.empty()) << "no paragraph of forty words in " << GetParam().path;
    ExpectTranslated(std::string(GetParam().name) + " (one paragraph)", paragraph);
}

INSTANTIATE_TEST_SUITE_P(InstalledTexts, RealText, ::testing::ValuesIn(realtext::InstalledTexts()),
                         [](const ::testing::TestParamInfo<realtext::InstalledText>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace enja
