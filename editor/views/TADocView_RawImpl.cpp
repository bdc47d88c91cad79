/*
 * Shows the whole source or the whole translation in one pane that works directly on the
 * document's text store. OpenView builds the window and attaches the store; from then on the
 * pane's hooks drive the layout, marking the NULs in arriving text as sentence ends and reporting
 * selection changes to the controller. Positions in the pane are turned into sentence indices and
 * offsets through the sentence database, and back. Printing may put a filtered copy in place of
 * the store, so OnBeginPrinting has to be followed by OnEndPrinting, and code that touches the
 * pane's text must distinguish PaneStore from Store.
 */
#include "editor/views/TADocView_RawImpl.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/views/FindDialogs.h"
#include "editor/views/FindSettings.h"
#include "editor/views/PaneTyping.h"
#include "editor/views/PrintHelpers.h"
#include "editor/views/PrintWithStatusDialog.h"
#include "editor/views/SentinalEOSMarker.h"
#include "editor/views/TADocViewController.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"

#include "client/engine/framework/InputMethodLanguage.h"
#include "client/framework/controls/EditCommands.h"
#include "common/prefs/UILanguage.h"
#include "common/prefs/CodePages.h"
#include "platform/text/Conversion.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/EventGuard.h"
#include "platform/textkit/view/Pagination.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/View.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <string>
#include <vector>

namespace editor {
namespace {

// Both chunk sizes count UTF-16 units, not bytes.
constexpr std::size_t kWriteChunk = 8192;
constexpr std::size_t kPrintCopyChunk = 8192;
// Qt reports 120 units of angle for one notch of an ordinary wheel; finer devices send smaller
// steps.
constexpr int kWheelNotch = 120;

bool ReadPreference(const char* name, bool defaultValue)
{
    // The value starts as the default, so a read that sets nothing answers the default.
    TranslatorAssistantPrefFile prefs;
    bool value = defaultValue;
    prefs.ReadBool(name, value);
    return value;
}

// The database's tracking off for a span, and back to what it was after.
class TrackingOff {
public:
    // The earlier state is kept rather than assumed to be on, so a span inside another one does
    // not switch tracking back on too early.
    explicit TrackingOff(SentenceDatabase& database) : database_(database), was_(database.IsTracking())
    {
        database_.SetTracking(false);
    }
    ~TrackingOff() { database_.SetTracking(was_); }
    TrackingOff(const TrackingOff&) = delete;
    TrackingOff& operator=(const TrackingOff&) = delete;

private:
    SentenceDatabase& database_;
    bool was_;
};

} // namespace

// A print job's state: the copy the pane shows meanwhile (none when the side's own text
// prints as it is), what the pane showed before, and the first row of each page once known.
struct TADocView_RawImpl::PrintState {
    // Its presence decides what PaneStore and ShowsPrintCopy answer, so the moment it is set or
    // taken away matters to the pane's hooks.
    std::unique_ptr<textkit::TextStore> copy;
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;
    // A text position, not a row number, because the rows are wrapped anew for the printer.
    std::size_t topRowPosition = 0;
    QRectF drawingRect;
    bool paginated = false;
    // Row indices, page 1 at index 0. A page ends where the next one starts, and the last one at
    // rowCount.
    std::vector<std::size_t> pageStarts;
    std::size_t rowCount = 0;
};

// The pane of a raw layout: the kit's hooks tell the layout of the store's coming and going
// and of each change, and the mouse wheel scrolls whole rows.
class TADocView_RawImpl::Pane final : public TAStyledWordWrappedInteractor {
public:
    Pane(TADocView_RawImpl& layout, QWidget* parent) : TAStyledWordWrappedInteractor(parent), layout_(layout) {}

protected:
    QMargins GetWindowMargins() const override { return QMargins(2, 2, 2, 0); }
    void TextStoreAttached() override { layout_.AttachHighlights(); }
    void TextStoreAboutToDetach() override { layout_.DetachHighlights(); }
    void DidUpdateText(const textkit::UpdateInfo& update) override
    {
        // Looks at the inserted text alone: 3 units put in at 10 give the range 10 to 13. A pure
        // deletion gives an empty range and marks nothing.
        layout_.MarkSentenceEnds(update.from, update.from + update.InsertedLength());
    }
    void PreUpdate() override
    {
        // The database describes the document's text, so its sentences are not repaired while the
        // pane shows the print copy.
        if (layout_.ShowsPrintCopy())
            return;
        if (TADocViewController* controller = layout_.GetController())
            controller->GetSentenceDatabase().RepairTouchedSentences();
    }
    void SelectionChanged() override
    {
        // Positions in the print copy do not match the document's sentences, so they must not
        // reach the controller.
        if (layout_.ShowsPrintCopy())
            return;
        if (TADocViewController* controller = layout_.GetController())
            controller->NoteSelectionChanged(layout_.GetSelection());
    }
    void wheelEvent(QWheelEvent* event) override;

private:
    TADocView_RawImpl& layout_;
    int wheelAccumulator_ = 0;
};

// Ctrl and Shift leave the wheel to the default handling. Otherwise the deltas add up (a
// turn the other way starts afresh) and each whole notch scrolls the system's lines per
// notch, at most one row less than the window shows.
void TADocView_RawImpl::Pane::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        TAStyledWordWrappedInteractor::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    // An accumulator of 0 counts as not negative; resetting it for a first downward turn changes
    // nothing.
    if ((delta < 0) != (wheelAccumulator_ < 0))
        wheelAccumulator_ = 0;
    wheelAccumulator_ += delta;
    textkit::RunGuarded([&] {
        // With 3 lines per notch, a window of 20 rows scrolls 3 and a window of 3 rows scrolls 2,
        // so one row stays in sight as a bearing.
        int lines = QApplication::wheelScrollLines();
        const int rows = static_cast<int>(GetRowsInWindow());
        lines = std::min(lines, rows > 1 ? rows - 1 : rows);
        // Two deltas of 80 add up to 160: one notch is scrolled and 40 is kept for the next event.
        // Division and remainder both round toward zero, so -160 gives -1 and keeps -40.
        const int notches = wheelAccumulator_ / kWheelNotch;
        wheelAccumulator_ %= kWheelNotch;
        if (notches != 0)
            ScrollByRows(-notches * lines);
    });
    event->accept();
}

// The layout's window in the host: the pane covers it; the pane's editing commands are its
// own, every other command goes along the host's route.
class TADocView_RawImpl::Window final : public ui::View {
public:
    // The window is the pane's Qt parent and so destroys it. The layout's window_ is not yet set
    // while this runs, which is why the store is attached later, in OpenView.
    explicit Window(TADocView_RawImpl& layout) : layout_(layout), pane_(new Pane(layout, this))
    {
        AddCommand(client::ID_EDIT_SELECT_ALL, [this] { pane_->SetSelection(0, pane_->GetTextStore()->GetLength()); },
                   [this] { return pane_->GetTextStore() != nullptr; });
        AddCommand(client::ID_EDIT_CUT, [this] { pane_->Cut(); }, [this] { return pane_->CanCut(); });
        AddCommand(client::ID_EDIT_COPY, [this] { pane_->Copy(); }, [this] { return pane_->CanCopy(); });
        AddCommand(client::ID_EDIT_PASTE, [this] { PasteIntoPane(*pane_); }, [this] { return pane_->CanPaste(); });
        AddCommand(client::ID_EDIT_CLEAR, [this] { pane_->Clear(); }, [this] { return pane_->CanClear(); });
        AddCommand(kFindAgainCommand, [this] { FindNext(*pane_); }, [] { return !FindSettings::Load().text.empty(); });
        AddCommand(kEnterFindStringCommand, [this] { EnterFindString(*pane_); },
                   [this] { return pane_->GetSelectionStart() != pane_->GetSelectionEnd(); });
        AddCommand(kFindCommand, [this] { RunFindDialog(*pane_); }, [] { return true; });
        AddCommand(kReplaceCommand, [this] { RunReplaceDialog(*pane_); }, [] { return true; });
        // Undo and Redo do not go through AddCommand because their update handlers change the
        // item's text as well as its enabled state.
        OnCommand(client::ID_EDIT_UNDO, [this] { pane_->Undo(); });
        OnUpdateCommand(client::ID_EDIT_UNDO,
                        [this](ui::CmdUI& item) { UpdateUndoItem(item, client::UndoVerb::Undo); });
        OnCommand(client::ID_EDIT_REDO, [this] { pane_->Redo(); });
        OnUpdateCommand(client::ID_EDIT_REDO,
                        [this](ui::CmdUI& item) { UpdateUndoItem(item, client::UndoVerb::Redo); });
        // Printing starts through the layout, which records the command's id for the length of the
        // job.
        OnCommand(kPrintCommand, [this] { layout_.RunPrintCommand(kPrintCommand); });
        OnCommand(kPrintDirectCommand, [this] { layout_.RunPrintCommand(kPrintDirectCommand); });
        OnCommand(kPrintPreviewCommand, [this] { StartPrintPreview(*this); });
    }

    // The layout answers by calling PrepareBase, which does the preparing. Calling
    // OnPreparePrinting from there instead would go round in a circle.
    bool OnPreparePrinting(ui::PrintInfo& info) override { return layout_.OnPreparePrinting(info); }
    bool PrepareBase(ui::PrintInfo& info) { return PrepareLayoutPrinting(*this, info); }
    void OnBeginPrinting(QPainter& painter, ui::PrintInfo& info) override { layout_.OnBeginPrinting(painter, info); }
    void OnPrepareDC(QPainter& painter, ui::PrintInfo* info) override { layout_.OnPrepareDC(painter, info); }
    void OnPrint(QPainter& painter, ui::PrintInfo& info) override { layout_.OnPrint(painter, info); }
    void OnEndPrinting(QPainter& painter, ui::PrintInfo& info) override { layout_.OnEndPrinting(painter, info); }

    Pane& GetPane() const { return *pane_; }

    bool OnCmdMsg(const ui::CommandRequest& request) override
    {
        return HandleOwn(request) || layout_.RouteToHost(request);
    }

    void OnActivateView(bool activate, ui::ViewBase* activated, ui::ViewBase* deactivated) override
    {
        // The window has no text of its own, so on activation the focus goes to the pane, where
        // typing is handled.
        ui::View::OnActivateView(activate, activated, deactivated);
        if (activate)
            pane_->setFocus();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        ui::View::resizeEvent(event);
        pane_->setGeometry(rect());
    }

private:
    // The enabled test is stored and run at each update of the item, so it must read the pane's
    // present state rather than a value captured here.
    void AddCommand(unsigned id, Handler run, std::function<bool()> enabled)
    {
        OnCommand(id, std::move(run));
        OnUpdateCommand(id, [enabled = std::move(enabled)](ui::CmdUI& item) { item.Enable(enabled()); });
    }

    // Undo and Redo name the step they would take back or do again, in English or, for any
    // other interface language, in Japanese.
    void UpdateUndoItem(ui::CmdUI& item, client::UndoVerb verb) const
    {
        const bool undo = verb == client::UndoVerb::Undo;
        item.Enable(undo ? pane_->CanUndo() : pane_->CanRedo());
        // A pane without a command handler has no step to name, and the text is then composed with
        // an empty name.
        const textkit::MultiLevelUndoCommandHandler* history = pane_->GetCommandHandler();
        const std::u16string name = history == nullptr ? std::u16string()
                                    : undo              ? history->GetUndoCommandName()
                                                        : history->GetRedoCommandName();
        item.SetText(client::ComposeVerbObjectText(verb, name, client::UILanguageIndex != 0 ? 1 : 0));
    }

    TADocView_RawImpl& layout_;
    Pane* pane_;
};

// Only the sentence highlight gets its underline here; the word highlight takes over the same
// attributes in OpenView.
TADocView_RawImpl::TADocView_RawImpl(bool sourceSide)
    : sourceSide_(sourceSide), sentenceHighlight_([] {
          textkit::IncrementalFontSpecification underline;
          underline.SetUnderline(true);
          return underline;
      }())
{
}

TADocView_RawImpl::~TADocView_RawImpl()
{
    // After CloseView window_ is null and the delete does nothing; a layout destroyed while open
    // loses its window here.
    Detach();
    delete window_;
}

ui::View* TADocView_RawImpl::GetViewWindow() const
{
    return window_;
}

TAStyledWordWrappedInteractor* TADocView_RawImpl::GetPane() const
{
    return window_ != nullptr ? &window_->GetPane() : nullptr;
}

// The document's own text, even while the pane shows a print copy. It needs a controller, which
// callers that may run without one check for first.
textkit::TextStore& TADocView_RawImpl::Store() const
{
    TADocViewController& controller = *GetController();
    return sourceSide_ ? controller.GetSourceTextStore() : controller.GetTranslationTextStore();
}

void TADocView_RawImpl::OpenView(const SentenceSelection* selection)
{
    TADocViewController& controller = *GetController();
    // window_ must be set before the store is attached, because attaching calls AttachHighlights,
    // which reaches the pane through window_.
    window_ = new Window(*this);
    EnterHost(*window_, *this);
    controller.GetSentenceDatabase().SetDeferredTypingHook(&PaneTypingDeferral::Instance());
    Pane& pane = window_->GetPane();
    pane.SpecifyTextStore(&Store());
    // The text was in the store before the pane was, so no update reports its NULs; they are
    // marked here in one pass.
    MarkSentenceEnds(0, Store().GetLength());
    wordHighlight_.TakeAttributesOf(sentenceHighlight_);
    pane.SetCommandHandler(sourceSide_ ? &controller.GetSourceCommandHandler()
                                       : &controller.GetTranslationCommandHandler());
    ApplyFonts();
    // Restored last, so that scrolling to the selection works on rows already laid out in the
    // right font. Without a selection the pane is left as it opened.
    if (selection != nullptr && selection->side != eSelectionNone)
        RestoreSelection(*selection);
}

void TADocView_RawImpl::CloseView()
{
    LeaveHost(*this);
    // The store belongs to the document and outlives the pane, so the end marks must come out
    // while the pane's marker owner can still find them. Detaching the store then takes out the
    // two highlights through DetachHighlights.
    RemoveSentenceEndMarks();
    Pane& pane = window_->GetPane();
    pane.SpecifyTextStore(nullptr);
    pane.SetCommandHandler(nullptr);
    delete window_;
    window_ = nullptr;
}

void TADocView_RawImpl::AttachHighlights()
{
    // Both highlights start empty at 0. PaneStore is used because this also runs when the print
    // copy is attached.
    textkit::MarkerOwner* owner = window_->GetPane().GetMarkerOwner();
    PaneStore().AddMarker(&wordHighlight_, 0, 0, owner);
    PaneStore().AddMarker(&sentenceHighlight_, 0, 0, owner);
}

textkit::TextStore& TADocView_RawImpl::PaneStore() const
{
    // For work on what the pane shows at the moment; Store stays the document's text.
    return ShowsPrintCopy() ? *print_->copy : Store();
}

bool TADocView_RawImpl::ShowsPrintCopy() const
{
    // False during a job that prints the side's own text, which has a print state but no copy.
    return print_ != nullptr && print_->copy != nullptr;
}

void TADocView_RawImpl::DetachHighlights()
{
    // The store is taken from the marker, not from PaneStore: when printing begins, PaneStore
    // already answers the copy while the highlights still sit in the document's store.
    textkit::TextStore* store = wordHighlight_.GetTextStore();
    if (store == nullptr)
        return;
    std::vector<textkit::Marker*> highlights{&wordHighlight_, &sentenceHighlight_};
    // The highlights are members of the layout, so they are taken out of the store but not
    // deleted.
    store->RemoveMarkers(highlights);
}

void TADocView_RawImpl::RemoveSentenceEndMarks()
{
    // Collecting by the pane's marker owner keeps to this pane's markers, and the cast leaves out
    // the two highlights among them.
    textkit::TextStore& store = PaneStore();
    std::vector<textkit::Marker*> marks;
    for (textkit::Marker* marker :
         store.CollectMarkersInRange(0, store.GetLength() + 1, window_->GetPane().GetMarkerOwner())) {
        if (dynamic_cast<SentinalEOSMarker*>(marker) != nullptr)
            marks.push_back(marker);
    }
    // The marks leave the store before they are deleted, so it holds no pointer to a freed one.
    // MarkSentenceEnds gave up their ownership, which makes this the place that frees them.
    store.RemoveMarkers(marks);
    for (textkit::Marker* mark : marks)
        delete mark;
}

// The pane's own end marks in the range are read once, so marking a whole document costs in
// proportion to its length.
void TADocView_RawImpl::MarkSentenceEnds(std::size_t from, std::size_t to)
{
    if (window_ == nullptr || GetController() == nullptr)
        return;
    textkit::TextStore& store = PaneStore();
    // The range is cut to the text, and a start beyond the end gives an empty range.
    to = std::min(to, store.GetLength());
    from = std::min(from, to);
    const std::u16string text = store.CopyOut(from, to);
    textkit::MarkerOwner* owner = window_->GetPane().GetMarkerOwner();
    // One flag per unit, counted from the start of the range. In "ab", NUL, "cd", NUL read from
    // position 10 the NULs are at 12 and 15; if 12 has its mark, marked[2] is true and only 15
    // gets a new one. Marking a range twice therefore adds nothing.
    std::vector<bool> marked(text.size(), false);
    for (const textkit::Marker* marker : store.CollectMarkersInRange(from, to, owner)) {
        if (dynamic_cast<const SentinalEOSMarker*>(marker) == nullptr)
            continue;
        const textkit::TextRange range = store.RangeOf(*marker);
        for (std::size_t p = std::max(range.start, from); p < std::min(range.end, to); ++p)
            marked[p - from] = true;
    }
    // Tracking stays off while the marks go in and returns to its earlier state on leaving, also
    // when an exception ends the loop.
    const TrackingOff tracking(GetController()->GetSentenceDatabase());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\0' || marked[i])
            continue;
        // The pointer is released only after AddMarker has returned, so a mark that could not be
        // added is freed.
        auto mark = std::make_unique<SentinalEOSMarker>();
        store.AddMarker(mark.get(), from + i, 1, owner);
        mark.release();
    }
}

std::size_t TADocView_RawImpl::SentenceAt(std::size_t position) const
{
    const SentenceDatabase& database = GetController()->GetSentenceDatabase();
    return sourceSide_ ? database.FindSentenceBySrcPos(position) : database.FindSentenceByTrgPos(position);
}

std::size_t TADocView_RawImpl::SentenceStart(const SentenceInfo& sentence) const
{
    return sourceSide_ ? sentence.GetSrcStart() : sentence.GetTrgStart();
}

// The end of the sentence's marker, used to select a whole sentence. The cut to the text's length
// keeps it a valid position.
std::size_t TADocView_RawImpl::SentenceEnd(const SentenceInfo& sentence) const
{
    const textkit::Marker& marker = sourceSide_ ? sentence.SrcMarker() : sentence.TrgMarker();
    return std::min(marker.GetEnd(), Store().GetLength());
}

// The limit for offsets within a sentence, as against SentenceEnd, which bounds the whole of it.
std::size_t TADocView_RawImpl::ContentEnd(const SentenceInfo& sentence) const
{
    return sourceSide_ ? sentence.GetSrcEnd() : sentence.GetTrgEnd();
}

void TADocView_RawImpl::RestoreSelection(const SentenceSelection& selection)
{
    SentenceDatabase& database = GetController()->GetSentenceDatabase();
    if (selection.sentenceIndex >= database.GetSentenceCount())
        return;
    const SentenceInfo& sentence = database.GetSentence(selection.sentenceIndex);
    const std::size_t start = SentenceStart(sentence);
    // The whole sentence is the fallback, used when the offsets are missing or the selection spans
    // several sentences; in that case just the first is selected.
    std::size_t from = start;
    std::size_t to = SentenceEnd(sentence);
    if (selection.sentenceCount == 1 && selection.start >= 0 && selection.end >= selection.start &&
        (selection.side == eSelectionSource || selection.side == eSelectionTranslation)) {
        // Offsets count from the sentence's start and are cut at its content: with a start of 100
        // and an end of 120, offsets 5 to 40 select 105 to 120.
        const std::size_t end = ContentEnd(sentence);
        from = std::min(start + static_cast<std::size_t>(selection.start), end);
        to = std::min(start + static_cast<std::size_t>(selection.end), end);
    }
    SelectTextRange(from, to, true);
}

// While the print copy is shown the side's positions do not apply to the pane; the
// selection saved for the job comes back at its end.
void TADocView_RawImpl::SelectTextRange(std::size_t from, std::size_t to, bool scroll)
{
    if (ShowsPrintCopy())
        return;
    Pane& pane = window_->GetPane();
    const std::size_t length = Store().GetLength();
    // Both ends are cut to the text: in a text of 50, the range 60 to 70 becomes an empty
    // selection at 50. A start after the end collapses to the end.
    to = std::min(to, length);
    pane.SetSelection(std::min(from, to), to);
    if (scroll)
        pane.ScrollToSelection();
}

void TADocView_RawImpl::SelectInSentence(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll)
{
    SentenceDatabase& database = GetController()->GetSentenceDatabase();
    // An unknown sentence or a reversed or negative range leaves the selection as it is. The ends
    // are later cut to the text, not to the sentence, so a large offset runs on into the next one.
    if (index >= database.GetSentenceCount() || from < 0 || to < from)
        return;
    const std::size_t start = SentenceStart(database.GetSentence(index));
    SelectTextRange(start + static_cast<std::size_t>(from), start + static_cast<std::size_t>(to), scroll);
}

SentenceSelection TADocView_RawImpl::GetSelection() const
{
    if (window_ == nullptr || GetController() == nullptr)
        return {};
    const Pane& pane = window_->GetPane();
    const std::size_t selectionStart = pane.GetSelectionStart();
    const std::size_t selectionEnd = pane.GetSelectionEnd();
    SentenceDatabase& database = GetController()->GetSentenceDatabase();
    const std::size_t i = SentenceAt(selectionStart);
    const SentenceInfo& sentence = database.GetSentence(i);
    const std::size_t s = SentenceStart(sentence);
    const std::size_t e = (sourceSide_ ? sentence.SrcMarker() : sentence.TrgMarker()).GetEnd();
    // A selection ending exactly at the marker's end still lies in one sentence and keeps its
    // offsets.
    if (selectionEnd > e) {
        // With sentences at 0 to 10, 10 to 20 and 20 to 30, the selection 5 to 20 finds sentence 2
        // at its end but covers nothing of it, so j steps back to 1 and the count is 2. The
        // offsets are -1, which RestoreSelection takes as none given.
        std::size_t j = SentenceAt(selectionEnd);
        if (j > i + 1 && selectionEnd == SentenceStart(database.GetSentence(j)))
            --j;
        return {SideKind(), static_cast<std::uint32_t>(i), -1, -1, static_cast<std::uint32_t>(j - i + 1)};
    }
    return {SideKind(), static_cast<std::uint32_t>(i), static_cast<std::int32_t>(selectionStart - s),
            static_cast<std::int32_t>(selectionEnd - s), 1};
}

SentenceSelection TADocView_RawImpl::GetPositionUnderMouse() const
{
    if (window_ == nullptr || GetController() == nullptr)
        return {};
    Pane& pane = window_->GetPane();
    const QPointF point = pane.viewport()->mapFromGlobal(QCursor::pos());
    const std::size_t position = pane.GetPositionFromPoint(point);
    const std::size_t i = SentenceAt(position);
    const SentenceInfo& sentence = GetController()->GetSentenceDatabase().GetSentence(i);
    // A point beyond the sentence's content names no position; one exactly at its end still does.
    if (position > ContentEnd(sentence))
        return {};
    // Both offsets are the same, as a mouse position is a caret: position 107 in a sentence
    // starting at 100 gives 7 and 7.
    const auto offset = static_cast<std::int32_t>(position - SentenceStart(sentence));
    return {SideKind(), static_cast<std::uint32_t>(i), offset, offset, 1};
}

QRect TADocView_RawImpl::GetRangeScreenRect(std::int32_t, std::int32_t from, std::int32_t to) const
{
    // The side is not looked at, since the pane shows one side. The range counts in positions of
    // the pane's whole text, not from a sentence's start.
    if (window_ == nullptr || from < 0 || to < from)
        return {};
    Pane& pane = window_->GetPane();
    const std::size_t length = pane.GetTextStore()->GetLength();
    // The aligned rectangle is rounded outward, so partly covered pixels belong to it.
    const QRect range = pane.GetRangeRect(std::min<std::size_t>(from, length), std::min<std::size_t>(to, length))
                            .toAlignedRect();
    return QRect(pane.viewport()->mapToGlobal(range.topLeft()), range.size());
}

void TADocView_RawImpl::SelectSentence(std::uint32_t index)
{
    SentenceDatabase& database = GetController()->GetSentenceDatabase();
    if (index >= database.GetSentenceCount())
        return;
    const SentenceInfo& sentence = database.GetSentence(index);
    SelectTextRange(SentenceStart(sentence), SentenceEnd(sentence), true);
}

void TADocView_RawImpl::WriteText(std::ostream& output, UINT codePage)
{
    const textkit::TextStore& store = Store();
    const std::size_t length = store.GetLength();
    for (std::size_t from = 0; from < length;) {
        // If unit 8191 opens a surrogate pair, the first chunk ends at 8191 and the next one
        // starts there with the whole pair. The test for more than one unit keeps a chunk from
        // becoming empty, which would stop the loop from advancing.
        std::size_t to = std::min(from + kWriteChunk, length);
        // A chunk never ends between the two halves of a surrogate pair.
        if (to < length && to - from > 1 && store.GetCharAt(to - 1) >= 0xD800 && store.GetCharAt(to - 1) < 0xDC00)
            --to;
        std::string bytes = text::FromUtf16(store.CopyOut(from, to), codePage);
        // The NULs that end sentences in the store are not written out.
        std::erase(bytes, '\0');
        output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        from = to;
    }
}

// While the print copy is shown the highlights wait for the job's end, which marks them afresh.
void TADocView_RawImpl::UpdateCorrespondenceHighlights()
{
    TADocViewController* controller = GetController();
    if (window_ == nullptr || controller == nullptr || ShowsPrintCopy())
        return;
    // A highlight that is switched off gets the range -1, -1, which the setters turn into an empty
    // one, so an earlier highlight disappears too.
    const auto word = ReadPreference("ShowCoorespondingWords", true) ? controller->GetCorrespondingWordRange(sourceSide_)
                                                                     : std::pair<std::int32_t, std::int32_t>(-1, -1);
    SetWordHighlight(word.first, word.second);
    const auto sentences = ReadPreference("ShowCoorespondingSentences", true)
                               ? controller->GetSelectedSentencesRange(sourceSide_)
                               : std::pair<std::int32_t, std::int32_t>(-1, -1);
    SetSentenceHighlight(sentences.first, sentences.second);
}

void TADocView_RawImpl::SetWordHighlight(std::int32_t start, std::int32_t length)
{
    // The sum is formed in 64 bits so that start plus length cannot overflow. A word not wholly
    // inside the text is hidden, not shortened: in a text of 20, start 5 and length 4 give 5 to 9,
    // while start 18 and length 5 hide it.
    const auto textLength = static_cast<std::int64_t>(Store().GetLength());
    const std::int64_t end = static_cast<std::int64_t>(start) + length;
    if (start < 0 || start >= textLength || end <= start || end > textLength)
        MoveHighlight(wordHighlight_, 0, 0);
    else
        MoveHighlight(wordHighlight_, static_cast<std::size_t>(start), static_cast<std::size_t>(end));
}

void TADocView_RawImpl::SetSentenceHighlight(std::int32_t start, std::int32_t length)
{
    const auto textLength = static_cast<std::int64_t>(Store().GetLength());
    if (start < 0 || length < 0) {
        MoveHighlight(sentenceHighlight_, 0, 0);
        return;
    }
    // Unlike a word, a sentence is cut to the text: in a text of 20, start 18 and length 5 give 18
    // to 20. A start past the end gives an empty range at 20.
    const std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(start) + length, textLength);
    const std::int64_t from = std::min<std::int64_t>(start, end);
    MoveHighlight(sentenceHighlight_, static_cast<std::size_t>(from), static_cast<std::size_t>(end));
}

void TADocView_RawImpl::MoveHighlight(TAHilightStyleMarker& marker, std::size_t start, std::size_t end)
{
    // An unchanged range returns at once, which spares the repainting when updates come often.
    if (marker.GetTextStore() == nullptr || (marker.GetStart() == start && marker.GetEnd() == end))
        return;
    // The old range is read before the marker moves, because both the place it leaves and the
    // place it reaches have to be redrawn.
    const std::size_t oldStart = marker.GetStart();
    const std::size_t oldEnd = marker.GetEnd();
    marker.GetTextStore()->SetMarkerRange(&marker, start, end);
    Pane& pane = window_->GetPane();
    pane.RefreshRange(oldStart, oldEnd);
    pane.RefreshRange(start, end);
}

std::u16string TADocView_RawImpl::GetSelectedText(std::int32_t side, bool wordAtSelection) const
{
    // The pane holds one side, so a request for the other gets an empty text.
    if (window_ == nullptr || side != SideKind())
        return {};
    return window_->GetPane().GetSelectedText(wordAtSelection);
}

void TADocView_RawImpl::ApplyFonts()
{
    TADocViewController& controller = *GetController();
    Pane& pane = window_->GetPane();
    textkit::FontSpecification font;
    font.logFont = sourceSide_ ? controller.GetSourceFont() : controller.GetTranslationFont();
    pane.SetDefaultFont(font);
    const std::string language = text::ToUtf8(sourceSide_ ? controller.GetSourceLanguage() : controller.GetTargetLanguage());
    pane.SetCodePage(static_cast<UINT>(client::CodePageFromLanguageName(language)));
    // The input method is switched only while the pane has the focus, so that refreshing the fonts
    // does not disturb typing elsewhere.
    if (pane.hasFocus())
        client::SetIMEOpenForLanguage(pane, language);
    pane.LoadEditingPrefs();
}

void TADocView_RawImpl::DidRemoveSentence(std::size_t)
{
    // The index is not needed: both highlight ranges are asked for afresh from the controller.
    UpdateCorrespondenceHighlights();
}

void TADocView_RawImpl::DidInsertSentence(std::size_t)
{
    UpdateCorrespondenceHighlights();
}

bool TADocView_RawImpl::RunPrintCommand(unsigned command)
{
    // Holds the command's id while the dialog runs the job and is 0 again afterwards.
    currentMessage_ = command;
    const bool printed = PrintWithStatusDialog(*window_, *this);
    currentMessage_ = 0;
    return printed;
}

bool TADocView_RawImpl::OnPreparePrinting(ui::PrintInfo& info)
{
    return window_->PrepareBase(info);
}

void TADocView_RawImpl::OnBeginPrinting(QPainter&, ui::PrintInfo&)
{
    const bool delimiters = ReadPrintPreference("ShowDelimitersWhenPrinting", true);
    const bool separators = ReadPrintPreference("ShowSentenceSeparatorsWhenPrinting", false);
    Pane& pane = window_->GetPane();
    auto state = std::make_unique<PrintState>();
    state->selectionStart = pane.GetSelectionStart();
    state->selectionEnd = pane.GetSelectionEnd();
    state->topRowPosition = pane.GetTopRowPosition();
    state->drawingRect = pane.GetDrawingRect();
    // Only when both grouping marks and sentence separators are wanted can the side's own text
    // print as it is. With the default preferences the separators are off, so a copy is made.
    if (delimiters && separators) {
        print_ = std::move(state);
        return;
    }
    // This must come before print_ is set: PaneStore still answers the document's store, where the
    // marks are.
    RemoveSentenceEndMarks();
    state->copy = std::make_unique<textkit::TextStore>();
    textkit::TextStore& copy = *state->copy;
    // print_ is set before the copy is attached, so that the pane's hooks already work on the
    // copy. The reference stays valid because moving the state does not move the store.
    print_ = std::move(state);
    pane.SpecifyTextStore(&copy);
    // Filled after attaching, so that the pane is told of each insertion and marks the NULs in it.
    FillPrintCopy(copy, delimiters, separators);
}

// The copy gets the side's text in chunks: NULs are left out, but with sentence-end marks
// shown a NUL ends its chunk and one NUL is put back for it unless it ends the text (the
// pane marks it as it arrives); without grouping marks U+2225 is left out too.
void TADocView_RawImpl::FillPrintCopy(textkit::TextStore& copy, bool delimiters, bool separators) const
{
    const textkit::TextStore& own = Store();
    const std::size_t length = own.GetLength();
    // With separators, "ab", NUL, NUL, "cd", NUL is taken in three steps and becomes "ab", NUL,
    // NUL, "cd": the last NUL ends the text and is not put back. Without separators it becomes
    // "abcd".
    for (std::size_t p = 0; p < length;) {
        const std::u16string chunk = own.CopyOut(p, std::min(p + kPrintCopyChunk, length));
        std::size_t consumed = chunk.size();
        bool endedAtNul = false;
        if (separators) {
            const std::size_t nul = chunk.find(u'\0');
            if (nul != std::u16string::npos) {
                consumed = nul + 1;
                endedAtNul = true;
            }
        }
        std::u16string text = chunk.substr(0, consumed);
        std::erase(text, u'\0');
        if (!delimiters)
            text = RemoveDelimiters(text);
        if (!text.empty())
            copy.Replace(copy.GetLength(), copy.GetLength(), text);
        // Advances by what was read, not by what was written, since units may have been left out.
        // The test after it needs the new position to tell whether text remains.
        p += consumed;
        if (endedAtNul && p < length)
            copy.Replace(copy.GetLength(), copy.GetLength(), std::u16string(1, u'\0'));
    }
}

void TADocView_RawImpl::OnEndPrinting(QPainter&, ui::PrintInfo&)
{
    // Without a job begun there is nothing to put back.
    if (print_ == nullptr)
        return;
    Pane& pane = window_->GetPane();
    if (print_->copy != nullptr) {
        // Runs while PaneStore still answers the copy, so the copy's own marks are found and
        // freed. Moving the copy out afterwards makes the hooks turn to the document's store
        // again.
        RemoveSentenceEndMarks();
        // The copy lives until the pane has let go of it.
        const std::unique_ptr<textkit::TextStore> copy = std::move(print_->copy);
        pane.SpecifyTextStore(&Store());
        MarkSentenceEnds(0, Store().GetLength());
        UpdateCorrespondenceHighlights();
    }
    // The saved positions are cut to the present length. The drawing rectangle comes first,
    // because the rows must have their window width again before the top row is set.
    const std::size_t length = Store().GetLength();
    pane.SetDrawingRect(print_->drawingRect);
    pane.SetTopRowPosition(std::min(print_->topRowPosition, length));
    pane.SetSelection(std::min(print_->selectionStart, length), std::min(print_->selectionEnd, length));
    print_.reset();
}

// The rows wrap at the width of the page's printable part while the job runs; pages begin
// with the first row that did not fit on the page before. They are found on the first page
// asked for.
void TADocView_RawImpl::OnPrepareDC(QPainter& painter, ui::PrintInfo* info)
{
    // Without print information or a job begun there are no pages to work out.
    if (info == nullptr || print_ == nullptr)
        return;
    if (!print_->paginated) {
        Pane& pane = window_->GetPane();
        const QRect printable = GetPrintableRect(painter, info->drawRect);
        // The width has to be set before the row heights are read, since it decides where the rows
        // wrap. Both sizes are held at 1 or more.
        pane.SetDrawingRect(QRectF(0, 0, std::max(1, printable.width()), std::max(1, printable.height())));
        const std::vector<qreal> heights = pane.GetRowHeights();
        print_->rowCount = heights.size();
        // Five rows of 30 on a page 100 high give the starts 0 and 3: three rows on the first page
        // and two on the second.
        print_->pageStarts = textkit::PaginateRows(heights, printable.height());
        print_->paginated = true;
        info->SetMaxPage(static_cast<unsigned>(std::max<std::size_t>(print_->pageStarts.size(), 1)));
    }
    // Page numbers count from 1; asking for one after the last turns this off, which ends the job.
    info->continuePrinting = info->currentPage >= 1 && info->currentPage <= print_->pageStarts.size();
}

void TADocView_RawImpl::OnPrint(QPainter& painter, ui::PrintInfo& info)
{
    if (print_ == nullptr || info.currentPage < 1 || info.currentPage > print_->pageStarts.size())
        return;
    const QRect rect = GetPrintableRect(painter, info.drawRect);
    if (ReadPrintPreference("PrintHeaderWhenPrinting", true))
        PrintPageHeader(painter, rect, &info, GetController()->GetDocument().GetTitle(), true);
    // With the starts 0 and 3 and five rows, page 2 draws rows 3 up to 5, the end not included.
    const std::size_t first = print_->pageStarts[info.currentPage - 1];
    const std::size_t end = info.currentPage < print_->pageStarts.size() ? print_->pageStarts[info.currentPage] : print_->rowCount;
    painter.save();
    // Set after the header is drawn, so it limits the rows alone; a row taller than the page is
    // cut at its bottom.
    painter.setClipRect(rect);
    window_->GetPane().DrawRows(painter, first, end, rect.topLeft());
    painter.restore();
}

} // namespace editor
