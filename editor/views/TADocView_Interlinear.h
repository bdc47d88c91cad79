// The interlinear layout ("Interlinear view"): sentence by sentence, each sentence's source
// text with its translation beneath it and a small gap before the next. It is for reading:
// each shown sentence side is a small read-only pane over a copy of its text, made only for
// the sentences that fit in the window, and the layout scrolls by whole sentences with its
// own scroll bar. It selects, exports and finds undefined words; it never edits the document.
#pragma once

#include "editor/document/SentenceDatabaseWatcher.h"
#include "editor/views/AccessProtectionOverrideHacker.h"
#include "editor/views/TADocView.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QKeyEvent;
class QPainter;
class QRect;

namespace editor {

class TADocView_Interlinear final : public TADocView,
                                    public SentenceDatabaseWatcher,
                                    public AccessProtectionOverrideHacker {
public:
    class EmbeddedEditView;

    // The scroll requests of the layout's bar and keys, in sentences.
    enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, Top, Bottom, ThumbTrack };
    // The bar's state as the layout sets it: range 0..maximum, the page and the position.
    struct ScrollInfo {
        std::uint32_t maximum = 0;
        std::uint32_t page = 0;
        std::uint32_t position = 0;

        bool operator==(const ScrollInfo&) const = default;
    };
    // The gap after each translation pane, in pixels.
    static constexpr int kSentenceGap = 5;

    TADocView_Interlinear();
    ~TADocView_Interlinear() override;

    ui::View* GetViewWindow() const override;
    void CloseView() override;
    // Shows the sentences from the selection's sentence on (from the first without one).
    void OpenView(const SentenceSelection* selection) override;
    // The current pane's selection, its offsets counted from the sentence side's start.
    SentenceSelection GetSelection() const override;
    SentenceSelection GetPositionUnderMouse() const override { return {}; }
    QRect GetRangeScreenRect(std::int32_t side, std::int32_t from, std::int32_t to) const override;
    void SelectSentence(std::uint32_t index) override;
    void SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll) override;
    // Each sentence's source and translation on a line of its own (their line feeds turned into
    // spaces, trailing ones dropped), and an empty line after each sentence.
    void WriteText(std::ostream& output, UINT codePage) override;
    void UpdateCorrespondenceHighlights() override {}
    std::u16string GetSelectedText(std::int32_t side, bool wordAtSelection) const override;
    void ApplyFonts() override;

    void DidRemoveSentence(std::size_t index) override;
    void DidInsertSentence(std::size_t index) override;
    void DidChangeSentence(std::size_t index) override;

    // Printing goes sentence by sentence, each page beginning with the first sentence that
    // did not fit on the page before (a sentence taller than a page has one of its own, cut
    // at its bottom); pages are laid out as they are asked for.
    unsigned GetCurrentMessage() const override { return currentMessage_; }
    bool OnPreparePrinting(ui::PrintInfo& info) override;
    void OnBeginPrinting(QPainter& painter, ui::PrintInfo& info) override;
    void OnEndPrinting(QPainter& painter, ui::PrintInfo& info) override;
    void OnPrepareDC(QPainter& painter, ui::PrintInfo* info) override;
    void OnPrint(QPainter& painter, ui::PrintInfo& info) override;

    // Runs the print command (57607 with the print dialog, 57608 at once).
    bool RunPrintCommand(unsigned command);
    // Measures (and with `draw` prints) the sentence at `top` in `rect`'s width: the height
    // it takes with the gap after it, or 0 when it does not fit below `top` (unless it is
    // the page's first) or there is no such sentence.
    int PrintSentence(std::size_t index, int top, const QRect& rect, QPainter& painter, bool firstOnPage, bool draw);
    // The first sentence of each page laid out so far while printing; null otherwise.
    const std::vector<std::uint32_t>* GetPrintPageStarts() const;

    // Makes the panes of the sentences that fit from the first shown one on, afresh.
    void Rebuild();
    // Places the panes again and brings the scroll bar up to date.
    void Relayout();
    // Moves the first shown sentence by delta, within the document, and rebuilds on a change.
    void ScrollBy(std::int64_t delta);
    void OnVScroll(ScrollCode code);
    // Navigation keys scroll; a key that types text while the layout's own window has the
    // focus is answered with the alert that editing is not supported here. False for
    // other keys.
    bool HandleKeyDown(const QKeyEvent& event, bool fromOwnWindow);
    // The search from the selection's end, wrapping once to the start when
    // "UndefinedWordsWrapAtEnd" (default true) allows it; the found word's sentence is
    // brought into view and the word selected.
    void FindUndefinedWord();
    // Selects [start, end) of the source text in its sentence's source pane, bringing the
    // sentence into view first.
    void SelectSourceWord(std::size_t start, std::size_t end);
    void SetCurrentEditor(EmbeddedEditView* pane);

    std::uint32_t GetFirstVisibleSentence() const { return first_; }
    std::uint32_t GetVisibleCount() const { return visibleCount_; }
    // The panes, two per shown sentence: the source pane, then the translation pane.
    const std::vector<EmbeddedEditView*>& GetPanes() const { return panes_; }
    EmbeddedEditView* GetCurrentEditor() const { return current_; }
    // The pane of a shown sentence's side, or null.
    EmbeddedEditView* PaneOf(std::size_t sentence, bool sourceSide) const;
    const ScrollInfo& GetScrollInfo() const { return scrollInfo_; }

private:
    class Window;
    struct PrintState;

    void DestroyEditors();
    // Places every pane top down, shown or not, and answers the height used.
    int LayoutEditors(bool show);
    void UpdateScrollBar();
    void BringIntoView(std::size_t index);
    std::size_t SentenceCount() const;
    EmbeddedEditView* MakeEditor(std::size_t index, bool sourceSide, bool forPrinting = false);

    Window* window_ = nullptr;
    std::uint32_t first_ = 0;
    std::uint32_t visibleCount_ = 0;
    std::vector<EmbeddedEditView*> panes_;
    EmbeddedEditView* current_ = nullptr;
    std::size_t rememberedSentence_ = 0;
    bool rememberedSource_ = true;
    ScrollInfo scrollInfo_;
    unsigned currentMessage_ = 0;
    std::unique_ptr<PrintState> print_;
};

} // namespace editor
