#include "engine/enja/core/generate/SourcePOSCodes.h"

#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <vector>

namespace enja {

namespace {

// No dictionary code is this: the slot has not been found yet.
constexpr int kNotFound = INT_MIN;

// By category code below the named ones, its dictionary code or kNotFound.
struct FoundCodes {
    std::vector<int> byKind;
};

} // namespace

int SourcePOSCodeOf(int kind)
{
    FoundCodes& found = KeptForInstalledTables<FoundCodes>([] {
        const std::size_t named = std::min<std::size_t>(GrammarTables().categoryNames.size(), kFirstPhraseCode);
        return std::make_unique<FoundCodes>(FoundCodes{std::vector<int>(named, kNotFound)});
    });
    if (kind < 0 || static_cast<std::size_t>(kind) >= found.byKind.size())
        return DictionaryCodeOfFeature(kind);
    int& code = found.byKind[static_cast<std::size_t>(kind)];
    if (code == kNotFound)
        code = DictionaryCodeOfFeature(kind);
    return code;
}

} // namespace enja
