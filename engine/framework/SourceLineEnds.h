// The client's own line ends behind the LF line ends a chain reads: the source producer
// notes every line end that came as CR LF or as a lone CR, by its offset in the characters
// it handed on, so that the terminal consumer can give a sentence's count and word ranges
// back in the client's characters whatever line ends the client used.
#pragma once

#include "common/services/TextOffsetAdjuster.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace framework {

class SourceLineEnds {
public:
    // Notes the CR LF pairs and lone CRs of a text as the client gave it, whose LF form
    // (one LF for each) is handed on from `offset`.
    void Note(std::u16string_view clientText, std::uint32_t offset);
    // Notes that the lone CR noted at `offset` was the first half of a CR LF whose LF came
    // with the client's next piece.
    void CompletePair(std::uint32_t offset) { forms_[offset] = u"\r\n"; }

    // The LF text handed on from `offset` with each line end as the client gave it; every
    // CR put back in front of an LF is reported to the adjuster as one character inserted
    // (growing at start), as client::ConvertLineEndsToCRLF reports it.
    std::u16string Restore(std::u16string_view text, std::uint32_t offset,
                           client::TextOffsetAdjuster& adjuster) const;
    // The client's count of the `length` characters handed on from `offset`.
    std::uint32_t ClientLength(std::uint32_t offset, std::uint32_t length) const;

    // Forgets the line ends before the offset, which no sentence reaches back to any more.
    void ForgetBefore(std::uint32_t offset);

private:
    // The client's line end at each noted offset: u"\r\n" or u"\r".
    std::map<std::uint32_t, std::u16string_view> forms_;
};

} // namespace framework
