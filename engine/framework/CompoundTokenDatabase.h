// Tokens that stand for a list of other tokens, such as a finished sentence: the part
// codes kept under the compound token's serial. Used by the stages of one chain, pulled by
// one thread, so it takes no lock.
#pragma once

#include "engine/framework/TokenCode.h"

#include <map>
#include <vector>

namespace framework {

class CompoundTokenDatabase {
public:
    virtual ~CompoundTokenDatabase() = default;

    // Keeps a copy of the parts under the code's serial; nothing changes when an entry is
    // already there.
    virtual void StoreParts(TokenCode code, const std::vector<TokenCode>& parts);
    // Appends one part to the entry of the code's serial; nothing happens without one.
    virtual void AppendPart(TokenCode code, TokenCode part);

    // Copies the stored parts into `parts`; false, leaving `parts` alone, when none.
    bool Lookup(TokenCode code, std::vector<TokenCode>& parts) const;
    void Remove(TokenCode code);

private:
    std::map<std::uint32_t, std::vector<TokenCode>> compounds_;
};

} // namespace framework
