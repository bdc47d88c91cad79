// The readers of the rule tables of a GrammarTableSet: each checks a record against the
// bounds of its table before handing it out. The pools are addressed in steps of 8 bytes.
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/TableSlice.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace enja {

using tables::Slice;

namespace {

constexpr WORD kRequireMask = 0x100;
constexpr WORD kForbidMask = 0x200;
constexpr std::size_t kWordsPerPoolIndex = 4;

} // namespace

std::span<const WORD> GrammarTableSet::ConstraintRecord(int index) const
{
    if (index <= 0)
        return {};
    const std::size_t start = kWordsPerPoolIndex * static_cast<std::size_t>(index);
    if (start >= constraintPool.size())
        return {};
    const WORD head = constraintPool[start];
    const FeatureTypeRecord* type = FeatureType(head & 0xFF);
    if (type == nullptr)
        return {};
    const std::size_t masks = ((head & kRequireMask) ? 1 : 0) + ((head & kForbidMask) ? 1 : 0);
    const std::size_t length = 1 + masks * type->wordCount;
    if (length > constraintPool.size() - start)
        return {};
    return constraintPool.subspan(start, length);
}

std::span<const WORD> GrammarTableSet::Program(const AnalysisRuleRecord& rule) const
{
    return Slice(programPool, kWordsPerPoolIndex * rule.programStart, rule.programLength);
}

std::string_view GrammarTableSet::FeatureSetText(int index) const
{
    if (index <= 0)
        return {};
    const auto bytes = std::as_bytes(programPool);
    return tables::ZeroEndedText({reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                                 sizeof(WORD) * kWordsPerPoolIndex * static_cast<std::size_t>(index));
}

bool GrammarTableSet::IsCommaListRule(int number) const
{
    return number > 0 && static_cast<std::size_t>(number) < commaListRules.size() && commaListRules[number] != 0;
}

std::span<const RightKeyPair> GrammarTableSet::RightKeys(int start) const
{
    if (start < 0 || static_cast<std::size_t>(start) >= rightKeyLists.size())
        return {};
    const auto list = rightKeyLists.subspan(start);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].key == kEndOfRightKeys)
            return list.first(i + 1);
    }
    return {};
}

std::span<const RightKeyPair> GrammarTableSet::RightKeysOnward(int start) const
{
    if (start < 0 || static_cast<std::size_t>(start) >= rightKeyLists.size())
        return {};
    // A list has an end when some end pair lies at or after its start; the table's last
    // pair is one in any table that is not damaged.
    for (std::size_t i = rightKeyLists.size(); i-- > static_cast<std::size_t>(start);)
        if (rightKeyLists[i].key == kEndOfRightKeys)
            return rightKeyLists.subspan(static_cast<std::size_t>(start));
    return {};
}

const GrammarRule* GrammarTableSet::GrammarRuleAt(int number) const
{
    return tables::NumberedRecord(grammarRules, number);
}

std::span<const RuleItem> GrammarTableSet::ItemsOf(const GrammarRule& rule) const
{
    return Slice(ruleItems, rule.firstItem, rule.itemCount);
}

std::span<const TemplateRecord> GrammarTableSet::TemplatesOf(const RuleItem& item) const
{
    return Slice(templateRecords, item.firstRecord, item.recordCount);
}

std::span<const RuleAction> GrammarTableSet::ActionsOf(const GrammarRule& rule) const
{
    return Slice(ruleActions, rule.firstAction, rule.actionCount);
}

} // namespace enja
