// The trigger bits that a node's codes mark through their names: the label of its
// category, the name of its Japanese category and the semantic categories of a code (with
// those it falls under) mark the same bits wherever they are met, so the tries are walked
// once for each code and the bits are copied after that.
#pragma once

#include "engine/enja/core/transfer/PatternActions.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace enja {

class TriggerMarks {
public:
    enum class Source { Label, JapaneseCategory, SemanticCategory };

    // Marks in the set the bits that the code of the source marks under the installed tables.
    void Mark(Source source, int code, TriggerSet& triggers);

private:
    struct Word {
        std::uint16_t index;
        DWORD bits;
    };
    using Words = std::vector<Word>;

    Words Find(Source source, int code);

    std::array<std::unordered_map<int, Words>, 3> bySource_;
    TriggerSet scratch_{};
};

// The marks of the installed tables, found anew for each installation, on each thread.
TriggerMarks& InstalledTriggerMarks();

} // namespace enja
