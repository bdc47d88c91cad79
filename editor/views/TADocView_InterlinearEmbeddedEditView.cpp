/*
 * Shows or prints one side of one sentence over a private copy of its text, so selecting and
 * copying here leave the document alone. The wrapping and the height depend on three steps:
 * ReloadText fills the store, ApplyFont sets the font and Place fixes the width; GetRowsHeight and
 * PrintText work from the rows that result. Keys, focus changes and commands the pane does not
 * handle itself go on to the owning layout.
 */
#include "editor/views/TADocView_InterlinearEmbeddedEditView.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/views/PrintHelpers.h"
#include "editor/views/TADocViewController.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"

#include "client/framework/controls/EditCommands.h"
#include "platform/textkit/core/WordBreaker.h"
#include "platform/textkit/view/EventGuard.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/View.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace editor {
namespace {

// Windows' DEFAULT_CHARSET.
constexpr std::uint8_t kDefaultCharSet = 1;
const QColor kSourceBackground(0xDF, 0xDF, 0xDF);

} // namespace

TADocView_Interlinear::EmbeddedEditView::EmbeddedEditView(TADocView_Interlinear& owner, std::size_t sentence,
                                                         bool sourceSide, QWidget* parent, bool printing)
    : ViewOn(parent), owner_(owner), sentence_(sentence), sourceSide_(sourceSide), printing_(printing)
{
    setProperty("controlId", kViewWindowId);
    setFrameShape(QFrame::NoFrame);
    SetScrollBarMode(ScrollBarMode::Never);
    SetReadOnly(true);
    SetAllowDragAndDrop(false);
    SetSelectionShown(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, sourceSide ? kSourceBackground : QColor(Qt::white));
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    // The store starts out empty, so a new pane has no text until ReloadText runs.
    SpecifyTextStore(&store_);
    // Select All covers this pane's store, that is one sentence side, not the document's whole
    // text.
    OnCommand(client::ID_EDIT_SELECT_ALL, [this] { SetSelection(0, store_.GetLength()); });
    OnUpdateCommand(client::ID_EDIT_SELECT_ALL, [](ui::CmdUI& item) { item.Enable(true); });
    OnCommand(client::ID_EDIT_COPY, [this] { Copy(); });
    OnUpdateCommand(client::ID_EDIT_COPY, [this](ui::CmdUI& item) { item.Enable(CanCopy()); });
}

TADocView_Interlinear::EmbeddedEditView::~EmbeddedEditView()
{
    // A frame that still names this pane as its active view would keep a pointer to a destroyed
    // object, so the role passes to the owner's window first.
    ui::FrameWindow* frame = GetParentFrame();
    if (frame != nullptr && frame->GetActiveView() == this)
        frame->SetActiveView(owner_.GetViewWindow());
    // The store is a member and is destroyed before the base class, which must therefore let go of
    // it here.
    SpecifyTextStore(nullptr);
}

QMargins TADocView_Interlinear::EmbeddedEditView::GetWindowMargins() const
{
    return QMargins(kSideMargin, 0, kSideMargin, 0);
}

// The pane's keys only scroll its owner: its own caret keys do not run and typed text is
// dropped, as the pane is read-only.
void TADocView_Interlinear::EmbeddedEditView::keyPressEvent(QKeyEvent* event)
{
    // The answer is ignored and the event accepted, so a key the owner has no use for stops here
    // instead of reaching the parent widget. The false says that the key came from a pane, not
    // from the layout's own window.
    owner_.HandleKeyDown(*event, false);
    event->accept();
}

void TADocView_Interlinear::EmbeddedEditView::focusInEvent(QFocusEvent* event)
{
    SetSelectionShown(true);
    ViewOn::focusInEvent(event);
    owner_.SetCurrentEditor(this);
}

void TADocView_Interlinear::EmbeddedEditView::focusOutEvent(QFocusEvent* event)
{
    SetSelectionShown(false);
    ViewOn::focusOutEvent(event);
}

void TADocView_Interlinear::EmbeddedEditView::paintEvent(QPaintEvent* event)
{
    ViewOn::paintEvent(event);
    // Drawn after the base class has painted, so that the outline lies on top of the text.
    DrawSelectionOutline(*this);
}

void TADocView_Interlinear::EmbeddedEditView::ReloadText()
{
    SentenceDatabase& database = owner_.GetController()->GetSentenceDatabase();
    // An index past the last sentence leaves the old text standing.
    if (sentence_ >= database.GetSentenceCount())
        return;
    const SentenceInfo& sentence = database.GetSentence(sentence_);
    std::u16string text = sourceSide_ ? sentence.GetSrcTextTrimmed() : sentence.GetTrgTextTrimmed();
    if (printing_ && !ReadPrintPreference("ShowDelimitersWhenPrinting", true))
        text = RemoveDelimiters(text);
    // The selection collapses to the start before the text changes, so it cannot point past the
    // end of a shorter new text.
    SetSelection(0, 0);
    store_.Replace(0, store_.GetLength(), text);
}

void TADocView_Interlinear::EmbeddedEditView::ApplyFont()
{
    TADocViewController& controller = *owner_.GetController();
    const textkit::LogFont& side = sourceSide_ ? controller.GetSourceFont() : controller.GetTranslationFont();
    textkit::FontSpecification font;
    font.logFont.faceName = side.faceName;
    font.logFont.height = side.height;
    font.logFont.weight = side.weight;
    font.logFont.italic = side.italic;
    font.logFont.underline = side.underline;
    font.logFont.strikeOut = side.strikeOut;
    font.logFont.charSet = kDefaultCharSet;
    SetDefaultFont(font);
}

void TADocView_Interlinear::EmbeddedEditView::Place(const QRect& rect)
{
    // A rectangle 100 wide gives a wrapping width of 96; one 3 wide would give -1 and is held at
    // 1.
    setGeometry(rect);
    // A hidden pane hears of its new size only when shown; its rows wrap at the width now.
    SetDrawingRect(QRectF(kSideMargin, 0, std::max(1, rect.width() - 2 * kSideMargin), rect.height()));
}

int TADocView_Interlinear::EmbeddedEditView::GetRowsHeight()
{
    // Rounds up, so rows 40.2 high answer 41 and the last one is not cut. The answer stays 0 if
    // the guarded measuring ends early.
    int height = 0;
    textkit::RunGuarded([&] { height = static_cast<int>(std::ceil(GetHeightOfAllRows())); });
    return height;
}

void TADocView_Interlinear::EmbeddedEditView::PrintText(QPainter& painter, QPoint topLeft)
{
    textkit::RunGuarded([&] {
        const std::size_t rows = GetRowHeights().size();
        DrawRows(painter, 0, rows, QPointF(topLeft.x() + kSideMargin, topLeft.y()));
    });
}

std::u16string TADocView_Interlinear::EmbeddedEditView::GetSelectedText(bool wordAtSelection) const
{
    // A word's range excludes its end: for a word at 0 to 5 a selection starting at 4 finds it,
    // one starting at 5 does not. Where no word holds the start the answer is empty.
    const std::size_t start = GetSelectionStart();
    if (!wordAtSelection)
        return store_.CopyOut(start, GetSelectionEnd());
    const std::u16string text = store_.GetText();
    for (const textkit::WordBreaker::Segment& segment : textkit::WordBreaker(text).Segments()) {
        if (segment.word && segment.range.start <= start && start < segment.range.end)
            return text.substr(segment.range.start, segment.range.end - segment.range.start);
    }
    return {};
}

bool TADocView_Interlinear::EmbeddedEditView::OnCmdMsg(const ui::CommandRequest& request)
{
    // Select All and Copy are answered by the pane; other commands go to the owner's window, if it
    // has one.
    if (HandleOwn(request))
        return true;
    ui::View* window = owner_.GetViewWindow();
    return window != nullptr && window->OnCmdMsg(request);
}

} // namespace editor
