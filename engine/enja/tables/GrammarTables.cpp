#include "engine/enja/tables/GrammarTables.h"

#include "engine/enja/tables/GrammarData.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace enja {

namespace {

std::atomic<const GrammarTableSet*> installed{nullptr};

// The storage behind the built-in set.
struct BuiltInTables {
    std::vector<PositionDescriptor> descriptors;
    std::vector<CategorySetRow> categorySets;
    std::vector<SemanticHierarchyRecord> hierarchy;
    GrammarTableSet set;

    BuiltInTables()
        : descriptors(kPositionDescriptorCount),
          categorySets(kCategoryCount),
          hierarchy(data::kSemanticCategoryNamesCount)
    {
        for (std::size_t i = 0; i < data::kBuiltInDescriptorsCount; ++i)
            descriptors.at(data::kBuiltInDescriptors[i].number) = MakeDescriptor(data::kBuiltInDescriptors[i]);
        set.categoryNames = {data::kCategoryNames, data::kCategoryNamesCount};
        set.categoryNameIndex = {data::kCategoryNameIndex, data::kCategoryNameIndexCount};
        set.positionDescriptors = descriptors;
        set.categorySets = categorySets;
        set.semanticHierarchy = hierarchy;
        for (std::size_t i = 0; i < data::kBuiltInCategorySetsCount; ++i)
            AssignSets(data::kBuiltInCategorySets[i]);
    }

    static PositionDescriptor MakeDescriptor(const data::DescriptorRow& row)
    {
        PositionDescriptor d;
        d.bitCount = row.bitCount;
        d.firstBit = row.firstBit;
        d.value3 = row.value3;
        d.characters = row.characters;
        for (std::size_t i = 0; i < d.codes.size(); ++i)
            d.codes[i] = row.codes[i];
        d.defaultCharacter = row.defaultCharacter ? row.defaultCharacter[0] : '\0';
        return d;
    }

    void AssignSets(const data::CategorySetAssignment& row)
    {
        const auto code = set.CategoryCode(row.category);
        if (!code)
            throw std::logic_error(std::string("category sets name an unknown category: ") + row.category);
        for (std::size_t k = 0; k < 3; ++k)
            categorySets[*code].sets[k] = static_cast<BYTE>(row.sets[k]);
    }
};

} // namespace

std::optional<BYTE> PositionDescriptor::CodeOf(char c) const
{
    const auto at = characters.find(c);
    if (at == std::string_view::npos || at >= codes.size())
        return std::nullopt;
    return codes[at];
}

const char* GrammarTableSet::CategoryName(int code) const
{
    if (code < 0 || code >= kFirstPhraseCode || static_cast<std::size_t>(code) >= categoryNames.size())
        return nullptr;
    return categoryNames[code];
}

std::optional<int> GrammarTableSet::CategoryCode(std::string_view name) const
{
    // A code outside the name table sorts as an empty name, so a bad index cannot read past it.
    const auto nameOf = [this](WORD code) {
        const char* text = code < categoryNames.size() ? categoryNames[code] : nullptr;
        return std::string_view(text ? text : "");
    };
    const auto at = std::lower_bound(categoryNameIndex.begin(), categoryNameIndex.end(), name,
                                     [&](WORD code, std::string_view wanted) { return nameOf(code) < wanted; });
    if (at == categoryNameIndex.end() || name.empty() || nameOf(*at) != name)
        return std::nullopt;
    return *at;
}

CategorySetRow GrammarTableSet::CategorySets(int code) const
{
    if (code < 0 || static_cast<std::size_t>(code) >= categorySets.size())
        return {};
    return categorySets[code];
}

const PositionDescriptor* GrammarTableSet::Descriptor(int number) const
{
    if (number < 0 || static_cast<std::size_t>(number) >= positionDescriptors.size())
        return nullptr;
    return &positionDescriptors[number];
}

bool GrammarTableSet::HasHierarchyRecord(int code) const
{
    return code >= 0 && static_cast<std::size_t>(code) < semanticHierarchy.size();
}

std::span<const SemanticRelation> GrammarTableSet::RelationsOf(int code) const
{
    if (!HasHierarchyRecord(code))
        return {};
    const auto& record = semanticHierarchy[code];
    if (std::size_t{record.start} + record.count > semanticRelations.size())
        return {};
    return semanticRelations.subspan(record.start, record.count);
}

void InstallGrammarTables(const GrammarTableSet& tables)
{
    installed.store(&tables, std::memory_order_release);
}

const GrammarTableSet& GrammarTables()
{
    const auto* set = installed.load(std::memory_order_acquire);
    return set ? *set : BuiltInGrammarTables();
}

const GrammarTableSet& BuiltInGrammarTables()
{
    static const BuiltInTables tables;
    return tables.set;
}

} // namespace enja
