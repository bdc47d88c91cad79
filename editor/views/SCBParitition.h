// The partition of a side-by-side pane: the text is cut into elements at sentence ends
// rather than only at line ends, so that every sentence ends an element and the pane can put
// the space that aligns the sentence with its translation after it. Inside a sentence an
// element still ends after each line feed; the white space that leads a sentence belongs to
// that sentence's first element. An edit re-examines only the element it changed.
#pragma once

#include "platform/textkit/core/MultiRowPartition.h"

#include <cstddef>
#include <memory>

namespace textkit {
class WordWrappedTextInteractor;
}

namespace editor {

class SentenceDatabase;

// What the partition asks of the pane whose text it cuts.
class SCBParititionPane {
public:
    virtual ~SCBParititionPane() = default;
    // Redraws the pane in its update mode.
    virtual void RefreshPane() = 0;
    // The text position at the top of the pane's window.
    virtual std::size_t GetPaneTopPosition() const = 0;
    // The rows of a sentence changed in this pane: both panes re-pad it.
    virtual void InvalidateSentenceLayout(std::size_t sentence) = 0;
};

class SCBParitition : public textkit::LineBasedPartition {
public:
    // Changes further than this below the top of the window are taken as not shown.
    static constexpr std::size_t kVisibleReach = 4000;

    // The pane and the database must outlive the partition. sourceSide tells which of each
    // sentence's two ranges lies in the store.
    SCBParitition(textkit::TextStore& store, SCBParititionPane& pane, const SentenceDatabase& database,
                  bool sourceSide);

    // The pane's partition; throws std::logic_error when it is not an SCBParitition.
    static SCBParitition& Of(const textkit::WordWrappedTextInteractor& view);

    // An element per line, then the sentence rules over the whole text.
    void BuildAllElements() override;
    void ElementTextChanged(textkit::PartitionMarker* element, const textkit::UpdateInfo& update) override;
    std::unique_ptr<textkit::PartitionMarker> NewElementMarker(textkit::PartitionMarker* after) override;

    // The sentence rules for one element, cutting it after the line feeds of its sentence's
    // content when scanLineFeeds is set.
    void ApplySentenceBoundaries(textkit::PartitionMarker* element, bool scanLineFeeds);
    // The rules with line-feed cutting for each element from the one holding from on, while
    // the element's end lay before to.
    void ApplySentenceBoundariesInRange(std::size_t from, std::size_t to);
    // Redraws the pane when [from, to] reaches the window's top and starts within
    // kVisibleReach of it; a refresh asked for during a refresh redraws at once.
    void RefreshRange(std::size_t from, std::size_t to);
    // Refreshes the sentence and drops the cached rows of each of its elements.
    void RefreshSentence(std::size_t sentence);

    bool IsSourceSide() const { return sourceSide_; }
    // Without sentences (a database not yet filled) the elements are lines.
    bool HasSentences() const;
    // The sentence whose range on the partition's side holds the position.
    std::size_t SentenceAt(std::size_t position) const;
    SCBParititionPane& GetPane() const { return pane_; }

private:
    // A sentence's range start S, its content start C behind the leading white space and
    // its range end N.
    struct Span {
        std::size_t start;
        std::size_t content;
        std::size_t end;
    };

    Span SpanOf(std::size_t sentence) const;
    void SplitAtLineFeeds(textkit::PartitionMarker* element, const Span& span);
    // Joins the next element to this one, noting the line feeds that come to lie inside it.
    void Join(textkit::PartitionMarker* element);
    bool EndsAfterLineFeed(const textkit::PartitionMarker* element) const;
    void ApplyAfterChange(textkit::PartitionMarker* element, const textkit::UpdateInfo& update);

    SCBParititionPane& pane_;
    const SentenceDatabase& database_;
    bool sourceSide_;
    bool busy_ = false;
};

// An element of an SCBParitition: dropping its rows also re-pads its sentence.
class SCBParititionMarker : public textkit::PartitionMarker {
public:
    explicit SCBParititionMarker(SCBParitition& partition) : PartitionMarker(partition), partition_(partition) {}

    void DropCachedLayout() override;

    // Whether a line feed may stand inside the element, before its last character: only a
    // join puts one there (an element is cut after every line feed the text gains), so the
    // elements of a long text without such joins need no scan for them.
    bool MayHoldLineFeeds() const { return mayHoldLineFeeds_; }
    void SetMayHoldLineFeeds(bool may) { mayHoldLineFeeds_ = may; }

private:
    SCBParitition& partition_;
    bool mayHoldLineFeeds_ = false;
};

} // namespace editor
