/*
 * Maps a translation kind to its slot in targets, counting down: 23 is slot 0, 22 slot 1, 21 slot
 * 2.
 */
#include "engine/enja/tma/TBEEntry.h"

#include <stdexcept>

namespace enja {

namespace {

std::size_t TargetIndex(int kind)
{
    if (kind < kKindThirdTarget || kind > kKindFirstTarget)
        throw std::out_of_range("a translation kind is 21, 22 or 23");
    return static_cast<std::size_t>(kKindFirstTarget - kind);
}

} // namespace

std::string& TBEEntry::Target(int kind) { return targets[TargetIndex(kind)]; }

const std::string& TBEEntry::Target(int kind) const { return targets[TargetIndex(kind)]; }

bool TBEEntry::HasKind(int kind) const
{
    // The range test precedes Target, so an unknown kind gives false, not an exception.
    return kind >= kKindThirdTarget && kind <= kKindFirstTarget && !Target(kind).empty();
}

} // namespace enja
