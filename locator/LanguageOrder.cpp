#include "locator/LanguageOrder.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace locator {

namespace {

int RankOf(std::u16string_view language)
{
    if (language == u"English")
        return 0;
    if (language == u"Japanese")
        return 1;
    return 2;
}

// The pair's source and target language; nothing for a text without " to ".
std::optional<std::pair<std::u16string_view, std::u16string_view>> SplitPair(std::u16string_view pair)
{
    constexpr std::u16string_view kTo = u" to ";
    const std::size_t at = pair.find(kTo);
    if (at == std::u16string_view::npos)
        return std::nullopt;
    return std::pair{pair.substr(0, at), pair.substr(at + kTo.size())};
}

} // namespace

bool LanguageLess(std::u16string_view a, std::u16string_view b)
{
    const int rankA = RankOf(a);
    const int rankB = RankOf(b);
    if (rankA != rankB)
        return rankA < rankB;
    return a < b;
}

bool LanguagePairLess(std::u16string_view a, std::u16string_view b)
{
    const auto pairA = SplitPair(a);
    const auto pairB = SplitPair(b);
    if (!pairA || !pairB) {
        if (pairA || pairB)
            return pairA.has_value();
        return a < b;
    }
    if (pairA->first != pairB->first)
        return LanguageLess(pairA->first, pairB->first);
    if (pairA->second != pairB->second)
        return LanguageLess(pairA->second, pairB->second);
    return a < b;
}

std::vector<std::u16string> DistinctTexts(std::vector<std::u16string> texts)
{
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

std::vector<std::u16string> DistinctLanguages(std::vector<std::u16string> languages)
{
    languages = DistinctTexts(std::move(languages));
    std::sort(languages.begin(), languages.end(), LanguageLess);
    return languages;
}

std::vector<std::u16string> DistinctLanguagePairs(std::vector<std::u16string> pairs)
{
    pairs = DistinctTexts(std::move(pairs));
    std::sort(pairs.begin(), pairs.end(), LanguagePairLess);
    return pairs;
}

} // namespace locator
