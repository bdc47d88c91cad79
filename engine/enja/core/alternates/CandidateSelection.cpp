#include "engine/enja/core/alternates/CandidateSelection.h"

#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/dict/NarrowStrings.h"

#include <algorithm>

namespace enja {

namespace {

bool IsPhrasal(const AlternateCandidate& candidate) { return !candidate.englishPhrase.empty(); }
bool IsRemoved(const AlternateCandidate& candidate) { return candidate.japaneseText.empty(); }

bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
char AsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string Headword(const AlternateCandidate& candidate) { return candidate.choice.finePOS.GetEntry().GetHeadword(); }

bool SameDictionary(const AlternateCandidate& a, const AlternateCandidate& b)
{
    return a.choice.paraphrase.GetEntry().GetDictionary().GetRep()
           == b.choice.paraphrase.GetEntry().GetDictionary().GetRep();
}

WORD DictionaryId(const AlternateCandidate& candidate)
{
    return candidate.choice.paraphrase.GetEntry().GetDictionary().GetId();
}

// Empties a candidate and hands its choices to the one that stays.
void FoldInto(AlternateCandidate& removed, AlternateCandidate& kept)
{
    removed.japaneseText.clear();
    kept.merged.push_back(removed.choice);
    kept.merged.insert(kept.merged.end(), removed.merged.begin(), removed.merged.end());
    removed.merged.clear();
}

std::size_t CommonStart(std::string_view a, std::string_view b)
{
    const auto [end, other] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(end - a.begin());
}

// The position of word in the words from position on; none when it is not there.
std::optional<std::size_t> FindWord(const std::vector<std::string>& words, std::size_t from, const std::string& word)
{
    for (std::size_t i = from; i < words.size(); ++i) {
        if (words[i] == word)
            return i;
    }
    return std::nullopt;
}

bool WordsMatch(const std::vector<std::string>& groupWords, const std::vector<std::string>& words)
{
    std::size_t position = 0;
    for (const std::string& word : words) {
        const std::optional<std::size_t> found = FindWord(groupWords, position, word);
        if (!found)
            return false;
        position = *found + 1;
    }
    return true;
}

bool InGroup(const std::vector<PhraseGroup>& groups, std::size_t candidate)
{
    return std::any_of(groups.begin(), groups.end(), [candidate](const PhraseGroup& g) { return g.candidate == candidate; });
}

// The headword test of a candidate against the source word: the same word apart from
// case passes only when exactly the same; another word passes when both or neither begin
// with a capital.
bool HeadwordSuits(std::string_view source, std::string_view headword)
{
    if (EqualIgnoringAsciiCase(source, headword))
        return source == headword;
    const bool sourceCapital = !source.empty() && IsAsciiUpper(source.front());
    const bool headwordCapital = !headword.empty() && IsAsciiUpper(headword.front());
    return sourceCapital == headwordCapital;
}

bool IsMarked(const AlternateCandidate& candidate)
{
    return candidate.choice.paraphrase.GetMarkBit() || candidate.choice.finePOS.IsDomainSpecific();
}

// Which of two same translations goes: true for the first, false for the second.
bool FirstGoes(const std::vector<AlternateCandidate>& candidates, const std::vector<PhraseGroup>& groups,
               std::optional<int> groupCategory, std::string_view sourceWord, std::size_t i, std::size_t j)
{
    const AlternateCandidate& a = candidates[i];
    const AlternateCandidate& b = candidates[j];
    const bool aGrouped = InGroup(groups, i);
    const bool bGrouped = InGroup(groups, j);
    if (aGrouped != bGrouped)
        return bGrouped;
    if (groupCategory) {
        const bool aOf = a.sourceCategory == *groupCategory;
        const bool bOf = b.sourceCategory == *groupCategory;
        if (aOf != bOf)
            return bOf;
    }
    const bool aSuits = HeadwordSuits(sourceWord, Headword(a));
    const bool bSuits = HeadwordSuits(sourceWord, Headword(b));
    if (aSuits != bSuits)
        return bSuits;
    if (IsMarked(a) != IsMarked(b))
        return IsMarked(a);
    if (a.choice.finePOS.GetWeight() != b.choice.finePOS.GetWeight())
        return a.choice.finePOS.GetWeight() < b.choice.finePOS.GetWeight();
    return a.choice.paraphrase.GetWeight() < b.choice.paraphrase.GetWeight();
}

} // namespace

void FoldDuplicates(std::vector<AlternateCandidate>& candidates)
{
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        AlternateCandidate& folded = candidates[i];
        if (IsRemoved(folded) || (folded.descriptor.grossClass != 0 && folded.descriptor.verbSubtype == 0))
            continue;
        for (std::size_t j = 0; j < candidates.size(); ++j) {
            AlternateCandidate& kept = candidates[j];
            if (j == i || IsRemoved(kept) || kept.japaneseText != folded.japaneseText || !SameDictionary(kept, folded)
                || kept.enabled != folded.enabled || kept.englishPhrase != folded.englishPhrase
                || kept.descriptor.grossClass == 0
                || (folded.descriptor.grossClass == 0 && kept.descriptor.verbSubtype != 0))
                continue;
            FoldInto(folded, kept);
            break;
        }
    }
}

std::optional<std::size_t> ChooseCurrentCandidate(const std::vector<AlternateCandidate>& candidates,
                                                  std::string_view baseForm, std::int32_t sourcePOS)
{
    std::optional<std::size_t> best;
    long bestScore = -1;
    bool bestPhrasal = false;
    bool bestMatches = false;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const AlternateCandidate& candidate = candidates[i];
        if (IsRemoved(candidate))
            continue;
        long score = static_cast<long>(CommonStart(candidate.japaneseText, baseForm));
        if (candidate.japaneseText == baseForm)
            ++score;
        const bool sameCode = DictionaryCodeOfFeature(candidate.sourceCategory) == sourcePOS;
        const bool matches = sameCode && sourcePOS != 0;
        bool better = score > bestScore;
        if (score == bestScore) {
            if (!bestMatches && sameCode)
                better = true;
            else if (!(bestMatches && matches))
                better = IsPhrasal(candidate) && !bestPhrasal;
        }
        if (better) {
            best = i;
            bestScore = score;
            bestPhrasal = IsPhrasal(candidate);
            bestMatches = matches;
        }
    }
    return best;
}

std::vector<std::string> ParticleWords(const std::string& phrase, std::size_t offset)
{
    std::vector<std::string> words;
    if (offset >= phrase.size())
        return words;
    const char* cursor = phrase.c_str() + offset;
    for (std::string word = NextWordA(cursor); !word.empty(); word = NextWordA(cursor))
        words.push_back(std::move(word));
    return words;
}

int MatchingGroup(const std::vector<PhraseGroup>& groups, const std::vector<std::string>& words)
{
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (WordsMatch(groups[g].words, words))
            return static_cast<int>(g);
    }
    return -1;
}

std::vector<PhraseGroup> BuildPhraseGroups(const std::vector<AlternateCandidate>& candidates,
                                           std::optional<std::size_t> current)
{
    std::vector<PhraseGroup> groups;
    if (!current)
        return groups;
    const AlternateCandidate& chosen = candidates[*current];
    if (!IsPhrasal(chosen)) {
        groups.push_back({*current, {}});
        return groups;
    }
    const auto phraseOf = [&](std::size_t i) {
        return std::string_view(candidates[i].englishPhrase).substr(
            std::min(candidates[i].particleOffset, candidates[i].englishPhrase.size()));
    };
    const auto add = [&](std::size_t i) {
        for (const PhraseGroup& group : groups) {
            if (phraseOf(group.candidate) == phraseOf(i))
                return;
        }
        groups.push_back({i, ParticleWords(candidates[i].englishPhrase, candidates[i].particleOffset)});
    };
    add(*current);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const AlternateCandidate& other = candidates[i];
        if (i != *current && IsPhrasal(other) && !IsRemoved(other) && other.japaneseText == chosen.japaneseText
            && other.sourceCategory == chosen.sourceCategory)
            add(i);
    }
    return groups;
}

void CollectHeadwordForms(AlternateTranslationSet& set)
{
    const auto wordOf = [](const AlternateCandidate& candidate) {
        return candidate.englishPhrase.empty() ? Headword(candidate) : candidate.englishPhrase;
    };
    const auto add = [&set](const std::string& headword) {
        const bool known = std::any_of(set.headwordForms.begin(), set.headwordForms.end(),
                                       [&](const std::string& form) { return EqualIgnoringAsciiCase(form, headword); });
        if (!known)
            set.headwordForms.push_back(headword);
    };
    for (const PhraseGroup& group : set.groups) {
        const std::string word = wordOf(set.candidates[group.candidate]);
        for (const AlternateCandidate& candidate : set.candidates) {
            if (wordOf(candidate) != word)
                continue;
            const FinePOS_EX& finePOS = candidate.choice.finePOS;
            const FinePOS_EX linked = finePOS.GetMarkBit() ? finePOS.GetCFLeader() : finePOS;
            for (auto member = linked.GetCFMembers(); !member.AtEnd(); member.Advance())
                add(member.Current().GetEntry().GetHeadword());
        }
    }
}

void DropUnmatchedPhrasal(std::vector<AlternateCandidate>& candidates, const std::vector<PhraseGroup>& groups)
{
    const bool byGroups = !groups.empty() && !groups.front().words.empty();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        AlternateCandidate& candidate = candidates[i];
        if (!IsPhrasal(candidate) || IsRemoved(candidate))
            continue;
        if (!byGroups)
            candidate.japaneseText.clear();
        else if (!InGroup(groups, i)
                 && MatchingGroup(groups, ParticleWords(candidate.englishPhrase, candidate.particleOffset)) < 0)
            candidate.japaneseText.clear();
    }
}

void ResolveSameTranslations(std::vector<AlternateCandidate>& candidates, const std::vector<PhraseGroup>& groups,
                             std::string_view sourceWord)
{
    std::optional<int> groupCategory;
    if (!groups.empty() && candidates[groups.front().candidate].sourceCategory != 0)
        groupCategory = candidates[groups.front().candidate].sourceCategory;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        for (std::size_t j = i + 1; j < candidates.size() && !IsRemoved(candidates[i]); ++j) {
            if (IsRemoved(candidates[j]) || candidates[i].japaneseText != candidates[j].japaneseText
                || DictionaryId(candidates[i]) != DictionaryId(candidates[j]))
                continue;
            if (InGroup(groups, i) && InGroup(groups, j))
                continue;
            if (FirstGoes(candidates, groups, groupCategory, sourceWord, i, j))
                FoldInto(candidates[i], candidates[j]);
            else
                FoldInto(candidates[j], candidates[i]);
        }
    }
}

bool CandidateOrder::operator()(const AlternateCandidate& a, const AlternateCandidate& b) const
{
    if (IsRemoved(a) || IsRemoved(b))
        return !IsRemoved(a) && IsRemoved(b);
    if (IsPhrasal(a) != IsPhrasal(b))
        return IsPhrasal(a);
    if (!IsPhrasal(a))
        return a.japaneseText < b.japaneseText;
    const std::vector<std::string> aWords = ParticleWords(a.englishPhrase, a.particleOffset);
    const std::vector<std::string> bWords = ParticleWords(b.englishPhrase, b.particleOffset);
    const int aGroup = MatchingGroup(*groups_, aWords);
    const int bGroup = MatchingGroup(*groups_, bWords);
    if (aGroup != bGroup)
        return aGroup < bGroup;
    static const std::vector<std::string> kNoWords;
    const std::vector<std::string>& groupWords = aGroup < 0 ? kNoWords : (*groups_)[aGroup].words;
    std::size_t i = 0;
    std::size_t position = 0;
    for (; i < aWords.size() && i < bWords.size() && aWords[i] == bWords[i]; ++i) {
        if (const std::optional<std::size_t> found = FindWord(groupWords, position, aWords[i]))
            position = *found + 1;
    }
    const auto next = [&](const std::vector<std::string>& words) -> std::size_t {
        if (i >= words.size())
            return 0;
        const std::optional<std::size_t> found = FindWord(groupWords, position, words[i]);
        return found ? *found + 1 : 0;
    };
    return next(aWords) < next(bWords);
}

} // namespace enja
