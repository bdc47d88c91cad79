/*
 * Answers look-ups by running the process's matcher on a private copy of the text, which the
 * search may normalise in place, and turning the entry found into a MemoryEntry. That result holds
 * the dictionary's id and no pointer to it.
 */
#include "engine/enja/tma/TBE_Archive.h"

#include <string>

namespace enja {

namespace {

MemoryEntry MemoryEntryOf(const TBEEntry& entry)
{
    MemoryEntry memory;
    memory.dictionaryId = entry.dictionary != nullptr ? static_cast<WORD>(entry.dictionary->Id()) : 0;
    // Styles run upwards while the entry stores its targets from 23 down, so Target does the
    // mapping.
    for (int kind = kFirstStyle; kind <= kLastStyle; ++kind)
        memory.translations[static_cast<std::size_t>(kind - kFirstStyle)] = entry.Target(kind);
    return memory;
}

} // namespace

TBE_Archive::MyTBEDictionary::MyTBEDictionary(framework::TBEFile_Helper& helper)
    : TBEDictionary(&TheMortarTBE_BusyIndicator(), &helper)
{
}

std::unique_ptr<framework::TBEDictionary> TBE_Archive::NewDictionary(framework::TBEFile_Helper& helper)
{
    return std::make_unique<MyTBEDictionary>(helper);
}

std::optional<MemoryEntry> TBE_Archive::FindEntry(std::string_view text, int style, bool relaxed)
{
    std::string sentence(text);
    TBEEntry entry;
    if (!matcher_.FindExact(sentence, entry, style, relaxed))
        return std::nullopt;
    return MemoryEntryOf(entry);
}

std::optional<MemoryEntry> TBE_Archive::FindSimilar(std::string_view text, int style, int threshold)
{
    std::string sentence(text);
    std::vector<TBEEntry> results;
    if (!matcher_.FindBestSimilar(sentence, results, style, threshold))
        return std::nullopt;
    // Success guarantees a non-empty list; its front is the first kept entry in dictionary search
    // order.
    return MemoryEntryOf(results.front());
}

TBE_Archive& TheTBE_Archive()
{
    static TBE_Archive archive;
    return archive;
}

} // namespace enja
