/*
 * Keeps each translated sentence beside its word ranges, and the whole translation beside them in
 * a buffer. Start sets the source, each engine write then takes the next piece of it, and the
 * look-ups walk the sentences adding up output lengths, because word ranges count from their own
 * sentence's start. Those sums are in LF positions, while the buffer has CR LF line ends, so
 * positions in the buffer must go through the CR LF look-up.
 */
#include "typing/TranslationRecords.h"

#include "common/services/LineEnds.h"

#include <algorithm>

namespace typing {

namespace {

bool RangeInside(const client::TextRange& range, std::size_t length)
{
    // The sum is taken in 64 bits, so that narrower fields cannot wrap round to a small end. An
    // empty range at the very end counts as inside.
    return std::uint64_t{range.start} + range.length <= length;
}

bool AllInside(const std::vector<client::TextRange>& ranges, std::size_t length)
{
    return std::all_of(ranges.begin(), ranges.end(),
                       [length](const client::TextRange& range) { return RangeInside(range, length); });
}

bool RangeHolds(const client::TextRange& range, std::size_t x)
{
    // Half-open, so the end belongs to the next word and an empty range holds nothing.
    return range.start <= x && x < std::uint64_t{range.start} + range.length;
}

bool IsLineEndCR(std::u16string_view text, std::size_t i)
{
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
}

} // namespace

void TranslationRecords::Start(std::u16string engineSource)
{
    source_ = std::move(engineSource);
    consumed_ = 0;
    recording_ = true;
    sentences_.clear();
    buffer_.clear();
}

void TranslationRecords::Clear()
{
    // With the count back at 0, the next source piece would start again at the beginning of the
    // kept source.
    consumed_ = 0;
    recording_ = false;
    sentences_.clear();
    buffer_.clear();
}

std::u16string TranslationRecords::NextSourcePiece(int count)
{
    const std::size_t from = std::min(consumed_, source_.size());
    const std::size_t rest = source_.size() - from;
    // The sign is tested before the cast, which would turn -1 into a huge number.
    const std::size_t take = count < 0 ? rest : std::min(rest, static_cast<std::size_t>(count));
    consumed_ = from + take;
    return source_.substr(from, take);
}

void TranslationRecords::AppendTranslatedSentence(std::vector<client::DictSourceEntry> words, int consumed,
                                                  std::u16string_view output)
{
    // The flag stays off until the next Start, even if later writes report a count.
    if (consumed == 0)
        recording_ = false;
    if (recording_ && consumed > 0) {
        SentenceRecord record;
        record.source = NextSourcePiece(consumed);
        record.output = std::u16string(output);
        const std::size_t pieceLength = record.source.size();
        const std::size_t outputLength = record.output.size();
        // One range outside its text drops the whole word record. Both lengths are read from the
        // record before the words move into it.
        std::erase_if(words, [pieceLength, outputLength](const client::DictSourceEntry& word) {
            return !AllInside(word.SourceRanges(), pieceLength) || !AllInside(word.TargetRanges(), outputLength);
        });
        record.words = std::move(words);
        sentences_.push_back(std::move(record));
    }
    client::TextOffsetAdjuster none;
    buffer_ += client::ConvertLineEndsToCRLF(output, none);
}

std::optional<WordLocation> TranslationRecords::LocateWord(std::size_t position) const
{
    std::size_t start = 0;
    for (std::size_t s = 0; s < sentences_.size(); ++s) {
        const SentenceRecord& sentence = sentences_[s];
        const std::size_t end = start + sentence.output.size();
        // Where two sentences meet, the first one is tried too, but no range inside its output
        // reaches its end. With outputs "ab" and "cd", position 2 finds nothing in the first and
        // becomes offset 0 in the second.
        if (position >= start && position <= end) {
            const std::size_t offset = position - start;
            for (std::size_t w = 0; w < sentence.words.size(); ++w) {
                for (const client::TextRange& range : sentence.words[w].TargetRanges()) {
                    if (RangeHolds(range, offset))
                        return WordLocation{s, w, {start + range.start, start + range.start + range.length}};
                }
            }
        }
        start = end;
    }
    return std::nullopt;
}

std::optional<WordRange> TranslationRecords::GetWordRange(std::size_t position) const
{
    if (const std::optional<WordLocation> location = LocateWord(position))
        return location->range;
    return std::nullopt;
}

std::optional<WordRange> TranslationRecords::GetWordRangeCRLF(std::u16string_view crlfText, std::size_t position) const
{
    const std::optional<WordRange> range = GetWordRange(CRLFToLFPosition(crlfText, position));
    if (!range)
        return std::nullopt;
    return WordRange{LFToCRLFPosition(crlfText, range->start), LFToCRLFPosition(crlfText, range->end)};
}

std::size_t TranslationRecords::SentenceStart(std::size_t sentence) const
{
    std::size_t start = 0;
    // An index past the last sentence gives the length of the whole translation.
    for (std::size_t s = 0; s < sentence && s < sentences_.size(); ++s)
        start += sentences_[s].output.size();
    return start;
}

void TranslationRecords::ReplaceSentence(std::size_t sentence, std::u16string output,
                                         std::vector<client::DictSourceEntry> words)
{
    if (sentence >= sentences_.size())
        return;
    // The buffer is left as it was; SetBuffer changes it separately.
    sentences_[sentence].output = std::move(output);
    sentences_[sentence].words = std::move(words);
}

std::optional<WordRange> TranslationRecords::WordNear(std::size_t position, bool forward, std::size_t length) const
{
    if (forward) {
        for (std::size_t p = position; p < length; ++p) {
            if (const std::optional<WordRange> range = GetWordRange(p))
                return range;
        }
        return std::nullopt;
    }
    // Position 0 has to be tried before the loop ends, and the unsigned p must not be decremented
    // below it, so the exit test stands at the bottom.
    for (std::size_t p = std::min(position, length);; --p) {
        if (const std::optional<WordRange> range = GetWordRange(p))
            return range;
        if (p == 0)
            return std::nullopt;
    }
}

std::optional<WordRange> TranslationRecords::PreviousWord(std::size_t selectionStart) const
{
    const std::size_t from = selectionStart <= 1 ? 0 : selectionStart - 1;
    return WordNear(from, false, from + 1);
}

std::optional<WordRange> TranslationRecords::NextWord(std::size_t selectionEnd, std::size_t length) const
{
    // The selection end is exclusive, so it is already the first position after the selection.
    return WordNear(selectionEnd, true, length);
}

std::size_t CRLFToLFPosition(std::u16string_view crlfText, std::size_t position)
{
    const std::size_t end = std::min(position, crlfText.size());
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (IsLineEndCR(crlfText, i))
            ++dropped;
    }
    // In "a\r\nb" position 3 becomes 2, and positions 1 and 2, on either side of the CR, both
    // become 1. Any excess past the end is kept.
    return position - dropped;
}

std::size_t LFToCRLFPosition(std::u16string_view crlfText, std::size_t position)
{
    std::size_t lf = 0;
    std::size_t i = 0;
    // The CR is stepped over without being counted: in "a\r\nb" position 2 becomes 3.
    for (; i < crlfText.size() && lf < position; ++i) {
        if (!IsLineEndCR(crlfText, i))
            ++lf;
    }
    // A position at a line end lies before its CR.
    return i + (position - lf);
}

} // namespace typing
