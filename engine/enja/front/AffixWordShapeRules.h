// The word-shape rules that the guesser for undefined words walks: the prefix rules and
// then the suffix rules taken as one list of 270 rows, each handing out its derivation
// template. Only rows with a direct template make an entry by themselves (names beginning
// "Mac" or "Mc", names ending "ski").
#pragma once

#include "engine/enja/dict/WordShapeRules.h"
#include "engine/enja/front/AffixRuleIndex.h"
#include "engine/enja/front/AffixTables.h"

#include <memory>
#include <optional>
#include <vector>

namespace enja {

// One row's template as the guesser reads it.
class AffixWordShapeRule : public WordShapeRule {
public:
    explicit AffixWordShapeRule(const AffixTemplate& affixTemplate) : template_(affixTemplate) {}

    bool MakesEntry() const override { return template_.direct; }
    int SourcePOS() const override { return DerivedCategoryIndex(template_); }
    bool FlagA() const override { return DerivedCategoryMarked(template_); }
    std::string SubPOSText(int index, std::string_view word) const override;
    SHORT Weight() const override { return TemplatePreference(template_, 0); }
    std::string Translation(std::string_view prefix, std::string_view word, std::string_view suffix) const override;
    std::string Note(std::string_view text) const override { return RenderSecondText(template_.secondText, text); }
    int InflectionPattern() const override { return TemplateCode(template_, 0); }
    bool SemanticSlots(enja::SemanticSlots& slots, std::string_view categoryText) const override;

private:
    const AffixTemplate& template_;
};

class AffixWordShapeRules : public WordShapeRules {
public:
    AffixWordShapeRules();
    // The next row from position on (0 to 209 the prefix rows, 210 to 269 the suffix rows)
    // that matches the word, position then at the next group; null after the last row.
    const WordShapeRule* NextWordShapeRule(int& position, std::string_view word) const override;

private:
    // Walks one table from row; on a match gives the row, row then at the next group start.
    static std::optional<std::size_t> Walk(const AffixRuleIndex& table, std::size_t& row, std::string_view word);

    std::vector<AffixWordShapeRule> rules_; // by combined row
    std::shared_ptr<const AffixRuleIndex> prefixes_;
    std::shared_ptr<const AffixRuleIndex> suffixes_;
};

} // namespace enja
