// Word-based similarity: the longest common subsequence of the two texts' words.
#include "engine/enja/tma/ArchiveText.h"
#include "engine/enja/tma/TBEMatcher.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace enja {

namespace {

// Texts whose word counts multiply past this are never similar: the table would not be
// worth its memory.
constexpr std::uint64_t kLargestTable = 16u * 1024 * 1024;

// One word by its byte offset and a view into the scanned text; the string passed to WordsOf must
// outlive it.
struct Word {
    std::size_t start;
    std::string_view text;
};

std::vector<Word> WordsOf(std::string_view text)
{
    std::vector<Word> words;
    std::size_t start = 0;
    bool inWord = false;
    // Runs one step past the last character: the end counts as a delimiter, so a word that closes
    // the text is still pushed. Stepping by CharacterLength keeps a byte of a multi-byte character
    // from being taken for a delimiter.
    for (std::size_t i = 0; i <= text.size();) {
        const std::size_t length = i < text.size() ? CharacterLength(text, i) : 1;
        const bool delimiter = i == text.size() || (length == 1 && IsWordDelimiter(text[i]));
        if (delimiter && inWord)
            words.push_back({start, text.substr(start, i - start)});
        if (!delimiter && !inWord)
            start = i;
        inWord = !delimiter;
        i += length;
    }
    return words;
}

} // namespace

bool SimilarityScore(TBEMatcher& matcher, std::string sentence, std::string stored, int threshold)
{
    NormaliseText(sentence, true);
    NormaliseText(stored, true);
    // Checked after normalising, because the noted spans are 16-bit offsets into the normalised
    // sentence. The stored text yields no spans; only the table limit bounds it.
    if (TooLongToMatch(sentence))
        return false;
    const std::vector<Word> ours = WordsOf(sentence);
    const std::vector<Word> theirs = WordsOf(stored);
    const std::size_t n = ours.size();
    const std::size_t m = theirs.size();
    // Only the low 16 bits count: -1 becomes 65535, which no score reaches, since the highest is
    // 100.
    const int wanted = static_cast<std::uint16_t>(threshold);
    // The empty cases come first to keep the divisions valid. At most min(n, m) words can be
    // common, so the score cannot exceed 100 * min / max: 4 words against 8 give at most 50 and
    // fail a threshold of 60 without a table.
    if (n == 0 || m == 0 || static_cast<int>(n * 100 / m) < wanted || static_cast<int>(m * 100 / n) < wanted ||
        std::uint64_t{n + 1} * (m + 1) > kLargestTable)
        return false;
    // Row and column 0 stay zero as the empty prefixes. The table limit keeps the shorter text
    // under 4096 words, so counts fit 16 bits.
    std::vector<std::uint16_t> table((n + 1) * (m + 1), 0);
    const auto cell = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return table[i * (m + 1) + j]; };
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j)
            cell(i, j) = ours[i - 1].text == theirs[j - 1].text ? cell(i - 1, j - 1) + 1
                                                                 : std::max(cell(i - 1, j), cell(i, j - 1));
    const std::size_t common = cell(n, m);
    // The product of the common share of each text, truncated to a percentage: 3 common words of 4
    // and 4 give 9/16, so 56.
    const double ratio = static_cast<double>(common * common) / static_cast<double>(n * m);
    const auto score = static_cast<unsigned>(ratio * 100);
    if (static_cast<int>(score) < wanted)
        return false;
    std::vector<std::size_t> matched;
    // Walks back from the full texts, taking a word only where the count rises by one over both
    // neighbours. Elsewhere one neighbour holds the same count, so moving to the larger loses no
    // common word.
    for (std::size_t i = n, j = m; matched.size() < common && i > 0 && j > 0;) {
        const std::uint16_t diagonal = cell(i - 1, j - 1);
        if (cell(i - 1, j) == diagonal && cell(i, j - 1) == diagonal && cell(i, j) == diagonal + 1) {
            matched.push_back(i - 1);
            --i;
            --j;
        } else if (cell(i - 1, j) >= cell(i, j - 1)) {
            --i;
        } else {
            --j;
        }
    }
    MatchSpans spans;
    // The walk collected words last to first; reversing puts the spans in sentence order.
    for (auto word = matched.rbegin(); word != matched.rend(); ++word)
        spans.push_back({static_cast<std::uint16_t>(ours[*word].start),
                         static_cast<std::uint16_t>(ours[*word].start + ours[*word].text.size())});
    matcher.NoteMatch(spans, score);
    return true;
}

} // namespace enja
