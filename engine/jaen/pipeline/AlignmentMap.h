// The word alignment of a markup chain's translated sentences: under the serial of each
// sentence's end token, the aligned word pairs (source token codes, then the target Word
// tokens that translate them). The translation filter writes it; the annotator and the
// terminal consumer read it.
#pragma once

#include "engine/framework/SentenceAlignments.h"

#include <map>
#include <vector>

namespace jaen {

using AlignmentRecord = framework::AlignmentGroup;

class AlignmentMap : public framework::SentenceAlignments {
public:
    void Set(framework::TokenCode end, std::vector<AlignmentRecord> records)
    {
        records_[framework::SerialOf(end)] = std::move(records);
    }
    bool Find(std::uint32_t endSerial, std::vector<AlignmentRecord>& records) const override
    {
        const auto found = records_.find(endSerial);
        if (found == records_.end())
            return false;
        records = found->second;
        return true;
    }

private:
    std::map<std::uint32_t, std::vector<AlignmentRecord>> records_;
};

} // namespace jaen
