// The state flags of a sentence as a TMX unit carries them: one property per flag, in the
// order they are written, each naming its flag byte and bit.
#pragma once

#include "editor/document/SentenceInfo.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace editor {

struct TmxFlagProperty {
    std::u16string_view type;
    bool second; // in the second flag byte
    std::uint8_t bit;
};

inline constexpr std::array<TmxFlagProperty, 9> kTmxFlagProperties = {{
    {u"NeedsScanning", false, SentenceInfo::kEndsUnchecked},
    {u"MachineTranslated", false, SentenceInfo::kMachineTranslated},
    {u"Locked", false, SentenceInfo::kLocked},
    {u"TranslateAsSrc", false, SentenceInfo::kUseSourceAsTranslation},
    {u"PostEdited", false, SentenceInfo::kPostEdited},
    {u"BookMarked", false, SentenceInfo::kBookMarked},
    {u"NeedsMachineTranslation", false, SentenceInfo::kNeedsTranslation},
    {u"SrcChangedSinceTrg", false, SentenceInfo::kSourceChangedAfterTranslation},
    {u"ManualEndOfSentence", true, SentenceInfo::kUserSentenceEnd},
}};

} // namespace editor
