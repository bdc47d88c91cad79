#include "platform/textkit/core/Find.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/WordBreaker.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace textkit {

namespace {

UChar32 FoldedCodePointAt(std::u16string_view text, std::size_t& index)
{
    UChar32 c = 0;
    const auto length = static_cast<int32_t>(text.size());
    auto i = static_cast<int32_t>(index);
    U16_NEXT(text.data(), i, length, c);
    index = static_cast<std::size_t>(i);
    return u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

// Matches the pattern at one position of the text.
class Matcher {
public:
    Matcher(std::u16string_view text, std::u16string_view pattern, bool wholeWordsOnly, bool matchCaseExact)
        : text_(text), pattern_(pattern), exact_(matchCaseExact)
    {
        if (wholeWordsOnly) {
            words_ = std::make_unique<WordBreaker>(text);
        }
        for (std::size_t i = 0; i < pattern.size();) {
            folded_.push_back(FoldedCodePointAt(pattern, i));
        }
    }

    // The end of a match starting at start, if there is one.
    std::optional<std::size_t> MatchAt(std::size_t start) const
    {
        const auto end = exact_ ? ExactAt(start) : FoldedAt(start);
        if (!end || (words_ && !(words_->IsBoundary(start) && words_->IsBoundary(*end)))) {
            return std::nullopt;
        }
        return end;
    }

    std::optional<TextRange> Search(std::size_t from, std::size_t to) const
    {
        for (std::size_t start = from; start < to; ++start) {
            if (U16_IS_TRAIL(text_[start]) && start > 0 && U16_IS_LEAD(text_[start - 1])) {
                continue;  // never start inside a surrogate pair
            }
            if (const auto end = MatchAt(start)) {
                return TextRange{start, *end};
            }
        }
        return std::nullopt;
    }

private:
    std::optional<std::size_t> ExactAt(std::size_t start) const
    {
        if (text_.substr(start, pattern_.size()) == pattern_) {
            return start + pattern_.size();
        }
        return std::nullopt;
    }

    std::optional<std::size_t> FoldedAt(std::size_t start) const
    {
        std::size_t i = start;
        for (const UChar32 wanted : folded_) {
            if (i >= text_.size() || FoldedCodePointAt(text_, i) != wanted) {
                return std::nullopt;
            }
        }
        return i;
    }

    std::u16string_view text_;
    std::u16string_view pattern_;
    bool exact_;
    std::vector<UChar32> folded_;
    std::unique_ptr<WordBreaker> words_;
};

} // namespace

std::optional<TextRange> Find(const TextStore& store, std::u16string_view pattern, std::size_t from, bool wrapAtEnd,
                              bool wholeWordsOnly, bool matchCaseExact)
{
    if (from > store.GetLength()) {
        throw std::out_of_range("textkit: search start outside the text");
    }
    if (pattern.empty()) {
        return std::nullopt;
    }
    const std::u16string text = store.GetText();
    const Matcher matcher(text, pattern, wholeWordsOnly, matchCaseExact);
    if (const auto found = matcher.Search(from, text.size())) {
        return found;
    }
    return wrapAtEnd ? matcher.Search(0, from) : std::nullopt;
}

} // namespace textkit
