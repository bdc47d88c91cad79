#include "engine/enja/front/MorphologyRewriter.h"

#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/SuffixPattern.h"
#include "engine/enja/front/AffixTables.h"
#include "engine/enja/front/DerivedEntries.h"
#include "engine/enja/front/MorphologyVariantCache.h"
#include "engine/enja/front/SpellingVariantData.h"
#include "engine/framework/DictionaryPriorities.h"
#include "platform/text/CaseFold.h"

#include <array>
#include <cstdint>
#include <span>

namespace enja {

namespace {

constexpr std::size_t kShortestInfixWord = 5;
constexpr std::size_t kEndingBuffer = 91;
constexpr std::size_t kMostRuns = 32;
constexpr std::size_t kMostVariants = 64;

bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiLetter(char c) { return IsLowerAscii(c) || (c >= 'A' && c <= 'Z'); }

bool StartsWithNoCase(std::string_view text, std::string_view start)
{
    if (text.size() < start.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (text::AsciiToLower(text[i]) != text::AsciiToLower(start[i]))
            return false;
    }
    return true;
}

// The infix rows' stretches, measured once.
const std::vector<std::string_view>& InfixStretches()
{
    static const std::vector<std::string_view> stretches = [] {
        std::vector<std::string_view> measured;
        for (const auto& row : std::span(data::kInfixVariants, data::kInfixVariantsCount))
            measured.emplace_back(row.from);
        return measured;
    }();
    return stretches;
}

void InfixVariants(std::string_view word, std::vector<std::string>& variants)
{
    if (word.size() < kShortestInfixWord)
        return;
    const std::span<const data::InfixVariantRow> rows(data::kInfixVariants, data::kInfixVariantsCount);
    const std::vector<std::string_view>& stretches = InfixStretches();
    for (std::size_t at = 0; at < word.size(); ++at) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const auto& row = rows[r];
            const std::string_view from = stretches[r];
            if (word.size() < from.size() + static_cast<std::size_t>(row.minimumRest) ||
                !StartsWithNoCase(word.substr(at), from))
                continue;
            if (row.stop)
                break;
            variants.push_back(std::string(word.substr(0, at)) + row.to + std::string(word.substr(at + from.size())));
        }
    }
}

// An ending row's pattern and replacement, measured once.
struct MeasuredEndingRow {
    std::string_view from;
    std::string_view to;
    std::size_t minimumStem;
};

// The ending rows whose pattern may end a word with the given last byte, in table order,
// by that byte (and last, for the empty word, the rows with an empty pattern): a word is
// tried only against the rows its last letter fits, which for most words are few or none.
using EndingRowsByLastByte = std::array<std::vector<MeasuredEndingRow>, 257>;

std::size_t LastByteOf(std::string_view word) { return word.empty() ? 256 : static_cast<unsigned char>(word.back()); }

const EndingRowsByLastByte& EndingRows()
{
    static const EndingRowsByLastByte rows = [] {
        EndingRowsByLastByte measured;
        for (const auto& row : std::span(data::kEndingVariants, data::kEndingVariantsCount)) {
            const std::string_view from = row.from;
            for (std::size_t last = 0; last < measured.size(); ++last) {
                const bool fits = from.empty() || (last < 256 && FitsPatternCharacter(from.back(), static_cast<char>(last)));
                if (fits)
                    measured[last].push_back({from, row.to, static_cast<std::size_t>(row.minimumStem)});
            }
        }
        return measured;
    }();
    return rows;
}

void EndingVariants(std::string_view word, std::vector<std::string>& variants)
{
    std::string variant;
    for (const MeasuredEndingRow& row : EndingRows()[LastByteOf(word)]) {
        if (MatchSuffixPatternInto(kEndingBuffer, word, row.to, row.from, row.minimumStem, variant))
            variants.push_back(variant);
    }
}

bool NormallyDoubled(char c) { return std::string_view("ahijkquvwxy").find(text::AsciiToLower(c)) == std::string_view::npos; }

struct Run {
    char letter;
    std::size_t length;
};

// Runs of equal characters, when the word is letters and blanks with only its first
// character a capital; empty otherwise.
std::vector<Run> RunsOf(std::string_view word)
{
    std::vector<Run> runs;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        const bool allowed = c == ' ' || (i == 0 ? IsAsciiLetter(c) : IsLowerAscii(c));
        if (!allowed)
            return {};
        if (!runs.empty() && runs.back().letter == c)
            ++runs.back().length;
        else
            runs.push_back({c, 1});
    }
    return runs;
}

// Whether some character comes three times in a row: without such a run a word has no
// repeated-letter variants, so the runs need not be worked out.
bool HasRunOfThree(std::string_view word)
{
    for (std::size_t i = 2; i < word.size(); ++i) {
        if (word[i] == word[i - 1] && word[i] == word[i - 2])
            return true;
    }
    return false;
}

void RepeatedLetterVariants(std::string_view word, std::vector<std::string>& variants)
{
    if (!HasRunOfThree(word))
        return;
    const std::vector<Run> runs = RunsOf(word);
    if (runs.size() < 2 || runs.size() > kMostRuns)
        return;
    if (runs.size() == 2 && text::AsciiToLower(runs[0].letter) == text::AsciiToLower(runs[1].letter))
        return;
    if (word.find_first_of("aeiouyAEIOUY") == std::string_view::npos)
        return;
    // A final run of at most four i's is kept as it is.
    const bool shortFinalI = runs.back().letter == 'i' && runs.back().length <= 4;
    const std::size_t counted = runs.size() - (shortFinalI ? 1 : 0);
    std::vector<std::size_t> longRuns;
    std::vector<std::size_t> doubledRuns;
    bool threeOrMore = false;
    for (std::size_t r = 0; r < counted; ++r) {
        if (runs[r].length < 2)
            continue;
        longRuns.push_back(r);
        if (NormallyDoubled(runs[r].letter))
            doubledRuns.push_back(r);
        threeOrMore = threeOrMore || runs[r].length >= 3;
    }
    if (!threeOrMore || (std::size_t{1} << std::min<std::size_t>(doubledRuns.size(), 7)) > kMostVariants)
        return;
    const bool manyLongRuns = (std::size_t{1} << std::min<std::size_t>(longRuns.size(), 7)) > kMostVariants;
    const std::vector<std::size_t>& varying = manyLongRuns ? doubledRuns : longRuns;
    const std::size_t combinations = std::size_t{1} << varying.size();
    for (std::size_t mask = 0; mask < combinations; ++mask) {
        std::string variant;
        std::size_t next = 0; // the next varying run
        for (std::size_t r = 0; r < runs.size(); ++r) {
            std::size_t length = runs[r].length;
            if (r < counted && length > 1) {
                length = 1;
                if (next < varying.size() && varying[next] == r)
                    length += (mask >> (varying.size() - 1 - next++)) & 1;
            }
            variant.append(length, runs[r].letter);
        }
        variants.push_back(std::move(variant));
    }
}

// A copy of a FinePOS that belongs to another FinePOS's group: it joins a copy of that
// group's head, which carries the group's translations.
FinePOS_EX CopyGroupMember(const FinePOS_EX& member, const FinePOS_EX& head, const Entry_EX& copy,
                           const Dictionary_EX& temporary)
{
    const FinePOS_EX copied = copy.AddFinePOS();
    CopyFinePOSAttributes(member, copied);
    const Entry_EX headEntry = FindEntryItemByName(temporary, head.GetEntry().GetHeadword());
    copied.JoinCF(CopyFinePOSWithTranslations(head, headEntry));
    return copied;
}

// The variants of words a thread asked for lately, one word for each of 256 places chosen by
// the word's bytes. A word's variants depend on the word alone, and one look-up asks for
// the same words again and again (in every span and every stem that holds them), so these
// answers spare it the shared cache's lock and the generation of variants for words the
// shared cache does not keep.
class RecentVariants {
public:
    static constexpr std::size_t kPlaces = 256;

    // The place of a word whose bytes hashed to the value.
    static std::size_t PlaceOf(std::uint32_t hash) { return (hash ^ (hash >> 16)) % kPlaces; }
    static std::uint32_t StartHash() { return 2166136261u; }
    static std::uint32_t HashOn(std::uint32_t hash, char c) { return (hash ^ static_cast<unsigned char>(c)) * 16777619u; }
    static std::size_t PlaceOf(std::string_view word)
    {
        std::uint32_t hash = StartHash();
        for (const char c : word)
            hash = HashOn(hash, c);
        return PlaceOf(hash);
    }

    const std::vector<std::string>* Find(std::string_view word, std::size_t place) const
    {
        const Slot& slot = slots_[place];
        return slot.used && slot.word == word ? &slot.variants : nullptr;
    }
    // The word's place given to the word, its variants emptied for the caller to fill; they
    // are answered once the caller keeps them.
    std::vector<std::string>& Take(std::string_view word, std::size_t place)
    {
        Slot& slot = slots_[place];
        slot.used = false;
        slot.word.assign(word);
        slot.variants.clear();
        return slot.variants;
    }
    void Keep(std::size_t place) { slots_[place].used = true; }

private:
    struct Slot {
        bool used = false;
        std::string word;
        std::vector<std::string> variants;
    };
    std::array<Slot, kPlaces> slots_;
};

void GenerateVariants(std::string_view word, std::vector<std::string>& variants)
{
    InfixVariants(word, variants);
    EndingVariants(word, variants);
    RepeatedLetterVariants(word, variants);
}

// The variants of a word the thread does not hold, given the word's place: from the shared
// cache, or made (and offered to it). Kept out of the held words' quick path.
[[gnu::noinline]] const std::vector<std::string>& TakeVariants(RecentVariants& recent, std::string_view word,
                                                              std::size_t place)
{
    std::vector<std::string>& variants = recent.Take(word, place);
    MorphologyVariantCache& cache = MorphologyVariantCache::Shared();
    base::CriticalSectionLock hold(cache.Lock());
    if (const auto known = cache.Find(word)) {
        if (known->variant)
            variants.push_back(*known->variant);
    } else {
        cache.Claim(word);
        GenerateVariants(word, variants);
        for (const auto& variant : variants)
            cache.Record(word, variant);
    }
    recent.Keep(place);
    return variants;
}

// The variants of the word held for the calling thread, the word's place given.
const std::vector<std::string>& HeldVariantsAt(std::string_view word, std::size_t place)
{
    thread_local RecentVariants recent;
    if (const std::vector<std::string>* known = recent.Find(word, place))
        return *known;
    return TakeVariants(recent, word, place);
}

// The leading words of texts the thread worked out lately, as far as none of them has a
// variant. A look-up asks for a span and then for the span one word longer, so most texts
// begin with such a start: its words need neither scanning nor asking again.
class VariantFreeStarts {
public:
    static constexpr std::size_t kKept = 4;

    // The length of a kept start that the text begins with, ending at a word's end; 0 when
    // none. The start kept last is tried first and then the ones before it in their slots,
    // since the text most likely extends one of the latest.
    std::size_t KnownStartOf(std::string_view text)
    {
        for (std::size_t age = 0; age < kKept; ++age) {
            matched_ = (newest_ + kKept - age) % kKept;
            const std::string& start = starts_[matched_];
            if (!start.empty() && Begins(text, start))
                return start.size();
        }
        matched_ = kKept;
        return 0;
    }
    // Keeps a longer variant-free start of the text last given to KnownStartOf, in place
    // of the start it began with or else of the one kept longest ago.
    void Keep(std::string_view start)
    {
        if (matched_ == kKept) {
            matched_ = next_;
            next_ = (next_ + 1) % kKept;
            starts_[matched_].clear();
        }
        // A start the text began with is its beginning: only the words after it are added.
        std::string& kept = starts_[matched_];
        kept.append(start.substr(kept.size()));
        newest_ = matched_;
    }

private:
    // The first byte is compared first since most kept starts differ from the text in it.
    static bool Begins(std::string_view text, std::string_view start)
    {
        return text.size() >= start.size() && text[0] == start[0] &&
               (text.size() == start.size() || IsSpaceA(text[start.size()])) &&
               text.compare(0, start.size(), start) == 0;
    }

    std::array<std::string, kKept> starts_;
    std::size_t matched_ = kKept;
    std::size_t newest_ = 0;
    std::size_t next_ = 0; // the slot a start that began with none takes
};

} // namespace

std::vector<std::string> E_Source_Morphology_Rewriter::Variants(std::string_view word) { return HeldVariants(word); }

const std::vector<std::string>& E_Source_Morphology_Rewriter::HeldVariants(std::string_view word)
{
    return HeldVariantsAt(word, RecentVariants::PlaceOf(word));
}

// The words are the white-space-separated runs of the text up to its first NUL; each word's
// place among the held variants is hashed while the word is scanned. Words of a start
// known to have no variants are skipped. The text itself is put first once some word has
// a variant.
void Morphology_E_Source_RewriterRuleSetRep::WorkOut(RuleWalkFrame& frame, MaybeAnyLongerCallback*) const
{
    const std::string_view whole(frame.input);
    const std::string_view text(frame.input.c_str());
    thread_local VariantFreeStarts starts;
    const std::size_t known = starts.KnownStartOf(text);
    std::size_t end = known;
    std::size_t variantFreeEnd = known;
    bool variantFree = true; // no word so far has a variant
    for (;;) {
        std::size_t start = end;
        while (start < text.size() && IsSpaceA(text[start]))
            ++start;
        if (start == text.size())
            break;
        std::uint32_t hash = RecentVariants::StartHash();
        for (end = start; end < text.size() && !IsSpaceA(text[end]); ++end)
            hash = RecentVariants::HashOn(hash, text[end]);
        const std::string_view word = text.substr(start, end - start);
        const std::vector<std::string>& variants = HeldVariantsAt(word, RecentVariants::PlaceOf(hash));
        variantFree = variantFree && variants.empty();
        if (variantFree)
            variantFreeEnd = end;
        for (const auto& variant : variants) {
            if (frame.partCount == 0)
                frame.NewPart() = whole;
            std::string& rewritten = frame.NewPart();
            rewritten.append(whole.substr(0, start)).append(variant).append(whole.substr(end));
        }
    }
    if (variantFreeEnd > known)
        starts.Keep(text.substr(0, variantFreeEnd));
}

std::optional<EntryAcceptor> Morphology_E_Source_RewriterRuleSetRep::AcceptorFor(std::size_t position,
                                                                               std::string_view) const
{
    if (position == 0)
        return std::nullopt;
    return EntryAcceptor(new PValueLoweringEntryAcceptorRep);
}

bool Morphology_E_Source_RewriterRuleSetRep::Accept(RuleWalkFrame& frame, Entry_EX& entry, const Dictionary_EX& temporary)
{
    return frame.position == 0 || PValueLoweringEntryAcceptorRep().Accept(entry, temporary);
}

bool PValueLoweringEntryAcceptorRep::Accept(Entry_EX& entry, const Dictionary_EX& temporary)
{
    const Dictionary_EX dictionary = entry.GetDictionary();
    if (framework::IsHighDictionaryId(dictionary) || dictionary.GetRep() == temporary.GetRep())
        return false;
    const Entry_EX copy = FindEntryItemByName(temporary, entry.GetHeadword());
    const bool mid = framework::IsMidDictionaryId(dictionary);
    int copied = 0;
    for (auto it = entry.GetFinePOSes(); !it.AtEnd() && !(mid && copied == kMidDictionaryFinePOSes); it.Advance()) {
        const FinePOS_EX finePOS = it.Current();
        const FinePOS_EX head = finePOS.GetCFLeader();
        const FinePOS_EX lowered = head.IsSame(finePOS) ? CopyFinePOSWithTranslations(finePOS, copy)
                                                        : CopyGroupMember(finePOS, head, copy, temporary);
        lowered.SetFinePOSWeight(SaturatedPreference(finePOS.GetFinePOSWeight() - kLowering));
        ++copied;
    }
    entry = copy;
    return true;
}

} // namespace enja
