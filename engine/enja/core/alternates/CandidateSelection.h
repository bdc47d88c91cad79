// The steps that turn the translations found for a word into its alternative list:
// folding duplicates, finding the translation now in the sentence, grouping the phrasal
// translations that agree with it, dropping and resolving the others, and their order.
#pragma once

#include "engine/enja/core/alternates/AlternateTranslationSet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

// Folds a candidate into an equal one of the same dictionary, enabling and English
// phrase that stands for a broader reading; the folded one's text is emptied.
void FoldDuplicates(std::vector<AlternateCandidate>& candidates);

// The candidate that is the word in the sentence: the longest common start with its
// base form, then the one of its English part of speech, then a phrasal one.
std::optional<std::size_t> ChooseCurrentCandidate(const std::vector<AlternateCandidate>& candidates,
                                                  std::string_view baseForm, std::int32_t sourcePOS);

// The groups of the current candidate and of the phrasal candidates with its text and
// category; one group without words for a current candidate that is not phrasal.
std::vector<PhraseGroup> BuildPhraseGroups(const std::vector<AlternateCandidate>& candidates,
                                           std::optional<std::size_t> current);

// Adds to the set's headword forms the headwords of the CF records behind the groups'
// candidates.
void CollectHeadwordForms(AlternateTranslationSet& set);

// Empties the phrasal candidates whose particle words match no group (all of them when
// the first group has no words).
void DropUnmatchedPhrasal(std::vector<AlternateCandidate>& candidates, const std::vector<PhraseGroup>& groups);

// Of two candidates with the same text from one dictionary, keeps the one a group holds,
// of the group's category, whose headword suits the source word, unmarked, or weighing
// more; the other is emptied and folded into it.
void ResolveSameTranslations(std::vector<AlternateCandidate>& candidates, const std::vector<PhraseGroup>& groups,
                             std::string_view sourceWord);

// The words of a phrase from the offset on, split at ASCII white space.
std::vector<std::string> ParticleWords(const std::string& phrase, std::size_t offset);
// The first group whose words hold the given words in order; -1 when none does.
int MatchingGroup(const std::vector<PhraseGroup>& groups, const std::vector<std::string>& words);

// The candidate order: removed candidates last, phrasal ones first, ordered by the group
// their particle words match, the others by their Japanese text. The groups are the
// set's own, so that sets are sorted at once on several threads without a shared lock.
class CandidateOrder {
public:
    explicit CandidateOrder(const std::vector<PhraseGroup>& groups) : groups_(&groups) {}
    bool operator()(const AlternateCandidate& a, const AlternateCandidate& b) const;

private:
    const std::vector<PhraseGroup>* groups_;
};

} // namespace enja
