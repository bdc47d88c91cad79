#include "engine/enja/dict/EntryFeatures.h"

#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/WordShapeRules.h"
#include "engine/enja/tables/GrammarTables.h"
#include "platform/text/ShiftJis.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace enja {

namespace {

bool StartsUpperCase(std::string_view word) { return !word.empty() && word.front() >= 'A' && word.front() <= 'Z'; }

std::string_view TrimTrailingSpace(std::string_view text)
{
    while (!text.empty() && IsSpaceA(text.back()))
        text.remove_suffix(1);
    return text;
}

std::size_t RowIndex(const EntryFeatureRow& row) { return static_cast<std::size_t>(&row - EntryFeatureTable().data()); }

// What applying a row needs of its texts, worked out once for every row: its sub-part-of-
// speech texts (the first one replaced by the word when it is "#") and its suffix without
// trailing white space.
struct PreparedRow {
    SourceSubPOS texts;
    bool wordFirst = false;
    std::string_view suffix;
};

const PreparedRow& PreparedRowOf(const EntryFeatureRow& row)
{
    static const auto prepared = [] {
        std::vector<PreparedRow> rows;
        rows.reserve(EntryFeatureTable().size());
        for (const auto& each : EntryFeatureTable()) {
            PreparedRow& made = rows.emplace_back();
            made.texts = SourceSubPOS::From(each.subPOS[0], each.subPOS[1], each.subPOS[2]);
            made.wordFirst = std::string_view(each.subPOS[0]) == "#";
            made.suffix = TrimTrailingSpace(each.suffix);
        }
        return rows;
    }();
    return prepared[RowIndex(row)];
}

SourceSubPOS TextsWithWord(const PreparedRow& row, std::string_view word)
{
    SourceSubPOS texts = row.texts;
    texts.SetText(0, word);
    return texts;
}

// The translation, a blank and the suffix (already without trailing white space), without
// trailing white space: a view of the translation itself when the suffix is blank,
// otherwise joined in the given string.
std::string_view JoinSuffix(std::string_view translation, std::string_view suffix, std::string& joined)
{
    if (suffix.empty())
        return TrimTrailingSpace(translation);
    joined.reserve(translation.size() + 1 + suffix.size());
    joined.append(translation).append(1, ' ').append(suffix);
    return joined;
}

// The suffix guesses: the first line whose ending the word has decides.
struct SuffixGuess {
    std::string_view ending;
    std::array<std::string_view, 7> rows;
};

const SuffixGuess kSuffixGuesses[] = {
    {"s", {"N_S", "VI01_S", "VT01_S", "ADJ_S", "ADV_S"}},
    {"ed", {"N_ED", "VI01_ED_1", "VT01_ED_1", "VI01_ED_2", "VT01_ED_2", "ADJ_ED", "ADV_ED"}},
    {"ing", {"N_ING", "VI01_ING_1", "VT01_ING_1", "VI01_ING_2", "VT01_ING_2", "ADJ_ING", "ADV_ING"}},
    {"ly", {"N_LY", "VI01_LY", "VT01_LY", "ADJ_LY", "ADV_LY"}},
    {"", {"N_GENERIC", "VI01_GENERIC", "VT01_GENERIC", "ADJ_GENERIC", "ADV_GENERIC"}},
};

const SuffixGuess& GuessFor(std::string_view word)
{
    for (const auto& guess : kSuffixGuesses) {
        if (guess.ending.empty() || EndsWithA(word, guess.ending))
            return guess;
    }
    return kSuffixGuesses[std::size(kSuffixGuesses) - 1];
}

// Makes the entry a matching word-shape rule describes; answers its candidate.
EntryCandidate MakeRuleEntry(const WordShapeRule& rule, std::string_view word, const Dictionary_EX& dictionary)
{
    const FinePOS_EX finePOS = FindEntryItemByName(dictionary, word).AddFinePOS();
    finePOS.SetSourcePOS(static_cast<WORD>(rule.SourcePOS()));
    finePOS.SetFinePOSFlagA(rule.FlagA());
    finePOS.SetFinePOSWeight(rule.Weight());
    finePOS.SetSourceSubPOS(
        SourceSubPOS::From(rule.SubPOSText(0, word), rule.SubPOSText(1, word), rule.SubPOSText(2, word)));
    const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
    paraphrase.SetTranslation(rule.Translation({}, word, {}));
    paraphrase.SetParaphraseNote(rule.Note({}));
    paraphrase.SetTranslationInflectionPattern(rule.InflectionPattern());
    SemanticSlots slots{};
    slots[0].SetSlotFlags(3);
    const char* category = GrammarTables().CategoryName(rule.SourcePOS());
    const bool given = rule.SemanticSlots(slots, category ? category : "");
    if (!given && rule.SourcePOS() == kNounCategory && StartsUpperCase(word))
        slots = ProperNounSemanticSlots();
    paraphrase.SetSemanticSlots(slots);
    return {paraphrase, paraphrase.GetLocator(), finePOS};
}

// The candidates of the word-shape rules; answers whether a rule made an entry.
bool GuessByShape(std::vector<EntryCandidate>& candidates, std::string_view word, const Dictionary_EX& dictionary)
{
    const WordShapeRules* rules = InstalledWordShapeRules();
    if (!rules)
        return false;
    bool made = false;
    int position = 0;
    while (const WordShapeRule* rule = rules->NextWordShapeRule(position, word)) {
        if (!rule->MakesEntry())
            continue;
        candidates.push_back(MakeRuleEntry(*rule, word, dictionary));
        made = true;
    }
    return made;
}

} // namespace

std::span<const EntryFeatureRow> EntryFeatureTable() { return {data::kEntryFeatureTable, data::kEntryFeatureTableCount}; }

const EntryFeatureRow* FindFeatureRow(std::string_view name)
{
    static const auto rowsByName = [] {
        std::unordered_map<std::string_view, const EntryFeatureRow*> rows;
        for (const auto& row : EntryFeatureTable())
            rows.try_emplace(row.name, &row); // the first row of a name holds
        return rows;
    }();
    const auto found = rowsByName.find(name);
    return found == rowsByName.end() ? nullptr : found->second;
}

bool FeatureRowByName(std::string_view name, int* sourcePOS, SourceSubPOS* subPOS, int* pattern, SHORT* weight)
{
    const EntryFeatureRow* row = FindFeatureRow(name);
    if (!row)
        return false;
    if (sourcePOS)
        *sourcePOS = row->sourcePOS;
    if (subPOS)
        *subPOS = SourceSubPOS::From(row->subPOS[0], row->subPOS[1], row->subPOS[2]);
    if (pattern)
        *pattern = row->inflectionPattern;
    if (weight)
        *weight = static_cast<SHORT>(row->weight);
    return true;
}

void ApplyFeatureRow(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, std::string_view word,
                     std::string_view translation, const EntryFeatureRow& row)
{
    finePOS.SetSourcePOS(static_cast<WORD>(row.sourcePOS));
    finePOS.SetFinePOSFlagA(row.flagA != 0);
    finePOS.SetFinePOSWeight(static_cast<SHORT>(row.weight / 2));
    const PreparedRow& prepared = PreparedRowOf(row);
    // Most rows' texts are given as prepared, without a copy to put the word in.
    if (prepared.wordFirst)
        finePOS.SetSourceSubPOS(TextsWithWord(prepared, word));
    else
        finePOS.SetSourceSubPOS(prepared.texts);
    // The paraphrase keeps a copy of the translation: one buffer per thread serves every join.
    thread_local std::string joined;
    joined.clear();
    paraphrase.SetTranslationInflectionPattern(row.inflectionPattern);
    paraphrase.SetTranslation(JoinSuffix(translation, prepared.suffix, joined));
    if (row.sourcePOS == kNounCategory)
        paraphrase.SetSemanticSlots(StartsUpperCase(word) ? ProperNounSemanticSlots() : CommonNounSemanticSlots());
}

void ApplyFeatureRowByName(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, std::string_view word,
                           std::string_view translation, std::string_view name)
{
    if (const EntryFeatureRow* row = FindFeatureRow(name))
        ApplyFeatureRow(finePOS, paraphrase, word, translation, *row);
}

Entry_EX FindEntryItemByName(const Dictionary_EX& dictionary, std::string_view word)
{
    std::vector<Entry_EX> found;
    dictionary.CollectByText(word, nullptr, found);
    for (const Entry_EX& entry : found) {
        if (entry.GetHeadword() == word)
            return entry;
    }
    return dictionary.AddEntry(word);
}

namespace {

std::size_t CheckedRow(std::size_t row)
{
    if (row >= std::min(EntryFeatureTable().size(), UsedFeatureRows::kMostRows))
        throw std::out_of_range("no such entry feature row");
    return row;
}

} // namespace

bool UsedFeatureRows::IsUsed(std::size_t row) const
{
    row = CheckedRow(row);
    return (marks_[row / kWordBits] >> (row % kWordBits) & 1) != 0;
}

void UsedFeatureRows::MarkUsed(std::size_t row)
{
    row = CheckedRow(row);
    std::uint64_t& marks = marks_[row / kWordBits];
    const std::uint64_t mark = std::uint64_t{1} << (row % kWordBits);
    if (marks & mark)
        return;
    marks |= mark;
    rows_[count_++] = static_cast<std::uint8_t>(row);
}

bool UsedFeatureRows::HasEquivalent(const EntryFeatureRow& row) const
{
    const auto table = EntryFeatureTable();
    for (std::size_t i = 0; i < count_; ++i) {
        const auto& other = table[rows_[i]];
        if (other.sourcePOS != row.sourcePOS || other.inflectionPattern != row.inflectionPattern)
            continue;
        const bool sameTexts = std::string_view(other.subPOS[0]) == row.subPOS[0] &&
                               std::string_view(other.subPOS[1]) == row.subPOS[1] &&
                               std::string_view(other.subPOS[2]) == row.subPOS[2];
        if (sameTexts)
            return true;
    }
    return false;
}

namespace {

// The rows of a suffix guess's names, found once.
using GuessRows = std::array<const EntryFeatureRow*, 7>;

const GuessRows& RowsOf(const SuffixGuess& guess)
{
    static const auto rows = [] {
        std::array<GuessRows, std::size(kSuffixGuesses)> found{};
        for (std::size_t g = 0; g < found.size(); ++g) {
            for (std::size_t r = 0; r < found[g].size(); ++r)
                found[g][r] = kSuffixGuesses[g].rows[r].empty() ? nullptr : FindFeatureRow(kSuffixGuesses[g].rows[r]);
        }
        return found;
    }();
    return rows[static_cast<std::size_t>(&guess - kSuffixGuesses)];
}

// The proper-noun rows, found once.
struct ProperNounRowPair {
    const EntryFeatureRow* singular;
    const EntryFeatureRow* plural;
};

const ProperNounRowPair& ProperNounRows()
{
    static const ProperNounRowPair rows{FindFeatureRow("PN_SING"), FindFeatureRow("PN_PL")};
    return rows;
}

// What CreateFeatureCandidate makes, appended to the candidates (answers whether it made
// one), on the word's entry found (or made) once for all the candidates of one word: entry
// holds it after the first candidate made. Appending here rather than handing the candidate
// back spares each candidate two handle copies.
bool AddCandidateOnEntry(std::vector<EntryCandidate>& candidates, std::optional<Entry_EX>& entry,
                         std::string_view word, std::string_view translation, const EntryFeatureRow* row,
                         const Dictionary_EX& dictionary, UsedFeatureRows& used)
{
    // A used row is equivalent to itself, so this also refuses a row used already.
    if (!row || used.HasEquivalent(*row))
        return false;
    used.MarkUsed(RowIndex(*row));
    if (!entry)
        entry = FindEntryItemByName(dictionary, word);
    const FinePOS_EX finePOS = entry->AddFinePOS();
    const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
    ApplyFeatureRow(finePOS, paraphrase, word, translation, *row);
    candidates.push_back({paraphrase, paraphrase.GetLocator(), finePOS});
    return true;
}

} // namespace

std::optional<EntryCandidate> CreateFeatureCandidate(std::string_view word, std::string_view translation,
                                                     std::string_view rowName, const Dictionary_EX& dictionary,
                                                     UsedFeatureRows& used)
{
    std::vector<EntryCandidate> made;
    std::optional<Entry_EX> entry;
    if (!AddCandidateOnEntry(made, entry, word, translation, FindFeatureRow(rowName), dictionary, used))
        return std::nullopt;
    return made.front();
}

void GuessEntriesForWord(std::vector<EntryCandidate>& candidates, std::string_view word, bool skipSuffixGuess,
                         const Dictionary_EX& dictionary)
{
    // Room for every candidate one guess can make: the suffix rows and a proper noun.
    candidates.reserve(candidates.size() + std::tuple_size_v<GuessRows> + 1);
    const bool made = GuessByShape(candidates, word, dictionary);
    if (!made && !skipSuffixGuess) {
        const std::string lower = MakeLowerA(word);
        UsedFeatureRows used;
        std::optional<Entry_EX> entry;
        const SuffixGuess& guess = GuessFor(lower);
        const GuessRows& rows = RowsOf(guess);
        for (std::size_t r = 0; r < rows.size() && !guess.rows[r].empty(); ++r)
            AddCandidateOnEntry(candidates, entry, lower, kUseSurfaceForm, rows[r], dictionary, used);
    }
    if (StartsUpperCase(word)) {
        UsedFeatureRows used;
        std::optional<Entry_EX> entry;
        const EntryFeatureRow* row = EndsWithA(word, "s") ? ProperNounRows().plural : ProperNounRows().singular;
        AddCandidateOnEntry(candidates, entry, word, kUseSurfaceForm, row, dictionary, used);
    }
}

bool EndsWithA(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    const std::size_t start = text.size() - suffix.size();
    // The last byte can be the second of a double-byte character only when the byte before
    // it is a lead byte; otherwise it starts a character and the walk from the text's start
    // is not needed.
    const bool mayBeSecondByte = start > 0 && text::IsSjisLeadByte(static_cast<BYTE>(text[start - 1]));
    if (suffix.size() == 1 && mayBeSecondByte) {
        std::size_t offset = 0;
        while (offset < start)
            offset += text::IsSjisLeadByte(static_cast<BYTE>(text[offset])) && offset + 1 < text.size() ? 2 : 1;
        if (offset != start)
            return false;
    }
    return text.substr(start) == suffix;
}

} // namespace enja
