#include "engine/framework/CompoundTokenDatabase.h"

namespace framework {

void CompoundTokenDatabase::StoreParts(TokenCode code, const std::vector<TokenCode>& parts)
{
    compounds_.try_emplace(SerialOf(code), parts);
}

void CompoundTokenDatabase::AppendPart(TokenCode code, TokenCode part)
{
    if (const auto found = compounds_.find(SerialOf(code)); found != compounds_.end())
        found->second.push_back(part);
}

bool CompoundTokenDatabase::Lookup(TokenCode code, std::vector<TokenCode>& parts) const
{
    const auto found = compounds_.find(SerialOf(code));
    if (found == compounds_.end())
        return false;
    if (&parts != &found->second)
        parts = found->second;
    return true;
}

void CompoundTokenDatabase::Remove(TokenCode code) { compounds_.erase(SerialOf(code)); }

} // namespace framework
