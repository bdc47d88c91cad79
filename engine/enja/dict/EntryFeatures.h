// Entries that the engine makes itself, for words no dictionary holds (undefined words,
// numbers, identifiers, words whose part of speech the user set) and for user-dictionary
// entries: each is built from a named row of the entry feature table, which gives the
// FinePOS's part of speech, sub-part-of-speech texts and weight and the paraphrase's
// inflection pattern and translation suffix. The guesser proposes candidate entries for
// an undefined word from its shape and its ending.
#pragma once

#include "engine/enja/dict/DictionaryData.h"
#include "engine/enja/dict/Handles.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace enja {

using EntryFeatureRow = data::EntryFeatureRow;

// The translation that tells the generator to print the English surface form.
inline constexpr std::string_view kUseSurfaceForm = "zxqUSE_SURFACE_FORM";
// The grammar category of nouns.
inline constexpr int kNounCategory = 22;

std::span<const EntryFeatureRow> EntryFeatureTable();

// The row of a name (exact, case-sensitive); null when no row has it.
const EntryFeatureRow* FindFeatureRow(std::string_view name);

// Whether a row has the name; the outputs given receive its part of speech, its three
// sub-part-of-speech texts, its inflection pattern and its weight. Nothing is written for
// an unknown name.
bool FeatureRowByName(std::string_view name, int* sourcePOS = nullptr, SourceSubPOS* subPOS = nullptr,
                      int* pattern = nullptr, SHORT* weight = nullptr);

// Gives the FinePOS the row's part of speech, flag A, half its weight and its texts (a
// first text "#" being the word), and the paraphrase the row's pattern and the translation
// followed by the row's suffix; a noun also gets the proper-noun slots when the word
// begins with a capital, the common-noun slots otherwise.
void ApplyFeatureRow(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, std::string_view word,
                     std::string_view translation, const EntryFeatureRow& row);
// The same by row name; nothing for an unknown name.
void ApplyFeatureRowByName(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, std::string_view word,
                           std::string_view translation, std::string_view name);

// The first entry found for the word whose headword is the word byte for byte, else a
// new entry for it.
Entry_EX FindEntryItemByName(const Dictionary_EX& dictionary, std::string_view word);

// A made entry, handed on as its new paraphrase and the FinePOS that holds it (kept, so
// that a reader of the FinePOS need not ask the paraphrase for it).
struct EntryCandidate {
    Paraphrase_EX paraphrase;
    Locator locator;
    FinePOS_EX finePOS;
};

// Which rows the candidates of one guess have used. A row outside the table throws
// std::out_of_range.
class UsedFeatureRows {
public:
    // The most rows the table may have. The marks are held inline, so that a guess
    // allocates nothing for them: a bit for each row, to answer IsUsed at once, and the
    // rows marked listed a byte each, for HasEquivalent to go through.
    static constexpr std::size_t kMostRows = 256;

    bool IsUsed(std::size_t row) const;
    void MarkUsed(std::size_t row);
    // Whether a used row has the same part of speech, pattern and texts as the row.
    bool HasEquivalent(const EntryFeatureRow& row) const;

private:
    static constexpr std::size_t kWordBits = 64;
    std::array<std::uint64_t, kMostRows / kWordBits> marks_{};
    std::array<std::uint8_t, kMostRows> rows_; // the first count_ are the rows marked
    std::size_t count_ = 0;
};

// A candidate from an unused row of the name, unless a used row is equivalent: a new
// FinePOS and paraphrase on the word's entry with the row applied.
std::optional<EntryCandidate> CreateFeatureCandidate(std::string_view word, std::string_view translation,
                                                     std::string_view rowName, const Dictionary_EX& dictionary,
                                                     UsedFeatureRows& used);

// Appends the candidates for an undefined word: those its word-shape rules make; when
// none and skipSuffixGuess is not set, those its ending suggests (on the lower-cased
// word); and for a capitalised word a proper-noun candidate.
void GuessEntriesForWord(std::vector<EntryCandidate>& candidates, std::string_view word, bool skipSuffixGuess,
                         const Dictionary_EX& dictionary);

// Whether text ends with suffix; a one-byte suffix must start on a character boundary.
bool EndsWithA(std::string_view text, std::string_view suffix);

} // namespace enja
