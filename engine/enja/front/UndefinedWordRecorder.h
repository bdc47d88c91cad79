// What the front end's analysis chains ask of the chain's translator stage beyond the
// framework's seam: analysing sentences without translating them, and recording the
// tokens that no dictionary defines. The translation core's translator stage offers it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace enja {

// The tokens that no dictionary defines, by serial, with their texts.
using UndefinedWordMap = std::map<std::uint32_t, std::u16string>;

class UndefinedWordRecorder {
public:
    virtual ~UndefinedWordRecorder() = default;
    virtual void SetAnalysisOnly(bool on) = 0;
    // Where the undefined tokens go; null for nowhere.
    virtual void SetUndefinedWordMap(UndefinedWordMap* map) = 0;
};

} // namespace enja
