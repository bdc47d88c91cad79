/*
 * Shows the pop-up's text, typed or translated, and turns keys into requests to its owner. A
 * change by the user is reported to the owner, and a resize is posted if the text no longer fits;
 * text set by the program passes silently under settingText_. To find the fitting size, the text
 * is really laid out at trial widths through forcedWidth_, which is then released. In commit mode
 * the arrows move by the words of the owner's translation records instead of by character.
 */
#include "typing/MainWindowEditView.h"

#include "platform/textkit/core/CharacterStyles.h"
#include "platform/textkit/core/TextStore.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

#include <cmath>

namespace typing {

namespace {

// The kit keeps 16 bits a channel.
constexpr textkit::Color kTypedColour{0, 0, 0xFFFF};
constexpr textkit::Color kTranslationColour{0, 0, 0};

// Qt reports the main key as Key_Return and the keypad's as Key_Enter; both count.
bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

// The styles must be in place before SetTextColour, which applies through them. The signal is
// connected last, so this setup is not taken for typing.
MainWindowEditView::MainWindowEditView(EditViewOwner* owner, QWidget* parent)
    : EditText_Led_IME(false, parent), owner_(owner),
      styles_(std::make_unique<textkit::CharacterStyles>(*GetTextStore()))
{
    SetCharacterStyles(styles_.get());
    SetScrollBarMode(ScrollBarMode::Never);
    SetTextColour(false);
    connect(this, &textkit::WordWrappedTextInteractor::textChanged, this, [this] {
        if (!settingText_)
            TextChangedByUser();
    });
}

// styles_ is destroyed before the base class, which must therefore let go of its pointer first.
MainWindowEditView::~MainWindowEditView()
{
    SetCharacterStyles(nullptr);
}

// The flag is cleared on an exception too; left set, it would silence every later change by the
// user.
void MainWindowEditView::SetTextQuietly(std::u16string_view text)
{
    settingText_ = true;
    try {
        SetText(text);
    } catch (...) {
        settingText_ = false;
        throw;
    }
    settingText_ = false;
}

// The default font and the existing text are coloured separately. The incremental specification
// carries only the colour, so other attributes of the text survive.
void MainWindowEditView::SetTextColour(bool translation)
{
    translationColour_ = translation;
    textkit::FontSpecification font = GetDefaultFont();
    font.textColor = translation ? kTranslationColour : kTypedColour;
    SetDefaultFont(font);
    textkit::IncrementalFontSpecification colour;
    colour.SetTextColor(font.textColor);
    styles_->ApplyStyle(0, GetTextStore()->GetLength(), colour);
}

// A negative forced width means none is in force; 0 would count as a width.
qreal MainWindowEditView::GetLayoutWidth() const
{
    const qreal own = EditText_Led_IME::GetLayoutWidth();
    return forcedWidth_ < 0 ? own : qreal(forcedWidth_);
}

void MainWindowEditView::SetForcedWidth(int width)
{
    if (width == forcedWidth_)
        return;
    forcedWidth_ = width;
    // A new default font lays every row out again, at the width now in force.
    SetDefaultFont(GetDefaultFont());
}

// Leaves the width in force; MeasureFittedSize lifts it after its last trial. Heights round up, so
// 40.2 becomes 41 and no row is cut off. Empty text has no last character and reports -1.
WrappedText MainWindowEditView::WrapAt(int width)
{
    SetForcedWidth(width);
    WrappedText wrapped;
    wrapped.rows = static_cast<int>(GetLineCount());
    wrapped.height = static_cast<int>(std::ceil(GetHeightOfAllRows()));
    const std::size_t length = GetTextStore()->GetLength();
    if (length == 0) {
        wrapped.lastCharacterRight = -1;
    } else {
        const QRectF last = GetCharacterRect(length - 1);
        wrapped.lastCharacterRight = static_cast<int>(std::ceil(last.right() - GetDrawingRect().left()));
    }
    return wrapped;
}

// height is overwritten at each trial, so fullHeight receives that of the last width tried.
Size MainWindowEditView::MeasureFittedSize(int* fullHeight)
{
    int height = 0;
    const Size wanted = FitTextSize([this, &height](int width) {
        const WrappedText wrapped = WrapAt(width);
        height = wrapped.height;
        return wrapped;
    });
    SetForcedWidth(-1);
    if (fullHeight != nullptr)
        *fullHeight = height;
    return wanted;
}

bool MainWindowEditView::FittedSizeDiffers()
{
    const Size wanted = MeasureFittedSize();
    return wanted.width != viewport()->width() || wanted.height != viewport()->height();
}

void MainWindowEditView::TextChangedByUser()
{
    if (owner_ == nullptr)
        return;
    owner_->OnTextChanged();
    if (FittedSizeDiffers())
        owner_->PostSizeToText();
}

bool MainWindowEditView::event(QEvent* event)
{
    // Esc and the arrows of commit mode are the view's keys, never a shortcut of the frame.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key to this view as a normal press; ignoring
        // it leaves the key to the shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter is the frame's key (translate or commit), never a line break here.
        if (IsEnter(key->key())) {
            event->ignore();
            return true;
        }
        if (key->key() == Qt::Key_Escape || (owner_ != nullptr && owner_->InCommitMode() && IsArrow(key->key()))) {
            event->accept();
            return true;
        }
    }
    return EditText_Led_IME::event(event);
}

void MainWindowEditView::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(event->key())) {
        event->ignore();
        return;
    }
    if (owner_ != nullptr && event->key() == Qt::Key_Escape) {
        owner_->OnEscape();
        return;
    }
    if (owner_ != nullptr && owner_->InCommitMode() && HandleCommitModeKey(*event))
        return;
    EditText_Led_IME::keyPressEvent(event);
}

// Returns true when the key is used up. Relies on the caller having checked owner_. Up and Down
// with Control, or without word records, go back to the normal handling.
bool MainWindowEditView::HandleCommitModeKey(QKeyEvent& event)
{
    const int key = event.key();
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    const TranslationRecords& records = owner_->Records();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !control && records.HasWordRecords()) {
        const QRectF at = GetCharacterRect(GetSelectionStart());
        owner_->ShowAlternatives(viewport()->mapToGlobal(at.topLeft().toPoint()));
        return true;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    if (control || !records.HasWordRecords()) {
        StepSingleCharacter(event);
        return true;
    }
    // The search starts at the selection's outer edge: with 4 to 9 selected, Left looks from 4 and
    // Right from 9. With no further word the selection stays, and the key is still used up.
    const std::optional<WordRange> word = key == Qt::Key_Left
                                              ? records.PreviousWord(GetSelectionStart())
                                              : records.NextWord(GetSelectionEnd(), GetTextStore()->GetLength());
    if (word)
        SetSelection(word->start, word->end);
    return true;
}

// Control is dropped, so Ctrl+Shift+Right acts as Shift+Right. Calling the base handler directly
// keeps the step from coming back into the commit mode handling.
void MainWindowEditView::StepSingleCharacter(QKeyEvent& event)
{
    // The control's own one-character step, with Shift extending the selection.
    QKeyEvent step(QEvent::KeyPress, event.key(), event.modifiers() & Qt::ShiftModifier);
    EditText_Led_IME::keyPressEvent(&step);
}

void MainWindowEditView::contextMenuEvent(QContextMenuEvent* event)
{
    if (owner_ != nullptr)
        owner_->ShowEditMenu(event->globalPos());
}

} // namespace typing
