// The two panes of the side-by-side layout. A pane is the editor's text pane over one of
// the document's text stores, cut into elements at sentence ends, with the gap after each
// sentence that levels it with the other pane (carrying a rule and the sentence's number);
// the white space that leads a sentence and the NUL that ends it are neither drawn nor
// reachable by the caret. The panes have no scroll bar of their own: the active pane drives
// the layout's one bar and scrolls the other pane in step.
#pragma once

#include "editor/views/POSMarkers.h"
#include "editor/views/SCBParitition.h"
#include "editor/views/SideBySideCaretRules.h"
#include "editor/views/TADocView_SideBySide.h"
#include "editor/views/TAHilightStyleMarker.h"
#include "editor/views/TAPOSStyleMarker.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"

#include "platform/ui/ViewBase.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace editor {

class SentenceDatabase;
class TADocViewController;

// A pane is a view of the document of its own: the frame's commands come to it while it is
// the frame's active view, which it becomes when it takes the focus.
class TADocView_SideBySide::TEView : public ui::ViewOn<TAStyledWordWrappedInteractor>,
                                     public TAPOSStyleMarker::BaseFontSpecifier,
                                     public SCBParititionPane {
public:
    static constexpr int kWheelNotch = 120;

    // The pane's update mode switched for a span, and back after.
    class UpdateModeScope {
    public:
        UpdateModeScope(TEView& pane, UpdateMode mode) : pane_(pane), was_(pane.GetDefaultUpdateMode())
        {
            pane_.SetDefaultUpdateMode(mode);
        }
        ~UpdateModeScope() { pane_.SetDefaultUpdateMode(was_); }
        UpdateModeScope(const UpdateModeScope&) = delete;
        UpdateModeScope& operator=(const UpdateModeScope&) = delete;

    private:
        TEView& pane_;
        UpdateMode was_;
    };

    ~TEView() override;

    bool IsSourceSide() const { return sourceSide_; }
    // Attaches the controller's store and undo handler of the side, with the word highlight,
    // and takes its fonts; detaching lets go of all of it.
    void Attach(TADocViewController& controller);
    void Detach();

    // The selection as the document sees it: offsets in one sentence or whole sentences.
    SentenceSelection GetSelection() const;
    // The sentence and offset under the mouse pointer as a caret, or the empty selection.
    SentenceSelection GetSelectionUnderMouse();
    // The controller's font and language of the side, and the editing preferences.
    virtual void ApplyFonts();
    // The code page of the side's language for pasted and dropped narrow text; 0 when the
    // controller cannot tell.
    UINT GetPasteCodePage() const;
    textkit::FontSpecification GetBaseFont() const override { return baseFont_; }

    WordHilightStyleMarker& GetWordHighlight() { return wordHighlight_; }
    // Moves the word highlight over [start, start + length); a range outside the text, or
    // not positive, hides it. True when the range changed.
    bool SetWordHighlight(std::int32_t start, std::int32_t length);

    // The range of sentences laid out afresh before the next drawing (-1, -1 when none).
    void WidenDirtyRange(std::size_t sentence);
    std::pair<std::int64_t, std::int64_t> GetDirtyRange() const { return dirty_; }
    // Re-cuts and re-pads the dirty sentences now; the pane's drawing does it first.
    void ProcessDirtySentences();

    // The rows of the sentence in this pane (at least one), counted and laid out only up to limit.
    std::size_t CountSentenceRows(std::size_t sentence, std::size_t limit = std::numeric_limits<std::size_t>::max());
    // The side's range of the sentence: its start and the end of its marker.
    std::pair<std::size_t, std::size_t> SentenceRange(std::size_t sentence) const;
    std::size_t SentenceAt(std::size_t position) const;
    const SideBySideCaretRules* GetCaretRules() const { return rules_.get(); }
    // The pane's sentence partition; null until it is installed.
    SCBParitition* GetSentencePartition() const;

    void RefreshPane() override { Refresh(); }
    std::size_t GetPaneTopPosition() const override { return GetTopPosition(); }
    void InvalidateSentenceLayout(std::size_t sentence) override;

    // The kit's scrolling, then the margin strip follows.
    void ScrollToSelection() override;

    // The pane's editing commands, then the layout's window (which takes the print
    // commands) and the host's route.
    bool OnCmdMsg(const ui::CommandRequest& request) override;
    // The document changed: the pane redraws.
    void OnUpdate(ui::ViewBase* sender, long hint, QObject* hintObject) override;

protected:
    TEView(TADocView_SideBySide& owner, QWidget* parent, bool sourceSide);

    TADocView_SideBySide& Owner() const { return owner_; }
    SentenceDatabase& Database() const;

    void TextStoreAttached() override;
    void TextStoreAboutToDetach() override;
    qreal GetInterLineSpace(textkit::PartitionMarker& element) override;
    void DrawInterLineSpace(QPainter& painter, textkit::PartitionMarker& element, const QRectF& space) override;
    bool IsHiddenCharacter(std::size_t position) override;
    std::size_t AdjustCaretMovement(std::size_t position, CaretMovement movement) override;
    textkit::TextRange GetReportedSelection() const override;
    std::size_t AdjustPositionFromPoint(std::size_t position, QPointF point) override;
    void SelectionChanged() override;
    // Only a change near the window redraws the pane: a translation stored far from what the
    // pane shows costs no drawing.
    void RefreshAfterTextChange(const textkit::UpdateInfo& update) override;
    void PreUpdate() override;
    bool HasVerticalScrollBar() const override;
    int ReadVerticalScrollBar() const override;
    void WriteVerticalScrollBar(int maximum, int value) override;

    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void AddEditingCommands();
    void AddCommand(unsigned id, std::function<void()> run, std::function<bool()> enabled);
    bool HasSentences() const;
    // The screen point of a context menu asked for from the keyboard: below the caret.
    QPoint KeyboardMenuPoint();

    TADocView_SideBySide& owner_;
    bool sourceSide_;
    textkit::FontSpecification baseFont_;
    // The sentence numbers' font, made when the base font is.
    QFont numberFont_;
    WordHilightStyleMarker wordHighlight_;
    std::pair<std::int64_t, std::int64_t> dirty_{-1, -1};
    std::unique_ptr<SideBySideCaretRules> rules_;
    std::int16_t wheelRemainder_ = 0;
};

// The source pane: it marks the part-of-speech settings of the caret's sentence and finds
// the next undefined word.
class TADocView_SideBySide::SrcTEView final : public TADocView_SideBySide::TEView {
public:
    SrcTEView(TADocView_SideBySide& owner, QWidget* parent);
    ~SrcTEView() override;

    void ApplyFonts() override;
    // Deletes the part-of-speech markers and, in part-of-speech-setting mode, makes those of
    // the selection's sentence.
    void RebuildPOSMarkers();
    const POSMarkers& GetPOSMarkers() const { return posMarkers_; }
    // From the selection's end on, wrapping once to the text's start when
    // "UndefinedWordsWrapAtEnd" (default true) allows it.
    void FindNextUndefinedWord();

private:
    POSMarkers posMarkers_;
};

class TADocView_SideBySide::TrgTEView final : public TADocView_SideBySide::TEView {
public:
    TrgTEView(TADocView_SideBySide& owner, QWidget* parent);
};

} // namespace editor
