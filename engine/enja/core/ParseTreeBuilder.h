// The parse tree side of a sentence context: the user's part-of-speech ranges of the
// sentence, entered against its words and copied out for the analysis.
#pragma once

#include "engine/enja/core/RangeSettings.h"
#include "engine/enja/core/SentenceContext.h"

#include <vector>

namespace enja {

class ParseTreeBuilder {
public:
    explicit ParseTreeBuilder(SentenceContext& context) : context_(context) {}

    // Enters a setting over the context's words (see RangeSettingList::Add).
    int AddRangeSetting(const RangeSetting& setting, RangeSetting& out);
    // A copy of the context's settings; the answer is their size in bytes.
    std::size_t GetRangeSettings(std::vector<RangeSetting>& out) const { return context_.ranges.Copy(out); }
    static bool RangeKindAccepts(WORD code, int category) { return enja::RangeKindAccepts(code, category); }

private:
    SentenceContext& context_;
};

} // namespace enja
