/*
 * Shows a document as pairs of panes, each sentence's source above its translation, and scrolls by
 * whole sentences. first_ and visibleCount_ give the stretch on show and panes_ holds its editors,
 * two per sentence; Rebuild remakes these, while Relayout only places the existing panes and
 * refreshes the scroll bar. Scrolling goes through ScrollBy, which moves first_ and calls Rebuild,
 * so a pane pointer taken before a scroll may be dead after it. Printing makes short-lived panes
 * of its own: OnPrepareDC finds where the pages start and OnPrint draws the chosen page.
 */
#include "editor/views/TADocView_Interlinear.h"

#include "editor/document/EditorAlerts.h"
#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/UndefinedWordSearch.h"
#include "editor/views/LayoutKinds.h"
#include "editor/views/PrintHelpers.h"
#include "editor/views/PrintWithStatusDialog.h"
#include "editor/views/TADocViewController.h"
#include "editor/views/TADocView_InterlinearEmbeddedEditView.h"

#include "client/engine/framework/InputMethodLanguage.h"
#include "common/prefs/UILanguage.h"
#include "platform/text/Conversion.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/View.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <optional>

namespace editor {
namespace {

// An overshoot for jumps to either end: ScrollBy clamps the target, so the exact distance need not
// be worked out.
constexpr std::int64_t kToEnd = 100000;
// The most a pane is given before its rows are measured.
constexpr int kProvisionalHeight = 100;

// "UndefinedWordsWrapAtEnd", written back with its default when missing.
bool WrapsAtEnd()
{
    TranslatorAssistantPrefFile prefs;
    bool wrap = true;
    if (!prefs.ReadBool("UndefinedWordsWrapAtEnd", wrap))
        prefs.WriteInt("UndefinedWordsWrapAtEnd", 1);
    return wrap;
}

// A text on one line: line feeds at its end dropped, the others turned into spaces.
std::u16string OnOneLine(std::u16string text)
{
    while (!text.empty() && text.back() == u'\n')
        text.pop_back();
    std::replace(text.begin(), text.end(), u'\n', u' ');
    return text;
}

void WriteLine(std::ostream& output, const std::u16string& text, UINT codePage)
{
    const std::string bytes = text::FromUtf16(OnOneLine(text), codePage);
    output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    output.put('\n');
}

// A key that gives a character, as typing does (Ctrl and Alt keys are commands).
bool IsTypedText(const QKeyEvent& event)
{
    return !event.text().isEmpty() && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

// A print job's pagination: the first sentence of the page being printed, and of each page
// laid out so far (page k + 1 at k).
struct TADocView_Interlinear::PrintState {
    std::uint32_t currentPageStart = 0;
    // Page 1 starts at sentence 0, so the list begins with one entry and a request for page 1
    // needs no layout pass.
    std::vector<std::uint32_t> pageStarts{0};
};

// The layout's window: the panes in its client area and its scroll bar at the right; the
// gaps between sentences show its white background. Find Undefined Word is its own command;
// every other command goes along the host's route.
class TADocView_Interlinear::Window final : public ui::View {
public:
    explicit Window(TADocView_Interlinear& layout) : layout_(layout), bar_(new QScrollBar(Qt::Vertical, this))
    {
        setFocusPolicy(Qt::StrongFocus);
        // Qt no longer clears the background before painting, so OnDraw has to fill the whole
        // client area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // A click on the bar leaves the keyboard focus where it was, so the navigation keys keep
        // working.
        bar_->setFocusPolicy(Qt::NoFocus);
        QObject::connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) { OnBarAction(action); });
        OnCommand(kFindUndefinedWordCommand, [this] { layout_.FindUndefinedWord(); });
        OnUpdateCommand(kFindUndefinedWordCommand, [this](ui::CmdUI& item) {
            TADocViewController* controller = layout_.GetController();
            item.Enable(IsFindUndefinedWordEnabled(controller != nullptr ? &controller->GetDocument() : nullptr));
        });
        OnCommand(kPrintCommand, [this] { layout_.RunPrintCommand(kPrintCommand); });
        OnCommand(kPrintDirectCommand, [this] { layout_.RunPrintCommand(kPrintDirectCommand); });
        OnCommand(kPrintPreviewCommand, [this] { StartPrintPreview(*this); });
    }

    bool OnPreparePrinting(ui::PrintInfo& info) override { return layout_.OnPreparePrinting(info); }
    // Kept apart from OnPreparePrinting, which hands over to the layout: the layout comes back
    // through this method, and calling the override again would recurse without end.
    bool PrepareBase(ui::PrintInfo& info) { return PrepareLayoutPrinting(*this, info); }
    void OnBeginPrinting(QPainter& painter, ui::PrintInfo& info) override { layout_.OnBeginPrinting(painter, info); }
    void OnPrepareDC(QPainter& painter, ui::PrintInfo* info) override { layout_.OnPrepareDC(painter, info); }
    void OnPrint(QPainter& painter, ui::PrintInfo& info) override { layout_.OnPrint(painter, info); }
    void OnEndPrinting(QPainter& painter, ui::PrintInfo& info) override { layout_.OnEndPrinting(painter, info); }

    QScrollBar& GetBar() const { return *bar_; }
    QRect ClientRect() const { return QRect(0, 0, std::max(0, width() - bar_->sizeHint().width()), height()); }

    bool OnCmdMsg(const ui::CommandRequest& request) override
    {
        return HandleOwn(request) || layout_.RouteToHost(request);
    }

    void OnDraw(QPainter& painter) override { painter.fillRect(ClientRect(), Qt::white); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        ui::View::resizeEvent(event);
        const int barWidth = bar_->sizeHint().width();
        bar_->setGeometry(width() - barWidth, 0, barWidth, height());
        // EnterHost sizes and shows the window, so a resize can arrive before OpenView reaches its
        // own Rebuild. Running both does no harm, since Rebuild starts by dropping the panes it
        // finds.
        if (layout_.GetController() != nullptr) {
            layout_.Rebuild();
            layout_.Relayout();
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (!layout_.HandleKeyDown(*event, true))
            ui::View::keyPressEvent(event);
    }

private:
    void OnBarAction(int action)
    {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: layout_.OnVScroll(ScrollCode::LineUp); break;
        case QAbstractSlider::SliderSingleStepAdd: layout_.OnVScroll(ScrollCode::LineDown); break;
        case QAbstractSlider::SliderPageStepSub: layout_.OnVScroll(ScrollCode::PageUp); break;
        case QAbstractSlider::SliderPageStepAdd: layout_.OnVScroll(ScrollCode::PageDown); break;
        case QAbstractSlider::SliderToMinimum: layout_.OnVScroll(ScrollCode::Top); break;
        case QAbstractSlider::SliderToMaximum: layout_.OnVScroll(ScrollCode::Bottom); break;
        case QAbstractSlider::SliderMove: layout_.OnVScroll(ScrollCode::ThumbTrack); break;
        default: return;
        }
        // The bar shows the layout's position, not where the action alone would have put it.
        bar_->setSliderPosition(static_cast<int>(layout_.GetScrollInfo().position));
    }

    TADocView_Interlinear& layout_;
    QScrollBar* bar_;
};

// Defined here, where PrintState is a complete type, because print_ owns one.
TADocView_Interlinear::TADocView_Interlinear() = default;

TADocView_Interlinear::~TADocView_Interlinear()
{
    // Detach runs CloseView when a controller is still held. After ForgetController it does
    // nothing, and the two lines below release what is left; after a normal close they find an
    // empty list and a null window.
    Detach();
    DestroyEditors();
    delete window_;
}

ui::View* TADocView_Interlinear::GetViewWindow() const
{
    return window_;
}

std::size_t TADocView_Interlinear::SentenceCount() const
{
    return GetController()->GetSentenceDatabase().GetSentenceCount();
}

void TADocView_Interlinear::OpenView(const SentenceSelection* selection)
{
    // Without a selection first_ keeps its earlier value, so a layout that is opened again returns
    // to where it was; Rebuild cuts it back if the document is shorter.
    if (selection != nullptr && selection->side != eSelectionNone)
        first_ = selection->sentenceIndex;
    rememberedSentence_ = first_;
    window_ = new Window(*this);
    EnterHost(*window_, *this);
    Rebuild();
}

void TADocView_Interlinear::CloseView()
{
    // Has to come first, while the controller is reachable. The panes then go before the window
    // they were created with, and the null window_ makes later calls to Rebuild, Relayout or
    // ScrollBy return at once.
    LeaveHost(*this);
    DestroyEditors();
    delete window_;
    window_ = nullptr;
}

// The caller owns the result: panes_ for those on screen, a unique_ptr for printing. Print panes
// do not join the document's views, as they live only while one sentence is measured or drawn.
TADocView_Interlinear::EmbeddedEditView* TADocView_Interlinear::MakeEditor(std::size_t index, bool sourceSide,
                                                                         bool forPrinting)
{
    auto* pane = new EmbeddedEditView(*this, index, sourceSide, window_, forPrinting);
    pane->ReloadText();
    if (!forPrinting)
        GetController()->GetDocument().AddView(*pane);
    pane->ApplyFont();
    return pane;
}

void TADocView_Interlinear::DestroyEditors()
{
    // Cleared directly rather than through SetCurrentEditor, so that no selection is touched and
    // the remembered sentence and side survive for Rebuild to restore.
    current_ = nullptr;
    for (EmbeddedEditView* pane : panes_)
        delete pane;
    panes_.clear();
}

// Adds sentence pairs from first_ downwards until the client area is full, then makes the
// remembered pane current again. The panes stay hidden until the closing Relayout, so a pair that
// is tried and dropped never appears.
void TADocView_Interlinear::Rebuild()
{
    if (window_ == nullptr || GetController() == nullptr)
        return;
    DestroyEditors();
    const std::size_t n = SentenceCount();
    // After removals first_ may lie past the end; it falls back to the last sentence, or to 0 in
    // an empty document, where the loop makes no panes.
    if (first_ >= n)
        first_ = n == 0 ? 0 : static_cast<std::uint32_t>(n - 1);
    visibleCount_ = 0;
    const int height = window_->ClientRect().height();
    for (std::size_t k = 0; first_ + k < n; ++k) {
        panes_.push_back(MakeEditor(first_ + k, true));
        panes_.push_back(MakeEditor(first_ + k, false));
        ++visibleCount_;
        const int used = LayoutEditors(false);
        if (used == height)
            break;
        if (used > height) {
            // LayoutEditors cuts heights at the bottom edge, so only the gap after a translation
            // can push the total past it. With height 300 and a gap of 10, a pair that reaches 300
            // gives 310 and is dropped again. A lone sentence stays even when cut off, so that
            // something is shown and scrolling can move on.
            if (visibleCount_ >= 2) {
                for (int i = 0; i < 2; ++i) {
                    delete panes_.back();
                    panes_.pop_back();
                }
                --visibleCount_;
            }
            break;
        }
    }
    // When the remembered sentence has left the view, the first visible one takes its place; the
    // remembered side is kept.
    if (rememberedSentence_ < first_ || rememberedSentence_ >= first_ + visibleCount_)
        rememberedSentence_ = first_;
    if (EmbeddedEditView* pane = PaneOf(rememberedSentence_, rememberedSource_))
        SetCurrentEditor(pane);
    Relayout();
}

// Returns the height used, including the gap after the last translation, which Rebuild compares
// with the client height. It places the panes in panes_ and does not change which sentences are on
// show.
int TADocView_Interlinear::LayoutEditors(bool show)
{
    const QRect client = window_->ClientRect();
    const int width = std::max(1, client.width());
    const int bottom = client.top() + client.height();
    int y = client.top();
    for (EmbeddedEditView* pane : panes_) {
        // The rows depend on the width, so the pane gets its width with a provisional height first
        // and is measured afterwards. Once y has passed the bottom, the clamps give height 0
        // instead of a negative one.
        pane->Place(QRect(client.left(), y, width, std::clamp(bottom - y, 0, kProvisionalHeight)));
        const int height = std::clamp(pane->GetRowsHeight(), 0, std::max(0, bottom - y));
        pane->Place(QRect(client.left(), y, width, height));
        y += height;
        if (!pane->IsSourceSide())
            y += kSentenceGap;
        if (show)
            pane->show();
    }
    return y - client.top();
}

// For changes that leave the set of sentences alone. When rows have grown, the lower panes are cut
// at the bottom edge until the next Rebuild.
void TADocView_Interlinear::Relayout()
{
    if (window_ == nullptr || GetController() == nullptr)
        return;
    LayoutEditors(true);
    UpdateScrollBar();
    window_->update();
}

void TADocView_Interlinear::UpdateScrollBar()
{
    if (window_ == nullptr || GetController() == nullptr)
        return;
    const auto n = static_cast<std::uint32_t>(SentenceCount());
    ScrollInfo info{n, visibleCount_, first_};
    // With everything visible, maximum and page become 0, the next step raises page to 1, and the
    // final test 1 <= 0 disables the bar.
    if (n == visibleCount_) {
        info.maximum = 0;
        info.page = 0;
    }
    // At the end of the document the page grows by one so that the thumb touches the bottom. With
    // 10 sentences, 3 visible and first_ at 7, page becomes 4 and the range ends at 10 - 4 + 1 =
    // 7, exactly the position.
    if (info.position + info.page == info.maximum)
        ++info.page;
    scrollInfo_ = info;
    QScrollBar& bar = window_->GetBar();
    const int last = static_cast<int>(std::max<std::int64_t>(0, std::int64_t{info.maximum} - info.page + 1));
    bar.setRange(0, last);
    bar.setPageStep(static_cast<int>(std::max<std::uint32_t>(1, info.page)));
    bar.setSingleStep(1);
    // Set after the range, since Qt limits the value to it. setValue does not emit
    // actionTriggered, so this cannot start another scroll.
    bar.setValue(static_cast<int>(info.position));
    bar.setEnabled(info.page <= info.maximum);
}

// The one place that moves first_ for a scroll. A negative delta goes towards the start; when the
// clamped target equals first_, the panes are left untouched.
void TADocView_Interlinear::ScrollBy(std::int64_t delta)
{
    if (window_ == nullptr || GetController() == nullptr)
        return;
    const auto n = static_cast<std::int64_t>(SentenceCount());
    if (n == 0)
        return;
    std::int64_t wanted = std::clamp<std::int64_t>(std::int64_t{first_} + delta, 0, n - 1);
    // Keeps the last page full, judged by the present visibleCount_: with 10 sentences, 3 visible
    // and first_ at 5, a page down asks for 8 and gets 7. Longer sentences there may shrink the
    // count, and then a further scroll can still advance.
    wanted = std::max<std::int64_t>(0, std::min<std::int64_t>(wanted, n - visibleCount_));
    if (wanted == first_)
        return;
    first_ = static_cast<std::uint32_t>(wanted);
    Rebuild();
}

void TADocView_Interlinear::OnVScroll(ScrollCode code)
{
    switch (code) {
    case ScrollCode::LineUp: ScrollBy(-1); break;
    case ScrollCode::LineDown: ScrollBy(1); break;
    case ScrollCode::PageUp: ScrollBy(-std::int64_t{visibleCount_}); break;
    case ScrollCode::PageDown: ScrollBy(visibleCount_); break;
    case ScrollCode::Top: ScrollBy(-kToEnd); break;
    case ScrollCode::Bottom: ScrollBy(kToEnd); break;
    case ScrollCode::ThumbTrack: {
        if (window_ == nullptr || GetController() == nullptr || SentenceCount() == 0)
            return;
        const auto last = static_cast<std::int64_t>(SentenceCount() - 1);
        std::int64_t track = std::min<std::int64_t>(window_->GetBar().sliderPosition(), last);
        // A thumb dragged to the last page asks for the last sentence, and ScrollBy cuts that back
        // to a full page. With 10 sentences and a page of 3, position 7 becomes 9 and then 7
        // again, while position 6 is used as it stands.
        if (track + scrollInfo_.page >= scrollInfo_.maximum)
            track = last;
        ScrollBy(track - first_);
        break;
    }
    }
}

// Returns true when the key is used up. The navigation keys scroll whoever passes them in; the
// warning about typing appears only for keys from the layout's own window, and other callers get
// false back for such keys.
bool TADocView_Interlinear::HandleKeyDown(const QKeyEvent& event, bool fromOwnWindow)
{
    switch (event.key()) {
    case Qt::Key_PageUp: OnVScroll(ScrollCode::PageUp); return true;
    case Qt::Key_PageDown: OnVScroll(ScrollCode::PageDown); return true;
    case Qt::Key_End: OnVScroll(ScrollCode::Bottom); return true;
    case Qt::Key_Home: OnVScroll(ScrollCode::Top); return true;
    case Qt::Key_Up: OnVScroll(ScrollCode::LineUp); return true;
    case Qt::Key_Down: OnVScroll(ScrollCode::LineDown); return true;
    default: break;
    }
    if (!fromOwnWindow || !IsTypedText(event))
        return false;
    ShowWarningMessage(client::UILanguageIndex != 0 ? u"上下対訳表示モードでは編集することはできません。"
                                                    : u"Editing not supported in interlinear view.");
    return true;
}

TADocView_Interlinear::EmbeddedEditView* TADocView_Interlinear::PaneOf(std::size_t sentence, bool sourceSide) const
{
    if (sentence < first_ || sentence >= std::size_t{first_} + visibleCount_)
        return nullptr;
    // Panes lie in pairs, source first: with first_ at 5, the translation of sentence 6 is at 2 *
    // 1 + 1 = 3.
    const std::size_t at = 2 * (sentence - first_) + (sourceSide ? 0 : 1);
    return at < panes_.size() ? panes_[at] : nullptr;
}

// Emptying the old pane's selection keeps the selection to one pane at a time. A null pane leaves
// the remembered sentence and side as they were.
void TADocView_Interlinear::SetCurrentEditor(EmbeddedEditView* pane)
{
    if (pane != current_) {
        if (current_ != nullptr)
            current_->SetSelection(0, 0);
        current_ = pane;
    }
    if (pane != nullptr) {
        rememberedSentence_ = pane->GetSentenceIndex();
        rememberedSource_ = pane->IsSourceSide();
    }
}

SentenceSelection TADocView_Interlinear::GetSelection() const
{
    if (current_ == nullptr || GetController() == nullptr)
        return {};
    const std::size_t index = current_->GetSentenceIndex();
    SentenceDatabase& database = GetController()->GetSentenceDatabase();
    // The panes may briefly outlast a removed sentence, so the index is checked before the
    // database is asked for it.
    if (index >= database.GetSentenceCount())
        return {};
    const SentenceInfo& sentence = database.GetSentence(index);
    const bool source = current_->IsSourceSide();
    // A pane's offsets start after the sentence's leading white space, but a selection counts from
    // the sentence start. With 2 leading blanks, 3..6 in the pane is reported as 5..8.
    const std::size_t leading = source ? sentence.CountSrcLeadingWhiteSpace() : sentence.CountTrgLeadingWhiteSpace();
    const textkit::WordWrappedTextInteractor& editor = *current_;
    return {source ? eSelectionSource : eSelectionTranslation, static_cast<std::uint32_t>(index),
            static_cast<std::int32_t>(editor.GetSelectionStart() + leading),
            static_cast<std::int32_t>(editor.GetSelectionEnd() + leading), 1};
}

QRect TADocView_Interlinear::GetRangeScreenRect(std::int32_t, std::int32_t from, std::int32_t to) const
{
    if (current_ == nullptr || from < 0 || to < from)
        return {};
    textkit::WordWrappedTextInteractor& editor = *current_;
    const std::size_t length = editor.GetTextStore()->GetLength();
    const QRect range = editor.GetRangeRect(std::min<std::size_t>(from, length), std::min<std::size_t>(to, length))
                            .toAlignedRect();
    // The range rectangle is in viewport coordinates, so it is the viewport, not the pane, that
    // maps it to the screen.
    return QRect(editor.viewport()->mapToGlobal(range.topLeft()), range.size());
}

void TADocView_Interlinear::BringIntoView(std::size_t index)
{
    if (index >= SentenceCount())
        return;
    if (index < first_) {
        ScrollBy(static_cast<std::int64_t>(index) - first_);
        return;
    }
    // Sentence heights differ, so one scroll may not be enough. With 10 sentences, 4 visible and
    // index 9, the first step stops at 6; if only 2 fit there, the next stops at 8 and shows 9.
    // The loop ends when first_ no longer moves.
    while (index >= std::size_t{first_} + visibleCount_) {
        const std::uint32_t before = first_;
        ScrollBy(static_cast<std::int64_t>(index) - first_);
        if (first_ == before)
            return;
    }
}

void TADocView_Interlinear::SelectSentence(std::uint32_t index)
{
    if (window_ == nullptr || GetController() == nullptr)
        return;
    // Comes before PaneOf, because scrolling replaces the panes.
    BringIntoView(index);
    if (EmbeddedEditView* pane = PaneOf(index, true)) {
        SetCurrentEditor(pane);
        pane->SetSelection(0, pane->GetTextStore()->GetLength());
    }
}

void TADocView_Interlinear::SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll)
{
    if (window_ == nullptr || GetController() == nullptr || index >= SentenceCount() || from < 0 || to < from)
        return;
    if (scroll)
        BringIntoView(index);
    EmbeddedEditView* pane = PaneOf(index, true);
    if (pane == nullptr)
        return;
    const std::size_t leading = GetController()->GetSentenceDatabase().GetSentence(index).CountSrcLeadingWhiteSpace();
    const std::size_t length = pane->GetTextStore()->GetLength();
    // The reverse of the shift in GetSelection: with 2 leading blanks, offset 5 becomes 3. Offset
    // 1 lies inside the blanks and becomes 0, as the inner minimum prevents unsigned wrap-around;
    // offsets past the text stop at its end.
    const auto inPane = [&](std::int32_t offset) {
        return std::min(length, static_cast<std::size_t>(offset) - std::min<std::size_t>(leading, offset));
    };
    SetCurrentEditor(pane);
    pane->SetSelection(inPane(from), inPane(to));
}

// Takes positions in the whole source text, unlike SelectRange, which counts within one sentence.
// The start alone decides the sentence, and an end beyond it is cut to the pane's length.
void TADocView_Interlinear::SelectSourceWord(std::size_t start, std::size_t end)
{
    SentenceDatabase& database = GetController()->GetSentenceDatabase();
    if (database.GetSentenceCount() == 0 || end < start)
        return;
    const std::size_t index = database.FindSentenceBySrcPos(start);
    const SentenceInfo& sentence = database.GetSentence(index);
    const std::size_t textStart = sentence.GetSrcStart() + sentence.CountSrcLeadingWhiteSpace();
    BringIntoView(index);
    EmbeddedEditView* pane = PaneOf(index, true);
    if (pane == nullptr)
        return;
    const std::size_t length = pane->GetTextStore()->GetLength();
    // For a sentence that starts at 40 with 2 leading blanks, textStart is 42 and a word at 45..48
    // is selected as 3..6.
    const auto inPane = [&](std::size_t position) {
        return std::min(length, position - std::min(position, textStart));
    };
    SetCurrentEditor(pane);
    pane->SetSelection(inPane(start), inPane(end));
}

void TADocView_Interlinear::FindUndefinedWord()
{
    UndefinedWordSearch* search = CurrentUndefinedWordSearch();
    // GetSelection gives the empty selection when no controller is attached, so the test below
    // also guards the GetController calls after it.
    const SentenceSelection selection = GetSelection();
    if (search == nullptr || selection.side == eSelectionNone)
        return;
    SentenceDatabase& database = GetController()->GetSentenceDatabase();
    TranslatorAssistantDoc& document = GetController()->GetDocument();
    const UndefinedWordRange selected{database.SelectionSrcStart(selection), database.SelectionSrcEnd(selection)};
    std::optional<UndefinedWordRange> word = search->FindNextUndefinedWord(document, selected.end);
    // The preference is read only when nothing was found below the selection. An end of 0 means
    // the search already began at the top, so a second pass would find nothing new.
    if (!word && WrapsAtEnd() && selected.end != 0)
        word = search->FindNextUndefinedWord(document, 0);
    // Getting the selected word back while the dialog is open means the search has gone round to
    // the word already shown, so it is reported as not found. With the dialog closed, the same
    // word is still presented.
    if (!word || (search->IsUndefinedWordsDialogVisible() && *word == selected)) {
        search->ShowUndefinedWordNotFoundAlert();
        return;
    }
    SelectSourceWord(word->start, word->end);
    search->ShowUndefinedWordsDialog(document, *word);
}

// Covers the whole database, not just the sentences on show. Each takes three lines: source,
// translation and an empty one; WriteLine flattens line feeds inside a text so that this grouping
// holds.
void TADocView_Interlinear::WriteText(std::ostream& output, UINT codePage)
{
    SentenceDatabase& database = GetController()->GetSentenceDatabase();
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
        const SentenceInfo& sentence = database.GetSentence(i);
        WriteLine(output, sentence.GetSrcTextTrimmed(), codePage);
        WriteLine(output, sentence.GetTrgTextTrimmed(), codePage);
        output.put('\n');
    }
}

std::u16string TADocView_Interlinear::GetSelectedText(std::int32_t side, bool wordAtSelection) const
{
    if (current_ == nullptr || (side != eSelectionSource && side != eSelectionTranslation) ||
        current_->IsSourceSide() != (side == eSelectionSource))
        return {};
    return current_->GetSelectedText(wordAtSelection);
}

void TADocView_Interlinear::ApplyFonts()
{
    if (window_ == nullptr || GetController() == nullptr)
        return;
    for (EmbeddedEditView* pane : panes_) {
        pane->ApplyFont();
        if (pane->hasFocus()) {
            TADocViewController& controller = *GetController();
            const std::u16string language =
                pane->IsSourceSide() ? controller.GetSourceLanguage() : controller.GetTargetLanguage();
            // The pane with the focus is the one being used, so only its language sets the input
            // method.
            client::SetIMEOpenForLanguage(*pane, text::ToUtf8(language));
        }
    }
    Relayout();
}

// A removal above the view shifts later sentences down by one index, so first_ follows: with
// first_ at 5, removing 2 moves it to 4. A removal inside the view needs new panes, and one below
// it changes only the scroll range.
void TADocView_Interlinear::DidRemoveSentence(std::size_t index)
{
    if (index < first_)
        ScrollBy(-1);
    else if (index < std::size_t{first_} + visibleCount_)
        Rebuild();
    else
        UpdateScrollBar();
}

// The counterpart for insertions: one above the view moves first_ up by one. One just below it
// also rebuilds, since the new sentence may fit into space left at the bottom.
void TADocView_Interlinear::DidInsertSentence(std::size_t index)
{
    if (index < first_)
        ScrollBy(1);
    else if (index > std::size_t{first_} + visibleCount_ + 1)
        UpdateScrollBar();
    else
        Rebuild();
}

void TADocView_Interlinear::DidChangeSentence(std::size_t index)
{
    EmbeddedEditView* source = PaneOf(index, true);
    EmbeddedEditView* translation = PaneOf(index, false);
    // PaneOf gives null for a sentence that is not on show; its new text is read when a later
    // Rebuild makes its panes.
    if (source == nullptr || translation == nullptr)
        return;
    source->ReloadText();
    translation->ReloadText();
    Relayout();
}

bool TADocView_Interlinear::RunPrintCommand(unsigned command)
{
    // Holds the command only while the print call runs, and is 0 at other times.
    currentMessage_ = command;
    const bool printed = PrintWithStatusDialog(*window_, *this);
    currentMessage_ = 0;
    return printed;
}

const std::vector<std::uint32_t>* TADocView_Interlinear::GetPrintPageStarts() const
{
    return print_ != nullptr ? &print_->pageStarts : nullptr;
}

bool TADocView_Interlinear::OnPreparePrinting(ui::PrintInfo& info)
{
    return window_->PrepareBase(info);
}

void TADocView_Interlinear::OnBeginPrinting(QPainter&, ui::PrintInfo&)
{
    print_ = std::make_unique<PrintState>();
}

void TADocView_Interlinear::OnEndPrinting(QPainter&, ui::PrintInfo&)
{
    print_.reset();
}

// Measures one sentence with the page's width and, if asked, draws it. Returns the height to
// advance by, gap included, or 0 when the index is past the end or the sentence belongs on the
// next page. OnPrepareDC and OnPrint both rely on it, so their page breaks agree.
int TADocView_Interlinear::PrintSentence(std::size_t index, int top, const QRect& rect, QPainter& painter,
                                         bool firstOnPage, bool draw)
{
    if (index >= SentenceCount())
        return 0;
    const std::unique_ptr<EmbeddedEditView> source(MakeEditor(index, true, true));
    const std::unique_ptr<EmbeddedEditView> translation(MakeEditor(index, false, true));
    const int width = rect.width();
    source->Place(QRect(rect.left(), top, width, kProvisionalHeight));
    const int sourceHeight = source->GetRowsHeight();
    translation->Place(QRect(rect.left(), top + sourceHeight, width, kProvisionalHeight));
    const int bottom = top + sourceHeight + translation->GetRowsHeight();
    // The first sentence is accepted even if it is taller than the page; otherwise the page would
    // stay empty and the next would start at the same sentence. The gap is left out of this test,
    // so a text ending exactly at the bottom edge still fits.
    if (bottom > rect.top() + rect.height() && !firstOnPage)
        return 0;
    if (draw) {
        source->PrintText(painter, QPoint(rect.left(), top));
        translation->PrintText(painter, QPoint(rect.left(), top + sourceHeight));
    }
    return bottom - top + kSentenceGap;
}

// Lays out the pages up to the one asked for, from the last one known; printing stops when
// the sentences end before it.
void TADocView_Interlinear::OnPrepareDC(QPainter& painter, ui::PrintInfo* info)
{
    if (info == nullptr || print_ == nullptr)
        return;
    // Page numbers start at 1; a request for 0 is refused here, which keeps the index currentPage
    // - 1 below valid.
    info->continuePrinting = info->currentPage >= 1;
    const std::size_t count = SentenceCount();
    while (info->continuePrinting && print_->pageStarts.size() < info->currentPage) {
        const QRect rect = GetPrintableRect(painter, info->drawRect);
        const int bottom = rect.top() + rect.height();
        std::size_t i = print_->currentPageStart;
        for (int top = rect.top(); top < bottom; ++i) {
            const int height = PrintSentence(i, top, rect, painter, i == print_->currentPageStart, false);
            if (height <= 0)
                break;
            top += height;
        }
        // Either way the loop ends, i is the first sentence not on the page. If sentences 0 to 6
        // fill page 1, then i is 7: with more to come, page 2 starts at 7; with exactly 7
        // sentences, printing stops and the maximum page is 1.
        if (i >= count) {
            info->continuePrinting = false;
            info->SetMaxPage(static_cast<unsigned>(print_->pageStarts.size()));
        } else {
            print_->pageStarts.push_back(static_cast<std::uint32_t>(i));
            print_->currentPageStart = static_cast<std::uint32_t>(i);
        }
    }
    if (info->continuePrinting)
        print_->currentPageStart = print_->pageStarts[info->currentPage - 1];
}

void TADocView_Interlinear::OnPrint(QPainter& painter, ui::PrintInfo& info)
{
    if (print_ == nullptr)
        return;
    const QRect rect = GetPrintableRect(painter, info.drawRect);
    if (ReadPrintPreference("PrintHeaderWhenPrinting", true))
        PrintPageHeader(painter, rect, &info, GetController()->GetDocument().GetTitle(), true);
    // The clip is set after the header is drawn, so it affects only the sentences, and it cuts off
    // one that is taller than the page. The save and restore pair keeps it from reaching later
    // drawing.
    painter.save();
    painter.setClipRect(rect);
    const int bottom = rect.top() + rect.height();
    // OnPrepareDC has to run first for this page, since it sets currentPageStart.
    std::size_t i = print_->currentPageStart;
    for (int top = rect.top(); top < bottom; ++i) {
        const int height = PrintSentence(i, top, rect, painter, i == print_->currentPageStart, true);
        if (height <= 0)
            break;
        top += height;
    }
    painter.restore();
}

} // namespace editor
