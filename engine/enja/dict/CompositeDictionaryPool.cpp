/*
 * Keeps composites that are not in use so that a later request for the same dictionaries, in the
 * same order and with the same rules pointer, can have one again. Give adds a composite at the
 * back and drops the oldest beyond the limit; Take removes the one it hands out, so two callers do
 * not get the same stored item. A mutex guards the list.
 */
#include "engine/enja/dict/CompositeDictionaryPool.h"

#include <algorithm>

namespace enja {

namespace {

std::vector<const DictionaryRep_EX*> MembersOf(const std::vector<Dictionary_EX>& dictionaries)
{
    std::vector<const DictionaryRep_EX*> members;
    members.reserve(dictionaries.size());
    for (const Dictionary_EX& dictionary : dictionaries)
        members.push_back(dictionary.GetRep());
    return members;
}

} // namespace

std::optional<Dictionary_EX> CompositeDictionaryPool::Take(const std::vector<Dictionary_EX>& dictionaries,
                                                           const void* rules)
{
    const std::vector<const DictionaryRep_EX*> members = MembersOf(dictionaries);
    const std::lock_guard lock(mutex_);
    // The one given back last is the one whose look-ups are the freshest.
    const auto found = std::find_if(kept_.rbegin(), kept_.rend(), [&](const Kept& kept) {
        return kept.rules == rules && kept.members == members;
    });
    if (found == kept_.rend())
        return std::nullopt;
    Dictionary_EX composite = found->composite;
    // A reverse iterator's base() is one element further on, so stepping once more before
    // converting gives the found element itself.
    kept_.erase(std::next(found).base());
    return composite;
}

void CompositeDictionaryPool::Give(const std::vector<Dictionary_EX>& dictionaries, const void* rules,
                                   Dictionary_EX composite)
{
    // The handles are kept beside the bare pointers so that a dictionary's address cannot pass to
    // another one while it serves as a key.
    Kept kept{MembersOf(dictionaries), rules, std::move(composite), dictionaries};
    // Declared before the lock because locals are destroyed in reverse order.
    std::optional<Kept> letGo; // released after the lock
    const std::lock_guard lock(mutex_);
    kept_.push_back(std::move(kept));
    if (kept_.size() > kMostKept) {
        letGo.emplace(std::move(kept_.front()));
        kept_.pop_front();
    }
}

std::size_t CompositeDictionaryPool::Size() const
{
    const std::lock_guard lock(mutex_);
    return kept_.size();
}

CompositeDictionaryPool& CompositeDictionaryPool::Shared()
{
    static CompositeDictionaryPool pool;
    return pool;
}

} // namespace enja
