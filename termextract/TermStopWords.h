// The words that never form a term segment: pronouns, their contractions and forms of
// "be" and of the common negated auxiliaries, compared exactly (case matters).
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace termextract {

class TermStopWords {
public:
    TermStopWords();

    bool Contains(std::u16string_view word) const;
    std::size_t Size() const { return words_.size(); }

private:
    std::unordered_set<std::u16string_view> words_;
};

} // namespace termextract
