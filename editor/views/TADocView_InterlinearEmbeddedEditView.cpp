#include "editor/views/TADocView_InterlinearEmbeddedEditView.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/views/PrintHelpers.h"
#include "editor/views/TADocViewController.h"

#include "platform/textkit/core/WordBreaker.h"
#include "platform/textkit/view/EventGuard.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWindow.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace editor {
namespace {

constexpr unsigned kSelectAll = 57642;
constexpr unsigned kCopy = 57634;
// Windows' DEFAULT_CHARSET.
constexpr std::uint8_t kDefaultCharSet = 1;
const QColor kSourceBackground(0xDF, 0xDF, 0xDF);

} // namespace

// The pane's text view: read-only, no scroll bars, text margins at the sides only; dropped
// data is refused, keys go to the owner, and while the pane does not have the focus its
// selection is outlined rather than filled.
class TADocView_Interlinear::EmbeddedEditView::Editor final : public textkit::WordWrappedTextInteractor {
public:
    Editor(EmbeddedEditView& pane, bool sourceSide) : WordWrappedTextInteractor(&pane), pane_(pane)
    {
        setFrameShape(QFrame::NoFrame);
        SetScrollBarMode(ScrollBarMode::Never);
        SetReadOnly(true);
        SetAllowDragAndDrop(false);
        SetSelectionShown(false);
        QPalette colours = palette();
        colours.setColor(QPalette::Base, sourceSide ? kSourceBackground : QColor(Qt::white));
        colours.setColor(QPalette::Text, Qt::black);
        setPalette(colours);
    }

protected:
    QMargins GetWindowMargins() const override { return QMargins(kSideMargin, 0, kSideMargin, 0); }
    bool AcceptDrop(const QMimeData&) override { return false; }

    // The pane's keys only scroll its owner: its own caret keys do not run and typed text
    // is dropped, as the pane is read-only.
    void keyPressEvent(QKeyEvent* event) override
    {
        pane_.owner_.HandleKeyDown(*event, false);
        event->accept();
    }

    void focusInEvent(QFocusEvent* event) override
    {
        SetSelectionShown(true);
        WordWrappedTextInteractor::focusInEvent(event);
        pane_.owner_.SetCurrentEditor(&pane_);
        if (ui::FrameWindow* frame = pane_.GetParentFrame(); frame != nullptr && frame->GetActiveView() != &pane_)
            frame->SetActiveView(&pane_);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        SetSelectionShown(false);
        WordWrappedTextInteractor::focusOutEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        WordWrappedTextInteractor::paintEvent(event);
        if (GetSelectionShown() || GetSelectionStart() == GetSelectionEnd())
            return;
        QPainterPath outline;
        outline.addRegion(GetSelectionRegion());
        QPainter painter(viewport());
        painter.setPen(QPen(palette().highlight(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline.simplified());
    }

private:
    EmbeddedEditView& pane_;
};

TADocView_Interlinear::EmbeddedEditView::EmbeddedEditView(TADocView_Interlinear& owner, std::size_t sentence,
                                                         bool sourceSide, QWidget* parent, bool printing)
    : ui::View(parent), owner_(owner), sentence_(sentence), sourceSide_(sourceSide), printing_(printing),
      editor_(new Editor(*this, sourceSide))
{
    setProperty("controlId", kViewWindowId);
    editor_->SpecifyTextStore(&store_);
    OnCommand(kSelectAll, [this] { editor_->SetSelection(0, store_.GetLength()); });
    OnUpdateCommand(kSelectAll, [](ui::CmdUI& item) { item.Enable(true); });
    OnCommand(kCopy, [this] { editor_->Copy(); });
    OnUpdateCommand(kCopy, [this](ui::CmdUI& item) { item.Enable(editor_->CanCopy()); });
}

TADocView_Interlinear::EmbeddedEditView::~EmbeddedEditView()
{
    ui::FrameWindow* frame = GetParentFrame();
    if (frame != nullptr && frame->GetActiveView() == this)
        frame->SetActiveView(owner_.GetViewWindow());
    delete editor_;
}

textkit::WordWrappedTextInteractor& TADocView_Interlinear::EmbeddedEditView::GetEditor() const
{
    return *editor_;
}

void TADocView_Interlinear::EmbeddedEditView::ReloadText()
{
    SentenceDatabase& database = owner_.GetController()->GetSentenceDatabase();
    if (sentence_ >= database.GetSentenceCount())
        return;
    const SentenceInfo& sentence = database.GetSentence(sentence_);
    std::u16string text = sourceSide_ ? sentence.GetSrcTextTrimmed() : sentence.GetTrgTextTrimmed();
    if (printing_ && !ReadPrintPreference("ShowDelimitersWhenPrinting", true))
        text = RemoveDelimiters(text);
    editor_->SetSelection(0, 0);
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
    editor_->SetDefaultFont(font);
}

void TADocView_Interlinear::EmbeddedEditView::Place(const QRect& rect)
{
    setGeometry(rect);
    editor_->setGeometry(0, 0, rect.width(), rect.height());
    // A hidden pane hears of its new size only when shown; its rows wrap at the width now.
    editor_->SetDrawingRect(QRectF(kSideMargin, 0, std::max(1, rect.width() - 2 * kSideMargin), rect.height()));
}

int TADocView_Interlinear::EmbeddedEditView::GetRowsHeight() const
{
    int height = 0;
    textkit::RunGuarded([&] { height = static_cast<int>(std::ceil(editor_->GetHeightOfAllRows())); });
    return height;
}

void TADocView_Interlinear::EmbeddedEditView::PrintText(QPainter& painter, QPoint topLeft) const
{
    textkit::RunGuarded([&] {
        const std::size_t rows = editor_->GetRowHeights().size();
        editor_->DrawRows(painter, 0, rows, QPointF(topLeft.x() + kSideMargin, topLeft.y()));
    });
}

std::u16string TADocView_Interlinear::EmbeddedEditView::GetSelectedText(bool wordAtSelection) const
{
    const std::size_t start = editor_->GetSelectionStart();
    if (!wordAtSelection)
        return store_.CopyOut(start, editor_->GetSelectionEnd());
    const std::u16string text = store_.GetText();
    for (const textkit::WordBreaker::Segment& segment : textkit::WordBreaker(text).Segments()) {
        if (segment.word && segment.range.start <= start && start < segment.range.end)
            return text.substr(segment.range.start, segment.range.end - segment.range.start);
    }
    return {};
}

bool TADocView_Interlinear::EmbeddedEditView::OnCmdMsg(const ui::CommandRequest& request)
{
    if (HandleOwn(request))
        return true;
    ui::View* window = owner_.GetViewWindow();
    return window != nullptr && window->OnCmdMsg(request);
}

} // namespace editor
