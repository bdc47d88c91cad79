/*
 * Finds the dictionary-source entry under a selection. The selection is first turned into its
 * sentence, then the entry is looked up by text position on the chosen side, and text can be read
 * over one of its ranges. The lookups return iterators into the caller's own list, so that list
 * must outlive them, and end() must be tested for.
 */
#include "editor/commands/DictSourceSearch.h"

#include <algorithm>

namespace editor {

const SentenceInfo* WordSelectionSentence(const SentenceDatabase& database, const SentenceSelection& selection)
{
    const bool wordSide = selection.side == eSelectionSource || selection.side == eSelectionTranslation;
    if (selection.sentenceCount != 1 || selection.start == -1 || !wordSide ||
        selection.sentenceIndex >= database.GetSentenceCount())
        return nullptr;
    return &database.GetSentence(selection.sentenceIndex);
}

std::u16string SentenceTextOver(const SentenceInfo& sentence, const client::TextRange& range, bool source)
{
    return source ? sentence.GetSrcTextRange(range.start, range.length)
                  : sentence.GetTrgTextRange(range.start, range.length);
}

DictSourceEntries::const_iterator FindDictSourceEntryAt(const DictSourceEntries& entries, std::int64_t position,
                                                        bool sourceSide)
{
    return std::find_if(entries.begin(), entries.end(), [&](const client::DictSourceEntry& entry) {
        const std::vector<client::TextRange>& ranges = sourceSide ? entry.SourceRanges() : entry.TargetRanges();
        return std::any_of(ranges.begin(), ranges.end(), [&](const client::TextRange& range) {
            // Widened to 64 bits so that the sum cannot wrap. Start 5 and length 3 cover 5, 6 and
            // 7; a zero length covers nothing.
            return range.start <= position && position < std::int64_t{range.start} + range.length;
        });
    });
}

DictSourceEntries::const_iterator FindDictSourceEntryNear(const DictSourceEntries& entries, std::int64_t position,
                                                          bool sourceSide)
{
    auto found = FindDictSourceEntryAt(entries, position, sourceSide);
    // With one word over 5 to 7 and the next from 8, position 8 finds the second, as the exact
    // position goes first.
    if (found == entries.end() && position > 0)
        found = FindDictSourceEntryAt(entries, position - 1, sourceSide);
    return found;
}

} // namespace editor
