#include "engine/enja/core/sentence/NarrowStandIns.h"

#include "engine/enja/core/shared/NarrowOffsets.h"
#include "platform/text/CodePage.h"
#include "platform/text/Conversion.h"

#include <algorithm>

namespace enja {
namespace {

// U+30FB in code page 932.
constexpr std::string_view kNoRoomLeft = "\x81\x45";

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The units of the character at position: a surrogate pair, or one unit.
std::size_t CharacterUnits(std::u16string_view text, std::size_t position)
{
    // A high surrogate without its low one counts as one unit, so a broken pair neither reads past
    // the end nor swallows the next character.
    return IsHighSurrogate(text[position]) && position + 1 < text.size() && IsLowSurrogate(text[position + 1]) ? 2
                                                                                                                : 1;
}

bool IsUserDefined(char16_t c)
{
    return c >= NarrowStandIns::kFirstStandIn && c < NarrowStandIns::kFirstStandIn + NarrowStandIns::kStandInCount;
}

} // namespace

void NarrowStandIns::NoteOwnCharacters(std::u16string_view text)
{
    for (const char16_t c : text)
        if (IsUserDefined(c))
            own_[c - kFirstStandIn] = true;
}

void NarrowStandIns::AppendNarrow(std::string& narrow, std::u16string_view text, std::vector<std::uint32_t>* bytesBefore)
{
    const std::size_t textStart = narrow.size();
    // Each unit below 0x80 is one byte, so the offsets can simply be counted. An empty text also
    // ends here, and the code below relies on that.
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
        for (const char16_t c : text) {
            if (bytesBefore)
                bytesBefore->push_back(static_cast<std::uint32_t>(narrow.size() - textStart));
            narrow += static_cast<char>(c);
        }
        return;
    }
    bool replaced = false;
    const std::string whole = text::FromUtf16(text, CP_SHIFT_JIS, &replaced);
    if (!replaced) {
        narrow += whole;
        if (bytesBefore) {
            const std::vector<std::uint32_t> before = NarrowBytesBefore(text, whole);
            // The last entry is left out because bytesBefore takes none for the text's end.
            bytesBefore->insert(bytesBefore->end(), before.begin(), before.end() - 1);
        }
        return;
    }
    // Character by character: those the code page holds as it converts them, the others
    // unit by unit as their stand-ins.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t units = CharacterUnits(text, i);
        const std::u16string_view character = text.substr(i, units);
        bool lost = IsSurrogate(character.front());
        const std::string converted = lost ? std::string() : text::FromUtf16(character, CP_SHIFT_JIS, &lost);
        if (lost) {
            AppendStandIns(narrow, character, bytesBefore, textStart);
        } else {
            if (bytesBefore)
                bytesBefore->push_back(static_cast<std::uint32_t>(narrow.size() - textStart));
            narrow += converted;
        }
        i += units;
    }
}

void NarrowStandIns::AppendStandIns(std::string& narrow, std::u16string_view units,
                                    std::vector<std::uint32_t>* bytesBefore, std::size_t textStart)
{
    for (const char16_t unit : units) {
        if (bytesBefore)
            bytesBefore->push_back(static_cast<std::uint32_t>(narrow.size() - textStart));
        const char16_t standIn = StandInOf(unit);
        // U+30FB takes two bytes as well, so later offsets are built the same way, but no pair is
        // recorded for it and ToUtf16 cannot give the unit back.
        narrow += standIn == 0 ? std::string(kNoRoomLeft) : text::FromUtf16(std::u16string_view(&standIn, 1), CP_SHIFT_JIS);
    }
}

char16_t NarrowStandIns::StandInOf(char16_t unit)
{
    const auto found = std::find_if(standIns_.begin(), standIns_.end(), [unit](const StandIn& s) { return s.unit == unit; });
    if (found != standIns_.end())
        return found->standIn;
    while (nextFree_ < kStandInCount && own_[nextFree_])
        ++nextFree_;
    if (nextFree_ == kStandInCount)
        return 0;
    const auto standIn = static_cast<char16_t>(kFirstStandIn + nextFree_++);
    standIns_.push_back({unit, standIn});
    return standIn;
}

std::u16string NarrowStandIns::ToUtf16(std::string_view narrow) const
{
    std::u16string wide = text::ToUtf16(narrow, CP_SHIFT_JIS);
    if (standIns_.empty())
        return wide;
    for (char16_t& c : wide) {
        if (!IsUserDefined(c))
            continue;
        // A user-defined character without a pair is the text's own and stays. One unit replaces
        // one unit, so the length does not change.
        const auto found = std::find_if(standIns_.begin(), standIns_.end(), [c](const StandIn& s) { return s.standIn == c; });
        if (found != standIns_.end())
            c = found->unit;
    }
    return wide;
}

} // namespace enja
