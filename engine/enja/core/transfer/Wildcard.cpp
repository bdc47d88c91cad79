#include "engine/enja/core/transfer/Wildcard.h"

#include "engine/enja/core/shared/SjisCharacter.h"

namespace enja {

namespace {

// Backtracking matcher that remembers the pattern and text positions from which the rest
// of the pattern has already failed, so that patterns with many stars stay linear in the
// product of the two lengths.
class WildcardMatcher {
public:
    WildcardMatcher(std::string_view pattern, std::string_view text)
        : pattern_(pattern), text_(text)
    {
    }

    bool Match(std::size_t p, std::size_t t, WildcardCaptures& captures)
    {
        while (p < pattern_.size()) {
            const char c = pattern_[p];
            if (c == '*')
                return MatchStar(p, t, captures);
            if (c == '?') {
                if (t == text_.size())
                    return false;
                const std::size_t length = CharacterLengthAt(text_, t);
                captures.push_back({p, t, t + length});
                ++p;
                t += length;
                continue;
            }
            if (c == '\\' && p + 1 < pattern_.size())
                ++p;
            const std::size_t length = CharacterLengthAt(pattern_, p);
            if (!SameCharacter(p, length, t))
                return false;
            p += length;
            t += length;
        }
        return t == text_.size();
    }

private:
    // The star at p takes the text from t to k, for k growing one character at a time,
    // until the rest of the pattern matches after it.
    bool MatchStar(std::size_t p, std::size_t t, WildcardCaptures& captures)
    {
        for (std::size_t k = t;; k += CharacterLengthAt(text_, k)) {
            if (!HasFailed(p + 1, k)) {
                WildcardCaptures trial = captures;
                trial.push_back({p, t, k});
                if (Match(p + 1, k, trial)) {
                    captures = std::move(trial);
                    return true;
                }
                MarkFailed(p + 1, k);
            }
            if (k == text_.size())
                return false;
        }
    }

    bool SameCharacter(std::size_t p, std::size_t length, std::size_t t) const
    {
        return t < text_.size() && CharacterLengthAt(text_, t) == length
            && text_.substr(t, length) == pattern_.substr(p, length);
    }

    // The table of failed positions is made at the first star.
    bool HasFailed(std::size_t p, std::size_t t) const
    {
        return !failed_.empty() && failed_[p * (text_.size() + 1) + t];
    }
    void MarkFailed(std::size_t p, std::size_t t)
    {
        if (failed_.empty())
            failed_.assign((pattern_.size() + 1) * (text_.size() + 1), false);
        failed_[p * (text_.size() + 1) + t] = true;
    }

    std::string_view pattern_;
    std::string_view text_;
    std::vector<bool> failed_;
};

} // namespace

bool WildcardMatch(std::string_view pattern, std::string_view text)
{
    WildcardCaptures captures;
    return WildcardMatchCaptures(captures, pattern, text);
}

bool WildcardMatchCaptures(WildcardCaptures& captures, std::string_view pattern, std::string_view text)
{
    WildcardCaptures trial = captures;
    if (!WildcardMatcher(pattern, text).Match(0, 0, trial))
        return false;
    captures = std::move(trial);
    return true;
}

std::string WildcardRewrite(std::string_view pattern, std::string_view replacement, std::string_view text)
{
    WildcardCaptures captures;
    if (!WildcardMatchCaptures(captures, pattern, text))
        return std::string(text);
    std::string result;
    for (std::size_t i = 0; i < replacement.size();) {
        const bool escaped = replacement[i] == '\\' && i + 1 < replacement.size();
        if (escaped)
            ++i;
        const std::size_t length = CharacterLengthAt(replacement, i);
        const char c = replacement[i];
        const bool reference = escaped && length == 1 && c >= '1' && c <= '9';
        const std::size_t index = static_cast<std::size_t>(c - '1');
        if (reference && index < captures.size())
            result += text.substr(captures[index].start, captures[index].end - captures[index].start);
        else
            result += replacement.substr(i, length);
        i += length;
    }
    return result;
}

} // namespace enja
