// The alignment records of translated sentences, through the plain chain over the system
// dictionary the build made: an inflected Japanese word's record carries the conjugation
// class and romanised stem length from which its dictionary form is derived again.
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/core/alternates/BaseFormDerivation.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/framework/test/TestSources.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja {
namespace {

// The Windows code page number for Shift-JIS. It is used in both directions below, because
// BaseFormOfWord takes and returns narrow strings.
constexpr unsigned kShiftJis = 932;

// One expectation: sourceWord is found in english through a record's source range, and that record
// must lead to inflected in the output and, by derivation, to base.
struct Case {
    const char16_t* english;
    const char16_t* sourceWord;
    const char16_t* inflected;
    int conjugationClass; // of the word's translation: 34 "VCk", 35 "VCm"
    const char16_t* base;
};

class SystemDictionaryRecords : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeTranslationCore(BuiltInGrammarTables()); }

    static testing::Written TranslatePlain(const std::u16string& text)
    {
        framework::RunSettings settings;
        settings.dictionaries = MakeRunDictionaries({OpenCompiledDictionaryFile(LEXICON_DICTIONARY)});
        // The expected forms, such as 読んだ and 書いた, are plain style, so they depend on this
        // setting.
        settings.politeness = 0;
        testing::FakePreferences preferences;
        auto source = framework::testing::TextSource::Create(std::vector<std::u16string>{text});
        auto sink = testing::FancySink::Create();
        XQEJBTranslator chain(preferences, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()), nullptr,
                              settings);
        chain.ApplySettingsAndRun();
        EXPECT_EQ(sink->written.size(), 1u) << text::ToUtf8(text);
        // The EXPECT above does not stop the run, so an empty sink must not be indexed. The
        // default Written has no entries, which makes the caller's ASSERT_NE fail instead.
        return sink->written.empty() ? testing::Written{} : sink->written[0];
    }
};

// Verbs of several conjugation classes, in the past and in the present, in the plain style.
TEST_F(SystemDictionaryRecords, AnInflectedWordsRecordGivesItsBaseFormBack)
{
    const Case cases[] = {
        {u"The boy read a book.", u"read", u"読んだ", 35, u"読む"},
        {u"The boy reads a book.", u"reads", u"読む", 35, u"読む"},
        {u"She wrote a letter.", u"wrote", u"書いた", 34, u"書く"},
    };
    for (const Case& c : cases) {
        const std::u16string english = c.english;
        const testing::Written written = TranslatePlain(english);
        const client::DictSourceEntry* word = nullptr;
        // Source ranges are offsets into the English text: "reads" in "The boy reads a book." is
        // start 8, length 5. If several ranges match, the last one wins. The pointer stays valid
        // only while written is alive and unchanged.
        for (const client::DictSourceEntry& entry : written.entries)
            for (const client::TextRange& range : entry.SourceRanges())
                if (english.substr(range.start, range.length) == c.sourceWord)
                    word = &entry;
        ASSERT_NE(word, nullptr) << text::ToUtf8(english);
        // Exactly one target range is required, since only the first is read below.
        ASSERT_EQ(word->TargetRanges().size(), 1u) << text::ToUtf8(english);
        const client::TextRange target = word->TargetRanges()[0];
        EXPECT_EQ(text::ToUtf8(written.output.substr(target.start, target.length)), text::ToUtf8(c.inflected))
            << text::ToUtf8(english);
        // The low byte holds the conjugation class, 35 for 読んだ; the higher bits are masked off for
        // this comparison only.
        EXPECT_EQ(static_cast<int>(word->GetTrgPOS() & 0xFF), c.conjugationClass)
            << text::ToUtf8(english);
        // Here the POS value keeps its higher bits, because the derivation takes the whole record
        // value and not just the class.
        const InflectedWordInfo info{static_cast<WORD>(word->GetTrgPOS()), static_cast<WORD>(word->GetDictWordLen())};
        // The derivation starts from the expected form, not from the output, so it is still
        // checked when the output comparison above fails.
        EXPECT_EQ(text::ToUtf8(text::ToUtf16(BaseFormOfWord(text::FromUtf16(c.inflected, kShiftJis), info), kShiftJis)),
                  text::ToUtf8(c.base))
            << text::ToUtf8(english);
    }
}

} // namespace
} // namespace enja
