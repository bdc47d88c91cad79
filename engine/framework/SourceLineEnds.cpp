/*
 * Records where a client's text used CR LF or a lone CR, and puts those line ends back later. Note
 * fills the map, and Restore and ClientLength look it up by the same offsets in the LF text. An LF
 * without an entry stays as it is.
 */
#include "engine/framework/SourceLineEnds.h"

namespace framework {

void SourceLineEnds::Note(std::u16string_view clientText, std::uint32_t offset)
{
    std::uint32_t handedOn = offset;
    for (std::size_t i = 0; i < clientText.size(); ++i, ++handedOn) {
        if (clientText[i] != u'\r')
            continue;
        const bool pair = i + 1 < clientText.size() && clientText[i + 1] == u'\n';
        forms_[handedOn] = pair ? u"\r\n" : u"\r";
        // Skipping the LF moves i but not handedOn: "a\r\nb" at offset 10 notes 11 as CR LF, and b
        // is 12.
        if (pair)
            ++i;
    }
}

std::u16string SourceLineEnds::Restore(std::u16string_view text, std::uint32_t offset,
                                       client::TextOffsetAdjuster& adjuster) const
{
    std::u16string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto found = text[i] == u'\n' ? forms_.find(offset + static_cast<std::uint32_t>(i)) : forms_.end();
        if (found == forms_.end()) {
            out.push_back(text[i]);
            continue;
        }
        if (found->second.size() == 2)
            adjuster.AdjustForInsertion(static_cast<std::uint32_t>(out.size()), 1, true);
        out += found->second;
    }
    return out;
}

std::uint32_t SourceLineEnds::ClientLength(std::uint32_t offset, std::uint32_t length) const
{
    std::uint32_t pairs = 0;
    // Starting at lower_bound keeps the subtraction from wrapping, and offset + length is never
    // formed, so it cannot overflow.
    for (auto it = forms_.lower_bound(offset); it != forms_.end() && it->first - offset < length; ++it)
        pairs += it->second.size() == 2 ? 1 : 0;
    return length + pairs;
}

void SourceLineEnds::ForgetBefore(std::uint32_t offset) { forms_.erase(forms_.begin(), forms_.lower_bound(offset)); }

} // namespace framework
