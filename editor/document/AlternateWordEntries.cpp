/*
 * Turns dictionary entries and engine alternatives into word records for the alternative-word
 * commands. The record made for a sentence's word can serve as the pattern to which
 * CollectAlternateWords has each alternative inflected. The resulting texts may be shown in a
 * menu, where an ampersand needs escaping.
 */
#include "editor/document/AlternateWordEntries.h"

#include "editor/document/SentenceInfo.h"

#include <algorithm>

namespace editor {

client::AlternateWordEntry MakeAlternateWordEntry(const client::DictSourceEntry& entry, const SentenceInfo& sentence)
{
    client::AlternateWordEntry word;
    word.enabled = true;
    word.learningWeight = 0;
    if (entry.SourceRanges().empty() || entry.TargetRanges().empty())
        return word;
    // Only the first range on each side is used; further ranges of the entry are ignored.
    const client::TextRange source = entry.SourceRanges().front();
    const client::TextRange target = entry.TargetRanges().front();
    word.srcText = sentence.GetSrcTextRange(source.start, source.length);
    word.trgText = sentence.GetTrgTextRange(target.start, target.length);
    word.srcPOS = entry.GetSrcPOS();
    word.trgPOS = entry.GetTrgPOS();
    word.dictWordLen = entry.GetDictWordLen();
    word.dictID = entry.GetDictID();
    return word;
}

void CollectAlternateWords(std::vector<client::AlternateWordEntry>& entries, std::vector<std::int32_t>& indices,
                           const client::IAlternateWordsInfoHelper& alternatives,
                           const client::AlternateWordEntry& sentenceWord, bool dropRepeats)
{
    // Cleared before any exit, so a caller never sees results of an earlier call.
    entries.clear();
    indices.clear();
    if (!alternatives.HasInfo3() && !alternatives.HasInfo2())
        return;
    std::vector<client::AlternateWordEntry> all;
    try {
        // If the list cannot be had, both outputs stay empty and the exception goes no further.
        all = alternatives.GetAll();
    } catch (...) {
        return;
    }
    std::vector<std::u16string> seenTexts;
    std::vector<bool> seenEnabled;
    for (std::size_t i = 0; i < all.size(); ++i) {
        try {
            client::AlternateWordEntry candidate =
                alternatives.GenerateChosenInflection(sentenceWord, static_cast<int>(i));
            // The inflected record supplies the target text, while the source text, flag and
            // weight come from the listed alternative.
            candidate.srcText = all[i].srcText;
            candidate.enabled = all[i].enabled;
            candidate.learningWeight = all[i].learningWeight;
            if (candidate.trgText.empty())
                continue;
            const auto seen = std::find(seenTexts.begin(), seenTexts.end(), candidate.trgText);
            if (dropRepeats && seen != seenTexts.end() &&
                seenEnabled[static_cast<std::size_t>(seen - seenTexts.begin())] == all[i].enabled)
                continue;
            seenTexts.push_back(candidate.trgText);
            seenEnabled.push_back(all[i].enabled);
            entries.push_back(std::move(candidate));
            // Skipped alternatives leave gaps: if the second of four inflects to nothing and the
            // rest are kept, the indices are 0, 2, 3.
            indices.push_back(static_cast<std::int32_t>(i));
        } catch (...) {
            // One alternative that cannot be inflected is left out; the others still count.
        }
    }
}

std::u16string EscapeMenuAmpersands(std::u16string_view text)
{
    std::u16string escaped;
    escaped.reserve(text.size());
    for (char16_t c : text) {
        // "R&D" becomes "R&&D".
        escaped += c;
        if (c == u'&')
            escaped += u'&';
    }
    return escaped;
}

} // namespace editor
