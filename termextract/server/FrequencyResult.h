// One term of a finished run as a client reads it: its text, count, kind, the offsets of its
// occurrences and its segments with their codes, copied when the result array is made. Each
// live result holds the library's module.
#pragma once

#include "termextract/server/TermExtractorLib.h"
#include "termextract/TermRecord.h"

#include "platform/com/ComObject.h"
#include "platform/com/Module.h"

#include <string>

namespace termextract {

class FrequencyResult final : public com::ComObject<FrequencyResult, IFrequencyResult> {
public:
    FrequencyResult(std::u16string text, TermRecord record);

    IFrequencyResult_METHODS

private:
    com::ModuleLock lock_;
    std::u16string text_;
    TermRecord record_;
};

} // namespace termextract
