// A styled, word-wrapped view of a text store: the store's partition elements laid out in
// rows at the view's width, cached per element, a caret and selection, typing through the
// store's undo handler, and scrolling in text positions. Any number of views may show one
// store; each keeps its own partition, layout and selection.
#pragma once

#include "platform/textkit/core/CharacterStyles.h"
#include "platform/textkit/core/FontSpecification.h"
#include "platform/textkit/core/MarkerOwner.h"
#include "platform/textkit/core/MultiRowPartition.h"
#include "platform/textkit/core/TextRange.h"
#include "platform/textkit/view/ElementLayout.h"
#include "platform/textkit/view/TextMeasurer.h"

#include <QAbstractScrollArea>
#include <QMimeData>
#include <QBasicTimer>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace textkit {

class FlavorPackageExternalizer;
class FlavorPackageInternalizer;
class MultiLevelUndoCommandHandler;
class TextStore;

class WordWrappedTextInteractor : public QAbstractScrollArea,
                                  private PartitionWatcher,
                                  private CharacterStylesWatcher {
    Q_OBJECT

public:
    explicit WordWrappedTextInteractor(QWidget* parent = nullptr);
    ~WordWrappedTextInteractor() override;

    // Attaches the store (null detaches), with a line-based partition of the view's own. The
    // store must outlive the view or be detached from it first.
    void SpecifyTextStore(TextStore* store);
    TextStore* GetTextStore() const { return store_; }
    // Installs a partition of the store's (null: a line-based one); the old one is released.
    void SetPartition(std::shared_ptr<MultiRowPartition> partition);
    const std::shared_ptr<MultiRowPartition>& GetPartition() const { return partition_; }
    // The store's undo handler, shared by all views of the store (null: changes go
    // straight to the store and are not undoable).
    void SetCommandHandler(MultiLevelUndoCommandHandler* handler) { undo_ = handler; }
    MultiLevelUndoCommandHandler* GetCommandHandler() const { return undo_; }
    // The owner of the markers this view draws (its style markers): a marker added with
    // it styles the text in this view only.
    MarkerOwner* GetMarkerOwner() const;
    // Lays out and draws again the elements over [from, to], after style markers moved or
    // character styles changed.
    void RefreshRange(std::size_t from, std::size_t to);

    // How the view redraws after a change: at once, at the next event loop pass, or not at
    // all. Held refreshes (around a question the program asks) are made once when flushed.
    enum class UpdateMode { Immediate, Delayed, None };
    void SetDefaultUpdateMode(UpdateMode mode) { updateMode_ = mode; }
    UpdateMode GetDefaultUpdateMode() const { return updateMode_; }
    void Refresh();
    void Refresh(UpdateMode mode);
    void HoldRefreshes();
    void FlushRefreshes();

    // The vertical scroll bar: always shown, shown when needed, or none.
    enum class ScrollBarMode { Always, AsNeeded, Never };
    void SetScrollBarMode(ScrollBarMode mode);
    ScrollBarMode GetScrollBarMode() const { return scrollBarMode_; }
    // The store's character styles the view draws (null: none); text whose styles change is
    // laid out and drawn again. The styles must outlive the view or be unset first.
    void SetCharacterStyles(CharacterStyles* styles);
    // The font of text no character style changes; the undo history is not touched.
    void SetDefaultFont(const FontSpecification& font);
    const FontSpecification& GetDefaultFont() const { return defaultFont_; }

    std::size_t GetSelectionStart() const { return std::min(anchor_, caret_); }
    std::size_t GetSelectionEnd() const { return std::max(anchor_, caret_); }
    // Selects [start, end) with the caret at end; positions past the text are refused.
    void SetSelection(std::size_t start, std::size_t end);

    // The typed-text entry of keys and input-method commits: validates the text and replaces
    // the selection as a typing step. Programs override it to wrap typing (retries, deferred
    // typing).
    virtual void OnTypedNormalCharacter(std::u16string_view text, bool shift, bool control, bool alt);

    // Whether the selection is drawn (only the active one of two panes shows its selection).
    void SetSelectionShown(bool shown);
    bool GetSelectionShown() const { return selectionShown_; }
    // The selected text's region in the viewport, and whether a point lies in it (where a
    // drag starts).
    QRegion GetSelectionRegion();
    bool IsDragStartPoint(QPointF point);
    // Drag and drop: a package of the selection as dragged from this view, and whether
    // dragging is allowed. Dropped packages go to the internalizer, as pasted ones do.
    std::unique_ptr<QMimeData> MakeDragPackage() const;
    void SetAllowDragAndDrop(bool allow) { allowDragAndDrop_ = allow; }
    // In a tab-stop view Tab moves the focus instead of typing a tab.
    void SetTabMovesFocus(bool moves) { tabMovesFocus_ = moves; }

    // The edit-control surface. Read-only and disabled views take no typing, paste, cut,
    // clear or undo; copy stays.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }
    bool IsEditable() const;
    // The whole text, read and replaced in one update straight in the store.
    std::u16string GetText() const;
    void SetText(std::u16string_view text);
    std::u16string GetTextRange(std::size_t from, std::size_t to) const;
    // Lines are the rows the view wraps its text into.
    std::size_t GetLineCount();
    std::size_t GetLineOfPosition(std::size_t position);
    std::size_t GetStartOfLine(std::size_t line);
    // Scrolls so that the caret's row is in the window; a view that draws beside its rows
    // extends it.
    virtual void ScrollToSelection();

    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    bool CanCut() const;
    bool CanCopy() const;
    bool CanPaste() const;
    bool CanClear() const;
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    // Smart cut and paste (on by default): see SmartCutAndPaste.h.
    void SetSmartCutAndPaste(bool on) { smartCutAndPaste_ = on; }
    bool GetSmartCutAndPaste() const { return smartCutAndPaste_; }
    void SetInternalizer(std::shared_ptr<FlavorPackageInternalizer> internalizer);
    void SetExternalizer(std::shared_ptr<FlavorPackageExternalizer> externalizer);

    // The text position where the first row shown starts, and scrolling by whole rows.
    std::size_t GetTopRowPosition() const;
    // The text position the window's top was set to, which may lie inside the first row;
    // unlike GetTopRowPosition it lays out nothing, so a layout being changed may ask it.
    std::size_t GetTopPosition() const { return topPosition_; }
    void SetTopRowPosition(std::size_t position);
    void ScrollByRows(int rows);
    // Puts the row holding the position that the vertical scroll bar shows at the window's
    // top; for a pane whose bar is another widget's, which tells it when that bar moves.
    void FollowVerticalScrollBar();
    // The rows that start inside the window.
    std::size_t GetRowsInWindow();
    // The height of every row of the text with the space after each element; lays out all.
    qreal GetHeightOfAllRows();
    // Each row's height, the space after an element added to its last row (for printing).
    std::vector<qreal> GetRowHeights();
    // Draws rows [firstRow, endRow) of the whole text into any painter, one unit a screen
    // pixel, with no background, selection or caret, and nothing past the last row.
    void DrawRows(QPainter& painter, std::size_t firstRow, std::size_t endRow, QPointF topLeft);

    // Where the rows are drawn in the viewport: the viewport less the window margins until a
    // program sets it (its top may be negative, to show a row in part); a resize resets it.
    QRectF GetDrawingRect() const;
    void SetDrawingRect(const QRectF& rect);
    // The caret position under a point of the viewport.
    std::size_t GetPositionFromPoint(QPointF point);
    // The height of the rows of position's element above position's row.
    qreal GetOffsetInElement(std::size_t position);
    // The height of an element's rows, without the space after it; with a bound, that of its
    // first rows that reach the bound, the rest not laid out.
    qreal GetElementHeight(PartitionMarker& element);
    qreal GetElementHeight(PartitionMarker& element, qreal bound);
    // The rows from the one holding from whose starts lie in [from, to) (at least one), counted
    // and laid out only up to limit; and the height of count rows from the one holding position.
    std::size_t CountRowsOfRange(std::size_t from, std::size_t to,
                                 std::size_t limit = std::numeric_limits<std::size_t>::max());
    qreal GetHeightOfRows(std::size_t position, std::size_t count);
    // What the view's layouts are measured with; its count of shaped characters tells how much
    // measuring an edit, a scroll or a repaint cost.
    const TextMeasurer& GetTextMeasurer() const { return measurer_; }
    // The space after an element is asked of GetInterLineSpace once and kept until the
    // element's rows change or this marks it not computed.
    void InvalidateInterLineSpace(PartitionMarker& element);
    // The selection as the view reports it to programs.
    virtual TextRange GetReportedSelection() const;
    // The rectangle of the character at position in viewport coordinates (its row's height,
    // no width at the text's end); empty when its row is not in the window.
    QRectF GetCharacterRect(std::size_t position);
    // The bounding rectangle of the parts of [from, to) shown in the window; empty when none is.
    QRectF GetRangeRect(std::size_t from, std::size_t to);

    // What the view does with the input method when it is editable: leave it as it is, open
    // it, or close it (Qt's Latin-preferring hint). Read-only and disabled views take none.
    enum class ImeMode { Leave, Open, Close };
    void SetImeMode(ImeMode mode);
    ImeMode GetImeMode() const { return imeMode_; }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // After every change of the text, undo and redo included.
    void textChanged();
    void selectionChanged();

protected:
    // Space kept free around the drawing rectangle inside the viewport.
    virtual QMargins GetWindowMargins() const;
    // Space kept free around the rows inside the drawing rectangle; the wrap width is what is left.
    virtual QMargins GetLayoutMargins() const;
    virtual qreal GetLayoutWidth() const;
    // Space after an element's last row, and its drawing.
    virtual qreal GetInterLineSpace(PartitionMarker& element);
    virtual void DrawInterLineSpace(QPainter& painter, PartitionMarker& element, const QRectF& space);
    // The store has been attached, is about to be detached, has changed.
    virtual void TextStoreAttached();
    virtual void TextStoreAboutToDetach();
    virtual void DidUpdateText(const UpdateInfo& update);
    // The redraw after a change of the store's text, once the view has taken it in: the
    // whole view here; a view that knows which changes it shows may leave out the others.
    virtual void RefreshAfterTextChange(const UpdateInfo& update);
    // Runs before copy or cut write the clipboard; false abandons the write as bad input.
    virtual bool CopyStep();
    // The bad-input signal: a beep.
    virtual void OnBadUserInput();
    // Whether a drag entering or moving over the view may drop its package here.
    virtual bool AcceptDrop(const QMimeData& package);
    // Runs before typed text is inserted; an exception abandons the insertion.
    virtual void ValidateTypedText(std::u16string_view text);
    // After every change of the selection.
    virtual void SelectionChanged();
    // Before each layout and paint, and at the start of drawing.
    virtual void PreUpdate();
    virtual void DrawingStarted();
    // Whether the view has a vertical scroll bar, and the reading of its value and writing of
    // its range (text positions) and value (the text position at the window's top). Two
    // panes that share one bar read and write the other pane's bar here.
    virtual bool HasVerticalScrollBar() const;
    virtual int ReadVerticalScrollBar() const;
    // Characters that take no width and are not drawn (a tab among them makes no tab stop).
    virtual bool IsHiddenCharacter(std::size_t position);
    // Where a caret movement ends, given where the kit's own movement put it.
    enum class CaretMovement { CharacterBackward, CharacterForward, RowStart, Other };
    virtual std::size_t AdjustCaretMovement(std::size_t position, CaretMovement movement);
    // The position a point gives, given the kit's own answer.
    virtual std::size_t AdjustPositionFromPoint(std::size_t position, QPointF point);
    virtual void WriteVerticalScrollBar(int maximum, int value);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A row of the view: a row of an element's layout.
    struct RowPlace {
        PartitionMarker* element = nullptr;
        std::size_t row = 0;
    };
    class StoreOwner;

    // The store and what the view shows of it (WordWrappedTextInteractor.cpp).
    void TextReplaced(const UpdateInfo& update);
    std::size_t TextLength() const;
    void StylesChanged(std::size_t from, std::size_t to) override { RefreshRange(from, to); }

    // Rows and layout (WordWrappedTextInteractorRows.cpp).
    void ElementLayoutDropped(PartitionMarker& element) override;
    void ElementRemoved(PartitionMarker& element) override;
    const ElementLayout& LayoutOf(PartitionMarker& element);
    qreal InterLineSpaceOf(PartitionMarker& element);
    void DropLayout(const PartitionMarker& element);
    void DropAllLayouts();
    RowPlace RowOfPosition(std::size_t position);
    bool NextRow(RowPlace& place);
    bool PreviousRow(RowPlace& place);
    // Moves place down (up) by count rows, or as far as the text goes.
    void NextRows(RowPlace& place, std::size_t count);
    void PreviousRows(RowPlace& place, std::size_t count);
    std::size_t RowStart(const RowPlace& place);
    // A position's x in its row, and the position at an x of a row (layout coordinates).
    qreal XOfPosition(const RowPlace& place, std::size_t position);
    std::size_t PositionInRow(const RowPlace& place, qreal x);
    using RowVisitor = std::function<bool(const RowPlace& place, const ElementLayout& layout, qreal top)>;
    // Visits the rows shown, top down, with the y of each row's top; stops when visit says false.
    void WalkRowsInWindow(const RowVisitor& visit);
    qreal TextLeft() const;
    // The part of a row that a range covers, in viewport coordinates (empty when none).
    QRectF RangeInRow(const RowPlace& place, const ElementLayout& layout, qreal top, TextRange range) const;

    // Scrolling (WordWrappedTextInteractorScrolling.cpp).
    void UpdateScrollBar();

    // Drawing (WordWrappedTextInteractorDrawing.cpp).
    void DrawSpaceAfter(QPainter& painter, const RowPlace& place, const ElementLayout& layout, qreal top);

    // Selection, caret and mouse (WordWrappedTextInteractorCaret.cpp).
    TextRange SelectedRange() const { return {GetSelectionStart(), GetSelectionEnd()}; }
    void MoveCaret(std::size_t position, bool extend);
    void MoveCaretByUser(std::size_t position, bool extend);
    void EndTypingRun();
    std::size_t NextCaretStop(std::size_t position) const;
    std::size_t PreviousCaretStop(std::size_t position) const;

    // Keys (WordWrappedTextInteractorKeys.cpp): each handler says whether the key was its own.
    void HandleKey(QKeyEvent& event);
    bool HandleEditingKey(const QKeyEvent& event);
    bool HandleCaretKeyInRow(const QKeyEvent& event);
    bool HandleCaretKeyAcrossRows(const QKeyEvent& event);

    // Editing and the clipboard (WordWrappedTextInteractorEditing.cpp).
    // Refuses an edit of a read-only or disabled view with the bad-input signal.
    bool EditAllowed();
    void ReplaceSelection(std::u16string_view text);
    void TypeOver(std::size_t from, std::size_t to, std::u16string_view text);
    void ReplaceAsCommand(std::size_t from, std::size_t to, std::u16string_view text, std::u16string_view name);
    void DeleteSelection(std::u16string_view name);
    // What a cut of range deletes and what a paste of text over range inserts, smart or not.
    TextRange CutRange(TextRange range) const;
    std::u16string PasteText(TextRange range, std::u16string_view text) const;
    // Puts a package's text in place of range as a command with the name; the length put in,
    // or none (after the bad-input signal) when there is no package or it holds no text.
    std::optional<std::size_t> InsertPackage(const QMimeData* package, TextRange range, std::u16string_view name);
    // A package of the selected text, as copied or dragged.
    std::unique_ptr<QMimeData> PackageSelection() const;
    bool WriteSelectionToClipboard();

    // Drag and drop (WordWrappedTextInteractorDragAndDrop.cpp).
    void StartDrag();
    std::optional<TextRange> DraggedFromThisStore(const QMimeData& package) const;
    void DropHere(const QMimeData& package, std::size_t position, bool move);
    void MoveWithinStore(TextRange dragged, std::size_t position);

    // The input method (WordWrappedTextInteractorInputMethod.cpp).
    void DrawComposition(QPainter& painter, QPointF caret, qreal ascent);
    void ApplyImeMode();

    TextStore* store_ = nullptr;
    std::unique_ptr<StoreOwner> owner_;
    std::shared_ptr<MultiRowPartition> partition_;
    MultiLevelUndoCommandHandler* undo_ = nullptr;
    CharacterStyles* styles_ = nullptr;
    FontSpecification defaultFont_;
    TextMeasurer measurer_;
    std::unordered_map<const PartitionMarker*, std::unique_ptr<ElementLayout>> layouts_;
    std::unordered_map<const PartitionMarker*, qreal> interLineSpaces_;
    std::size_t topPosition_ = 0;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    bool settingScrollBar_ = false;
    UpdateMode updateMode_ = UpdateMode::Delayed;
    ScrollBarMode scrollBarMode_ = ScrollBarMode::AsNeeded;
    int holdCount_ = 0;
    bool refreshHeld_ = false;
    std::optional<QRectF> drawingRect_;
    bool readOnly_ = false;
    bool smartCutAndPaste_ = true;
    bool selectionShown_ = true;
    bool tabMovesFocus_ = false;
    bool caretShown_ = true;
    QBasicTimer caretTimer_;
    bool allowDragAndDrop_ = true;
    // A press in the selection that may start a drag, and whether our own drop moved it.
    std::optional<QPoint> dragStart_;
    bool droppedInside_ = false;
    ImeMode imeMode_ = ImeMode::Leave;
    // The input method's composition: shown at the caret, in neither the store nor the history.
    QString composition_;
    std::shared_ptr<FlavorPackageInternalizer> internalizer_;
    std::shared_ptr<FlavorPackageExternalizer> externalizer_;
};

} // namespace textkit
