// What corresponds between the source and the translation of the quick translator: the
// sentences the engine wrote with their word alignment, recorded as they arrive, and the
// look-up of the sentence and word at a position of either pane. The panes hold their texts
// with LF line ends, the engine counts in the CR LF form; the look-up maps between the two.
#pragma once

#include "client/engine/AlternateWords.h"
#include "common/services/DictSourceEntry.h"
#include "common/services/TextOffsetAdjuster.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quick {

// One sentence written by the engine: the source it consumed (CR LF form), the text it
// wrote, and the word entries whose ranges lie inside both.
struct SentenceCorrespondence {
    std::u16string sourceText;
    std::u16string translationText;
    std::vector<client::DictSourceEntry> entries;
};

// A word record with nothing found: empty texts, codes 0, enabled.
inline client::AlternateWordEntry FreshWord()
{
    client::AlternateWordEntry word;
    word.enabled = true;
    return word;
}

// The result of one look-up. Offsets are in the panes' (LF) texts; indexes are -1 when
// nothing was found.
struct CorrespondenceState {
    client::DictSourceEntry entry;
    client::AlternateWordEntry word = FreshWord();
    std::uint32_t srcWordStart = 0;
    std::uint32_t trgWordStart = 0;
    std::uint32_t srcSentenceStart = 0;
    std::uint32_t trgSentenceStart = 0;
    int wordIndex = -1;
    int sentenceIndex = -1;
};

// Tracks one or two offsets held by its user across a rewrite: each tracked value at or
// after the reported offset moves by the count (a removal moves it back).
class TextOffsetAdjuster_Offset : public client::TextOffsetAdjuster {
public:
    explicit TextOffsetAdjuster_Offset(std::uint32_t* first, std::uint32_t* second = nullptr)
        : first_(first), second_(second)
    {
    }
    void AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool growAtStart) override;

private:
    std::uint32_t* first_;
    std::uint32_t* second_;
};

// The sentences of the current translation as the engine delivers them.
class CorrespondenceRecord {
public:
    // A new translation of `engineSource` (CR LF form): the list empties and recording starts.
    void Start(std::u16string engineSource);
    // Forgets the sentences (the source changed); recording stays as it is.
    void Clear() { sentences_.clear(); }
    // The sentence at `index` now reads `translation` with the word alignment `entries`
    // (entries with a range outside the sentence are dropped); nothing for an index past the
    // list.
    void ReplaceTranslation(std::size_t index, std::u16string translation,
                            std::vector<client::DictSourceEntry> entries);

    // Records one written sentence while recording is on and `consumed` is not 0 (a negative
    // count takes all the rest); a count of 0 stops recording for the rest of the
    // translation. Entries with a range outside their sentence are dropped.
    void Append(const client::FlatDictSources& words, int consumed, std::u16string_view output);

    const std::vector<SentenceCorrespondence>& Sentences() const { return sentences_; }
    bool Recording() const { return recording_; }
    std::uint32_t EngineSourceOffset() const { return engineOffset_; }

private:
    std::u16string engineSource_;
    std::vector<SentenceCorrespondence> sentences_;
    std::uint32_t engineOffset_ = 0;
    bool recording_ = false;
};

enum class PaneSide { Source, Result };

// Looks up positions of one pair of pane texts (LF form): the texts are brought to the engine's
// CR LF form once, offsets are mapped between the forms by the line ends' places, and the
// sentences at a position are found by their offsets, so a look-up costs no more on a long
// text than on a short one. The sentences and texts must outlive the object.
class CorrespondenceLookup {
public:
    CorrespondenceLookup(const std::vector<SentenceCorrespondence>& sentences, std::u16string_view sourcePaneText,
                         std::u16string_view resultPaneText);

    // As FindCorrespondence below.
    bool Find(CorrespondenceState& state, PaneSide side, std::uint32_t position) const;

private:
    // One pane's text in the CR LF form, with where its line ends lie.
    struct Pane {
        explicit Pane(std::u16string_view lfText);
        std::uint32_t ToCRLF(std::uint32_t lfOffset) const;
        std::uint32_t ToLF(std::uint32_t crlfOffset) const;

        std::u16string crlf;
        // The LF text's line feeds, and the line feeds of the CR LF text's CR LF pairs.
        std::vector<std::uint32_t> lineFeeds;
        std::vector<std::uint32_t> pairedLineFeeds;
    };

    const std::vector<SentenceCorrespondence>& sentences_;
    Pane source_;
    Pane result_;
    // Where each sentence starts in either CR LF text, and where the last ends.
    std::vector<std::uint64_t> sourceStarts_;
    std::vector<std::uint64_t> targetStarts_;
};

// Looks up the sentence and the word at `position` of the pane `side`, given both panes'
// texts (LF form). Updates the state in place (values this call does not set stay) and
// answers whether a word was found. At the boundary of two sentences the second wins.
bool FindCorrespondence(CorrespondenceState& state, const std::vector<SentenceCorrespondence>& sentences,
                        std::u16string_view sourcePaneText, std::u16string_view resultPaneText, PaneSide side,
                        std::uint32_t position);

// Where one pane's two markers go for a selection whose ends gave `start` and `end`.
struct HighlightRanges {
    std::size_t sentenceFrom = 0;
    std::size_t sentenceTo = 0;
    std::size_t wordFrom = 0;
    std::size_t wordTo = 0;
};

// Both markers collapsed when the start found no sentence; nothing (markers stay) when the
// end's target sentence starts before the start's or the end names no recorded sentence.
std::optional<HighlightRanges> ComputeHighlightRanges(const CorrespondenceState& start, const CorrespondenceState& end,
                                                      const std::vector<SentenceCorrespondence>& sentences,
                                                      PaneSide side);

} // namespace quick
