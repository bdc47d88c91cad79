/*
 * Swaps the ending of a text in place between the two sides of a copula pair. The forward rewrite
 * answers the index of the pair it used, and the backward one takes that index to restore the same
 * form, scanning the stems when the index cannot be used.
 */
#include "engine/enja/dict/CopulaRewrite.h"

#include "engine/enja/dict/DictionaryData.h"
#include "engine/enja/dict/NarrowStrings.h"

#include <vector>

namespace enja {

namespace {

bool UsesPair(const std::string& text, int pair)
{
    if (pair < 0 || static_cast<std::size_t>(pair) >= CopulaPairs().size())
        return false;
    const bool holdsStem = text.find("dear") != std::string::npos || text.find("deaQ") != std::string::npos;
    // The length test keeps the subtraction in ReplaceEnding from wrapping below zero.
    return holdsStem && text.size() >= CopulaPairs()[pair].stem.size();
}

void ReplaceEnding(std::string& text, std::size_t length, std::string_view replacement)
{
    text.replace(text.size() - length, length, replacement);
}

} // namespace

std::span<const CopulaPairView> CopulaPairs()
{
    static const std::vector<CopulaPairView> pairs = [] {
        std::vector<CopulaPairView> list;
        for (std::size_t i = 0; i < data::kCopulaPairsCount; ++i)
            list.push_back({data::kCopulaPairs[i].form, data::kCopulaPairs[i].stem});
        return list;
    }();
    return pairs;
}

int ForwardCopulaRewrite(std::string& text, int formCode)
{
    if (formCode != kCopulaFormCode)
        return kNoCopulaPair;
    const auto pairs = CopulaPairs();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Table order decides: where one form is itself the ending of another, the earlier pair
        // wins.
        if (EndsWithSjis(text, pairs[i].form)) {
            ReplaceEnding(text, pairs[i].form.size(), pairs[i].stem);
            return static_cast<int>(i);
        }
    }
    return kNoCopulaPair;
}

bool BackwardCopulaRewrite(std::string& text, int formCode, int pair)
{
    if (formCode != kCopulaFormCode)
        return false;
    const auto pairs = CopulaPairs();
    if (UsesPair(text, pair)) {
        // The ending is cut by length and not compared: with a 9-byte stem, a 12-byte text keeps
        // its first 3 bytes whatever the other 9 are.
        ReplaceEnding(text, pairs[pair].stem.size(), pairs[pair].form);
        return true;
    }
    for (const auto& candidate : pairs) {
        if (EndsWithSjis(text, candidate.stem)) {
            ReplaceEnding(text, candidate.stem.size(), candidate.form);
            return true;
        }
    }
    return false;
}

} // namespace enja
