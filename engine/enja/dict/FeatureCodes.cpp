/*
 * Maps dictionary codes to grammar category indexes and back by way of the category name, using
 * one table built on first use. The rows are sorted by name, so a code is found by a linear scan
 * and a name by binary search.
 */
#include "engine/enja/dict/FeatureCodes.h"

#include "engine/enja/dict/DictionaryData.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <vector>

namespace enja {

std::span<const FeatureCode> FeatureCodeTable()
{
    static const std::vector<FeatureCode> table = [] {
        std::vector<FeatureCode> rows;
        for (std::size_t i = 0; i < data::kFeatureCodesCount; ++i)
            rows.push_back({data::kFeatureCodes[i].code, data::kFeatureCodes[i].name});
        return rows;
    }();
    return table;
}

int FeatureIndexFromCode(int code)
{
    const auto table = FeatureCodeTable();
    const auto row = std::find_if(table.begin(), table.end(), [code](const FeatureCode& f) { return f.code == code; });
    if (row == table.end() || row->name.empty())
        return 0;
    return GrammarTables().CategoryCode(row->name).value_or(code);
}

int FeatureCodeFromIndex(int index)
{
    const char* name = GrammarTables().CategoryName(index);
    if (!name)
        return 1;
    const auto table = FeatureCodeTable();
    // lower_bound gives the first name not less than the one sought, so the equality test below
    // tells a match from a neighbour.
    const auto row = std::lower_bound(table.begin(), table.end(), std::string_view(name),
                                      [](const FeatureCode& f, std::string_view n) { return f.name < n; });
    return row != table.end() && row->name == name ? row->code : 1;
}

} // namespace enja
