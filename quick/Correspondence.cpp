#include "quick/Correspondence.h"

#include "common/services/LineEnds.h"

#include <algorithm>

namespace quick {
namespace {

using client::DictSourceEntry;
using client::TextRange;

bool RangesInside(const std::vector<TextRange>& ranges, std::size_t length)
{
    return std::all_of(ranges.begin(), ranges.end(), [length](const TextRange& r) {
        return r.start < length && std::uint64_t{r.start} + r.length <= length;
    });
}

bool RangesHold(const std::vector<TextRange>& ranges, std::uint32_t x)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [x](const TextRange& r) { return r.start <= x && std::uint64_t{x} < std::uint64_t{r.start} + r.length; });
}

std::u16string Piece(std::u16string_view text, std::uint32_t from, std::uint32_t length)
{
    if (from >= text.size())
        return {};
    return std::u16string(text.substr(from, length));
}

std::size_t LFLength(std::u16string_view text)
{
    client::TextOffsetAdjuster none;
    return client::ConvertLineEndsToLF(text, none).size();
}

// Maps offsets of the CR LF form back to the LF form of the same text.
void MapToLF(std::u16string_view crlfText, std::uint32_t* first, std::uint32_t* second)
{
    TextOffsetAdjuster_Offset adjuster(first, second);
    client::ConvertLineEndsToLF(crlfText, adjuster);
}

void FillWord(CorrespondenceState& state, const DictSourceEntry& entry)
{
    state.entry = entry;
    state.word = FreshWord();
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
    if (!recording_ || consumed == 0) {
        recording_ = false;
        return;
    }
    const std::size_t available = engineOffset_ < engineSource_.size() ? engineSource_.size() - engineOffset_ : 0;
    const std::size_t taken = consumed < 0 ? available : std::min<std::size_t>(available, static_cast<std::size_t>(consumed));
    SentenceCorrespondence sentence;
    sentence.sourceText = engineSource_.substr(engineOffset_ < engineSource_.size() ? engineOffset_ : engineSource_.size(), taken);
    sentence.translationText = std::u16string(output);
    engineOffset_ += static_cast<std::uint32_t>(taken);
    for (DictSourceEntry& entry : client::BuildDictSourceEntries(words.shared, words.sourceWords, words.targetWords)) {
        if (RangesInside(entry.SourceRanges(), sentence.sourceText.size()) &&
            RangesInside(entry.TargetRanges(), sentence.translationText.size()))
            sentence.entries.push_back(std::move(entry));
    }
    sentences_.push_back(std::move(sentence));
}

bool FindCorrespondence(CorrespondenceState& state, const std::vector<SentenceCorrespondence>& sentences,
                        std::u16string_view sourcePaneText, std::u16string_view resultPaneText, PaneSide side,
                        std::uint32_t position)
{
    const bool fromSource = side == PaneSide::Source;
    std::uint32_t p = position;
    TextOffsetAdjuster_Offset tracking(&p);
    client::TextOffsetAdjuster none;
    const std::u16string sourceCRLF = client::ConvertLineEndsToCRLF(sourcePaneText, fromSource ? tracking : none);
    const std::u16string resultCRLF = client::ConvertLineEndsToCRLF(resultPaneText, fromSource ? none : tracking);

    CorrespondenceState found = state;
    bool sentenceSet = false;
    bool wordFound = false;
    std::uint64_t sourceOffset = 0;
    std::uint64_t targetOffset = 0;
    for (std::size_t k = 0; k < sentences.size(); ++k) {
        const SentenceCorrespondence& sentence = sentences[k];
        const std::uint64_t own = fromSource ? sourceOffset : targetOffset;
        const std::uint64_t length = fromSource ? sentence.sourceText.size() : sentence.translationText.size();
        if (own <= p && p <= own + length) {
            sentenceSet = true;
            found.srcSentenceStart = static_cast<std::uint32_t>(sourceOffset);
            found.trgSentenceStart = static_cast<std::uint32_t>(targetOffset);
            found.sentenceIndex = static_cast<int>(k);
            const auto x = static_cast<std::uint32_t>(p - own);
            for (std::size_t j = 0; j < sentence.entries.size(); ++j) {
                const DictSourceEntry& entry = sentence.entries[j];
                const auto& here = fromSource ? entry.SourceRanges() : entry.TargetRanges();
                const auto& there = fromSource ? entry.TargetRanges() : entry.SourceRanges();
                if (there.empty() || !RangesHold(here, x))
                    continue;
                const TextRange firstSource = entry.SourceRanges().front();
                const TextRange firstTarget = entry.TargetRanges().front();
                found.wordIndex = static_cast<int>(j);
                found.srcWordStart = static_cast<std::uint32_t>(sourceOffset + firstSource.start);
                found.trgWordStart = static_cast<std::uint32_t>(targetOffset + firstTarget.start);
                FillWord(found, entry);
                found.word.srcText = Piece(sourceCRLF, found.srcWordStart, firstSource.length);
                found.word.trgText = Piece(resultCRLF, found.trgWordStart, firstTarget.length);
                wordFound = true;
                break;
            }
        }
        sourceOffset += sentence.sourceText.size();
        targetOffset += sentence.translationText.size();
    }
    // Only what this call set is in the CR LF form; what an earlier call left is already mapped.
    if (wordFound) {
        MapToLF(sourceCRLF, &found.srcSentenceStart, &found.srcWordStart);
        MapToLF(resultCRLF, &found.trgSentenceStart, &found.trgWordStart);
    } else if (sentenceSet) {
        MapToLF(sourceCRLF, &found.srcSentenceStart, nullptr);
        MapToLF(resultCRLF, &found.trgSentenceStart, nullptr);
    }
    state = std::move(found);
    return wordFound;
}

std::optional<HighlightRanges> ComputeHighlightRanges(const CorrespondenceState& start, const CorrespondenceState& end,
                                                      const std::vector<SentenceCorrespondence>& sentences,
                                                      PaneSide side)
{
    if (start.sentenceIndex == -1)
        return HighlightRanges{};
    if (end.sentenceIndex < 0 || static_cast<std::size_t>(end.sentenceIndex) >= sentences.size())
        return std::nullopt;
    if (end.trgSentenceStart < start.trgSentenceStart)
        return std::nullopt;
    const SentenceCorrespondence& last = sentences[static_cast<std::size_t>(end.sentenceIndex)];
    const bool source = side == PaneSide::Source;
    HighlightRanges ranges;
    ranges.sentenceFrom = source ? start.srcSentenceStart : start.trgSentenceStart;
    ranges.sentenceTo = (source ? end.srcSentenceStart : end.trgSentenceStart) +
                        LFLength(source ? last.sourceText : last.translationText);
    const std::uint32_t startWord = source ? start.srcWordStart : start.trgWordStart;
    const std::uint32_t endWord = source ? end.srcWordStart : end.trgWordStart;
    if (startWord == endWord) {
        ranges.wordFrom = startWord;
        ranges.wordTo = endWord + LFLength(source ? end.word.srcText : end.word.trgText);
    }
    return ranges;
}

} // namespace quick
