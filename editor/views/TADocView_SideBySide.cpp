/*
 * Shows source and translation in two panes under one scroll bar and keeps them level, sentence by
 * sentence. The window passes commands, painting and printing to the layout or to the active pane;
 * active_ names the pane whose selection shows and which the scroll bar moves. Scrolling by the
 * bar and activating a pane both lead to SyncPaneScroll, which places the other pane to match.
 * Changes reported by the sentence database reach both panes through MarkSentencesDirty. OpenView
 * creates the window and the panes, CloseView deletes them and clears the pointers, and many
 * methods test those pointers to do nothing while the layout is closed.
 */
#include "editor/views/TADocView_SideBySide.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/UndefinedWordSearch.h"
#include "editor/views/LayoutKinds.h"
#include "editor/views/PaneTyping.h"
#include "editor/views/PrintWithStatusDialog.h"
#include "editor/views/TADocViewController.h"
#include "editor/views/TADocView_SideBySide_TEView.h"

#include "client/engine/framework/InputMethodLanguage.h"
#include "platform/text/Conversion.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/View.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <string>

namespace editor {
namespace {

constexpr int kMarkSize = 10;
constexpr int kFlagOffset = 12;

// A side's content for the export: line feeds at its end dropped, the others and tabs
// turned into spaces, sentence ends left out.
std::u16string ExportedText(std::u16string text, std::size_t leading)
{
    // The leading characters go first, because their count refers to the text as it was handed in,
    // before zeros are taken out.
    text.erase(0, std::min(leading, text.size()));
    // The zeros must go before the line feeds are trimmed: in "A", line feed, zero, the zero
    // stands last and would hide the line feed from the loop below, which would then become a
    // space.
    std::erase(text, u'\0');
    while (!text.empty() && text.back() == u'\n')
        text.pop_back();
    std::replace(text.begin(), text.end(), u'\n', u' ');
    std::replace(text.begin(), text.end(), u'\t', u' ');
    return text;
}

// The padlock and the flag, 10 × 10 each, magenta standing for transparent.
QPixmap LoadSentenceMarks()
{
    QPixmap marks(QStringLiteral(":/resources/editor/views/4001.png"));
    // A picture that fails to load stays a null pixmap. Drawing one does nothing in Qt, so the
    // layout works on without marks.
    if (!marks.isNull())
        marks.setMask(marks.createMaskFromColor(QColor(0xFF, 0x00, 0xFF)));
    return marks;
}

} // namespace

using TEView = TADocView_SideBySide::TEView;

// The layout's window in the host: the two panes, the margin strip and the double rule
// between the panes, and the one vertical scroll bar at the right edge. Editing commands go
// to the active pane, the printing commands print the layout; every other command goes along
// the host's route.
class TADocView_SideBySide::Window final : public ui::View {
public:
    // The handlers are registered here, before the layout has any pane, so those that need one
    // test for it when they run.
    explicit Window(TADocView_SideBySide& layout) : layout_(layout), bar_(new QScrollBar(Qt::Vertical, this))
    {
        bar_->setProperty("controlId", kViewWindowId);
        connect(bar_, &QScrollBar::valueChanged, this, [this] { layout_.ScrollBarMoved(); });
        OnCommand(kSelectMatchingWordCommand, [this] { layout_.OnSelectMatchingWord(); });
        OnUpdateCommand(kSelectMatchingWordCommand,
                        [this](ui::CmdUI& item) { item.Enable(layout_.CanSelectMatchingWord()); });
        OnCommand(kSwitchPaneCommand, [this] { layout_.OnSwitchPane(); });
        OnUpdateCommand(kSwitchPaneCommand, [this](ui::CmdUI& item) { item.Enable(layout_.active_ != nullptr); });
        OnCommand(kFindUndefinedWordCommand, [this] {
            if (layout_.source_ != nullptr)
                layout_.source_->FindNextUndefinedWord();
        });
        OnUpdateCommand(kFindUndefinedWordCommand, [this](ui::CmdUI& item) {
            TADocViewController* controller = layout_.GetController();
            item.Enable(layout_.source_ != nullptr &&
                        IsFindUndefinedWordEnabled(controller != nullptr ? &controller->GetDocument() : nullptr));
        });
        OnCommand(kPrintCommand, [this] { layout_.RunPrintCommand(kPrintCommand); });
        OnCommand(kPrintDirectCommand, [this] { layout_.RunPrintCommand(kPrintDirectCommand); });
        OnCommand(kPrintPreviewCommand, [this] { StartPrintPreview(*this); });
    }

    bool OnPreparePrinting(ui::PrintInfo& info) override { return layout_.OnPreparePrinting(info); }
    void OnBeginPrinting(QPainter& painter, ui::PrintInfo& info) override { layout_.OnBeginPrinting(painter, info); }
    void OnPrepareDC(QPainter& painter, ui::PrintInfo* info) override { layout_.OnPrepareDC(painter, info); }
    void OnPrint(QPainter& painter, ui::PrintInfo& info) override { layout_.OnPrint(painter, info); }
    void OnEndPrinting(QPainter& painter, ui::PrintInfo& info) override { layout_.OnEndPrinting(painter, info); }

    QScrollBar& GetScrollBar() const { return *bar_; }
    // The window less the scroll bar.
    QRect ClientRect() const { return QRect(0, 0, std::max(0, width() - BarWidth()), height()); }

    // The layout's own commands, then the editing commands of the active pane (the source
    // pane while none is), then the host's route.
    bool OnCmdMsg(const ui::CommandRequest& request) override
    {
        // The pane may be null before the panes are created and after they are deleted. HandleOwn
        // stops the chain as soon as a command is taken, so a command known to both the window and
        // the pane runs at the window.
        TEView* pane = CurrentPane();
        return HandleOwn(request) || (pane != nullptr && pane->HandleOwn(request)) || layout_.RouteToHost(request);
    }

    // Becoming the frame's active view hands the role on to the active pane.
    void OnActivateView(bool activate, ui::ViewBase* activated, ui::ViewBase* deactivated) override
    {
        ui::View::OnActivateView(activate, activated, deactivated);
        if (activate)
            ActivateCurrentPane();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        ui::View::resizeEvent(event);
        // The bar takes the strip that ClientRect leaves out, and the panes are then laid out in
        // what remains. LayoutPanes returns at once if the layout has not stored its window yet.
        bar_->setGeometry(ClientRect().width(), 0, BarWidth(), height());
        layout_.LayoutPanes();
    }

    void focusInEvent(QFocusEvent* event) override
    {
        ui::View::focusInEvent(event);
        ActivateCurrentPane();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        layout_.PaintBackground(painter);
        layout_.DrawMarks(painter);
    }

private:
    int BarWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

    void ActivateCurrentPane() const
    {
        if (TEView* pane = CurrentPane())
            layout_.MakeActiveView(*pane);
    }

    // Null when neither pane exists, so callers have to test the result.
    TEView* CurrentPane() const { return layout_.active_ != nullptr ? layout_.active_ : layout_.source_; }

    TADocView_SideBySide& layout_;
    QScrollBar* bar_;
};

// Both panes come out equally wide, with the double rule between them. For 815 × 600, the source
// spans x 18 to 405 and the translation starts at 421, each 388 wide and 588 high; the rules stand
// at 412 and 414, leaving six free pixels on either side of the pair. The corner form of QRect
// includes its last pixel, hence the - 1 in the source's corner; the other form takes a width and
// a height.
TADocView_SideBySide::Geometry TADocView_SideBySide::ComputeGeometry(int width, int height)
{
    const auto half = [](int value) { return static_cast<int>(static_cast<unsigned>(value) >> 1); };
    Geometry geometry;
    geometry.source = QRect(QPoint(18, 6), QPoint(half(width - 15) + 6 - 1, height - 6 - 1));
    const int translationLeft = half(width - 12) + 20;
    geometry.translation = QRect(translationLeft, 6, half(width - 15) - 12, height - 12);
    geometry.firstRule = half(width - 12) + 11;
    geometry.secondRule = half(width - 12) + 13;
    return geometry;
}

TADocView_SideBySide::TADocView_SideBySide() : marks_(LoadSentenceMarks()) {}

TADocView_SideBySide::~TADocView_SideBySide()
{
    // After CloseView the pointer is null and the delete does nothing; it matters when the layout
    // is destroyed while still open.
    Detach();
    delete window_;
}

ui::View* TADocView_SideBySide::GetViewWindow() const
{
    return window_;
}

// Null while the layout is closed, which WriteScrollBar relies on.
QScrollBar* TADocView_SideBySide::GetScrollBar() const
{
    return window_ != nullptr ? &window_->GetScrollBar() : nullptr;
}

void TADocView_SideBySide::WriteScrollBar(int maximum, int value)
{
    QScrollBar* bar = GetScrollBar();
    if (bar == nullptr)
        return;
    // Both setRange, which may clamp the value, and setValue can emit valueChanged. The flag
    // covers both calls, so that a position written by a pane does not come back through
    // ScrollBarMoved as if the user had dragged the bar.
    writingScrollBar_ = true;
    bar->setRange(0, maximum);
    bar->setValue(value);
    writingScrollBar_ = false;
}

void TADocView_SideBySide::ScrollBarMoved()
{
    if (writingScrollBar_ || active_ == nullptr)
        return;
    // The active pane moves first, since SyncPaneScroll reads its new top row to place the other
    // one.
    active_->FollowVerticalScrollBar();
    SyncPaneScroll(*active_);
    InvalidateMarginStrip();
}

// The order matters: the window must exist before the panes are created on it, the panes get their
// sizes before they are attached to the controller, and they are shown after that. Restoring a
// selection comes last because it needs an active pane.
void TADocView_SideBySide::OpenView(const SentenceSelection* selection)
{
    TADocViewController& controller = *GetController();
    window_ = new Window(*this);
    EnterHost(*window_, *this);
    controller.GetSentenceDatabase().SetDeferredTypingHook(&PaneTypingDeferral::Instance());
    source_ = new SrcTEView(*this, window_);
    controller.GetDocument().AddView(*source_);
    translation_ = new TrgTEView(*this, window_);
    controller.GetDocument().AddView(*translation_);
    LayoutPanes();
    source_->Attach(controller);
    translation_->Attach(controller);
    source_->show();
    translation_->show();
    MakeActiveView(*source_);
    // Called directly, so that active_ is set here whether or not the focus change has already
    // been reported. RestoreSelection gives up while active_ is null.
    SourcePaneActivated();
    if (selection != nullptr && selection->side != eSelectionNone)
        RestoreSelection(*selection);
}

// The active pane is forgotten before the panes go, so that nothing reached during their deletion
// uses it. The panes are deleted before the window they were created on, and each pointer is
// cleared at once so that later calls find the layout closed.
void TADocView_SideBySide::CloseView()
{
    LeaveHost(*this);
    active_ = nullptr;
    delete source_;
    source_ = nullptr;
    delete translation_;
    translation_ = nullptr;
    delete window_;
    window_ = nullptr;
}

void TADocView_SideBySide::RestoreSelection(const SentenceSelection& selection)
{
    SentenceDatabase& database = GetController()->GetSentenceDatabase();
    // The source pane is active after opening, so a selection in the translation needs the switch
    // first. From here on the side is taken from the active pane.
    if (selection.side == eSelectionTranslation)
        OnSwitchPane();
    if (active_ == nullptr || selection.sentenceIndex >= database.GetSentenceCount())
        return;
    const SentenceInfo& sentence = database.GetSentence(selection.sentenceIndex);
    const bool source = active_->IsSourceSide();
    const std::size_t start = source ? sentence.GetSrcStart() : sentence.GetTrgStart();
    const std::size_t end = source ? sentence.GetSrcEnd() : sentence.GetTrgEnd();
    std::size_t from = start;
    std::size_t to = end;
    // The offsets count from the sentence's start and apply to a selection within one sentence;
    // otherwise the whole sentence is selected. With a sentence at 100..140, offsets 5 and 60 give
    // 105..140, cut at the sentence's end.
    if (selection.sentenceCount == 1 && selection.start >= 0 && selection.end >= selection.start &&
        (selection.side == eSelectionSource || selection.side == eSelectionTranslation)) {
        from = std::min(start + static_cast<std::size_t>(selection.start), end);
        to = std::min(start + static_cast<std::size_t>(selection.end), end);
    }
    active_->SetSelection(from, to);
    active_->ScrollToSelection();
}

void TADocView_SideBySide::LayoutPanes()
{
    if (window_ == nullptr)
        return;
    const QRect client = window_->ClientRect();
    const Geometry geometry = ComputeGeometry(client.width(), client.height());
    // A pane already in place is left alone, which spares it a needless resize.
    if (source_ != nullptr && source_->geometry() != geometry.source)
        source_->setGeometry(geometry.source);
    if (translation_ != nullptr && translation_->geometry() != geometry.translation)
        translation_->setGeometry(geometry.translation);
    window_->update();
}

void TADocView_SideBySide::PaintBackground(QPainter& painter) const
{
    const QRect client = window_->ClientRect();
    const QPalette& palette = window_->palette();
    painter.fillRect(QRect(0, 0, kMarginWidth, client.height()), palette.button());
    // The panes are cut out of the area to be filled, so that the background is not painted under
    // them. Clipping is switched off again before the rules are drawn.
    QRegion rest(QRect(kMarginWidth, 0, client.width() - kMarginWidth, client.height()));
    for (const TEView* pane : {static_cast<const TEView*>(source_), static_cast<const TEView*>(translation_)}) {
        if (pane != nullptr)
            rest -= pane->geometry();
    }
    painter.setClipRegion(rest);
    painter.fillRect(client, palette.base());
    painter.setClipping(false);
    const Geometry geometry = ComputeGeometry(client.width(), client.height());
    painter.setPen(palette.windowText().color());
    painter.drawLine(geometry.firstRule, 2, geometry.firstRule, client.height() - 2);
    painter.drawLine(geometry.secondRule, 2, geometry.secondRule, client.height() - 2);
}

// Marks the sentences whose first row the source pane shows; a failure leaves the strip
// without marks rather than the window unpainted.
void TADocView_SideBySide::DrawMarks(QPainter& painter) const
{
    if (source_ == nullptr || source_->GetTextStore() == nullptr || GetController() == nullptr)
        return;
    try {
        const SentenceDatabase& database = GetController()->GetSentenceDatabase();
        if (database.GetSentenceCount() == 0)
            return;
        // Character rectangles are relative to the source pane's viewport, while the strip is
        // painted in the window's coordinates. This offset converts the one into the other.
        const int paneTop = source_->geometry().top() + source_->viewport()->y();
        const int shown = source_->viewport()->height();
        // Only a marked sentence's first row is looked for: finding a row walks the rows shown.
        const std::size_t first = source_->SentenceAt(source_->GetTopRowPosition());
        // The lowest visible pixel row decides the last sentence. The cap keeps the index inside
        // the database, and the test for an empty database above keeps the - 1 from wrapping
        // round.
        const std::size_t last = std::min(source_->SentenceAt(source_->GetPositionFromPoint(QPointF(0, shown - 1))),
                                          database.GetSentenceCount() - 1);
        for (std::size_t i = first; i <= last; ++i) {
            if ((database.GetSentence(i).flags & (SentenceInfo::kLocked | SentenceInfo::kBookMarked)) == 0)
                continue;
            const std::size_t start = std::min(source_->SentenceRange(i).first, source_->GetTextStore()->GetLength());
            const QRectF row = source_->GetCharacterRect(start);
            // A sentence begun above the window shows no marks; those below it still do.
            if (row.height() <= 0 || row.top() >= shown)
                continue;
            const QRect inWindow(0, paneTop + static_cast<int>(row.top()), kMarginWidth, static_cast<int>(row.height()));
            DrawSentenceMarks(painter, inWindow, i);
        }
    } catch (const std::exception&) {
        return;
    }
}

// Both marks can stand in one strip, one under the other. For a row at 100 the padlock covers 101
// to 110 and the flag 112 to 121; the flag keeps its place when there is no padlock. The two are
// cut from one picture, the padlock from its left 10 pixels and the flag from the next 10.
void TADocView_SideBySide::DrawSentenceMarks(QPainter& painter, const QRect& row, std::size_t sentence) const
{
    const SentenceInfo& info = GetController()->GetSentenceDatabase().GetSentence(sentence);
    if (info.flags & SentenceInfo::kLocked)
        painter.drawPixmap(QPoint(0, row.top() + 1), marks_, QRect(0, 0, kMarkSize, kMarkSize));
    if (info.flags & SentenceInfo::kBookMarked)
        painter.drawPixmap(QPoint(0, row.top() + kFlagOffset), marks_, QRect(kMarkSize, 0, kMarkSize, kMarkSize));
}

void TADocView_SideBySide::InvalidateMarginStrip()
{
    if (window_ != nullptr)
        window_->update(QRect(0, 0, kMarginWidth, window_->height()));
}

TEView* TADocView_SideBySide::PaneOfSide(bool sourceSide) const
{
    // The two panes have different classes, so the casts give the conditional a common type. A
    // missing pane stays null.
    return sourceSide ? static_cast<TEView*>(source_) : static_cast<TEView*>(translation_);
}

TEView* TADocView_SideBySide::OtherPane(const TEView& pane) const
{
    return PaneOfSide(!pane.IsSourceSide());
}

// Adds up the heights of the partition's elements from the one holding the sentence's start to the
// one reaching its end. The sum stops at kMeasureBound, and each element is told how much of that
// bound is left, so a very long sentence need not be measured to its end. Without a pane, a
// partition, a controller or such a sentence the result is 0.
qreal TADocView_SideBySide::MeasureSentenceHeight(std::size_t sentence, bool sourceSide)
{
    TEView* pane = PaneOfSide(sourceSide);
    if (pane == nullptr || pane->GetSentencePartition() == nullptr || GetController() == nullptr ||
        sentence >= GetController()->GetSentenceDatabase().GetSentenceCount())
        return 0;
    const auto [start, end] = pane->SentenceRange(sentence);
    const textkit::MultiRowPartition& partition = *pane->GetPartition();
    textkit::PartitionMarker* element =
        partition.GetElementContainingPosition(std::min(start, pane->GetTextStore()->GetLength()));
    qreal height = 0;
    while (element != nullptr) {
        height += pane->GetElementHeight(*element, kMeasureBound - height);
        if (element->GetEnd() >= end || height >= kMeasureBound)
            break;
        element = partition.GetNextElement(element);
    }
    return height;
}

// Works on both panes, because a change to a sentence on one side can alter the space its
// counterpart needs. The elements are walked as in MeasureSentenceHeight.
void TADocView_SideBySide::InvalidateSentenceLayout(std::size_t sentence)
{
    if (GetController() == nullptr || sentence >= GetController()->GetSentenceDatabase().GetSentenceCount())
        return;
    for (TEView* pane : {static_cast<TEView*>(source_), static_cast<TEView*>(translation_)}) {
        if (pane == nullptr || pane->GetSentencePartition() == nullptr)
            continue;
        const auto [start, end] = pane->SentenceRange(sentence);
        SCBParitition& partition = *pane->GetSentencePartition();
        {
            // The spaces are computed afresh when next asked; only a sentence near the
            // window redraws the pane.
            const TEView::UpdateModeScope quiet(*pane, TEView::UpdateMode::None);
            textkit::PartitionMarker* element =
                partition.GetElementContainingPosition(std::min(start, pane->GetTextStore()->GetLength()));
            while (element != nullptr) {
                pane->InvalidateInterLineSpace(*element);
                if (element->GetEnd() >= end)
                    break;
                element = partition.GetNextElement(element);
            }
        }
        // The refresh waits until the scope above has ended; inside it the pane's update mode
        // would still be None.
        partition.RefreshRange(start, end);
    }
}

// Puts the other pane at the row that matches the active pane's top row. Here f counts the rows of
// the active sentence above the top, and g the rows the other side has for that sentence, up to f
// + 1. With f = 2 and ten rows opposite, g is 3 and the other pane scrolls two rows into its
// sentence. With f = 5 and three rows opposite, g is 3, so it stops at its last row, index 2, and
// its drawing rectangle moves up by three rows.
void TADocView_SideBySide::SyncPaneScroll(TEView& active)
{
    TEView* other = OtherPane(active);
    if (other == nullptr || active.GetTextStore() == nullptr || other->GetTextStore() == nullptr ||
        GetController() == nullptr || GetController()->GetSentenceDatabase().GetSentenceCount() == 0)
        return;
    const std::size_t top = active.GetTopRowPosition();
    const std::size_t sentence = active.SentenceAt(top);
    const std::size_t activeStart = std::min(active.SentenceRange(sentence).first, active.GetTextStore()->GetLength());
    const std::size_t otherStart = std::min(other->SentenceRange(sentence).first, other->GetTextStore()->GetLength());
    const std::size_t f = top > activeStart ? active.CountRowsOfRange(activeStart, top) : 0;
    // The other pane's sentence matters only up to its row f + 1: its rows past that (of a
    // sentence of thousands of rows) are not laid out.
    const std::size_t g = other->CountSentenceRows(sentence, f + 1);
    // A viewport without width or height still gives a rectangle of at least 1 × 1.
    const auto drawingRect = [](const TEView& pane) {
        const QSize size = pane.viewport()->size();
        return QRectF(0, 0, std::max(size.width(), 1), std::max(size.height(), 1));
    };
    active.SetDrawingRect(drawingRect(active));
    QRectF otherRect = drawingRect(*other);
    // The other sentence has run out of rows. Its last row belongs beside row g - 1 of the active
    // sentence, which lies f - g + 1 rows above the top, so the drawing rectangle is raised by the
    // height of that many active rows.
    if (f > g - 1)
        otherRect.translate(0, -active.GetHeightOfRows(activeStart, f - g + 1));
    other->SetDrawingRect(otherRect);
    // The scroll counts from the sentence's start, set afresh here, so repeated calls do not add
    // up.
    other->SetTopRowPosition(otherStart);
    other->ScrollByRows(static_cast<int>(std::min(f, g - 1)));
    InvalidateMarginStrip();
}

void TADocView_SideBySide::SourcePaneActivated()
{
    if (source_ != nullptr)
        PaneActivated(*source_, translation_);
}

void TADocView_SideBySide::TranslationPaneActivated()
{
    if (translation_ != nullptr)
        PaneActivated(*translation_, source_);
}

// Makes the pane the active one and brings the other into line. The frames are repainted when the
// active pane really changes, but the selection, the scroll position and the input method are
// handled even if the pane was active already.
void TADocView_SideBySide::PaneActivated(TEView& pane, TEView* other)
{
    if (active_ != &pane) {
        InvalidatePaneFrame(pane);
        if (other != nullptr)
            InvalidatePaneFrame(*other);
    }
    active_ = &pane;
    // One selection shows at a time: the other pane's is hidden before this pane's appears. The
    // tests spare a pane that is already in the wanted state.
    if (other != nullptr && other->GetSelectionShown())
        other->SetSelectionShown(false);
    if (!pane.GetSelectionShown())
        pane.SetSelectionShown(true);
    if (other != nullptr) {
        pane.SetTopRowPosition(pane.GetTopRowPosition());
        SyncPaneScroll(pane);
    }
    if (TADocViewController* controller = GetController()) {
        // The input method follows the language of the side being typed in, so it is set again on
        // activation.
        const std::u16string language =
            pane.IsSourceSide() ? controller->GetSourceLanguage() : controller->GetTargetLanguage();
        client::SetIMEOpenForLanguage(pane, text::ToUtf8(language));
    }
}

void TADocView_SideBySide::InvalidatePaneFrame(const TEView& pane) const
{
    const QRect client = pane.geometry();
    // A band four pixels wide around the pane, from 3 to 7 pixels out at the sides and from 2 to 6
    // above and below. The pane and the gap next to it are left out.
    const QRegion ring = QRegion(client.adjusted(-7, -6, 7, 6)) - QRegion(client.adjusted(-3, -2, 3, 2));
    window_->update(ring);
}

void TADocView_SideBySide::OnSwitchPane()
{
    if (active_ == nullptr)
        return;
    TEView* other = OtherPane(*active_);
    if (other == nullptr || other->GetTextStore() == nullptr)
        return;
    const SentenceSelection mine = active_->GetSelection();
    const SentenceSelection theirs = other->GetSelection();
    SentenceDatabase& database = GetController()->GetSentenceDatabase();
    // The other pane's selection moves when it lies in a different sentence, so switching back and
    // forth within one sentence keeps both places. An index past the last sentence leaves it where
    // it was.
    if (mine.sentenceIndex != theirs.sentenceIndex && mine.sentenceIndex < database.GetSentenceCount()) {
        const std::size_t start = std::min(other->SentenceRange(mine.sentenceIndex).first, other->GetTextStore()->GetLength());
        // A sentence's start need not be a place where the caret may stand, so it is moved forward
        // to one that the caret rules allow.
        const std::size_t caret = other->GetCaretRules()->SnapForward(start);
        other->SetSelection(caret, caret);
    }
    MakeActiveView(*other);
    PaneActivated(*other, active_);
}

void TADocView_SideBySide::MakeActiveView(TEView& pane) const
{
    if (ui::FrameWindow* frame = pane.GetParentFrame())
        frame->SetActiveView(&pane);
    pane.setFocus();
}

// Looks at the active side's range alone. OnSelectMatchingWord tests the ranges of both sides
// again before it selects.
bool TADocView_SideBySide::CanSelectMatchingWord()
{
    if (active_ == nullptr || GetController() == nullptr)
        return false;
    const auto range = GetController()->GetCorrespondingWordRange(active_->IsSourceSide());
    return range.first != -1 && range.second != 0;
}

void TADocView_SideBySide::OnSelectMatchingWord()
{
    if (active_ == nullptr || GetController() == nullptr)
        return;
    TEView* other = OtherPane(*active_);
    const auto mine = GetController()->GetCorrespondingWordRange(active_->IsSourceSide());
    const auto theirs = GetController()->GetCorrespondingWordRange(!active_->IsSourceSide());
    // The ranges are pairs of start and length. Both must be usable before either pane is touched,
    // so the command selects in both panes or in neither.
    if (other == nullptr || mine.first < 0 || mine.second <= 0 || theirs.first < 0 || theirs.second <= 0)
        return;
    const auto select = [](TEView& pane, std::pair<std::int32_t, std::int32_t> range) {
        const std::size_t length = pane.GetTextStore()->GetLength();
        const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(range.first), length);
        // The range is cut at the text's end: in a text of 50 characters, start 45 and length 10
        // select 45..50.
        const std::size_t to = std::min<std::size_t>(from + static_cast<std::size_t>(range.second), length);
        pane.SetSelection(from, to);
    };
    select(*active_, mine);
    select(*other, theirs);
    MakeActiveView(*other);
    PaneActivated(*other, active_);
}

void TADocView_SideBySide::PostContextMenu(const QPoint& globalPoint) const
{
    if (GetController() == nullptr)
        return;
    ui::View& host = GetController()->GetHostView();
    // The event is posted, not sent, so the host handles it after the current event is done. Qt's
    // event queue takes ownership of the posted event and deletes it.
    QCoreApplication::postEvent(&host, new QContextMenuEvent(QContextMenuEvent::Mouse, host.mapFromGlobal(globalPoint),
                                                             globalPoint));
}

SentenceSelection TADocView_SideBySide::GetSelection() const
{
    return active_ != nullptr ? active_->GetSelection() : SentenceSelection{};
}

// Compares in screen coordinates, as QCursor reports them. Over the margin strip, the rules or the
// scroll bar neither pane matches and an empty selection is returned.
SentenceSelection TADocView_SideBySide::GetPositionUnderMouse() const
{
    const QPoint cursor = QCursor::pos();
    for (TEView* pane : {static_cast<TEView*>(source_), static_cast<TEView*>(translation_)}) {
        if (pane != nullptr && QRect(pane->mapToGlobal(QPoint(0, 0)), pane->size()).contains(cursor))
            return pane->GetSelectionUnderMouse();
    }
    return {};
}

QRect TADocView_SideBySide::GetRangeScreenRect(std::int32_t side, std::int32_t from, std::int32_t to) const
{
    if (active_ == nullptr || from < 0 || to < from)
        return {};
    TEView& pane = *PaneOfSide(side == 0);
    const std::size_t length = pane.GetTextStore()->GetLength();
    // The rectangle is widened to whole pixels, then its corner is mapped from the viewport to the
    // screen. Both ends are cut at the text's length first, so a range past the end gives the
    // place at the end.
    const QRect range =
        pane.GetRangeRect(std::min<std::size_t>(from, length), std::min<std::size_t>(to, length)).toAlignedRect();
    return QRect(pane.viewport()->mapToGlobal(range.topLeft()), range.size());
}

// Selects the sentence on both sides, but scrolls the active pane alone.
void TADocView_SideBySide::SelectSentence(std::uint32_t index)
{
    SentenceDatabase& database = GetController()->GetSentenceDatabase();
    if (source_ == nullptr || index >= database.GetSentenceCount())
        return;
    const SentenceInfo& sentence = database.GetSentence(index);
    translation_->SetSelection(sentence.GetTrgStart(), std::min(sentence.GetTrgEnd(), translation_->GetTextStore()->GetLength()));
    source_->SetSelection(sentence.GetSrcStart(), std::min(sentence.GetSrcEnd(), source_->GetTextStore()->GetLength()));
    if (active_ != nullptr)
        active_->ScrollToSelection();
}

// The offsets count from the sentence's start and are cut at the text's end, not at the
// sentence's, so a large to can reach into the next sentence. With a start of 100 and a text of
// 108 characters, 5 and 12 select 105..108; a from beyond the end leaves an empty selection there.
void TADocView_SideBySide::SelectInPane(TEView& pane, std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll)
{
    SentenceDatabase& database = GetController()->GetSentenceDatabase();
    if (index >= database.GetSentenceCount() || from < 0 || to < from)
        return;
    const std::size_t start = pane.SentenceRange(index).first;
    const std::size_t length = pane.GetTextStore()->GetLength();
    const std::size_t end = std::min(start + static_cast<std::size_t>(to), length);
    pane.SetSelection(std::min(start + static_cast<std::size_t>(from), end), end);
    if (scroll)
        pane.ScrollToSelection();
}

void TADocView_SideBySide::SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll)
{
    if (source_ != nullptr)
        SelectInPane(*source_, index, from, to, scroll);
}

void TADocView_SideBySide::SelectTranslationRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll)
{
    if (translation_ != nullptr)
        SelectInPane(*translation_, index, from, to, scroll);
}

// Writes a line for each sentence, with the source, a tab and the translation. ExportedText leaves
// no tab or line feed inside a side, which is what keeps two columns and one line to a sentence.
void TADocView_SideBySide::WriteText(std::ostream& output, UINT codePage)
{
    SentenceDatabase& database = GetController()->GetSentenceDatabase();
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
        const SentenceInfo& sentence = database.GetSentence(i);
        const std::string source =
            text::FromUtf16(ExportedText(sentence.GetSrcText(), sentence.CountSrcLeadingWhiteSpace()), codePage);
        const std::string translation =
            text::FromUtf16(ExportedText(sentence.GetTrgText(), sentence.CountTrgLeadingWhiteSpace()), codePage);
        output << source << '\t' << translation << '\n';
    }
}

void TADocView_SideBySide::UpdateCorrespondenceHighlights()
{
    TADocViewController* controller = GetController();
    if (source_ == nullptr || controller == nullptr)
        return;
    TranslatorAssistantPrefFile prefs;
    bool show = true;
    prefs.ReadBool("ShowCoorespondingWords", show);
    // With the preference off both panes get this pair, so a highlight from an earlier update does
    // not stay behind. The markers rebuilt at the end do not depend on the preference.
    const std::pair<std::int32_t, std::int32_t> hidden(-1, -1);
    const auto sourceWord = show ? controller->GetCorrespondingWordRange(true) : hidden;
    const auto translationWord = show ? controller->GetCorrespondingWordRange(false) : hidden;
    source_->SetWordHighlight(sourceWord.first, sourceWord.second);
    translation_->SetWordHighlight(translationWord.first, translationWord.second);
    source_->RebuildPOSMarkers();
}

std::u16string TADocView_SideBySide::GetSelectedText(std::int32_t side, bool wordAtSelection) const
{
    // Side 0 is the source and side 1 the translation; another value gives an empty text instead
    // of falling through to the translation pane.
    if (side != 0 && side != 1)
        return {};
    const TEView* pane = PaneOfSide(side == 0);
    return pane != nullptr ? pane->GetSelectedText(wordAtSelection) : std::u16string();
}

void TADocView_SideBySide::ApplyFonts()
{
    if (source_ == nullptr)
        return;
    source_->ApplyFonts();
    translation_->ApplyFonts();
}

void TADocView_SideBySide::MarkSentencesDirty(std::size_t index)
{
    if (source_ == nullptr || GetController() == nullptr)
        return;
    const std::size_t count = GetController()->GetSentenceDatabase().GetSentenceCount();
    // The neighbours are included because a change at a sentence's edge affects them too. For
    // index 0 the unsigned index - 1 wraps to a huge number, which the test below skips. With five
    // sentences, index 4 marks 3 and 4, and index 5, left after removing the last one, marks 4.
    for (std::size_t sentence : {index - 1, index, index + 1}) {
        if ((sentence == index - 1 && index == 0) || sentence >= count)
            continue;
        for (TEView* pane : {static_cast<TEView*>(source_), static_cast<TEView*>(translation_)}) {
            pane->WidenDirtyRange(sentence);
            // A pane redraws only when the sentence is near its window; the others take the
            // dirty range in before they next draw.
            if (SCBParitition* partition = pane->GetSentencePartition()) {
                const auto [start, end] = pane->SentenceRange(sentence);
                partition->RefreshRange(start, end);
            }
        }
    }
}

void TADocView_SideBySide::DidRemoveSentence(std::size_t index)
{
    MarkSentencesDirty(index);
    if (source_ == nullptr)
        return;
    // The sentences around the removed one lay their rows out afresh.
    for (TEView* pane : {static_cast<TEView*>(source_), static_cast<TEView*>(translation_)}) {
        const std::size_t count = GetController()->GetSentenceDatabase().GetSentenceCount();
        if (count == 0)
            continue;
        // After the removal, index names the sentence that moved up into the gap. With ten
        // sentences left, index 3 refreshes 2 to 4; with five left and index 5, both ends come
        // down to 4. The test for count 0 above keeps count - 1 from wrapping.
        const std::size_t first = index > 0 ? std::min(index - 1, count - 1) : 0;
        const std::size_t last = std::min(index + 1, count - 1);
        pane->RefreshRange(pane->SentenceRange(first).first, pane->SentenceRange(last).second);
    }
}

void TADocView_SideBySide::DidInsertSentence(std::size_t index)
{
    MarkSentencesDirty(index);
}

void TADocView_SideBySide::DidChangeSentence(std::size_t index)
{
    MarkSentencesDirty(index);
}

} // namespace editor
