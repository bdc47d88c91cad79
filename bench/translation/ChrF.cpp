/*
 * Scores a corpus by counting the n-grams that each hypothesis line shares with its reference
 * line, one size of n at a time. Each line is decoded and normalised by Characters, then counted
 * by NGrams. ChrF sums the counts over all lines before dividing, so longer lines weigh more than
 * in an average of line scores.
 */
#include "bench/translation/ChrF.h"

#include <algorithm>
#include <map>

namespace bench {

namespace {

// The characters of a UTF-8 text, ASCII letters lower-cased and without blanks and tabs.
std::u32string Characters(const std::string& s)
{
    std::u32string chars;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length, which presumes valid UTF-8. For 猫 (E7 8C AB) n is 3, the
        // mask 0x0F leaves 7, and the two following bytes bring it to U+732B.
        std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (cp >= U'A' && cp <= U'Z')
            cp += U'a' - U'A';
        if (cp != U' ' && cp != U'\t')
            chars += cp;
        i += n;
    }
    return chars;
}

std::map<std::u32string, int> NGrams(const std::u32string& s, std::size_t n)
{
    std::map<std::u32string, int> grams;
    // Written as a sum because s.size() - n would wrap around for a text shorter than n.
    for (std::size_t k = 0; k + n <= s.size(); ++k)
        ++grams[s.substr(k, n)];
    return grams;
}

} // namespace

double ChrF(const std::vector<std::string>& hypotheses, const std::vector<std::string>& references)
{
    constexpr int kMaxN = 6;
    const std::size_t lines = std::min(hypotheses.size(), references.size());
    double precision = 0, recall = 0;
    for (int n = 1; n <= kMaxN; ++n) {
        double matched = 0, hypTotal = 0, refTotal = 0;
        for (std::size_t i = 0; i < lines; ++i) {
            const auto h = NGrams(Characters(hypotheses[i]), n);
            const auto r = NGrams(Characters(references[i]), n);
            for (const auto& [g, c] : h) {
                hypTotal += c;
                const auto it = r.find(g);
                // A repeated n-gram matches only as often as both sides have it: "aaa" against "a"
                // matches one of three.
                if (it != r.end())
                    matched += std::min(c, it->second);
            }
            for (const auto& [g, c] : r)
                refTotal += c;
        }
        precision += hypTotal ? matched / hypTotal : 0;
        recall += refTotal ? matched / refTotal : 0;
    }
    precision /= kMaxN;
    recall /= kMaxN;
    constexpr double beta2 = 4;
    return precision + recall ? 100 * (1 + beta2) * precision * recall / (beta2 * precision + recall) : 0;
}

} // namespace bench
