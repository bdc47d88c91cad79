/*
 * Orders stored entries lexicographically through tuples of references, without copying the
 * fields.
 */
#include "engine/enja/dictservice/UDEntryOrder.h"

#include <tuple>

namespace enja {

namespace {

auto Fields(const UDEntryInOSS_EX& entry)
{
    // Entries differing only in a field missing from this list would count as the same one.
    return std::tie(entry.partOfSpeech, entry.verbSubtype, entry.prepositionSubtype, entry.adjectiveSubtype,
                    entry.preference, entry.weight, entry.flags, entry.form, entry.semanticSlot, entry.translation,
                    entry.translationInflection, entry.postposition);
}

} // namespace

bool UDEntryLess(const UDEntryInOSS_EX& a, const UDEntryInOSS_EX& b)
{
    return Fields(a) < Fields(b);
}

} // namespace enja
