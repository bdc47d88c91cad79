/*
 * Writes text computed from a generation number into a document, and later computes the same text
 * again to recognise it. Nothing is remembered between the two steps: the sentence count proposes
 * a number and the comparison of all sentences confirms or rejects it.
 */
#include "SaveGenerations.h"

#include <string>

namespace editor::testing {

namespace {

constexpr int kBaseSentences = 20;
constexpr std::size_t kTextUnits = 1000000;

std::size_t SentenceCount(int n)
{
    return static_cast<std::size_t>(kBaseSentences + n);
}

std::u16string SourceOf(int n, std::size_t i)
{
    // Rounds down: generation 0 has 20 sentences of 50000 units, generation 1 has 21 of 47619,
    // 999999 in all.
    const std::size_t length = kTextUnits / SentenceCount(n);
    std::u16string text(length, u' ');
    // The index shifts the alphabet by 13, so sentences two apart have the same source text; only
    // the translation, such as "3.7", tells them apart.
    for (std::size_t j = 0; j < length; ++j)
        text[j] = static_cast<char16_t>(u'a' + (static_cast<std::size_t>(n) * 7 + i * 13 + j) % 26);
    return text;
}

std::u16string TranslationOf(int n, std::size_t i)
{
    const std::string digits = std::to_string(n) + "." + std::to_string(i);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

void FillGeneration(TranslatorAssistantDoc& document, int n)
{
    document.ClearSentences();
    for (std::size_t i = 0; i < SentenceCount(n); ++i)
        document.database.AppendSentence({SourceOf(n, i), TranslationOf(n, i), {}, {}});
    document.SetModifiedFlag();
}

std::optional<int> GenerationIn(const TranslatorAssistantDoc& document)
{
    const SentenceDatabase& database = document.database;
    // A document with 23 sentences can only be generation 3; fewer than 20 sentences fit none.
    const int n = static_cast<int>(database.GetSentenceCount()) - kBaseSentences;
    if (n < 0)
        return std::nullopt;
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
        const SentenceInfo& sentence = database.GetSentence(i);
        if (sentence.GetSrcText() != SourceOf(n, i) || sentence.GetTrgText() != TranslationOf(n, i))
            return std::nullopt;
    }
    return n;
}

} // namespace editor::testing
