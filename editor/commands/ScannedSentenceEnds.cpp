/*
 * Turns the sentence ends a finder answered into sentence lengths for the document. The ends are
 * to be checked against the CR LF text first, then mapped to LF offsets, and only then turned into
 * lengths, because the subtraction counts on rising ends.
 */
#include "editor/commands/ScannedSentenceEnds.h"

#include "common/services/LineEnds.h"
#include "common/services/TextOffsetAdjuster.h"

namespace editor {
namespace {

// Moves every end at or after a changed position by the change, as the line-end
// conversion reports it.
class TextOffsetAdjuster_SentenceEndInfo final : public client::TextOffsetAdjuster {
public:
    explicit TextOffsetAdjuster_SentenceEndInfo(std::vector<std::uint32_t>& ends) : ends_(ends) {}
    void AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool) override
    {
        // The unsigned sum wraps, so a count of 4294967295 moves an end back by one.
        for (std::uint32_t& end : ends_)
            if (end >= offset)
                end += count;
    }

private:
    std::vector<std::uint32_t>& ends_;
};

} // namespace

bool SentenceEndsAreSound(const std::vector<std::uint32_t>& ends, std::size_t handedOut)
{
    // Starting from 0 makes the strict comparison refuse a first end of 0 too.
    std::uint32_t previous = 0;
    for (std::uint32_t end : ends) {
        if (end <= previous || end > handedOut)
            return false;
        previous = end;
    }
    return true;
}

std::vector<std::uint32_t> MapSentenceEndsToLF(std::u16string_view crlf, const std::vector<std::uint32_t>& ends)
{
    std::vector<std::uint32_t> moved = ends;
    TextOffsetAdjuster_SentenceEndInfo adjuster(moved);
    client::ConvertLineEndsToLF(crlf, adjuster);
    std::vector<std::uint32_t> mapped;
    // Moved ends 4, 4, 9 become 4, 9, so no empty sentence arises.
    for (std::uint32_t end : moved)
        if (end > (mapped.empty() ? 0 : mapped.back()))
            mapped.push_back(end);
    return mapped;
}

std::vector<std::uint32_t> SentenceLengthsFromEnds(const std::vector<std::uint32_t>& ends, bool& reachedEnd)
{
    std::vector<std::uint32_t> lengths = ends;
    // Goes backwards so that the entry before is still an end when it is subtracted: 5, 12, 20
    // become 5, 7, 8.
    for (std::size_t i = lengths.size(); i-- > 1;)
        lengths[i] -= lengths[i - 1];
    // With reachedEnd set, those three become 5, 7. A single length is kept and the flag stays
    // set.
    if (reachedEnd && lengths.size() > 1) {
        reachedEnd = false;
        lengths.pop_back();
    }
    if (lengths.empty())
        lengths.push_back(0);
    return lengths;
}

} // namespace editor
