// The chain's store of compound tokens: each finished sentence's source tokens under the
// serial of its end token, read back by the translator and the sink.
#pragma once

#include "engine/framework/CompoundTokenDatabase.h"

namespace enja {

class SentenceTokensDatabase : public framework::CompoundTokenDatabase {
public:
    // The parts stored under the code's serial; false, parts left alone, when none.
    bool LookupSentenceParts(framework::TokenCode code, std::vector<framework::TokenCode>& parts) const
    {
        return Lookup(code, parts);
    }
};

} // namespace enja
