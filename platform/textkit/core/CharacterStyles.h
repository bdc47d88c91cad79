// The character styles of a store: runs of incremental font specifications that follow the
// text's changes. Inserted text takes the style of the character before it (at the start of
// the text, of the first character). Style changes are not undoable.
#pragma once

#include "platform/textkit/core/FontSpecification.h"
#include "platform/textkit/core/UpdateFollower.h"

#include <cstddef>
#include <vector>

namespace textkit {

class TextStore;

// Told when styles are applied, so that views draw the styled text anew.
class CharacterStylesWatcher {
public:
    virtual ~CharacterStylesWatcher() = default;
    virtual void StylesChanged(std::size_t from, std::size_t to) = 0;
};

class CharacterStyles : private UpdateFollower {
public:
    struct Run {
        std::size_t from = 0;
        std::size_t to = 0;
        IncrementalFontSpecification style;
    };

    explicit CharacterStyles(TextStore& store);
    ~CharacterStyles() override;
    CharacterStyles(const CharacterStyles&) = delete;
    CharacterStyles& operator=(const CharacterStyles&) = delete;

    // Sets on the text of [from, to) each attribute that the incremental style sets, keeping
    // the others each character already has.
    // Throws std::out_of_range unless from <= to <= the text's length.
    void ApplyStyle(std::size_t from, std::size_t to, const IncrementalFontSpecification& style);
    // The runs that cover [from, to), cut to it; neighbouring runs differ in style.
    std::vector<Run> GetRuns(std::size_t from, std::size_t to) const;

    void AddWatcher(CharacterStylesWatcher* watcher);
    void RemoveWatcher(CharacterStylesWatcher* watcher);

private:
    struct Piece {
        std::size_t length = 0;
        IncrementalFontSpecification style;
    };

    void TextReplaced(const UpdateInfo& update) noexcept override;
    void TextStoreGone() noexcept override { store_ = nullptr; }
    void Remove(std::size_t from, std::size_t to);
    void Insert(std::size_t at, std::size_t length);
    // Cuts the run holding position so that a run starts there; returns that run's index.
    std::size_t SplitAt(std::size_t position);
    void JoinEqualNeighbours();

    TextStore* store_;
    std::vector<CharacterStylesWatcher*> watchers_;
    // Consecutive pieces covering the whole text.
    std::vector<Piece> pieces_;
};

} // namespace textkit
