#include "platform/textkit/core/CharacterStyles.h"

#include "platform/textkit/core/TextStore.h"

#include <algorithm>
#include <stdexcept>

namespace textkit {

CharacterStyles::CharacterStyles(TextStore& store) : store_(&store)
{
    if (store.GetLength() > 0) {
        pieces_.push_back({store.GetLength(), {}});
    }
    store.AddFollower(this);
}

CharacterStyles::~CharacterStyles()
{
    if (store_ != nullptr) {
        store_->RemoveFollower(this);
    }
}

std::size_t CharacterStyles::SplitAt(std::size_t position)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (start == position) {
            return i;
        }
        if (position < start + pieces_[i].length) {
            Piece tail{start + pieces_[i].length - position, pieces_[i].style};
            pieces_[i].length = position - start;
            pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
            return i + 1;
        }
        start += pieces_[i].length;
    }
    return pieces_.size();
}

void CharacterStyles::JoinEqualNeighbours()
{
    std::vector<Piece> joined;
    for (Piece& piece : pieces_) {
        if (piece.length == 0) {
            continue;
        }
        if (!joined.empty() && joined.back().style == piece.style) {
            joined.back().length += piece.length;
        } else {
            joined.push_back(std::move(piece));
        }
    }
    pieces_ = std::move(joined);
}

void CharacterStyles::ApplyStyle(std::size_t from, std::size_t to, const IncrementalFontSpecification& style)
{
    if (store_ == nullptr || from > to || to > store_->GetLength()) {
        throw std::out_of_range("textkit: styled range outside the text");
    }
    const std::size_t first = SplitAt(from);
    const std::size_t last = SplitAt(to);
    for (std::size_t i = first; i < last; ++i) {
        MergeIncrementalFontSpecification(pieces_[i].style, style);
    }
    JoinEqualNeighbours();
    for (CharacterStylesWatcher* watcher : watchers_) {
        watcher->StylesChanged(from, to);
    }
}

void CharacterStyles::AddWatcher(CharacterStylesWatcher* watcher)
{
    watchers_.push_back(watcher);
}

void CharacterStyles::RemoveWatcher(CharacterStylesWatcher* watcher)
{
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), watcher), watchers_.end());
}

std::vector<CharacterStyles::Run> CharacterStyles::GetRuns(std::size_t from, std::size_t to) const
{
    std::vector<Run> runs;
    std::size_t start = 0;
    for (const Piece& piece : pieces_) {
        const std::size_t end = start + piece.length;
        if (end > from && start < to) {
            runs.push_back({std::max(start, from), std::min(end, to), piece.style});
        }
        start = end;
    }
    return runs;
}

void CharacterStyles::Remove(std::size_t from, std::size_t to)
{
    const std::size_t first = SplitAt(from);
    const std::size_t last = SplitAt(to);
    pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(first),
                  pieces_.begin() + static_cast<std::ptrdiff_t>(last));
}

void CharacterStyles::Insert(std::size_t at, std::size_t length)
{
    if (pieces_.empty()) {
        pieces_.push_back({length, {}});
        return;
    }
    // The piece that holds the character before the insertion, or the first piece.
    std::size_t start = 0;
    for (Piece& piece : pieces_) {
        if (at == 0 || at <= start + piece.length) {
            piece.length += length;
            return;
        }
        start += piece.length;
    }
}

void CharacterStyles::TextReplaced(const UpdateInfo& update) noexcept
{
    Remove(update.from, update.to);
    if (update.InsertedLength() > 0) {
        Insert(update.from, update.InsertedLength());
    }
    JoinEqualNeighbours();
}

} // namespace textkit
