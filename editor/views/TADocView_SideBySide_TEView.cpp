/*
 * Drives one pane of a source-and-translation editor, keeping each sentence level with its
 * counterpart in the other pane. Attaching a text store builds the caret rules, the sentence
 * partition and the word highlight; until then the layout and caret hooks answer as for plain
 * text. Dirty sentences gather in one range, and the hook before painting repairs edited
 * sentences, syncs the scrolling and recuts that range. Gap heights and scrolling go through the
 * layout that owns both panes, with the active pane writing the shared bar. The source pane adds
 * part-of-speech markers and the search for undefined words.
 */
#include "editor/views/TADocView_SideBySide_TEView.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/UndefinedWordSearch.h"
#include "editor/views/FindDialogs.h"
#include "editor/views/FindSettings.h"
#include "editor/views/PaneTyping.h"
#include "editor/views/SentenceSeparator.h"
#include "editor/views/TADocViewController.h"

#include "client/engine/framework/InputMethodLanguage.h"
#include "client/framework/controls/EditCommands.h"
#include "common/prefs/CodePages.h"
#include "platform/text/Conversion.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/EventGuard.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/View.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace editor {
namespace {


// "UndefinedWordsWrapAtEnd", written back with its default when missing.
bool WrapsAtEnd()
{
    TranslatorAssistantPrefFile prefs;
    bool wrap = true;
    if (!prefs.ReadBool("UndefinedWordsWrapAtEnd", wrap))
        prefs.WriteInt("UndefinedWordsWrapAtEnd", 1);
    return wrap;
}

} // namespace

using TEView = TADocView_SideBySide::TEView;

TEView::TEView(TADocView_SideBySide& owner, QWidget* parent, bool sourceSide)
    : ui::ViewOn<TAStyledWordWrappedInteractor>(parent), owner_(owner), sourceSide_(sourceSide)
{
    setProperty("controlId", sourceSide ? kSourcePaneId : kTranslationPaneId);
    SetScrollBarMode(ScrollBarMode::Never);
    setFrameShape(QFrame::NoFrame);
    LoadEditingPrefs();
    AddEditingCommands();
}

// The kit's editing commands on the pane's text.
void TEView::AddEditingCommands()
{
    // Running this dereferences the text store, so the command is enabled only while one is
    // attached.
    AddCommand(client::ID_EDIT_SELECT_ALL, [this] { SetSelection(0, GetTextStore()->GetLength()); },
               [this] { return GetTextStore() != nullptr; });
    AddCommand(client::ID_EDIT_CUT, [this] { Cut(); }, [this] { return CanCut(); });
    AddCommand(client::ID_EDIT_COPY, [this] { Copy(); }, [this] { return CanCopy(); });
    AddCommand(client::ID_EDIT_PASTE, [this] { PasteIntoPane(*this); }, [this] { return CanPaste(); });
    AddCommand(client::ID_EDIT_CLEAR, [this] { Clear(); }, [this] { return CanClear(); });
    AddCommand(client::ID_EDIT_UNDO, [this] { Undo(); }, [this] { return CanUndo(); });
    AddCommand(client::ID_EDIT_REDO, [this] { Redo(); }, [this] { return CanRedo(); });
    // The saved find settings are loaded again at each update of the item, so a search text stored
    // elsewhere enables the command without any notice to the pane.
    AddCommand(kFindAgainCommand, [this] { FindNext(*this); }, [] { return !FindSettings::Load().text.empty(); });
    AddCommand(kEnterFindStringCommand, [this] { EnterFindString(*this); },
               [this] { return GetSelectionStart() != GetSelectionEnd(); });
    AddCommand(kFindCommand, [this] { RunFindDialog(*this); }, [] { return true; });
    AddCommand(kReplaceCommand, [this] { RunReplaceDialog(*this); }, [] { return true; });
}

// The enabled test is kept and asked again whenever the command's item is updated; no state is
// cached that an edit or a selection change would have to reset.
void TEView::AddCommand(unsigned id, std::function<void()> run, std::function<bool()> enabled)
{
    OnCommand(id, std::move(run));
    OnUpdateCommand(id, [enabled = std::move(enabled)](ui::CmdUI& item) { item.Enable(enabled()); });
}

// The pane's own commands first; the rest, the print commands among them, go to the layout's
// window and on along the host's route.
bool TEView::OnCmdMsg(const ui::CommandRequest& request)
{
    if (HandleOwn(request))
        return true;
    ui::View* window = owner_.GetViewWindow();
    return window != nullptr && window->OnCmdMsg(request);
}

void TEView::OnUpdate(ui::ViewBase*, long, QObject*)
{
    Refresh();
}

TEView::~TEView()
{
    // Detaching has to happen here, while the highlight and the caret rules are still alive: once
    // the base destructor runs, this class's detach hook can no longer be reached by a virtual
    // call.
    Detach();
}

SentenceDatabase& TEView::Database() const
{
    // Dereferences the owner's controller unchecked. A caller needs a controller in place, which
    // HasSentences() tests before it comes here.
    return owner_.GetController()->GetSentenceDatabase();
}

void TEView::Attach(TADocViewController& controller)
{
    // The attach hook reaches the sentence database through the owner's controller, not through
    // this argument, so the owner must already hold the controller when a pane is attached.
    SpecifyTextStore(sourceSide_ ? &controller.GetSourceTextStore() : &controller.GetTranslationTextStore());
    SetCommandHandler(sourceSide_ ? &controller.GetSourceCommandHandler() : &controller.GetTranslationCommandHandler());
    // Comes last because the call is virtual: the source pane's version also rebuilds its
    // part-of-speech markers, and those need the store.
    ApplyFonts();
}

void TEView::Detach()
{
    // Makes a second call harmless, such as the destructor's after an explicit detach.
    if (GetTextStore() == nullptr)
        return;
    SpecifyTextStore(nullptr);
    SetCommandHandler(nullptr);
}

void TEView::TextStoreAttached()
{
    textkit::TextStore& store = *GetTextStore();
    SentenceDatabase& database = Database();
    // The rules and the partition must both exist before HasSentences() can be true, so hooks
    // called while the elements are being built still give their plain answers.
    rules_ = std::make_unique<SideBySideCaretRules>(database, store, sourceSide_);
    auto partition = std::make_shared<SCBParitition>(store, *this, database, sourceSide_);
    partition->BuildAllElements();
    SetPartition(std::move(partition));
    // The highlight starts as the empty range 0 to 0, which is also how SetWordHighlight() hides
    // it.
    store.AddMarker(&wordHighlight_, 0, 0, GetMarkerOwner());
}

void TEView::TextStoreAboutToDetach()
{
    // The marker is a member of the pane while the store belongs to the controller, so it must
    // leave the store's list before the pane or the attachment goes.
    if (wordHighlight_.GetTextStore() != nullptr)
        wordHighlight_.GetTextStore()->RemoveMarker(&wordHighlight_);
    // The rules were built on this store. Dropping them also turns HasSentences() false, which
    // stops the layout hooks from asking about text that is going away.
    rules_.reset();
}

SCBParitition* TEView::GetSentencePartition() const
{
    // Gives null both when no partition is installed and when the installed one is of another
    // kind.
    return dynamic_cast<SCBParitition*>(GetPartition().get());
}

bool TEView::HasSentences() const
{
    // The order counts: the controller is tested before Database() dereferences it. Most hooks
    // below call this first, because looking up a sentence needs at least one to exist.
    return rules_ != nullptr && GetSentencePartition() != nullptr && owner_.GetController() != nullptr &&
           Database().GetSentenceCount() > 0;
}

std::size_t TEView::SentenceAt(std::size_t position) const
{
    const SentenceDatabase& database = Database();
    return sourceSide_ ? database.FindSentenceBySrcPos(position) : database.FindSentenceByTrgPos(position);
}

std::pair<std::size_t, std::size_t> TEView::SentenceRange(std::size_t sentence) const
{
    const SentenceInfo& info = Database().GetSentence(sentence);
    // The two sides' marker accessors are brought to the common marker base, so one reference
    // serves either side.
    const textkit::Marker& marker = sourceSide_ ? static_cast<const textkit::Marker&>(info.SrcMarker()) : info.TrgMarker();
    return {marker.GetStart(), marker.GetEnd()};
}

SentenceSelection TEView::GetSelection() const
{
    if (!HasSentences())
        return {};
    // Uses the reported selection rather than the raw one, so a bare caret has already been moved
    // by the caret rules before it is turned into sentence offsets.
    const textkit::TextRange range = GetReportedSelection();
    return rules_->SelectionOf(range.start, range.end);
}

SentenceSelection TEView::GetSelectionUnderMouse()
{
    if (!HasSentences())
        return {};
    const std::size_t position = GetPositionFromPoint(viewport()->mapFromGlobal(QCursor::pos()));
    const std::size_t i = SentenceAt(position);
    const SentenceInfo& info = Database().GetSentence(i);
    const std::size_t start = SentenceRange(i).first;
    // A point beyond the end of the sentence's text belongs to no offset in it, so the empty
    // selection is returned.
    if (position > (sourceSide_ ? info.GetSrcEnd() : info.GetTrgEnd()))
        return {};
    // The offset counts from the sentence's start and serves as both ends, which makes a caret:
    // position 47 in a sentence starting at 40 gives 7 and 7.
    const auto offset = static_cast<std::int32_t>(position - start);
    return {sourceSide_ ? eSelectionSource : eSelectionTranslation, static_cast<std::uint32_t>(i), offset, offset, 1};
}

void TEView::ApplyFonts()
{
    TADocViewController& controller = *owner_.GetController();
    // Starts from a fresh specification so that nothing but the controller's font carries over
    // from the previous one; the number font is then derived from it and must follow it.
    baseFont_ = textkit::FontSpecification();
    baseFont_.logFont = sourceSide_ ? controller.GetSourceFont() : controller.GetTranslationFont();
    numberFont_ = SentenceNumberFont(baseFont_);
    SetDefaultFont(baseFont_);
    SetCodePage(GetPasteCodePage());
    // The input method is switched only for the pane being typed in; otherwise applying fonts to
    // the other pane would change it under the user.
    if (hasFocus()) {
        const std::u16string language = sourceSide_ ? controller.GetSourceLanguage() : controller.GetTargetLanguage();
        client::SetIMEOpenForLanguage(*this, text::ToUtf8(language));
    }
    LoadEditingPrefs();
}

UINT TEView::GetPasteCodePage() const
{
    // A language that cannot be turned into a code page ends as 0 instead of an exception, which
    // would cut ApplyFonts() short before it reloads the editing preferences.
    try {
        TADocViewController& controller = *owner_.GetController();
        const std::u16string language = sourceSide_ ? controller.GetSourceLanguage() : controller.GetTargetLanguage();
        return static_cast<UINT>(client::CodePageFromLanguageName(text::ToUtf8(language)));
    } catch (const std::exception&) {
        return 0;
    }
}

bool TEView::SetWordHighlight(std::int32_t start, std::int32_t length)
{
    textkit::TextStore* store = wordHighlight_.GetTextStore();
    if (store == nullptr)
        return false;
    const auto textLength = static_cast<std::int64_t>(store->GetLength());
    // Added in 64 bits, since a start near the top of the 32-bit range plus a length would
    // overflow: 2147483647 + 1 must come out as 2147483648 and fail the test below.
    const std::int64_t end = static_cast<std::int64_t>(start) + length;
    std::size_t from = 0;
    std::size_t to = 0;
    // The end may equal the text length but not pass it. In a text of 10, start 8 with length 2
    // gives 8 to 10, while length 3 gives 11 and leaves the range at 0 to 0, hidden. A range is
    // not shortened to fit.
    if (start >= 0 && start < textLength && length > 0 && end <= textLength) {
        from = static_cast<std::size_t>(start);
        to = static_cast<std::size_t>(end);
    }
    const std::size_t oldFrom = wordHighlight_.GetStart();
    const std::size_t oldTo = wordHighlight_.GetEnd();
    if (oldFrom == from && oldTo == to)
        return false;
    store->SetMarkerRange(&wordHighlight_, from, to);
    // Both places are redrawn: the old one to lose the highlight, the new one to gain it.
    RefreshRange(oldFrom, oldTo);
    RefreshRange(from, to);
    return true;
}

// Keeps one unbroken range rather than a set, so marking sentences 3 and 9 also lays out 4 to 8
// again. The value -1 in the first half stands for no range.
void TEView::WidenDirtyRange(std::size_t sentence)
{
    const auto index = static_cast<std::int64_t>(sentence);
    if (dirty_.first == -1) {
        dirty_ = {index, index};
        return;
    }
    dirty_.first = std::min(dirty_.first, index);
    dirty_.second = std::max(dirty_.second, index);
}

void TEView::ProcessDirtySentences()
{
    // With no sentences the range is left standing, so it is still there for a later call once
    // sentences exist.
    if (dirty_.first == -1 || !HasSentences())
        return;
    const auto lastIndex = static_cast<std::int64_t>(Database().GetSentenceCount()) - 1;
    // Sentences may have been removed since they were marked. With 7 left, a range of 5 to 9
    // becomes 5 to 6, and 8 to 9 becomes 6 to 6, so the lookups below stay within the database.
    const std::int64_t last = std::min(dirty_.second, lastIndex);
    const std::int64_t first = std::min(dirty_.first, last);
    // Cleared before the work starts, so a sentence marked while it runs is kept for the next pass
    // instead of being wiped at the end.
    dirty_ = {-1, -1};
    for (std::int64_t sentence = first; sentence <= last; ++sentence)
        owner_.InvalidateSentenceLayout(static_cast<std::size_t>(sentence));
    GetSentencePartition()->ApplySentenceBoundariesInRange(SentenceRange(static_cast<std::size_t>(first)).first,
                                                            SentenceRange(static_cast<std::size_t>(last)).second);
}

namespace {

// Holds the layout's pane scroll sync for its life, unless it was held already.
class PaneScrollSyncHold {
public:
    // Remembers whether this object set the hold. A nested one finds it set and leaves it alone,
    // so its end does not release the outer one early.
    explicit PaneScrollSyncHold(TADocView_SideBySide& layout) : layout_(layout), took_(!layout.PaneScrollSyncHeld())
    {
        if (took_)
            layout_.HoldPaneScrollSync(true);
    }
    ~PaneScrollSyncHold()
    {
        if (took_)
            layout_.HoldPaneScrollSync(false);
    }
    PaneScrollSyncHold(const PaneScrollSyncHold&) = delete;
    PaneScrollSyncHold& operator=(const PaneScrollSyncHold&) = delete;

private:
    TADocView_SideBySide& layout_;
    bool took_;
};

} // namespace

// Edits repaired the sentences they touched, and the dirty sentences are cut and padded
// afresh. The paint that runs next draws it all, so nothing here asks for another one.
void TEView::PreUpdate()
{
    if (owner_.GetController() == nullptr)
        return;
    // Stays in force to the end of the function, so the repair, the scrolling and the recutting
    // all run without asking for a paint from within a paint.
    const UpdateModeScope quiet(*this, UpdateMode::None);
    // A repair of many sentences is many small changes: the panes are synced once after
    // them, not after each.
    bool repaired = false;
    {
        // The inner block ends the hold before the sync below tests for it; held any longer, it
        // would make that sync skip itself. A hold taken further out still suppresses it.
        const PaneScrollSyncHold hold(owner_);
        repaired = Database().RepairTouchedSentences();
    }
    if (repaired) {
        SetTopRowPosition(GetTopRowPosition());
        if (TEView* active = owner_.GetActivePane(); active != nullptr && !owner_.PaneScrollSyncHeld())
            owner_.SyncPaneScroll(*active);
    }
    // Runs after the repair, so sentences marked dirty by it are laid out in this same pass.
    ProcessDirtySentences();
}

std::size_t TEView::CountSentenceRows(std::size_t sentence, std::size_t limit)
{
    const auto [start, end] = SentenceRange(sentence);
    const std::size_t length = GetTextStore()->GetLength();
    // The end may lie one past the text, so a range at the very end is still not empty: in a text
    // of 100, a marker at 105 to 110 is cut to 100 to 101 and still has a row to count.
    return CountRowsOfRange(std::min(start, length), std::min(end, length + 1), limit);
}

void TEView::InvalidateSentenceLayout(std::size_t sentence)
{
    // Goes to the layout rather than staying in this pane, because the gap after a sentence
    // depends on its height on both sides.
    owner_.InvalidateSentenceLayout(sentence);
}

qreal TEView::GetInterLineSpace(textkit::PartitionMarker& element)
{
    if (!HasSentences())
        return 0;
    const std::size_t sentence = SentenceAt(element.GetStart());
    // A sentence can span several elements; only the one that ends where the sentence ends carries
    // the gap, or the padding would be added more than once.
    if (element.GetEnd() != SentenceRange(sentence).second)
        return 0;
    const qreal source = owner_.MeasureSentenceHeight(sentence, true);
    const qreal translation = owner_.MeasureSentenceHeight(sentence, false);
    // Pads the shorter side up to the taller one. With a source height of 60 and a translation
    // height of 40, the source pane adds 0 and the translation pane 20, each plus kSentenceGap, so
    // the next sentence starts level in both.
    return std::max(source, translation) + kSentenceGap - (sourceSide_ ? source : translation);
}

void TEView::DrawInterLineSpace(QPainter& painter, textkit::PartitionMarker& element, const QRectF& space)
{
    // Elements inside a sentence have no gap, so the rule and number are drawn once, after its
    // last element.
    if (space.height() <= 0 || !HasSentences())
        return;
    DrawSentenceSeparator(painter, space, SentenceAt(element.GetStart()), numberFont_, palette());
}

bool TEView::IsHiddenCharacter(std::size_t position)
{
    return HasSentences() && rules_->IsHidden(position);
}

std::size_t TEView::AdjustCaretMovement(std::size_t position, CaretMovement movement)
{
    if (!HasSentences())
        return position;
    switch (movement) {
    case CaretMovement::CharacterBackward:
        return rules_->SnapBackward(position);
    case CaretMovement::CharacterForward:
    // A row can start on the hidden white space that leads a sentence, so its start is moved on to
    // the text, as a step forward is. Snapping backward would land in the previous sentence.
    case CaretMovement::RowStart:
        return rules_->SnapForward(position);
    case CaretMovement::Other:
        break;
    }
    return position;
}

textkit::TextRange TEView::GetReportedSelection() const
{
    const textkit::TextRange range = TAStyledWordWrappedInteractor::GetReportedSelection();
    // Only a bare caret is moved; a real selection is reported with the ends it has.
    if (range.start != range.end || !HasSentences())
        return range;
    const std::size_t caret = rules_->ReportedCaret(range.start);
    return {caret, caret};
}

std::size_t TEView::AdjustPositionFromPoint(std::size_t position, QPointF point)
{
    if (!HasSentences())
        return position;
    return rules_->AdjustPositionFromPoint(position, point.y(), GetCharacterRect(position).top());
}

void TEView::RefreshAfterTextChange(const textkit::UpdateInfo& update)
{
    SCBParitition* partition = GetSentencePartition();
    if (partition == nullptr || !HasSentences()) {
        Refresh();
        return;
    }
    // The range is in positions after the change: 5 characters inserted at 10 give 10 to 15, and a
    // pure deletion gives an empty range at its position.
    partition->RefreshRange(update.from, update.from + update.InsertedLength());
}

void TEView::SelectionChanged()
{
    // The controller gets the selection in sentence terms, not as raw text positions. The redraw
    // below happens even without a controller.
    if (TADocViewController* controller = owner_.GetController())
        controller->NoteSelectionChanged(GetSelection());
    Refresh();
}

void TEView::ScrollToSelection()
{
    TAStyledWordWrappedInteractor::ScrollToSelection();
    owner_.InvalidateMarginStrip();
}

bool TEView::HasVerticalScrollBar() const
{
    // The answer changes as the focus moves between the panes, so it must be asked afresh and not
    // remembered.
    return owner_.IsActivePane(*this);
}

int TEView::ReadVerticalScrollBar() const
{
    const QScrollBar* bar = owner_.GetScrollBar();
    return bar != nullptr ? bar->value() : 0;
}

void TEView::WriteVerticalScrollBar(int maximum, int value)
{
    if (owner_.GetScrollBar() == nullptr)
        return;
    if (owner_.IsActivePane(*this)) {
        owner_.WriteScrollBar(maximum, value);
        // Syncing scrolls the other pane, whose own write fails the active test above, so the two
        // panes do not keep scrolling each other.
        if (!owner_.PaneScrollSyncHeld())
            owner_.SyncPaneScroll(*this);
    }
    // The panes redraw themselves; of the layout's window only the margin marks follow.
    owner_.InvalidateMarginStrip();
}

void TEView::focusInEvent(QFocusEvent* event)
{
    ui::ViewOn<TAStyledWordWrappedInteractor>::focusInEvent(event);
    if (sourceSide_)
        owner_.SourcePaneActivated();
    else
        owner_.TranslationPaneActivated();
}

// Ctrl+Tab switches panes (the layout's own key, which no menu carries); Page Up and Page
// Down move the margin marks too.
void TEView::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must be exactly Ctrl; with any other held as well, the key goes to the normal
    // handling.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        owner_.OnSwitchPane();
        event->accept();
        return;
    }
    TAStyledWordWrappedInteractor::keyPressEvent(event);
    // Tested after the base class has scrolled, so the margin marks are drawn for the new
    // position.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)
        owner_.InvalidateMarginStrip();
}

// Ctrl and Shift leave the wheel to the default handling. Otherwise the deltas add up (a
// turn the other way starts afresh) and each whole notch scrolls the system's lines per
// notch, at most one row less than the window shows.
void TEView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        TAStyledWordWrappedInteractor::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    // A delta of 0 counts as not negative, so it also drops a negative remainder.
    if ((delta < 0) != (wheelRemainder_ < 0))
        wheelRemainder_ = 0;
    const int total = wheelRemainder_ + delta;
    // Division and remainder both keep the sign of the total, so the directions behave alike: -160
    // is one notch of -1 with -40 left over. The remainder stays within 119 either way and fits
    // its 16 bits.
    wheelRemainder_ = static_cast<std::int16_t>(total % kWheelNotch);
    textkit::RunGuarded([&] {
        int lines = QApplication::wheelScrollLines();
        const int rows = static_cast<int>(GetRowsInWindow());
        // Leaves one row of the old view in sight: with 3 rows and 5 lines per notch it scrolls 2.
        // A window of one row still scrolls by 1, where taking one off would stop the wheel
        // altogether.
        lines = std::min(lines, rows > 1 ? rows - 1 : rows);
        const int notches = total / kWheelNotch;
        // A positive delta means up, hence the minus sign: a total of 240 at 3 lines per notch
        // scrolls by -6 rows. Less than a whole notch scrolls nothing and waits in the remainder.
        if (notches != 0)
            ScrollByRows(-notches * lines);
    });
    owner_.InvalidateMarginStrip();
    event->accept();
}

void TEView::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu opened from the keyboard is placed by the caret, since the mouse pointer may be
    // anywhere.
    const QPoint point = event->reason() == QContextMenuEvent::Keyboard ? KeyboardMenuPoint() : event->globalPos();
    owner_.PostContextMenu(point);
    event->accept();
}

QPoint TEView::KeyboardMenuPoint()
{
    // Scrolling comes first, because the rectangle of a caret outside the window would put the
    // menu off the pane. Its bottom edge keeps the caret's row uncovered.
    ScrollToSelection();
    const QRectF caret = GetCharacterRect(GetSelectionEnd());
    return viewport()->mapToGlobal(QPoint(static_cast<int>(caret.left()), static_cast<int>(caret.bottom())));
}

TADocView_SideBySide::SrcTEView::SrcTEView(TADocView_SideBySide& owner, QWidget* parent)
    : TEView(owner, parent, true), posMarkers_(*this, this)
{
}

TADocView_SideBySide::SrcTEView::~SrcTEView()
{
    // The markers go while the store is still attached; the base destructor, which runs next,
    // detaches it.
    posMarkers_.Delete();
}

void TADocView_SideBySide::SrcTEView::ApplyFonts()
{
    TEView::ApplyFonts();
    // Delayed updating is raised to immediate while the markers are rebuilt; any other mode, None
    // included, is kept as it is. The scope puts the former mode back on return.
    const UpdateModeScope immediate(*this, GetDefaultUpdateMode() == UpdateMode::Delayed ? UpdateMode::Immediate
                                                                                          : GetDefaultUpdateMode());
    RebuildPOSMarkers();
}

void TADocView_SideBySide::SrcTEView::RebuildPOSMarkers()
{
    TADocViewController* controller = Owner().GetController();
    if (controller == nullptr || GetTextStore() == nullptr) {
        posMarkers_.Delete();
        return;
    }
    std::optional<textkit::TextRange> word;
    // An empty highlight range means that no word is marked, so the rebuild gets no word rather
    // than one of zero length.
    if (GetWordHighlight().GetStart() != GetWordHighlight().GetEnd())
        word = textkit::TextRange{GetWordHighlight().GetStart(), GetWordHighlight().GetEnd()};
    posMarkers_.Rebuild(controller->IsPOSSettingMode(), GetSelection(), Database(), word);
}

void TADocView_SideBySide::SrcTEView::FindNextUndefinedWord()
{
    UndefinedWordSearch* search = CurrentUndefinedWordSearch();
    TADocViewController* controller = Owner().GetController();
    if (search == nullptr || controller == nullptr)
        return;
    TranslatorAssistantDoc& document = controller->GetDocument();
    // Starting at the selection's end steps past a word found and selected by the previous call.
    const std::size_t from = GetSelectionEnd();
    std::optional<UndefinedWordRange> word = search->FindNextUndefinedWord(document, from);
    // From position 0 the whole text has already been searched, so a second search would only
    // repeat the first.
    if (!word && from > 0 && WrapsAtEnd())
        word = search->FindNextUndefinedWord(document, 0);
    // The wrapped search is not stopped at the starting point, so it can come back to the word
    // already selected. If the only undefined word is at 30 to 35 and its dialog is open, the next
    // call finds it again and reports nothing further; with the dialog closed, the same word is
    // shown.
    const bool alreadyShown = word && search->IsUndefinedWordsDialogVisible() && word->start == GetSelectionStart() &&
                              word->end == GetSelectionEnd();
    if (!word || alreadyShown) {
        search->ShowUndefinedWordNotFoundAlert();
        return;
    }
    const std::size_t length = GetTextStore()->GetLength();
    // Both ends are held within the pane's text, so a word range reaching past it still gives a
    // valid selection.
    SetSelection(std::min(word->start, length), std::min(word->end, length));
    ScrollToSelection();
    search->ShowUndefinedWordsDialog(document, *word);
}

TADocView_SideBySide::TrgTEView::TrgTEView(TADocView_SideBySide& owner, QWidget* parent)
    : TEView(owner, parent, false)
{
}

} // namespace editor
