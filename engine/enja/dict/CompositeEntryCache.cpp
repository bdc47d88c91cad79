/*
 * Answers a composite's look-ups from a map of text to entries once the cache is on, and finds the
 * kept object that stands for a given entry. The first look-up of a text asks the members and
 * stores what they gave; later ones iterate over the stored entries. The cache's lock covers each
 * access to the map but is released while members are asked.
 */
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/CompositeEntryCache.h"

#include <optional>

namespace enja {

namespace {

CompositeDictionaryRep_EX& CompositeOf(const Dictionary_EX& composite)
{
    // A dictionary whose representation is not a composite makes this reference cast throw
    // std::bad_cast.
    return dynamic_cast<CompositeDictionaryRep_EX&>(*composite.GetRep());
}

bool SameDictionaryAndHeadword(const Entry_EX& a, const Entry_EX& b)
{
    return a.GetDictionary().GetRep() == b.GetDictionary().GetRep() && a.GetHeadword() == b.GetHeadword();
}

// The kept entry that is the entry, else the first of the same dictionary and headword.
std::optional<Entry_EX> FindKept(const CompositeEntryCache& cache, const Entry_EX& entry)
{
    std::optional<Entry_EX> similar;
    for (const auto& [text, entries] : cache.entries) {
        for (const Entry_EX& kept : entries) {
            if (kept.IsSameEntry(entry))
                return kept;
            // Only a fallback: the search goes on, because the very same entry may still be kept
            // under a later text.
            if (!similar && SameDictionaryAndHeadword(kept, entry))
                similar = kept;
        }
    }
    return similar;
}

} // namespace

void CompositeDictionaryRep_EX::EnableEntryCache()
{
    if (!entryCache_)
        entryCache_ = std::make_unique<CompositeEntryCache>();
}

ForwardIterator<Entry_EX> CompositeDictionaryRep_EX::CachedLookup(std::string_view text,
                                                                   MaybeAnyLongerCallback* callback)
{
    {
        std::lock_guard guard(entryCache_->lock);
        const auto kept = entryCache_->entries.find(text);
        if (kept != entryCache_->entries.end())
            return MakeIteratorOver(kept->second);
    }
    std::vector<Entry_EX> found;
    for (const Dictionary_EX& member : members_)
        member.CollectByText(text, callback, found);
    std::lock_guard guard(entryCache_->lock);
    // If another look-up stored this text while the lock was free, emplace leaves that vector in
    // place and it is the one answered. An empty result is stored too, so a text without entries
    // is not asked for again.
    const auto [kept, added] = entryCache_->entries.emplace(std::string(text), std::move(found));
    return MakeIteratorOver(kept->second);
}

Entry_EX CompositeDictionaryRep_EX::CopyOfEntry(const Entry_EX& entry)
{
    if (!entryCache_)
        return entry;
    {
        std::lock_guard guard(entryCache_->lock);
        if (std::optional<Entry_EX> kept = FindKept(*entryCache_, entry))
            return *kept;
    }
    // Called with the lock released, since CachedLookup takes the same non-recursive mutex. It is
    // run for its effect on the map; the search below then falls back to the entry itself.
    CachedLookup(entry.GetHeadword(), nullptr);
    std::lock_guard guard(entryCache_->lock);
    return FindKept(*entryCache_, entry).value_or(entry);
}

void EnableEntryCache(const Dictionary_EX& composite) { CompositeOf(composite).EnableEntryCache(); }

Entry_EX CompositeCopyOfEntry(const Dictionary_EX& composite, const Entry_EX& entry)
{
    return CompositeOf(composite).CopyOfEntry(entry);
}

} // namespace enja
