#include "engine/enja/front/AffixWordShapeRules.h"

#include "engine/enja/front/AffixRuleIndex.h"

#include <algorithm>

namespace enja {

std::string AffixWordShapeRule::SubPOSText(int index, std::string_view) const
{
    return FeatureOutput(template_.outputs.at(static_cast<std::size_t>(index)), {});
}

std::string AffixWordShapeRule::Translation(std::string_view prefix, std::string_view word,
                                            std::string_view suffix) const
{
    return std::string(prefix) + RenderJapanese(template_.japanese, {}, word, word) + std::string(suffix);
}

bool AffixWordShapeRule::SemanticSlots(enja::SemanticSlots& slots, std::string_view) const
{
    return TemplateSemanticSlots(template_, slots);
}

AffixWordShapeRules::AffixWordShapeRules()
    : prefixes_(IndexOfAffixRules(PrefixRules())), suffixes_(IndexOfAffixRules(SuffixRules()))
{
    for (const auto& rule : PrefixRules())
        rules_.emplace_back(*rule.affixTemplate);
    for (const auto& rule : SuffixRules())
        rules_.emplace_back(*rule.affixTemplate);
}

const WordShapeRule* AffixWordShapeRules::NextWordShapeRule(int& position, std::string_view word) const
{
    const std::size_t prefixRows = prefixes_->Rules().size();
    std::size_t row = position < 0 ? 0 : static_cast<std::size_t>(position);
    std::optional<std::size_t> found;
    if (row < prefixRows)
        found = Walk(*prefixes_, row, word);
    if (!found && row >= prefixRows) {
        std::size_t suffixRow = row - prefixRows;
        found = Walk(*suffixes_, suffixRow, word);
        row = suffixRow + prefixRows;
        if (found)
            *found += prefixRows;
    }
    position = static_cast<int>(row);
    return found ? &rules_[*found] : nullptr;
}

std::optional<std::size_t> AffixWordShapeRules::Walk(const AffixRuleIndex& table, std::size_t& row,
                                                     std::string_view word)
{
    const auto candidates = table.Candidates(word);
    std::string stem;
    for (auto candidate = std::lower_bound(candidates.begin(), candidates.end(), row); candidate != candidates.end();
         ++candidate) {
        if (table.MayMatch(*candidate, word) && table.MatchInto(*candidate, word, stem)) {
            row = table.NextGroupStart(*candidate);
            return *candidate;
        }
    }
    row = std::max(row, table.Rules().size());
    return std::nullopt;
}

} // namespace enja
