/*
 * Keeps the text as consecutive non-empty blocks, with starts_ holding the position at which each
 * begins; the two vectors change together, and an empty text has no blocks. Lookups search starts_
 * for the block and then index into it. Small edits stay within one block and move only the starts
 * behind it, while the rest go through a join and a new cut. Cuts fall at fixed unit counts, so a
 * surrogate pair may lie across two blocks.
 */
#include "platform/textkit/core/TextBlocks.h"

#include <algorithm>

namespace textkit {

namespace {

// Blocks are cut at this size and edited in place until they reach twice it.
constexpr std::size_t kBlockSize = 4096;

} // namespace

// Needs at least one block. With starts 0, 4096 and 8192, position 4096 finds the third as the
// first start beyond it and steps back to the second block.
std::size_t TextBlocks::BlockOf(std::size_t position) const
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

char16_t TextBlocks::At(std::size_t position) const
{
    const std::size_t block = BlockOf(position);
    return blocks_[block][position - starts_[block]];
}

std::u16string TextBlocks::Copy(std::size_t from, std::size_t to) const
{
    std::u16string out;
    out.reserve(to - from);
    // BlockOf is not asked for an empty range, as there may be no blocks. Copy(4000, 4200) over
    // blocks of 4096 takes 96 units, then 104.
    for (std::size_t block = from < to ? BlockOf(from) : blocks_.size(); from < to; ++block) {
        const std::size_t offset = from - starts_[block];
        const std::size_t count = std::min(to - from, blocks_[block].size() - offset);
        out.append(blocks_[block], offset, count);
        from += count;
    }
    return out;
}

void TextBlocks::ShiftStartsFrom(std::size_t block, std::ptrdiff_t delta)
{
    for (std::size_t i = block; i < starts_.size(); ++i) {
        starts_[i] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(starts_[i]) + delta);
    }
}

void TextBlocks::Replace(std::size_t from, std::size_t to, std::u16string_view text)
{
    if (!blocks_.empty()) {
        const std::size_t block = BlockOf(from);
        const std::size_t start = starts_[block];
        std::u16string& held = blocks_[block];
        const bool inside = to <= start + held.size();
        // Wraps when the range runs far past this block, but is looked at only once inside holds.
        const std::size_t newSize = held.size() - (to - from) + text.size();
        // An emptied block would give two blocks the same start, so that case takes the long way,
        // which drops it.
        if (inside && newSize > 0 && newSize <= 2 * kBlockSize) {
            held.replace(from - start, to - from, text);
            const auto delta = static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(to - from);
            ShiftStartsFrom(block + 1, delta);
            length_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(length_) + delta);
            return;
        }
    }
    ReplaceAcrossBlocks(from, to, text);
}

// Joins the blocks the change touches, replaces inside the joined text and cuts it anew.
void TextBlocks::ReplaceAcrossBlocks(std::size_t from, std::size_t to, std::u16string_view text)
{
    const std::size_t first = blocks_.empty() ? 0 : BlockOf(from);
    const std::size_t last = blocks_.empty() ? 0 : BlockOf(to) + 1;
    const std::size_t start = blocks_.empty() ? 0 : starts_[first];
    std::u16string joined;
    for (std::size_t block = first; block < last; ++block) {
        joined += blocks_[block];
    }
    joined.replace(from - start, to - from, text);

    std::vector<std::u16string> cut;
    std::vector<std::size_t> cutStarts;
    for (std::size_t offset = 0; offset < joined.size(); offset += kBlockSize) {
        cut.push_back(joined.substr(offset, kBlockSize));
        cutStarts.push_back(start + offset);
    }
    blocks_.erase(blocks_.begin() + first, blocks_.begin() + last);
    blocks_.insert(blocks_.begin() + first, cut.begin(), cut.end());
    starts_.erase(starts_.begin() + first, starts_.begin() + last);
    starts_.insert(starts_.begin() + first, cutStarts.begin(), cutStarts.end());

    const auto delta = static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(to - from);
    // The new blocks' starts are already right; only those behind them move.
    ShiftStartsFrom(first + cut.size(), delta);
    length_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(length_) + delta);
}

} // namespace textkit
