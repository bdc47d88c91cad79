/*
 * Records, sentence by sentence, what an engine consumed and wrote, and turns a position in either
 * pane back into the sentence and word around it. Append cuts the next piece off the stored
 * source, so Start must come first and the sentences must arrive in text order. The look-up sums
 * the recorded lengths into start offsets, moves the pane position into the CR LF form those
 * lengths are counted in, searches there, and moves the offsets it set back to LF.
 * ComputeHighlightRanges then joins two look-up states, one for each end of a selection, into
 * marker ranges for one pane.
 */
#include "quick/Correspondence.h"

#include "common/services/LineEnds.h"

#include <algorithm>

namespace quick {
namespace {

using client::DictSourceEntry;
using client::TextRange;

// The sum is taken in 64 bits so that a large start and length cannot wrap round and pass. For a
// text of length 5, start 3 with length 2 passes, while start 5 with length 0 fails because the
// start itself must lie inside. An empty list passes, so a kept entry may have no ranges on one
// side.
bool RangesInside(const std::vector<TextRange>& ranges, std::size_t length)
{
    return std::all_of(ranges.begin(), ranges.end(), [length](const TextRange& r) {
        return r.start < length && std::uint64_t{r.start} + r.length <= length;
    });
}

// Ranges are half open: start 3 with length 2 holds 3 and 4 but not 5, and a range of length 0
// holds nothing.
bool RangesHold(const std::vector<TextRange>& ranges, std::uint32_t x)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [x](const TextRange& r) { return r.start <= x && std::uint64_t{x} < std::uint64_t{r.start} + r.length; });
}

std::u16string Piece(std::u16string_view text, std::uint32_t from, std::uint32_t length)
{
    // substr throws for a start past the end, which can happen when the pane's text is shorter
    // than the recorded sentences. A length reaching past the end is merely cut off by substr.
    if (from >= text.size())
        return {};
    return std::u16string(text.substr(from, length));
}

std::size_t LFLength(std::u16string_view text)
{
    // Only the length is wanted, so the adjuster is a plain one with no offsets to follow.
    client::TextOffsetAdjuster none;
    return client::ConvertLineEndsToLF(text, none).size();
}

void FillWord(CorrespondenceState& state, const DictSourceEntry& entry)
{
    state.entry = entry;
    // The word is reset first, so the codes of an earlier word never stay beside the new entry.
    state.word = FreshWord();
    // The codes are taken over only for a word that is one unbroken piece on both sides; any other
    // entry keeps the blank codes of FreshWord.
    if (entry.SourceRanges().size() == 1 && entry.TargetRanges().size() == 1) {
        state.word.srcPOS = entry.GetSrcPOS();
        state.word.trgPOS = entry.GetTrgPOS();
        state.word.dictWordLen = entry.GetDictWordLen();
        state.word.dictID = entry.GetDictID();
    }
}

} // namespace

void TextOffsetAdjuster_Offset::AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool)
{
    // The arithmetic is unsigned, so a removal of 2 passed as the wrapped count 0xFFFFFFFE takes a
    // value of 10 to 8. The second pointer is optional, hence the null test.
    for (std::uint32_t* value : {first_, second_}) {
        if (value != nullptr && *value >= offset)
            *value += count;
    }
}

void CorrespondenceRecord::Start(std::u16string engineSource)
{
    engineSource_ = std::move(engineSource);
    sentences_.clear();
    engineOffset_ = 0;
    recording_ = true;
}

void CorrespondenceRecord::Append(const client::FlatDictSources& words, int consumed, std::u16string_view output)
{
    // Once a zero count has switched recording off, later calls end here too, whatever their
    // count, until the next Start.
    if (!recording_ || consumed == 0) {
        recording_ = false;
        return;
    }
    // Compared before subtracting, since an unsigned difference below zero would become a huge
    // count.
    const std::size_t available = engineOffset_ < engineSource_.size() ? engineSource_.size() - engineOffset_ : 0;
    // With 10 characters left, a count of 4 takes 4, a count of 25 takes 10 and a count of -1
    // takes 10.
    const std::size_t taken = consumed < 0 ? available : std::min<std::size_t>(available, static_cast<std::size_t>(consumed));
    SentenceCorrespondence sentence;
    sentence.sourceText = engineSource_.substr(engineOffset_ < engineSource_.size() ? engineOffset_ : engineSource_.size(), taken);
    sentence.translationText = std::u16string(output);
    // Moves on by what was really taken, not by the engine's count, so the offset cannot pass the
    // end of the source.
    engineOffset_ += static_cast<std::uint32_t>(taken);
    // The ranges are checked against the pieces just stored, and the source piece may be shorter
    // than the engine's count. Find relies on this when it adds a range's start to the sentence's
    // offset.
    for (DictSourceEntry& entry : client::BuildDictSourceEntries(words.shared, words.sourceWords, words.targetWords)) {
        if (RangesInside(entry.SourceRanges(), sentence.sourceText.size()) &&
            RangesInside(entry.TargetRanges(), sentence.translationText.size()))
            sentence.entries.push_back(std::move(entry));
    }
    sentences_.push_back(std::move(sentence));
}

void CorrespondenceRecord::ReplaceTranslation(std::size_t index, std::u16string translation,
                                              std::vector<client::DictSourceEntry> entries)
{
    if (index >= sentences_.size())
        return;
    SentenceCorrespondence& sentence = sentences_[index];
    // The new text goes in before the entries are filtered, because their target ranges have to
    // fit its length and not the old one. A CorrespondenceLookup built earlier still holds the old
    // start offsets and has to be built again.
    sentence.translationText = std::move(translation);
    sentence.entries.clear();
    for (DictSourceEntry& entry : entries) {
        if (RangesInside(entry.SourceRanges(), sentence.sourceText.size()) &&
            RangesInside(entry.TargetRanges(), sentence.translationText.size()))
            sentence.entries.push_back(std::move(entry));
    }
}

CorrespondenceLookup::Pane::Pane(std::u16string_view lfText)
{
    client::TextOffsetAdjuster none;
    crlf = client::ConvertLineEndsToCRLF(lfText, none);
    // For "a\nb\nc" this gives line feeds 1 and 3; the CR LF form "a\r\nb\r\nc" below gives paired
    // line feeds 2 and 5. Both lists come out ascending, which the binary searches in ToCRLF and
    // ToLF need.
    for (std::size_t i = 0; i < lfText.size(); ++i) {
        if (lfText[i] == u'\n')
            lineFeeds.push_back(static_cast<std::uint32_t>(i));
    }
    // Paired as ConvertLineEndsToLF pairs them: a CR with the LF right after it.
    for (std::size_t i = 0; i + 1 < crlf.size(); ++i) {
        if (crlf[i] == u'\r' && crlf[i + 1] == u'\n') {
            pairedLineFeeds.push_back(static_cast<std::uint32_t>(i + 1));
            ++i;
        }
    }
}

// A CR goes in before every line feed at or before the offset.
std::uint32_t CorrespondenceLookup::Pane::ToCRLF(std::uint32_t lfOffset) const
{
    // upper_bound also counts a line feed lying exactly at the offset. In "a\nb\nc", offset 1 (the
    // first line feed) becomes 2 and offset 3 (the second) becomes 5.
    const auto before = std::upper_bound(lineFeeds.begin(), lineFeeds.end(), lfOffset) - lineFeeds.begin();
    return lfOffset + static_cast<std::uint32_t>(before);
}

// A CR goes out for every paired line feed at or before the offset.
std::uint32_t CorrespondenceLookup::Pane::ToLF(std::uint32_t crlfOffset) const
{
    // In "a\r\nb\r\nc", offset 3 (the b) becomes 2. Offsets 1 and 2, the CR and its LF, both
    // become 1, the single line feed of the LF text.
    const auto before =
        std::upper_bound(pairedLineFeeds.begin(), pairedLineFeeds.end(), crlfOffset) - pairedLineFeeds.begin();
    return crlfOffset - static_cast<std::uint32_t>(before);
}

CorrespondenceLookup::CorrespondenceLookup(const std::vector<SentenceCorrespondence>& sentences,
                                           std::u16string_view sourcePaneText, std::u16string_view resultPaneText)
    : sentences_(sentences), source_(sourcePaneText), result_(resultPaneText)
{
    // There is one start more than there are sentences: lengths 10 and 5 give 0, 10, 15. The extra
    // last value lets Find read each sentence's end as the next one's start.
    sourceStarts_.reserve(sentences.size() + 1);
    targetStarts_.reserve(sentences.size() + 1);
    sourceStarts_.push_back(0);
    targetStarts_.push_back(0);
    for (const SentenceCorrespondence& sentence : sentences) {
        sourceStarts_.push_back(sourceStarts_.back() + sentence.sourceText.size());
        targetStarts_.push_back(targetStarts_.back() + sentence.translationText.size());
    }
}

bool CorrespondenceLookup::Find(CorrespondenceState& state, PaneSide side, std::uint32_t position) const
{
    const bool fromSource = side == PaneSide::Source;
    const std::uint32_t p = (fromSource ? source_ : result_).ToCRLF(position);
    const std::vector<std::uint64_t>& starts = fromSource ? sourceStarts_ : targetStarts_;

    // Work goes on in a copy, so values this call does not set survive, and an exception on the
    // way leaves the caller's state untouched.
    CorrespondenceState found = state;
    bool sentenceSet = false;
    bool wordFound = false;
    // The sentences holding p follow one another: from the first that ends at or after p to
    // the last that starts at or before it.
    auto k = static_cast<std::size_t>(std::lower_bound(starts.begin() + 1, starts.end(), std::uint64_t{p}) -
                                      (starts.begin() + 1));
    // With starts 0, 10, 15 and p = 10, the search stops at sentence 0, which ends at 10, and the
    // loop goes on to sentence 1, which starts there and overwrites what sentence 0 set. Offset 10
    // lies outside the ranges recorded for sentence 0, so the word can come only from sentence 1.
    for (; k < sentences_.size() && starts[k] <= p; ++k) {
        const SentenceCorrespondence& sentence = sentences_[k];
        const std::uint64_t sourceOffset = sourceStarts_[k];
        const std::uint64_t targetOffset = targetStarts_[k];
        sentenceSet = true;
        found.srcSentenceStart = static_cast<std::uint32_t>(sourceOffset);
        found.trgSentenceStart = static_cast<std::uint32_t>(targetOffset);
        found.sentenceIndex = static_cast<int>(k);
        const auto x = static_cast<std::uint32_t>(p - starts[k]);
        for (std::size_t j = 0; j < sentence.entries.size(); ++j) {
            const DictSourceEntry& entry = sentence.entries[j];
            const auto& here = fromSource ? entry.SourceRanges() : entry.TargetRanges();
            const auto& there = fromSource ? entry.TargetRanges() : entry.SourceRanges();
            // An entry without a partner on the other side is passed over, which also keeps the
            // front() calls below off an empty list.
            if (there.empty() || !RangesHold(here, x))
                continue;
            // The first range stands for the whole word, even when x lies in a later one: with
            // ranges starting at 2 and 8 and x = 9, the word start reported is 2.
            const TextRange firstSource = entry.SourceRanges().front();
            const TextRange firstTarget = entry.TargetRanges().front();
            found.wordIndex = static_cast<int>(j);
            found.srcWordStart = static_cast<std::uint32_t>(sourceOffset + firstSource.start);
            found.trgWordStart = static_cast<std::uint32_t>(targetOffset + firstTarget.start);
            // This must come before the two texts are set, because it replaces the whole word
            // record.
            FillWord(found, entry);
            found.word.srcText = Piece(source_.crlf, found.srcWordStart, firstSource.length);
            found.word.trgText = Piece(result_.crlf, found.trgWordStart, firstTarget.length);
            wordFound = true;
            break;
        }
    }
    // Only what this call set is in the CR LF form; what an earlier call left is already mapped.
    if (wordFound) {
        found.srcSentenceStart = source_.ToLF(found.srcSentenceStart);
        found.srcWordStart = source_.ToLF(found.srcWordStart);
        found.trgSentenceStart = result_.ToLF(found.trgSentenceStart);
        found.trgWordStart = result_.ToLF(found.trgWordStart);
    } else if (sentenceSet) {
        // The word starts are left out here: they come from an earlier call, and mapping them
        // again would take off the CRs twice.
        found.srcSentenceStart = source_.ToLF(found.srcSentenceStart);
        found.trgSentenceStart = result_.ToLF(found.trgSentenceStart);
    }
    state = std::move(found);
    return wordFound;
}

bool FindCorrespondence(CorrespondenceState& state, const std::vector<SentenceCorrespondence>& sentences,
                        std::u16string_view sourcePaneText, std::u16string_view resultPaneText, PaneSide side,
                        std::uint32_t position)
{
    // Each call converts both texts anew, so repeated look-ups in unchanged texts are better made
    // through one CorrespondenceLookup.
    return CorrespondenceLookup(sentences, sourcePaneText, resultPaneText).Find(state, side, position);
}

std::optional<HighlightRanges> ComputeHighlightRanges(const CorrespondenceState& start, const CorrespondenceState& end,
                                                      const std::vector<SentenceCorrespondence>& sentences,
                                                      PaneSide side)
{
    if (start.sentenceIndex == -1)
        return HighlightRanges{};
    if (end.sentenceIndex < 0 || static_cast<std::size_t>(end.sentenceIndex) >= sentences.size())
        return std::nullopt;
    // The order is judged by the target starts whichever pane is being marked.
    if (end.trgSentenceStart < start.trgSentenceStart)
        return std::nullopt;
    const SentenceCorrespondence& last = sentences[static_cast<std::size_t>(end.sentenceIndex)];
    const bool source = side == PaneSide::Source;
    HighlightRanges ranges;
    ranges.sentenceFrom = source ? start.srcSentenceStart : start.trgSentenceStart;
    // The starts in the state are LF offsets while the recorded text is in CR LF form, so its
    // length is measured in LF. A last sentence "ab\r\ncd" starting at 20 ends at 25, not 26.
    ranges.sentenceTo = (source ? end.srcSentenceStart : end.trgSentenceStart) +
                        LFLength(source ? last.sourceText : last.translationText);
    const std::uint32_t startWord = source ? start.srcWordStart : start.trgWordStart;
    const std::uint32_t endWord = source ? end.srcWordStart : end.trgWordStart;
    // A word is marked only when both ends of the selection fall on the same word; otherwise the
    // word marker stays collapsed at 0.
    if (startWord == endWord) {
        ranges.wordFrom = startWord;
        ranges.wordTo = endWord + LFLength(source ? end.word.srcText : end.word.trgText);
    }
    return ranges;
}

} // namespace quick
