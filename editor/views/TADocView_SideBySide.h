// The side-by-side layout of a translation document: the source in a left pane and the
// translation in a right pane, each sentence level with its translation (every sentence
// takes the height of its taller side plus a gap in both panes), one vertical scroll bar
// that scrolls both panes to the same sentence, a margin strip with a padlock for locked
// and a flag for bookmarked sentences, and a double rule between the panes. It prints as a
// two-column table, one row per sentence with its number, between grey rules.
#pragma once

#include "editor/document/SentenceDatabaseWatcher.h"
#include "editor/views/AccessProtectionOverrideHacker.h"
#include "editor/views/TADocView.h"

#include <QPixmap>
#include <QRect>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QScrollBar;

namespace editor {

// A print job's pagination in the side-by-side layout: the first sentence of the page being
// prepared, and the first sentence of each page laid out so far (page p at p - 1).
struct SideBySidePrintState {
    std::uint32_t nextSentence = 0;
    std::vector<std::uint32_t> pageStarts{0};
    // The print preferences, read once when the job begins rather than for every sentence.
    bool showDelimiters = true;
    bool sentenceNumbers = true;
};

class TADocView_SideBySide final : public TADocView,
                                   public SentenceDatabaseWatcher,
                                   public AccessProtectionOverrideHacker {
public:
    class TEView;
    class SrcTEView;
    class TrgTEView;

    static constexpr int kMarginWidth = 10;
    // The gap below every sentence, which carries its separator.
    static constexpr qreal kSentenceGap = 12;
    // Sentences are measured only up to this height.
    static constexpr qreal kMeasureBound = 1500;
    static constexpr unsigned kSelectMatchingWordCommand = 33301;
    static constexpr unsigned kSwitchPaneCommand = 24119;
    static constexpr int kSourcePaneId = 666;
    static constexpr int kTranslationPaneId = 667;

    // Where the panes and the rules stand in a client area of width × height.
    struct Geometry {
        QRect source;
        QRect translation;
        int firstRule = 0;
        int secondRule = 0;
    };
    static Geometry ComputeGeometry(int width, int height);

    TADocView_SideBySide();
    ~TADocView_SideBySide() override;

    ui::View* GetViewWindow() const override;
    void CloseView() override;
    void OpenView(const SentenceSelection* selection) override;
    SentenceSelection GetSelection() const override;
    SentenceSelection GetPositionUnderMouse() const override;
    QRect GetRangeScreenRect(std::int32_t side, std::int32_t from, std::int32_t to) const override;
    void SelectSentence(std::uint32_t index) override;
    void SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll) override;
    void SelectTranslationRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll) override;
    // One line per sentence: its source and translation content (without leading white
    // space, trailing line feeds dropped, other line feeds and tabs as spaces), a tab
    // between them, a line feed after, each text in the code page.
    void WriteText(std::ostream& output, UINT codePage) override;
    void UpdateCorrespondenceHighlights() override;
    std::u16string GetSelectedText(std::int32_t side, bool wordAtSelection) const override;
    void ApplyFonts() override;

    // A sentence went, came or changed: it and its neighbours are laid out afresh before
    // the panes next draw.
    void DidRemoveSentence(std::size_t index) override;
    void DidInsertSentence(std::size_t index) override;
    void DidChangeSentence(std::size_t index) override;

    // Printing: each page's rows from the first sentence that did not fit on the page before
    // (a pair taller than a page alone on its page, cut by the page); pages are laid out as
    // they are asked for. A job whose state cannot be made reports the lack of memory and is
    // given up.
    unsigned GetCurrentMessage() const override { return currentMessage_; }
    bool OnPreparePrinting(ui::PrintInfo& info) override;
    void OnBeginPrinting(QPainter& painter, ui::PrintInfo& info) override;
    void OnEndPrinting(QPainter& painter, ui::PrintInfo& info) override;
    void OnPrepareDC(QPainter& painter, ui::PrintInfo* info) override;
    void OnPrint(QPainter& painter, ui::PrintInfo& info) override;

    // Runs the print command (57607 with the print dialog, 57608 at once).
    bool RunPrintCommand(unsigned command);
    // Lays out (and with `draw` prints) sentence `index`'s row of the table at `top` between
    // `left` and `right`: its height with the space below it, or 0 when it reaches below
    // `bottom` (unless `forced`) or there is no such sentence.
    int PrintSentencePair(std::size_t index, int top, int left, int bottom, int right, QPainter& painter, bool forced,
                          bool draw);
    // The running job's pagination; null outside a job.
    const SideBySidePrintState* GetPrintState() const { return print_.get(); }
    // How a job makes its state; a maker that throws std::bad_alloc or answers null stands
    // for memory running out. Answers the maker before.
    using PrintStateMaker = std::unique_ptr<SideBySidePrintState> (*)();
    static PrintStateMaker SetPrintStateMaker(PrintStateMaker maker);

    // The panes, while open; the active one is the one that last had the focus.
    SrcTEView* GetSourcePane() const { return source_; }
    TrgTEView* GetTranslationPane() const { return translation_; }
    TEView* GetActivePane() const { return active_; }
    // The one vertical scroll bar, while open, and the active pane's writing of it (text
    // positions: the text's length, the position at the window's top).
    QScrollBar* GetScrollBar() const;
    void WriteScrollBar(int maximum, int value);

    // What the panes ask of their layout.
    void SourcePaneActivated();
    void TranslationPaneActivated();
    bool IsActivePane(const TEView& pane) const { return active_ == &pane; }
    void InvalidateMarginStrip();
    // The height of the sentence's rows on the side, counted row by row until the sentence
    // ends or the bound is reached; rows past the bound are not laid out.
    qreal MeasureSentenceHeight(std::size_t sentence, bool sourceSide);
    // The sentence's rows changed in a pane: both panes pad it afresh.
    void InvalidateSentenceLayout(std::size_t sentence);
    // Makes the other pane show the sentence at the top of the active pane at the same place.
    void SyncPaneScroll(TEView& active);
    // While held, the panes' scroll-bar writes leave the other pane where it is.
    void HoldPaneScrollSync(bool hold) { scrollSyncHeld_ = hold; }
    bool PaneScrollSyncHeld() const { return scrollSyncHeld_; }
    void MarkSentencesDirty(std::size_t index);
    // Ctrl+Tab: the other pane becomes active, its caret moved to the sentence of this one.
    void OnSwitchPane();
    // Ctrl+M: selects the corresponding words in both panes and activates the other pane.
    void OnSelectMatchingWord();
    bool CanSelectMatchingWord();
    // Posts a context menu at the screen point to the host view, which builds the menu.
    void PostContextMenu(const QPoint& globalPoint) const;
    // The pane becomes its frame's active view (and so takes the frame's commands) and
    // takes the keyboard focus.
    void MakeActiveView(TEView& pane) const;

private:
    class Window;
    friend class Window;

    void LayoutPanes();
    void PaintBackground(QPainter& painter) const;
    void DrawMarks(QPainter& painter) const;
    void DrawSentenceMarks(QPainter& painter, const QRect& row, std::size_t sentence) const;
    void PaneActivated(TEView& pane, TEView* other);
    void InvalidatePaneFrame(const TEView& pane) const;
    void RestoreSelection(const SentenceSelection& selection);
    void SelectInPane(TEView& pane, std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll);
    TEView* PaneOfSide(bool sourceSide) const;
    TEView* OtherPane(const TEView& pane) const;
    void ScrollBarMoved();
    std::size_t SentenceCount() const;

    Window* window_ = nullptr;
    SrcTEView* source_ = nullptr;
    TrgTEView* translation_ = nullptr;
    TEView* active_ = nullptr;
    // Image 0 the padlock, image 1 the flag, each 10 × 10.
    QPixmap marks_;
    bool writingScrollBar_ = false;
    bool scrollSyncHeld_ = false;
    unsigned currentMessage_ = 0;
    std::unique_ptr<SideBySidePrintState> print_;
};

} // namespace editor
