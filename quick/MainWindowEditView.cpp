/*
 * Implements the main window's text panes and keeps the matching word and sentence underlined in
 * both. Each pane owns a text store with its undo handler and reports copies and source changes to
 * its PaneOwner. Selection changes, and user edits of the result, lead to
 * UpdateCorrespondenceHighlight, which looks up the selection's ends in the owner's
 * correspondences and hands the outcome to both panes. Program-driven changes hold this back
 * through a counter, so a caller that wants the underlines renewed after one must ask for it. The
 * constructor ties store, handler, watch and markers together, and the destructor unties them
 * before they are destroyed.
 */
#include "quick/MainWindowEditView.h"

#include "quick/ProgramIdentity.h"

#include "client/framework/controls/EditCommands.h"
#include "common/prefs/UILanguage.h"
#include "platform/textkit/core/MarkerOwner.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/UndoCommandNames.h"
#include "platform/textkit/view/FlavorPackage.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QUrl>

#include <algorithm>

namespace quick {
namespace {

using client::ID_EDIT_CLEAR;
using client::ID_EDIT_COPY;
using client::ID_EDIT_CUT;
using client::ID_EDIT_PASTE;
using client::ID_EDIT_REDO;
using client::ID_EDIT_SELECT_ALL;
using client::ID_EDIT_UNDO;

constexpr std::size_t kUndoLevels = 10;
constexpr std::size_t kUndoCommands = 100;
constexpr char16_t kEscape = 27;
const QColor kReadOnlyBackground(0xDF, 0xDF, 0xDF);

textkit::IncrementalFontSpecification UnderlineIn(textkit::Color color)
{
    textkit::IncrementalFontSpecification spec;
    spec.SetUnderline(true);
    spec.SetTextColor(color);
    return spec;
}

// Only exact black counts. The sentence marker is blue underlined in that case and otherwise takes
// the default colour.
bool WindowTextIsBlack()
{
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    return text.red() == 0 && text.green() == 0 && text.blue() == 0;
}

// One file named ".txt" in any case that is a regular file.
bool IsOneTextFile(const QList<QUrl>& urls)
{
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return false;
    const QFileInfo file(urls.front().toLocalFile());
    // The suffix is what follows the last dot, so "notes.TXT" passes and "notes.txt.bak" doesn't.
    // A folder named "a.txt" fails at isFile.
    return file.suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0 && file.isFile() &&
           file.isReadable();
}

} // namespace

// Every index other than English and Japanese gets the Spanish names. The seven names go by
// position, so each list must keep the order typing, cut, clear, paste, drag, drop, drag and drop.
void SetPaneUndoCommandNames(int languageIndex)
{
    if (languageIndex == client::eUILanguageEnglish)
        textkit::SetUndoCommandNames({u"Typing", u"Cut", u"Clear", u"Paste", u"Drag", u"Drop", u"Drag and Drop"});
    else if (languageIndex == client::eUILanguageJapanese)
        textkit::SetUndoCommandNames({u"入力", u"切り取り", u"削除", u"貼り付け", u"移動", u"移動", u"移動"});
    else
        textkit::SetUndoCommandNames(
            {u"escritura", u"Cortar", u"Despejar", u"Pegar", u"Arrastrar", u"Soltar", u"Arrastrar y Soltar"});
}

WordHilightStyleMarker::WordHilightStyleMarker() : TrivialFontSpecStyleMarker(UnderlineIn({0xFFFF, 0, 0}), 2) {}

// The palette is read once, when the marker is built, so a pane keeps its sentence colour if the
// palette changes later.
SentenceHilightStyleMarker::SentenceHilightStyleMarker()
    : TrivialFontSpecStyleMarker(UnderlineIn(WindowTextIsBlack() ? textkit::Color{0, 0, 0xFFFF} : textkit::Color{}), 1)
{
}

// A negative position means the start of the pane's selection, which is what GetAlternatesAtFocus
// asks for with -1. If either pane is missing the state is left untouched and the answer is false.
bool PaneOwner::FindCorrespondence(CorrespondenceState& state, const MainWindowEditView& pane,
                                   std::int64_t position) const
{
    const MainWindowEditView* source = SourcePane();
    const MainWindowEditView* result = ResultPane();
    if (source == nullptr || result == nullptr)
        return false;
    const auto at = static_cast<std::uint32_t>(position < 0 ? pane.GetSelectionStart() : position);
    return quick::FindCorrespondence(state, Correspondences().Sentences(), source->GetPaneText(),
                                     result->GetPaneText(), pane.IsSource() ? PaneSide::Source : PaneSide::Result, at);
}

// Tells the owner before every change of the source pane's store.
class MainWindowEditView::ChangeWatch : public textkit::MarkerOwner {
public:
    ChangeWatch(MainWindowEditView& pane, textkit::TextStore& store) : pane_(pane), store_(store)
    {
        store_.AddMarkerOwner(this);
    }
    // The destructor uses the store, so the watch has to go before the store does.
    ~ChangeWatch() override { store_.RemoveMarkerOwner(this); }
    textkit::TextStore& GetTextStore() const override { return store_; }
    void AboutToUpdateText(const textkit::UpdateInfo&) override
    {
        // Both panes have a watch, but only changes of the source concern the owner, so the result
        // pane's watch stays silent.
        if (pane_.isSource_)
            pane_.owner_.NoteSourceAboutToChange();
    }

private:
    MainWindowEditView& pane_;
    textkit::TextStore& store_;
};

// Counts a program-driven change for as long as it runs, also when it throws.
class MainWindowEditView::ProgramChange {
public:
    // A count rather than a flag lets changes nest: it goes 0, 1, 2, 1, 0, and highlighting
    // resumes only at 0, not when the inner change ends.
    explicit ProgramChange(MainWindowEditView& pane) : pane_(pane) { ++pane_.programmatic_; }
    ~ProgramChange() { --pane_.programmatic_; }
    // A copy would count down at its end without having counted up, so copying is ruled out.
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

private:
    MainWindowEditView& pane_;
};

// The undo handler is built on *store_, and members are initialized in the order of their
// declaration, so store_ must stay declared ahead of undo_.
MainWindowEditView::MainWindowEditView(PaneOwner& owner, bool isSource, QWidget* parent)
    : WordWrappedTextInteractor(parent),
      owner_(owner),
      isSource_(isSource),
      store_(std::make_unique<textkit::TextStore>()),
      undo_(std::make_unique<textkit::MultiLevelUndoCommandHandler>(*store_, kUndoLevels, kUndoCommands))
{
    const std::unique_ptr<ProgramPrefFile> prefs = ProgramPreferences();
    SetSmartCutAndPaste(prefs->Get(kAllowSmartCutAndPaste));
    allowDragAndDrop_ = prefs->Get(kAllowDragAndDropOfText);
    SetAllowDragAndDrop(allowDragAndDrop_);
    SpecifyTextStore(store_.get());
    SetCommandHandler(undo_.get());
    SetScrollBarMode(ScrollBarMode::AsNeeded);
    SetInternalizer(std::make_shared<textkit::FlavorPackageInternalizer>());
    SetExternalizer(std::make_shared<textkit::FlavorPackageExternalizer>());
    changeWatch_ = std::make_unique<ChangeWatch>(*this, *store_);
    // Both markers start empty at 0 and are moved later by ApplyCorrespondenceHighlight. The store
    // is given the addresses of members of this pane, which is why the destructor takes them off
    // again.
    store_->AddMarker(&wordMarker_, 0, 0, GetMarkerOwner());
    store_->AddMarker(&sentenceMarker_, 0, 0, GetMarkerOwner());
    AddEditCommands();
}

// The members are destroyed before the base class destructor runs. Markers and watch therefore
// leave the store while it still exists, and the base is then parted from handler and store so
// that it keeps no pointer to either.
MainWindowEditView::~MainWindowEditView()
{
    store_->RemoveMarker(&wordMarker_);
    store_->RemoveMarker(&sentenceMarker_);
    changeWatch_.reset();
    SetCommandHandler(nullptr);
    SpecifyTextStore(nullptr);
}

void MainWindowEditView::AddEditCommands()
{
    const auto editable = [this] { return IsEditable(); };
    // Cut and Clear need an editable pane as well as something to copy, while Copy also works in a
    // read-only pane.
    OnUpdateCommand(ID_EDIT_CUT, [this, editable](ui::CmdUI& item) { item.Enable(editable() && CanCopy()); });
    OnUpdateCommand(ID_EDIT_CLEAR, [this, editable](ui::CmdUI& item) { item.Enable(editable() && CanCopy()); });
    OnUpdateCommand(ID_EDIT_COPY, [this](ui::CmdUI& item) { item.Enable(CanCopy()); });
    OnUpdateCommand(ID_EDIT_PASTE, [this](ui::CmdUI& item) { item.Enable(CanPaste()); });
    OnUpdateCommand(ID_EDIT_SELECT_ALL, [](ui::CmdUI& item) { item.Enable(true); });
    // The item's text is composed at each update, because it names the command that would be
    // undone next and follows the current interface language.
    OnUpdateCommand(ID_EDIT_UNDO, [this](ui::CmdUI& item) {
        item.Enable(undo_->CanUndo());
        item.SetText(client::ComposeVerbObjectText(client::UndoVerb::Undo, undo_->GetUndoCommandName(),
                                                   client::UILanguageIndex));
    });
    OnUpdateCommand(ID_EDIT_REDO, [this](ui::CmdUI& item) {
        item.Enable(undo_->CanRedo());
        item.SetText(client::ComposeVerbObjectText(client::UndoVerb::Redo, undo_->GetRedoCommandName(),
                                                   client::UILanguageIndex));
    });
    OnCommand(ID_EDIT_CUT, [this] { Cut(); });
    OnCommand(ID_EDIT_COPY, [this] { Copy(); });
    OnCommand(ID_EDIT_PASTE, [this] { Paste(); });
    OnCommand(ID_EDIT_CLEAR, [this] { Clear(); });
    OnCommand(ID_EDIT_SELECT_ALL, [this] { SetSelection(0, store_->GetLength()); });
    OnCommand(ID_EDIT_UNDO, [this] { Undo(); });
    OnCommand(ID_EDIT_REDO, [this] { Redo(); });
}

bool MainWindowEditView::CopyStep()
{
    // While the source comes from the clipboard, the main window answers this by skipping the next
    // clipboard change. Without it, text copied from a pane would come back as a new source and be
    // translated.
    owner_.NotePaneCopy();
    return true;
}

void MainWindowEditView::SetReadOnlyStyle(bool readOnly)
{
    SetReadOnly(readOnly);
    QPalette colours = palette();
    // The normal colour is taken from the application's palette, since the pane's own may already
    // hold the read-only grey.
    colours.setColor(QPalette::Base, readOnly ? kReadOnlyBackground : QApplication::palette().color(QPalette::Base));
    setPalette(colours);
    Refresh();
}

void MainWindowEditView::SetPaneText(std::u16string_view text)
{
    // The counter is up while the store reports the change, so the highlight isn't worked out
    // halfway through. A source pane still tells its owner of the change.
    ProgramChange change(*this);
    store_->Replace(0, store_->GetLength(), text);
}

void MainWindowEditView::AppendText(std::u16string_view text)
{
    ProgramChange change(*this);
    const std::size_t end = store_->GetLength();
    store_->Replace(end, end, text);
}

// Start and count are cut to the text. With 10 characters, start 8 and count 5 replace 8 to 10,
// and start 12 appends at 10. Since from never exceeds length, the subtraction can't wrap around.
void MainWindowEditView::ReplacePaneText(std::size_t start, std::size_t count, std::u16string_view text)
{
    ProgramChange change(*this);
    const std::size_t length = store_->GetLength();
    const std::size_t from = std::min(start, length);
    store_->Replace(from, from + std::min(count, length - from), text);
}

// A count of -1 reads to the end. Zero, other negative counts and a start at or past the end give
// an empty string. With 10 characters, start 7 and count 5 give the last three.
std::u16string MainWindowEditView::GetPaneText(std::size_t start, std::int64_t count) const
{
    const std::size_t length = store_->GetLength();
    if (start >= length || count == 0 || count < -1)
        return {};
    const std::size_t end = count == -1 ? length : std::min<std::size_t>(length, start + static_cast<std::size_t>(count));
    return GetTextRange(start, end);
}

void MainWindowEditView::OnTypedNormalCharacter(std::u16string_view text, bool shift, bool control, bool alt)
{
    if (control || !IsEditable() || text == std::u16string_view(&kEscape, 1))
        return;
    // While this pane holds the mouse grab, a mouse action is still under way in it, so typing is
    // refused rather than changing the text beneath it.
    if (QWidget::mouseGrabber() == this) {
        OnBadUserInput();
        return;
    }
    // Enter arrives as a carriage return but is stored as a line feed, the form in which
    // ChooseAlternate measures and replaces text in the result pane.
    if (text == u"\r") {
        WordWrappedTextInteractor::OnTypedNormalCharacter(u"\n", shift, control, alt);
        return;
    }
    WordWrappedTextInteractor::OnTypedNormalCharacter(text, shift, control, alt);
}

void MainWindowEditView::DidUpdateText(const textkit::UpdateInfo& update)
{
    WordWrappedTextInteractor::DidUpdateText(update);
    if (isSource_) {
        // The owner hears of each source change, whether typed or made by the program. For the
        // result pane only changes from outside the program count, and the source pane then renews
        // the underlines from its own selection.
        owner_.NoteSourceChanged();
    } else if (programmatic_ == 0) {
        if (MainWindowEditView* source = owner_.SourcePane())
            source->UpdateCorrespondenceHighlight(true);
    }
}

void MainWindowEditView::SelectionChanged()
{
    WordWrappedTextInteractor::SelectionChanged();
    UpdateCorrespondenceHighlight(false);
}

bool MainWindowEditView::AcceptDrop(const QMimeData& package)
{
    if (!IsEditable() || !isSource_)
        return false;
    // Files take precedence over text: a package that carries both is judged by its files alone,
    // so two files are refused even if text comes with them.
    if (package.hasUrls())
        return IsOneTextFile(package.urls());
    return WordWrappedTextInteractor::AcceptDrop(package);
}

bool MainWindowEditView::DragSelectTest(QPointF point)
{
    return allowDragAndDrop_ && IsDragStartPoint(point);
}

void MainWindowEditView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // A right press away from draggable text moves the caret there first, so that the context
        // menu's alternate words are those of the clicked word. On draggable text the selection is
        // kept.
        if (!DragSelectTest(event->position())) {
            const std::size_t at = GetPositionFromPoint(event->position());
            SetSelection(at, at);
        }
        return;
    }
    WordWrappedTextInteractor::mousePressEvent(event);
}

void MainWindowEditView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The point is noted before the command runs, so the menu can find it there. A pane that isn't
    // inside a FrameWindow opens no menu.
    owner_.NoteContextMenuPoint(event->globalPos());
    if (auto* frame = dynamic_cast<ui::FrameWindow*>(window()))
        ui::RunCommand(frame->Route(), ID_SHOW_PANE_CONTEXT_MENU, ui::CommandSource::Posted);
}

// The pane texts are read and brought to the engine's form once for all the positions the
// selection's ends are looked for at, however long the selection.
void MainWindowEditView::UpdateCorrespondenceHighlight(bool force)
{
    if (programmatic_ != 0 || !owner_.ShowCorrespondence())
        return;
    MainWindowEditView* source = owner_.SourcePane();
    MainWindowEditView* result = owner_.ResultPane();
    if (source == nullptr || result == nullptr)
        return;
    const std::u16string sourceText = source->GetPaneText();
    const std::u16string resultText = result->GetPaneText();
    const CorrespondenceLookup lookup(owner_.Correspondences().Sentences(), sourceText, resultText);
    const PaneSide side = isSource_ ? PaneSide::Source : PaneSide::Result;
    const auto find = [&](CorrespondenceState& state, std::size_t position) {
        return lookup.Find(state, side, static_cast<std::uint32_t>(position));
    };
    const std::size_t a = GetSelectionStart();
    const std::size_t b = GetSelectionEnd();
    CorrespondenceState start;
    std::size_t at = a;
    bool startFound = find(start, at);
    // The start is the first position that matches, going forward from a up to and including b.
    // For a plain caret a equals b and only one position is tried.
    while (!startFound && at < b) {
        ++at;
        startFound = find(start, at);
    }
    CorrespondenceState end = start;
    bool refresh = force;
    // The end is sought backwards from the last selected character, as b lies just past it: with
    // at 5 and b 9 the positions tried are 8, 7, 6 and 5. If at has reached b, the end stays a
    // copy of the start.
    if (b != at) {
        bool endFound = false;
        for (std::size_t back = b; back > at && !endFound; --back)
            endFound = find(end, back - 1);
        refresh = refresh || !endFound;
    } else if (!startFound) {
        // When nothing matches, the outcome is applied to both panes even if it equals the last
        // one.
        refresh = true;
    }
    // A caret that moves within one word changes none of these values, so the panes aren't
    // repainted at each step.
    const bool moved = start.srcWordStart != lastStart_.srcWordStart ||
                       start.srcSentenceStart != lastStart_.srcSentenceStart ||
                       start.wordIndex != lastStart_.wordIndex || end.srcWordStart != lastEnd_.srcWordStart ||
                       end.srcSentenceStart != lastEnd_.srcSentenceStart;
    if (!refresh && !moved)
        return;
    source->ApplyCorrespondenceHighlight(start, end);
    result->ApplyCorrespondenceHighlight(start, end);
    MainWindowEditView* other = isSource_ ? result : source;
    const std::size_t from = other->sentenceMarker_.GetStart();
    // The other pane scrolls to its sentence only if that range has an empty rectangle there. A
    // marker at 0 never causes a scroll.
    if (other->GetRangeRect(from, other->sentenceMarker_.GetEnd()).isEmpty() && from != 0)
        other->SetTopRowPosition(from);
}

void MainWindowEditView::ApplyCorrespondenceHighlight(const CorrespondenceState& start, const CorrespondenceState& end)
{
    // Both panes store the same pair, so whichever has the next selection change compares it with
    // what was last applied. This happens before the ranges are known, so a pair without ranges is
    // remembered too, while the markers stay put.
    lastStart_ = start;
    lastEnd_ = end;
    const auto ranges = ComputeHighlightRanges(start, end, owner_.Correspondences().Sentences(),
                                               isSource_ ? PaneSide::Source : PaneSide::Result);
    if (!ranges)
        return;
    const std::size_t length = store_->GetLength();
    // Ranges may reach past the present text. With 20 characters, 15 to 30 becomes 15 to 20, and
    // 25 to 30 becomes an empty range at 20. The max below keeps an end from falling before its
    // start.
    const auto clamp = [length](std::size_t position) { return std::min(position, length); };
    const std::size_t sentenceFrom = clamp(ranges->sentenceFrom);
    const std::size_t wordFrom = clamp(ranges->wordFrom);
    store_->SetMarkerRange(&sentenceMarker_, sentenceFrom, std::max(sentenceFrom, clamp(ranges->sentenceTo)));
    store_->SetMarkerRange(&wordMarker_, wordFrom, std::max(wordFrom, clamp(ranges->wordTo)));
    // The whole text is repainted, which covers the markers' former places as well as the new
    // ones.
    RefreshRange(0, length);
}

} // namespace quick
