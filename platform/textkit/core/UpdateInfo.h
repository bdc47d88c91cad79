// The update record of one change to a text store: the range [from, to) that is replaced
// and the text that replaces it. Hooks and followers of the store are handed this record.
#pragma once

#include <cstddef>
#include <string>

namespace textkit {

struct UpdateInfo {
    std::size_t from = 0;
    std::size_t to = 0;
    std::u16string text;

    std::size_t InsertedLength() const { return text.size(); }
    std::ptrdiff_t Delta() const
    {
        return static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(to - from);
    }

    // Where a position before the change lies after it. Positions up to from stay; positions
    // inside the replaced range (its end included) collapse to from; positions behind it move
    // by the change in length. A deletion followed by an insertion at from gives the same
    // result, which is the marker rule: text inserted at p goes into a range with
    // start <= p < end, a range ending at p does not grow, and one starting after p moves.
    std::size_t MapPosition(std::size_t position) const
    {
        if (position <= from) {
            return position;
        }
        if (position <= to) {
            return from;
        }
        return position - (to - from) + text.size();
    }
};

} // namespace textkit
