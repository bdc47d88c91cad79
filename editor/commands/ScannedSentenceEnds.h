// The sentence ends a finder answered for a text, as the document applies them: checked
// against the text that was handed out, moved from the CR LF text the finder read to the
// document's LF text, and turned into the lengths of consecutive sentences, the last one
// dropped when the finder read the whole text (its end is only the end of the text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace editor {

// Whether the ends rise strictly, hold no 0 and lie within the first `handedOut`
// characters: only such ends cut a text into sentences.
bool SentenceEndsAreSound(const std::vector<std::uint32_t>& ends, std::size_t handedOut);

// The ends (sound for `crlf`) as offsets of the text with LF line ends; an end that falls
// between a CR and its LF joins the end before the pair, and ends that come to coincide
// with the one before them, or with the start, are left out.
std::vector<std::uint32_t> MapSentenceEndsToLF(std::u16string_view crlf, const std::vector<std::uint32_t>& ends);

// The lengths of the sentences that the ascending ends cut off, from the start of the text
// on. When `reachedEnd` is set and more than one length is left, the last is dropped and
// `reachedEnd` cleared. No length at all gives the single length 0.
std::vector<std::uint32_t> SentenceLengthsFromEnds(const std::vector<std::uint32_t>& ends, bool& reachedEnd);

} // namespace editor
