#include "engine/enja/core/generate/SurfaceLengthMemo.h"
#include "engine/enja/core/transfer/SurfaceLength.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace enja {
namespace {

// Romanised texts of 1 to 40 bytes built from syllables whose round trip through kana
// changes their length in different ways, far more of them than the memo has slots, so
// that texts share slots and the lengths of texts in one slot differ.
std::vector<std::string> ManyTexts()
{
    const char* const syllables[] = {"ka", "kya", "n", "nn", "Q", "shi", "tsu", "-", "o", "{x}", "jo", "ha"};
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 3000; ++i) {
        std::string text;
        for (std::size_t code = i + 1; code != 0 && text.size() < 40; code /= std::size(syllables))
            text += syllables[code % std::size(syllables)];
        const std::size_t longest = 1 + i % 40;
        while (text.size() < longest)
            text += syllables[(i + text.size()) % std::size(syllables)];
        texts.push_back(text.substr(0, longest));
    }
    return texts;
}

TEST(SurfaceLengthMemo, AnswersAsTheConversionForTextsSharingSlotsInAnyOrder)
{
    // Each round asks with another English word: a text kept under one word answers for
    // any other as the conversion does.
    const char* const words[] = {"word", "elephant", ""};
    const auto memo = std::make_unique<SurfaceLengthMemo>();
    const std::vector<std::string> texts = ManyTexts();
    for (int round = 0; round < 3; ++round)
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const std::size_t i = round == 1 ? texts.size() - 1 - k : k;
            ASSERT_EQ(memo->Length(texts[i], words[round]), TranslationSurfaceLength(texts[i], words[round], 0))
                << texts[i] << " in round " << round;
        }
}

TEST(SurfaceLengthMemo, MeasuresASurfaceFormTranslationWithEachEnglishWord)
{
    const auto memo = std::make_unique<SurfaceLengthMemo>();
    const std::string stored = "zxqUSE_SURFACE_FORMsuru";
    for (const char* word : {"boy", "elephant", "boy", "", "elephant"})
        EXPECT_EQ(memo->Length(stored, word), TranslationSurfaceLength(stored, word, 0)) << word;
    EXPECT_NE(memo->Length(stored, "boy"), memo->Length(stored, "elephant"));
}

TEST(SurfaceLengthMemo, IsOneForEachThread)
{
    SurfaceLengthMemo* const here = &SurfaceLengthMemo::OfThread();
    SurfaceLengthMemo* there = nullptr;
    std::thread([&there] { there = &SurfaceLengthMemo::OfThread(); }).join();
    EXPECT_EQ(&SurfaceLengthMemo::OfThread(), here);
    EXPECT_NE(there, here);
}

} // namespace
} // namespace enja
