// Where the rows of a text may break and where a caret may stop, found a stretch at a time
// from the text's start and only as far as a layout asks, so that the first rows of a very
// long paragraph cost what a short paragraph's do. Stretches are cut only before a letter or
// ideograph that follows a space, a letter, an ideograph or an ideographic comma or full stop:
// there Qt's line and grapheme rules look no further back, so every answer is the one a
// single pass over the whole text gives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace textkit {

class TextBreaks {
public:
    // Where a row may end; mandatory after a line end and at the text's end.
    struct Opportunity {
        std::size_t position;
        bool mandatory;

        bool operator==(const Opportunity&) const = default;
    };

    // How many characters a stretch holds at the least.
    static constexpr std::size_t kStretch = 4096;

    explicit TextBreaks(std::u16string text, std::size_t stretch = kStretch);

    std::u16string_view Text() const { return text_; }
    // Finds the breaks and caret stops of the stretches through position, or of the whole text.
    void FindThrough(std::size_t position);
    // The characters looked at so far are [0, FoundThrough()).
    std::size_t FoundThrough() const { return found_; }
    bool FoundAll() const { return found_ == text_.size(); }
    // The opportunities found so far, in order, none past FoundThrough(); once all is found
    // the last one is the text's end.
    const std::vector<Opportunity>& Opportunities() const { return opportunities_; }
    // Lets the opportunities go once a layout has all its rows; the caret stops stay.
    void DropOpportunities() { opportunities_ = std::vector<Opportunity>(); }
    // Whether the caret may stand before position, at or before FoundThrough().
    bool IsCaretStop(std::size_t position) const { return caretStops_[position]; }

private:
    // The end of the stretch starting at from.
    std::size_t StretchEnd(std::size_t from) const;
    void FindStretch(std::size_t from, std::size_t to);

    std::u16string text_;
    std::size_t stretch_;
    std::size_t found_ = 0;
    std::vector<Opportunity> opportunities_;
    std::vector<bool> caretStops_;
};

} // namespace textkit
