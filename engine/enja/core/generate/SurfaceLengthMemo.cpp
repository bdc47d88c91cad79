/*
 * Looks a stored translation up in the slot its hash picks and, when that slot is unused or holds
 * another text, works the length out and overwrites it, so two texts that share a slot displace
 * each other.
 */
#include "engine/enja/core/generate/SurfaceLengthMemo.h"

#include "engine/enja/core/transfer/SurfaceLength.h"

#include <algorithm>
#include <functional>

namespace enja {

namespace {

constexpr int kWidthKept = 0;

} // namespace

WORD SurfaceLengthMemo::Length(std::string_view storedText, std::string_view englishWord)
{
    // A surface-form translation's length depends on the English word too: never kept.
    if (storedText.size() > kLongestKept || storedText.starts_with(kUseSurfaceForm))
        return TranslationSurfaceLength(storedText, englishWord, kWidthKept);
    Slot& slot = slots_[std::hash<std::string_view>{}(storedText) % kSlotCount];
    // An empty text has size 0 and an unused slot 0xFF, so the two are not confused; kept texts
    // have at most 29 bytes and cannot reach 0xFF.
    const std::string_view kept(slot.text.data(), slot.size == kEmpty ? 0 : slot.size);
    if (slot.size != kEmpty && kept == storedText)
        return slot.length;
    slot.length = TranslationSurfaceLength(storedText, englishWord, kWidthKept);
    std::copy(storedText.begin(), storedText.end(), slot.text.begin());
    slot.size = static_cast<std::uint8_t>(storedText.size());
    return slot.length;
}

SurfaceLengthMemo& SurfaceLengthMemo::OfThread()
{
    thread_local SurfaceLengthMemo memo;
    return memo;
}

} // namespace enja
