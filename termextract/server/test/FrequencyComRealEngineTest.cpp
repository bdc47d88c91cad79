// The term extractor library against the real English-to-Japanese engine program and the
// locator, registered in a registry of the test's own as installation registers them, over
// real English that the system keeps: the GPL version 3 of base-files and the bash manual
// rendered by man. The texts are read where they lie; what is checked holds for any text.
#include "termextract/TermRecord.h"
#include "termextract/TermStopWords.h"
#include "termextract/test/FrequencyClient.h"

#include "client/engine/test/RealProgramStaging.h"
#include "common/services/test/RealTexts.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace termextract::test {
namespace {

// The longest wait for one run, ten minutes.
constexpr int kRunBoundSeconds = 600;
// Both the settings given to the object and the limits that Run and CheckInvariants test against,
// so the two cannot drift apart.
constexpr int kFreqCount = 2;
constexpr int kWordCount = 4;

// A text that cannot be read comes back empty, which the size check of the test then reports.
std::u16string Gpl3()
{
    return realtext::ReadInstalledText({"GPL-3", "/usr/share/common-licenses/GPL-3"}).value_or(u"");
}

// The wide MANWIDTH keeps man from breaking lines at the usual screen width, and `-P cat` keeps a
// pager out of the pipe. Errors of man are discarded; they show as a text too short for the test's
// size check.
std::u16string BashManual()
{
    std::string bytes;
    if (FILE* pipe = ::popen("MANWIDTH=2000 man -l -E ascii -P cat /usr/share/man/man1/bash.1.gz 2>/dev/null", "r")) {
        char buffer[65536];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            bytes.append(buffer, got);
        ::pclose(pipe);
    }
    // Widening byte by byte is right because `-E ascii` makes every byte one character.
    return std::u16string(bytes.begin(), bytes.end());
}

// Splits at each single blank: "source code" gives the words at 0 and 7. Two blanks in a row, or
// one at the end, give an empty word, so a badly joined term fails the check of its word count.
std::vector<std::u16string> WordsOf(const std::u16string& term)
{
    std::vector<std::u16string> words;
    for (std::size_t at = 0; at <= term.size();) {
        const std::size_t blank = std::min(term.find(u' ', at), term.size());
        words.push_back(term.substr(at, blank - at));
        at = blank + 1;
    }
    return words;
}

// Whether the text at `offset` spells `word`, passing over the double quotes, control
// characters and characters above U+007F that words leave out (U+2019 stands for an
// apostrophe).
bool SpellsWordAt(const std::u16string& text, std::size_t offset, const std::u16string& word)
{
    // With `so"urce` in the text, the quote is passed over and `source` matches. Line ends count
    // as control characters and are passed over as well. Only the word's own length is compared,
    // so `source` also matches at the start of `sources`.
    std::size_t matched = 0;
    for (std::size_t at = offset; at < text.size() && matched < word.size(); ++at) {
        const char16_t c = text[at] == 0x2019 ? u'\'' : text[at];
        if (c == u'"' || c < 0x20 || c == 0x7F || c >= 0x80)
            continue;
        if (c != word[matched])
            return false;
        ++matched;
    }
    // False when the text ended before the whole word was matched.
    return matched == word.size();
}

// Compared as a whole, so two runs are equal only if sentences, terms, order, offsets and codes
// all agree.
struct RunResults {
    std::vector<int> starts;
    std::vector<std::vector<TermView>> terms; // by length, index 0 for one word
    bool operator==(const RunResults&) const = default;
};

class FrequencyComRealEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // COM has to be running before the object is created, and the programs and the library
        // have to be registered before it can be found.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        client::testing::RegisterPrograms({ENGINE_LOCATOR_PATH, ENGINE_ENJA_PATH});
        RegisterLibrary();
        object_ = CreateFrequencyCom();
        LONG status = 0;
        // These are a new object's settings except for the sixth value, which is 0 here.
        ASSERT_EQ(object_->SetProperty(kWordCount, kFreqCount, 1, 0, 0, 0, 1, 1, &status), S_OK);
    }
    void TearDown() override
    {
        // The object must be released while COM is still initialised.
        object_.Reset();
        CoUninitialize();
    }

    // Starting only launches the run, so the results are read after the wait. The checks are
    // EXPECT because a function that returns a value cannot use ASSERT.
    RunResults Run(const std::u16string& text)
    {
        RunResults results;
        LONG status = 0;
        EXPECT_EQ(object_->StartFrequencyPair(com::Bstr(u"English to Japanese").Get(), com::Bstr(u"").Get(),
                                              com::Bstr(text).Get(), &status),
                  S_OK);
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(WaitUntilIdle(*object_, kRunBoundSeconds));
        results.starts = SentenceStarts(*object_, &status);
        EXPECT_EQ(status, 1) << "the run completed";
        for (int words = 1; words <= kWordCount; ++words)
            results.terms.push_back(Terms(*object_, words));
        return results;
    }

    // What holds for every run over any text.
    static void CheckInvariants(const std::u16string& text, const RunResults& results)
    {
        // Stops here on an empty list, since front and back below need an element.
        ASSERT_FALSE(results.starts.empty());
        EXPECT_EQ(results.starts.front(), 0);
        // Strictly rising starts, with the first at 0 and the last inside the text, put every
        // start in range and rule out duplicates.
        for (std::size_t i = 1; i < results.starts.size(); ++i)
            ASSERT_LT(results.starts[i - 1], results.starts[i]) << i;
        EXPECT_LT(results.starts.back(), static_cast<int>(text.size()));
        const TermStopWords stopWords;
        std::size_t found = 0;
        for (std::size_t length = 1; length <= results.terms.size(); ++length) {
            for (const TermView& term : results.terms[length - 1]) {
                SCOPED_TRACE(std::string(term.word.begin(), term.word.end()));
                const std::vector<std::u16string> words = WordsOf(term.word);
                ASSERT_EQ(words.size(), length);
                EXPECT_GE(term.count, kFreqCount);
                EXPECT_EQ(term.starts.size(), static_cast<std::size_t>(term.count));
                for (const std::u16string& segment : term.segments)
                    EXPECT_FALSE(stopWords.Contains(segment));
                EXPECT_EQ(term.segments.size(), term.codes.size());
                for (int offset : term.starts) {
                    // Checked before the cast below, which would turn a negative offset into a
                    // huge one.
                    ASSERT_GE(offset, 0);
                    // An offset marks where the term begins, so only its first word is compared
                    // there.
                    EXPECT_TRUE(SpellsWordAt(text, static_cast<std::size_t>(offset), words[0])) << offset;
                }
                ++found;
            }
        }
        // Without this, a run that found no terms would pass the loops above unchecked.
        EXPECT_GT(found, 0U);
    }

    // Declared before the object, so the test's registry outlives it.
    TestRegistry registry_;
    com::ComPtr<IFrequencyCOM> object_;
};

TEST_F(FrequencyComRealEngineTest, TheGplHoldsSourceCodeAsANounCompound)
{
    const std::u16string text = Gpl3();
    // The exact size pins the text, because the count of 11 expected below depends on its wording.
    ASSERT_EQ(text.size(), 35149U) << "base-files' GPL-3";
    const RunResults results = Run(text);
    CheckInvariants(text, results);
    const std::vector<TermView>& pairs = results.terms[1];
    const auto sourceCode =
        std::find_if(pairs.begin(), pairs.end(), [](const TermView& term) { return term.word == u"source code"; });
    ASSERT_NE(sourceCode, pairs.end());
    EXPECT_GE(sourceCode->count, 11);
    ASSERT_FALSE(sourceCode->codes.empty());
    // The engine may treat the compound as one segment or as two.
    EXPECT_LE(sourceCode->segments.size(), 2U);
    // Codes are bit masks, so the noun bit is tested and other bits may be set beside it.
    for (int code : sourceCode->codes)
        EXPECT_NE(code & eTermNoun, 0) << code;
    EXPECT_EQ(Run(text), results) << "a second run gives the same";
}

TEST_F(FrequencyComRealEngineTest, TheBashManualKeepsTheInvariants)
{
    const std::u16string text = BashManual();
    // Only a lower bound, as the manual differs between systems; it also catches a pipe that gave
    // nothing.
    ASSERT_GT(text.size(), 300000U) << "the bash manual rendered by man";
    CheckInvariants(text, Run(text));
}

} // namespace
} // namespace termextract::test
