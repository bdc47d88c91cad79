// What the quick translator's tests share: a translation of three sentences with their word
// alignment made by hand, one of them holding a line break on both sides.
#pragma once

#include "quick/Correspondence.h"

#include <string>
#include <vector>

namespace quick::testing {

// One word: its source range and its target range, in the CR LF form of its sentence.
struct Word {
    std::uint32_t srcStart, srcLength, trgStart, trgLength;
};

// The flattened lists that an engine's ten arrays give for `words`, one shared entry each.
inline client::FlatDictSources Flatten(const std::vector<Word>& words)
{
    client::FlatDictSources flat;
    for (std::uint32_t i = 0; i < words.size(); ++i) {
        flat.shared.push_back({100 + i, words[i].srcLength});
        flat.sourceWords.push_back({words[i].srcStart, words[i].srcLength, 7, i});
        flat.targetWords.push_back({words[i].trgStart, words[i].trgLength, 9, i});
    }
    return flat;
}

struct WrittenSentence {
    std::u16string source;      // CR LF form, as consumed
    std::u16string translation; // CR LF form, as written
    std::vector<Word> words;
};

// "Red fox. " / "Blue<br>sky. " / "Green tea." and their translations.
inline std::vector<WrittenSentence> ThreeSentences()
{
    return {{u"Red fox. ", u"赤い狐。", {{0, 3, 0, 2}, {4, 3, 2, 1}}},
            {u"Blue\r\nsky. ", u"青い\r\n空。", {{0, 4, 0, 2}, {6, 3, 4, 1}}},
            {u"Green tea.", u"緑の茶。", {{0, 5, 0, 2}, {6, 3, 2, 1}}}};
}

// The panes' texts (LF form) of the three sentences.
inline const std::u16string kSourcePane = u"Red fox. Blue\nsky. Green tea.";
inline const std::u16string kResultPane = u"赤い狐。青い\n空。緑の茶。";

inline void RecordAll(CorrespondenceRecord& record, const std::vector<WrittenSentence>& sentences)
{
    std::u16string source;
    for (const auto& s : sentences)
        source += s.source;
    record.Start(source);
    for (const auto& s : sentences)
        record.Append(Flatten(s.words), static_cast<int>(s.source.size()), s.translation);
}

} // namespace quick::testing
