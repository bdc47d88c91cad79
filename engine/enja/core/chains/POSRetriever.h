// The chain stage that, at each sentence end, gathers the part-of-speech settings of the
// sentence back from the marker tokens among its source tokens, so that the sink can
// report which of the sentence's tokens each setting covered.
#pragma once

#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/PipelineStages.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <map>
#include <vector>

namespace enja {

// One setting of a sentence: its code and the source tokens it covers.
struct POSSettingRecord {
    WORD code = 0;
    std::vector<framework::TokenCode> tokens;
    friend bool operator==(const POSSettingRecord&, const POSSettingRecord&) = default;
};

// The settings of the chain's sentences, by the serial of each sentence's end token.
class POSSettingsBySentence {
public:
    void Store(std::uint32_t serial, std::vector<POSSettingRecord> records) { settings_[serial] = std::move(records); }
    // Null when the sentence had no settings.
    const std::vector<POSSettingRecord>* Find(std::uint32_t serial) const;
    // Drops the settings kept under a serial the chain has released.
    void Forget(std::uint32_t serial) { settings_.erase(serial); }

private:
    std::map<std::uint32_t, std::vector<POSSettingRecord>> settings_;
};

class POSRetriever : public framework::Filter {
public:
    POSRetriever(framework::CompoundTokenDatabase& sentences, POSSettingsBySentence& store)
        : sentences_(sentences), store_(store)
    {
    }

    // Passes every token on; at a sentence end, first stores that sentence's settings.
    framework::TokenCode NextToken() override;

private:
    void GatherSettings(framework::TokenCode end);

    framework::CompoundTokenDatabase& sentences_;
    POSSettingsBySentence& store_;
};

// The records of a sentence's tokens: each end marker closes the latest start marker still
// open and covers the tokens between them that are not markers; an end marker with none
// open is dropped. A literal setting and another setting over the same tokens become one
// record.
std::vector<POSSettingRecord> GatherPOSSettings(const std::vector<framework::TokenCode>& tokens);

} // namespace enja
