/*
 * Keeps finished look-ups by text for one stamp at a time: Renew empties the map when the stamp
 * changes, and Remember turns away results made under another.
 */
#include "engine/enja/dict/RememberedLookUps.h"

#include "engine/enja/dict/Representations.h"
#include "engine/enja/tables/GrammarTables.h"

namespace enja {

std::optional<LookUpStamp> StampOf(const Dictionary_EX& wrapped)
{
    const std::optional<std::uint64_t> serial = wrapped.GetRep()->ChangeSerial();
    if (!serial)
        return std::nullopt;
    return LookUpStamp{*serial, wrapped.GetId(), &GrammarTables()};
}

bool RememberedLookUps::Renew(const LookUpStamp& stamp)
{
    if (stamp_ == stamp)
        return false;
    // The first stamp replaces none, so the answer is then false.
    const bool forgetting = stamp_.has_value();
    stamp_ = stamp;
    lookUps_.clear();
    return forgetting;
}

std::shared_ptr<const RememberedLookUp> RememberedLookUps::Find(std::string_view text) const
{
    // TextHash is transparent, so the view is searched for without building a std::string.
    const auto found = lookUps_.find(text);
    // The caller shares ownership, so its record outlives a later Renew.
    return found == lookUps_.end() ? nullptr : found->second;
}

void RememberedLookUps::Remember(std::string_view text, const LookUpStamp& stamp,
                                 std::shared_ptr<const RememberedLookUp> lookUp)
{
    if (stamp_ != stamp || lookUps_.size() >= kMostTexts || !IsWorthKeeping(text, *lookUp))
        return;
    if (lookUp->entries.empty())
        lookUp = lookUp->maybeLonger ? nothingButLonger_ : nothing_;
    lookUps_.try_emplace(std::string(text), std::move(lookUp));
}

bool RememberedLookUps::IsWorthKeeping(std::string_view text, const RememberedLookUp& lookUp)
{
    // With no entries, "abc" is kept but "abc def" is not; only a blank counts, not a tab.
    return !lookUp.entries.empty() || text.find(' ') == std::string_view::npos;
}

} // namespace enja
