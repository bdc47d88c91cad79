// The lexical analysis of one sentence: fills the sentence's reading chart with every
// dictionary reading of every span of its words, adds synthetic readings for numbers,
// addresses, identifiers, acronyms, undefined words and runs of words, and prunes the
// readings by construction keys, learning switch-offs and domains. Answers the number of
// words for which only guessed readings exist.
#pragma once

#include "engine/enja/core/sentence/ReadingChart.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/dict/Handles.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

// The pruning of the chart parse for a sentence length and an effort level.
struct PruningThresholds {
    WORD width = 0;
    float factor = 0;
    float limit = 0;
};
PruningThresholds PruningThresholdsFor(std::size_t wordCount, WORD effortLevel);

// Multiplies a reading's weight, held to the signed 16-bit range.
void ScaleWeight(const Reading& reading, int factor);

// Whether the user has switched off none, or not all, of a FinePOS's translations: true
// without an active learning interface, else when some translation has no learned weight
// of exactly -1.
bool IsUsableFinePOS(const FinePOS_EX& finePOS);

// A reading made in a temporary dictionary from a named entry template: a new FinePOS
// (with one translation) of the headword's entry. None, and nothing made, for a name the
// template table lacks.
std::optional<Reading> MakeSyntheticReading(const Dictionary_EX& dictionary, std::string_view headword,
                                            std::string_view translation, std::string_view templateName);

class LexicalAnalyzer {
public:
    explicit LexicalAnalyzer(SentenceContext& context);

    // Runs the analysis over the context's words with the composite dictionary and the
    // context's token (30003) and guess (30002) dictionaries; answers the undefined-word
    // count.
    int Run(const Dictionary_EX& lookupDictionary, const Dictionary_EX& tokenDictionary,
            const Dictionary_EX& guessDictionary);

    // Appends a leaf for the reading to the cell that starts at firstWord and covers extra
    // + 1 words.
    void AddReading(const Reading& reading, std::size_t firstWord, std::size_t extra, bool capitalRun);
    // Some cell whose span holds the word has an item.
    bool CoversWord(std::size_t word) const;
    // For every word, how many cells whose span holds it have an item.
    std::vector<int> CoveringCellCounts() const;

    // Every reading of every span; then the insertion notes, the filters, the fixed
    // readings, the acronym and special-token readings. Answers the undefined-word count.
    int LookUpSpans(const Dictionary_EX& lookupDictionary, const Dictionary_EX& tokenDictionary,
                    const Dictionary_EX& guessDictionary);
    void LookUpInsertionNotes(const Dictionary_EX& lookupDictionary);
    // Sets the found-capitalised and found-in-lower-case flags of the words first to
    // end - 1 from the headword the key found.
    void MarkHeadwordCase(std::size_t firstWord, std::size_t endWord, std::string_view headword,
                          std::string_view key);

    void AddAllCapsReadings(const Dictionary_EX& tokenDictionary);
    int AddSpecialTokenReadings(const Dictionary_EX& tokenDictionary, const Dictionary_EX& guessDictionary);

    // Positive when a is the better fixed reading (or b is none), negative when b is.
    int CompareFixedReadings(const Reading* a, const Reading* b) const;
    void ChooseFixedReadings();
    void ChooseFixedPhrases();
    // Calls the action on each cell that intersects the target span in one of the chosen
    // relations, shorter spans first and, within a length, earlier last words first; stops
    // at the first action that answers true.
    struct Relations {
        bool containing = false;
        bool crossing = false;
        bool inside = false;
        bool same = false;
    };
    template <class Action>
    void ForEachRelatedCell(std::size_t first, std::size_t last, Relations relations, Action action);

    void ApplySetting(const Dictionary_EX& tokenDictionary, std::size_t firstWord, std::size_t lastWord, WORD code);
    void ApplySettingsList(const Dictionary_EX& tokenDictionary);
    void LockClass4Cells();
    // The first word whose start (or end) is the offset; 0 when none is.
    std::size_t WordAtOffset(WORD offset, bool useEnd) const;

    // Records the hyphen compounds of the words as word span marks.
    void RecordHyphenRuns();
    // Readings over every word span mark, then the marks of the cells that stick out of a
    // hyphen run.
    void AddWordSpanReadings(const Dictionary_EX& tokenDictionary);

    // Treats the readings of user dictionaries: drops those a system reading with the
    // dictionary's domains makes redundant, and gives the others the semantic features of
    // the system noun readings of their span.
    void MergeUserReadings();

    void FilterConstructionKeys();
    void FilterParaphrases();
    void VoteDomains();
    void FilterDomains();

    // The reading class after the analysis switches: 2 and 5 count only when switched on.
    int ClassOf(const Reading& reading) const;

private:
    std::vector<SentenceWord>& Words() { return context_.words; }
    ReadingChart& Chart() { return context_.chart; }
    // The spans that begin at word t, with the sentence's opening word and the key buffer.
    void LookUpSpansFrom(const Dictionary_EX& lookupDictionary, std::size_t t,
                         const std::optional<std::size_t>& opening, std::string& key);
    // Builds the look-up key of words first to last; false when it would pass 255 bytes.
    bool BuildKey(std::size_t first, std::size_t last, bool firstAttempt, std::string& key, bool& comma) const;
    // The first attempt's key of words first to last from the key of first to last - 1 (the
    // first attempt's, which is not too long), and its comma flag.
    bool ExtendKey(std::size_t first, std::size_t last, std::string& key, bool& comma) const;
    static void AppendKeyWord(const SentenceWord& word, bool span, std::string& key);
    // What follows a word that is not the key's last: a space, and on the first attempt a
    // space after a comma written without one (comma is set then).
    static void AppendKeySeparator(const SentenceWord& word, bool firstAttempt, std::string& key, bool& comma);
    void LookUpFirstWordInLowerCase(const Dictionary_EX& lookupDictionary, std::size_t word, const std::string& key);
    void LookUpWordInCapitals(const Dictionary_EX& lookupDictionary, std::size_t word, const std::string& key);
    void AddFoundEntry(const Entry_EX& entry, std::size_t first, std::size_t last, std::string_view key);
    void AddUsableFinePOSes(const Entry_EX& entry, std::size_t first, std::size_t extra);
    void ReportWord(std::size_t word);
    // The rules of the special tokens for a word no cell covers; false when none applies.
    bool AddInitialsReading(std::size_t word, const Dictionary_EX& guessDictionary);
    bool AddNumberReadings(std::size_t word, const Dictionary_EX& tokenDictionary);
    bool AddIdentifierReading(std::size_t word, const Dictionary_EX& dictionary);
    void AddGuessedReadings(std::size_t word, const Dictionary_EX& guessDictionary, bool noDefault);
    // Drops the adjective readings of the word's own cell unless they are all it has.
    void DropAdjectiveReadings(std::size_t word);
    // Makes a synthetic reading and adds it to the word's own cell.
    void AddWordReading(std::size_t word, const Dictionary_EX& dictionary, std::string_view headword,
                        std::string_view translation, std::string_view templateName);
    // The Japanese of one part of a hyphen run: the first noun or adjective reading of the
    // word (adjectives first when asked) whose translation is Japanese throughout, failing
    // those the first reading whose translation needs no inflection, and then the first
    // whose inflected form (a verb's dictionary form) is Japanese; in kana, so that no
    // ending the hyphen run's readings add changes its letters.
    std::optional<std::string> PartTranslation(std::size_t word, bool adjectiveFirst);
    // The translation of the hyphen run of words first to last: each part the dictionaries
    // know in Japanese, the others passed through as written in a brace literal that keeps
    // the hyphens beside them; the hyphen between two Japanese parts is dropped. A run
    // without a known part passes through whole.
    std::string HyphenRunTranslation(std::size_t first, std::size_t last);
    // Calls the action with the first and last word of every cell, shorter spans first.
    template <class Action>
    void ForEachCellBySpan(Action action);
    const Reading* PhraseReading(const std::vector<SHORT>& ends, std::size_t first);
    void UpdatePhraseEnds(std::vector<SHORT>& ends, std::size_t phraseFirst, std::size_t phraseLast);
    void ApplyLiteralSpans(const Dictionary_EX& tokenDictionary);
    // The letter of a list label opening the sentence is read as an identifier written as
    // it stands, in place of the readings of the word it spells.
    void ApplyListLabel(const Dictionary_EX& tokenDictionary);
    void LockCell(std::size_t first, std::size_t last);
    // The group counters of the hyphen marks: how many start and end at each word.
    struct HyphenGroups {
        std::vector<WORD> starts;
        std::vector<WORD> ends;
    };
    void MarkHyphenRunEdges(const HyphenGroups& groups);
    bool IsRedundantUserReading(const ChartCell& cell, std::size_t item) const;
    std::optional<Paraphrase_EX> FindSystemNounParaphrase(const ChartCell& cell, std::size_t item) const;
    void MergeByCodes(std::size_t lastWord, std::size_t extra, std::size_t item);
    Reading BuildMergedReading(const Reading& reading, const SemanticSlots& slots);
    Dictionary_EX GetShadowDictionary(WORD id);
    bool IsShadowReading(const Reading& reading) const;
    void ShrinkCells();
    void SetWordCellFlags();

    SentenceContext& context_;
};

template <class Action>
void LexicalAnalyzer::ForEachCellBySpan(Action action)
{
    const std::size_t n = context_.words.size();
    for (std::size_t length = 1; length <= n; ++length)
        for (std::size_t last = length - 1; last < n; ++last)
            action(last + 1 - length, last);
}

template <class Action>
void LexicalAnalyzer::ForEachRelatedCell(std::size_t first, std::size_t last, Relations relations, Action action)
{
    const std::size_t n = context_.words.size();
    for (std::size_t length = 1; length <= n; ++length) {
        for (std::size_t cellLast = length - 1; cellLast < n; ++cellLast) {
            const std::size_t cellFirst = cellLast + 1 - length;
            if (cellFirst > last || cellLast < first)
                continue;
            const bool same = cellFirst == first && cellLast == last;
            const bool containing = !same && cellLast >= last && cellFirst <= first;
            const bool inside = !same && last >= cellLast && first <= cellFirst;
            const bool crossing = (cellFirst < first && first < cellLast && cellLast < last) ||
                                  (first < cellFirst && cellFirst < last && last < cellLast);
            if ((relations.same && same) || (relations.containing && containing) ||
                (relations.inside && inside) || (relations.crossing && crossing)) {
                if (action(context_.chart.Cell(cellFirst, cellLast)))
                    return;
            }
        }
    }
}

} // namespace enja
