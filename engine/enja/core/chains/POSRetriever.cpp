/*
 * Passes tokens through and, at each sentence end, turns the markers among the sentence's tokens
 * into setting records. These are stored under the end token's serial before that token is
 * returned, so a later stage that receives it can already find them.
 */
#include "engine/enja/core/chains/POSRetriever.h"

#include "engine/framework/POSTokenTypes.h"
#include "engine/framework/TokenCode.h"

namespace enja {
namespace {

bool IsMarker(framework::TokenCode code)
{
    const std::uint32_t type = framework::TypeOf(code);
    // Relies on the marker types forming one unbroken range of values; a marker type outside it
    // would be recorded as a covered token.
    return type >= framework::kTokenStartSelectionRegion && type <= framework::kTokenEndPOSAdverbPhrase;
}

void Append(std::vector<POSSettingRecord>& records, POSSettingRecord record)
{
    if (!records.empty()) {
        POSSettingRecord& last = records.back();
        const bool literal =
            last.code == framework::kUntranslatedPOSCode || record.code == framework::kUntranslatedPOSCode;
        // Only the record just before is compared. An untranslated setting closing right after
        // another over the same tokens adds its code to that record by OR; two ordinary settings
        // stay separate.
        if (literal && last.tokens == record.tokens) {
            last.code |= record.code;
            return;
        }
    }
    records.push_back(std::move(record));
}

} // namespace

const std::vector<POSSettingRecord>* POSSettingsBySentence::Find(std::uint32_t serial) const
{
    // The pointer refers into the map: storing other serials leaves it valid, forgetting this one
    // does not.
    const auto found = settings_.find(serial);
    return found == settings_.end() ? nullptr : &found->second;
}

std::vector<POSSettingRecord> GatherPOSSettings(const std::vector<framework::TokenCode>& tokens)
{
    std::vector<POSSettingRecord> records;
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::uint32_t type = framework::TypeOf(tokens[i]);
        if (framework::IsPOSOpeningType(type)) {
            open.push_back(i);
        } else if (framework::IsPOSClosingType(type) && !open.empty()) {
            // For open A, x, open B, y, close, close, the first record is B with y and the second
            // A with x and y. Start markers never closed give no record.
            const std::size_t start = open.back();
            open.pop_back();
            POSSettingRecord record{framework::POSTokenTypesOfType(framework::TypeOf(tokens[start]))->code, {}};
            for (std::size_t k = start + 1; k < i; ++k)
                if (!IsMarker(tokens[k]))
                    record.tokens.push_back(tokens[k]);
            Append(records, std::move(record));
        }
    }
    return records;
}

framework::TokenCode POSRetriever::NextToken()
{
    const framework::TokenCode code = Pull();
    if (framework::TypeOf(code) == framework::kTokenEndOfSentence)
        GatherSettings(code);
    return code;
}

void POSRetriever::GatherSettings(framework::TokenCode end)
{
    std::vector<framework::TokenCode> tokens;
    if (!sentences_.Lookup(end, tokens))
        return;
    // Nothing is stored for an empty result, which is what makes Find return null for such a
    // sentence.
    std::vector<POSSettingRecord> records = GatherPOSSettings(tokens);
    if (!records.empty())
        store_.Store(framework::SerialOf(end), std::move(records));
}

} // namespace enja
