#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/CharacterStyles.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/SmartCutAndPaste.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/UndoCommandNames.h"
#include "platform/textkit/core/WordBreaker.h"
#include "platform/textkit/view/EventGuard.h"
#include "platform/textkit/view/FlavorPackage.h"
#include "platform/textkit/view/FontConversion.h"
#include "platform/textkit/view/StyledRuns.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <optional>
#include <climits>
#include <stdexcept>

namespace textkit {

// Hears of every change of the store after its markers and the partition.
class WordWrappedTextInteractor::StoreOwner : public MarkerOwner {
public:
    StoreOwner(TextStore& store, WordWrappedTextInteractor& view) : store_(store), view_(view) {}
    TextStore& GetTextStore() const override { return store_; }
    void DidUpdateText(const UpdateInfo& update) override { view_.TextReplaced(update); }

private:
    TextStore& store_;
    WordWrappedTextInteractor& view_;
};

namespace {

bool IsLeadSurrogate(char16_t c)
{
    return c >= 0xD800 && c < 0xDC00;
}

bool IsTrailSurrogate(char16_t c)
{
    return c >= 0xDC00 && c < 0xE000;
}

bool IsTypedText(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() != 0x7F;
    });
}

} // namespace

WordWrappedTextInteractor::WordWrappedTextInteractor(QWidget* parent)
    : QAbstractScrollArea(parent),
      internalizer_(std::make_shared<FlavorPackageInternalizer>()),
      externalizer_(std::make_shared<FlavorPackageExternalizer>())
{
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAcceptDrops(true);
    ApplyImeMode();
}

WordWrappedTextInteractor::~WordWrappedTextInteractor()
{
    if (styles_ != nullptr) {
        styles_->RemoveWatcher(this);
    }
    if (partition_ != nullptr) {
        partition_->RemoveWatcher(this);
    }
    if (store_ != nullptr) {
        store_->RemoveMarkerOwner(owner_.get());
    }
}

void WordWrappedTextInteractor::SpecifyTextStore(TextStore* store)
{
    if (store_ != nullptr) {
        TextStoreAboutToDetach();
        partition_->RemoveWatcher(this);
        partition_.reset();
        store_->RemoveMarkerOwner(owner_.get());
        owner_.reset();
        DropAllLayouts();
    }
    store_ = store;
    anchor_ = caret_ = topPosition_ = 0;
    if (store_ != nullptr) {
        owner_ = std::make_unique<StoreOwner>(*store_, *this);
        store_->AddMarkerOwner(owner_.get());
        SetPartition(nullptr);
        TextStoreAttached();
    }
    UpdateScrollBar();
    Refresh();
}

void WordWrappedTextInteractor::SetPartition(std::shared_ptr<MultiRowPartition> partition)
{
    if (store_ == nullptr) {
        throw std::logic_error("textkit: a view without a store has no partition");
    }
    if (partition == nullptr) {
        partition = std::make_shared<LineBasedPartition>(*store_);
        partition->BuildAllElements();
    } else if (&partition->GetTextStore() != store_) {
        throw std::invalid_argument("textkit: the partition belongs to another store");
    }
    if (partition_ != nullptr) {
        partition_->RemoveWatcher(this);
    }
    partition_ = std::move(partition);
    partition_->AddWatcher(this);
    DropAllLayouts();
    Refresh();
}

MarkerOwner* WordWrappedTextInteractor::GetMarkerOwner() const
{
    return owner_.get();
}

void WordWrappedTextInteractor::RefreshRange(std::size_t from, std::size_t to)
{
    if (store_ == nullptr) {
        return;
    }
    PartitionMarker* element = partition_->GetElementContainingPosition(std::min(from, store_->GetLength()));
    for (; element != nullptr && element->GetStart() <= to; element = partition_->GetNextElement(element)) {
        DropLayout(*element);
    }
    Refresh();
}

void WordWrappedTextInteractor::SetCharacterStyles(CharacterStyles* styles)
{
    if (styles_ != nullptr) {
        styles_->RemoveWatcher(this);
    }
    styles_ = styles;
    if (styles_ != nullptr) {
        styles_->AddWatcher(this);
    }
    DropAllLayouts();
    Refresh();
}

void WordWrappedTextInteractor::SetDefaultFont(const FontSpecification& font)
{
    defaultFont_ = font;
    DropAllLayouts();
    Refresh();
}

void WordWrappedTextInteractor::SetSelection(std::size_t start, std::size_t end)
{
    const std::size_t length = store_ != nullptr ? store_->GetLength() : 0;
    if (start > end || end > length) {
        throw std::out_of_range("textkit: selection outside the text");
    }
    EndTypingRun();
    anchor_ = start;
    caret_ = end;
    Refresh();
    SelectionChanged();
    emit selectionChanged();
}

// A caret the user moves ends the typing run, so that typing there is a new undo level.
void WordWrappedTextInteractor::EndTypingRun()
{
    if (undo_ != nullptr) {
        undo_->BreakTypingRun();
    }
}

void WordWrappedTextInteractor::MoveCaretByUser(std::size_t position, bool extend)
{
    EndTypingRun();
    MoveCaret(position, extend);
}

void WordWrappedTextInteractor::OnTypedNormalCharacter(std::u16string_view text, bool, bool, bool)
{
    if (EditAllowed()) {
        ValidateTypedText(text);
        ReplaceSelection(text);
    }
}

void WordWrappedTextInteractor::ValidateTypedText(std::u16string_view) {}

void WordWrappedTextInteractor::SelectionChanged() {}

void WordWrappedTextInteractor::PreUpdate() {}

void WordWrappedTextInteractor::DrawingStarted() {}

void WordWrappedTextInteractor::SetSelectionShown(bool shown)
{
    selectionShown_ = shown;
    Refresh();
}

void WordWrappedTextInteractor::ReplaceSelection(std::u16string_view text)
{
    if (store_ != nullptr) {
        TypeOver(GetSelectionStart(), GetSelectionEnd(), text);
    }
}

// A typing step through the undo handler when there is one; the caret goes behind the text.
void WordWrappedTextInteractor::TypeOver(std::size_t from, std::size_t to, std::u16string_view text)
{
    if (!EditAllowed()) {
        return;
    }
    if (undo_ == nullptr) {
        store_->Replace(from, to, text);
    } else {
        undo_->DoTyping(from, to, text);
    }
    MoveCaret(from + text.size(), false);
}

void WordWrappedTextInteractor::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    ApplyImeMode();
}

bool WordWrappedTextInteractor::IsEditable() const
{
    return !readOnly_ && isEnabled();
}

bool WordWrappedTextInteractor::EditAllowed()
{
    if (store_ != nullptr && IsEditable()) {
        return true;
    }
    OnBadUserInput();
    return false;
}

void WordWrappedTextInteractor::OnBadUserInput()
{
    QApplication::beep();
}

bool WordWrappedTextInteractor::CopyStep()
{
    return true;
}

std::u16string WordWrappedTextInteractor::GetText() const
{
    return store_ != nullptr ? store_->GetText() : std::u16string();
}

void WordWrappedTextInteractor::SetText(std::u16string_view text)
{
    if (store_ != nullptr) {
        store_->Replace(0, store_->GetLength(), text);
        MoveCaret(0, false);
    }
}

std::u16string WordWrappedTextInteractor::GetTextRange(std::size_t from, std::size_t to) const
{
    return store_ != nullptr ? store_->CopyOut(from, to) : std::u16string();
}

std::size_t WordWrappedTextInteractor::GetLineCount()
{
    std::size_t lines = 0;
    if (partition_ != nullptr) {
        for (const auto& element : partition_->GetElements()) {
            lines += LayoutOf(*element).Rows().size();
        }
    }
    return lines;
}

std::size_t WordWrappedTextInteractor::GetLineOfPosition(std::size_t position)
{
    const RowPlace place = RowOfPosition(position);
    std::size_t line = place.row;
    for (PartitionMarker* element = partition_->GetPreviousElement(place.element); element != nullptr;
         element = partition_->GetPreviousElement(element)) {
        line += LayoutOf(*element).Rows().size();
    }
    return line;
}

std::size_t WordWrappedTextInteractor::GetStartOfLine(std::size_t line)
{
    RowPlace place{partition_->GetElements().front().get(), 0};
    for (; line > 0 && NextRow(place); --line) {
    }
    return RowStart(place);
}

void WordWrappedTextInteractor::ScrollToSelection()
{
    if (store_ == nullptr) {
        return;
    }
    const std::size_t caretRow = RowStart(RowOfPosition(caret_));
    const std::size_t top = GetTopRowPosition();
    if (caretRow < top) {
        SetTopRowPosition(caretRow);
        return;
    }
    const std::size_t shown = GetRowsInWindow();
    RowPlace last = RowOfPosition(top);
    for (std::size_t row = 1; row < shown && NextRow(last); ++row) {
    }
    if (caretRow > RowStart(last)) {
        SetTopRowPosition(caretRow);
        ScrollByRows(1 - static_cast<int>(shown));
    }
}

bool WordWrappedTextInteractor::CanUndo() const
{
    return undo_ != nullptr && IsEditable() && undo_->CanUndo();
}

bool WordWrappedTextInteractor::CanRedo() const
{
    return undo_ != nullptr && IsEditable() && undo_->CanRedo();
}

void WordWrappedTextInteractor::Undo()
{
    if (undo_ != nullptr && EditAllowed()) {
        undo_->DoUndo();
    }
}

void WordWrappedTextInteractor::Redo()
{
    if (undo_ != nullptr && EditAllowed()) {
        undo_->DoRedo();
    }
}

bool WordWrappedTextInteractor::CanCut() const
{
    return IsEditable() && CanCopy();
}

bool WordWrappedTextInteractor::CanCopy() const
{
    return store_ != nullptr && anchor_ != caret_;
}

bool WordWrappedTextInteractor::CanPaste() const
{
    const QMimeData* package = QApplication::clipboard()->mimeData();
    return store_ != nullptr && IsEditable() && package != nullptr && internalizer_->CanInternalize(*package);
}

bool WordWrappedTextInteractor::CanClear() const
{
    return CanCut();
}

bool WordWrappedTextInteractor::WriteSelectionToClipboard()
{
    if (!CopyStep()) {
        OnBadUserInput();
        return false;
    }
    auto package = std::make_unique<QMimeData>();
    externalizer_->ExternalizeText(*package, GetTextRange(GetSelectionStart(), GetSelectionEnd()));
    QApplication::clipboard()->setMimeData(package.release());
    return true;
}

void WordWrappedTextInteractor::Copy()
{
    if (CanCopy()) {
        WriteSelectionToClipboard();
    }
}

void WordWrappedTextInteractor::Cut()
{
    if (CanCopy() && EditAllowed() && WriteSelectionToClipboard()) {
        DeleteSelection(GetUndoCommandNames().cut);
    }
}

void WordWrappedTextInteractor::Clear()
{
    if (CanCopy() && EditAllowed()) {
        DeleteSelection(GetUndoCommandNames().clear);
    }
}

void WordWrappedTextInteractor::DeleteSelection(std::u16string_view name)
{
    const TextRange range = smartCutAndPaste_ ? SmartCutRange(*store_, GetSelectionStart(), GetSelectionEnd())
                                              : TextRange{GetSelectionStart(), GetSelectionEnd()};
    ReplaceAsCommand(range.start, range.end, u"", name);
}

void WordWrappedTextInteractor::Paste()
{
    if (!EditAllowed()) {
        return;
    }
    const QMimeData* package = QApplication::clipboard()->mimeData();
    std::optional<std::u16string> text = package != nullptr ? internalizer_->InternalizeText(*package) : std::nullopt;
    if (!text) {
        OnBadUserInput();
        return;
    }
    const std::size_t from = GetSelectionStart();
    const std::size_t to = GetSelectionEnd();
    if (smartCutAndPaste_) {
        text = SmartPasteText(*store_, from, to, *text);
    }
    ReplaceAsCommand(from, to, *text, GetUndoCommandNames().paste);
}

void WordWrappedTextInteractor::ReplaceAsCommand(std::size_t from, std::size_t to, std::u16string_view text,
                                                 std::u16string_view name)
{
    if (undo_ == nullptr) {
        store_->Replace(from, to, text);
    } else {
        undo_->DoReplace(from, to, text, name);
    }
    MoveCaret(from + text.size(), false);
}

void WordWrappedTextInteractor::SetInternalizer(std::shared_ptr<FlavorPackageInternalizer> internalizer)
{
    internalizer_ = internalizer != nullptr ? std::move(internalizer) : std::make_shared<FlavorPackageInternalizer>();
}

void WordWrappedTextInteractor::SetExternalizer(std::shared_ptr<FlavorPackageExternalizer> externalizer)
{
    externalizer_ = externalizer != nullptr ? std::move(externalizer) : std::make_shared<FlavorPackageExternalizer>();
}

QMargins WordWrappedTextInteractor::GetLayoutMargins() const
{
    return {};
}

qreal WordWrappedTextInteractor::GetLayoutWidth() const
{
    const QMargins margins = GetLayoutMargins();
    return std::max<qreal>(1, GetDrawingRect().width() - margins.left() - margins.right());
}

qreal WordWrappedTextInteractor::GetInterLineSpace(PartitionMarker&)
{
    return 0;
}

void WordWrappedTextInteractor::DrawInterLineSpace(QPainter&, PartitionMarker&, const QRectF&) {}

void WordWrappedTextInteractor::TextStoreAttached() {}

void WordWrappedTextInteractor::TextStoreAboutToDetach() {}

void WordWrappedTextInteractor::DidUpdateText(const UpdateInfo&) {}

void WordWrappedTextInteractor::TextReplaced(const UpdateInfo& update)
{
    anchor_ = update.MapPosition(anchor_);
    caret_ = update.MapPosition(caret_);
    topPosition_ = update.MapPosition(topPosition_);
    DidUpdateText(update);
    UpdateScrollBar();
    Refresh();
    emit textChanged();
}

void WordWrappedTextInteractor::DropLayout(const PartitionMarker& element)
{
    layouts_.erase(&element);
    interLineSpaces_.erase(&element);
}

void WordWrappedTextInteractor::DropAllLayouts()
{
    layouts_.clear();
    interLineSpaces_.clear();
}

qreal WordWrappedTextInteractor::InterLineSpaceOf(PartitionMarker& element)
{
    if (const auto found = interLineSpaces_.find(&element); found != interLineSpaces_.end()) {
        return found->second;
    }
    const qreal space = GetInterLineSpace(element);
    interLineSpaces_.emplace(&element, space);
    return space;
}

void WordWrappedTextInteractor::InvalidateInterLineSpace(PartitionMarker& element)
{
    interLineSpaces_.erase(&element);
    Refresh();
}

std::size_t WordWrappedTextInteractor::CountRowsOfRange(std::size_t from, std::size_t to)
{
    RowPlace place = RowOfPosition(from);
    std::size_t count = 1;
    while (NextRow(place)) {
        const std::size_t start = RowStart(place);
        if (start < from || start >= to) {
            break;
        }
        ++count;
    }
    return count;
}

qreal WordWrappedTextInteractor::GetHeightOfRows(std::size_t position, std::size_t count)
{
    qreal height = 0;
    RowPlace place = RowOfPosition(position);
    for (std::size_t row = 0; row < count; ++row) {
        height += LayoutOf(*place.element).Rows()[place.row].Height();
        if (!NextRow(place)) {
            break;
        }
    }
    return height;
}

void WordWrappedTextInteractor::ElementLayoutDropped(PartitionMarker& element)
{
    DropLayout(element);
}

void WordWrappedTextInteractor::ElementRemoved(PartitionMarker& element)
{
    DropLayout(element);
}

const ElementLayout& WordWrappedTextInteractor::LayoutOf(PartitionMarker& element)
{
    if (const auto found = layouts_.find(&element); found != layouts_.end()) {
        return *found->second;
    }
    const std::size_t start = element.GetStart();
    const std::size_t end = std::min(element.GetEnd(), store_->GetLength());
    const std::u16string text = store_->CopyOut(start, end);
    auto runs = MakeStyledRuns(*store_, start, end, defaultFont_, styles_, owner_.get(), logicalDpiY());
    std::vector<bool> hidden(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        hidden[i] = IsHiddenCharacter(start + i);
    }
    auto layout = std::make_unique<ElementLayout>(text, std::move(runs), GetLayoutWidth(), ToQFont(defaultFont_), hidden);
    return *layouts_.emplace(&element, std::move(layout)).first->second;
}

WordWrappedTextInteractor::RowPlace WordWrappedTextInteractor::RowOfPosition(std::size_t position)
{
    PartitionMarker* element = partition_->GetElementContainingPosition(std::min(position, store_->GetLength()));
    return {element, LayoutOf(*element).RowOf(position - element->GetStart())};
}

bool WordWrappedTextInteractor::NextRow(RowPlace& place)
{
    if (place.row + 1 < LayoutOf(*place.element).Rows().size()) {
        ++place.row;
        return true;
    }
    PartitionMarker* next = partition_->GetNextElement(place.element);
    if (next == nullptr) {
        return false;
    }
    place = {next, 0};
    return true;
}

bool WordWrappedTextInteractor::PreviousRow(RowPlace& place)
{
    if (place.row > 0) {
        --place.row;
        return true;
    }
    PartitionMarker* previous = partition_->GetPreviousElement(place.element);
    if (previous == nullptr) {
        return false;
    }
    place = {previous, LayoutOf(*previous).Rows().size() - 1};
    return true;
}

std::size_t WordWrappedTextInteractor::RowStart(const RowPlace& place)
{
    return place.element->GetStart() + LayoutOf(*place.element).Rows()[place.row].start;
}

std::size_t WordWrappedTextInteractor::GetTopRowPosition() const
{
    auto* self = const_cast<WordWrappedTextInteractor*>(this);
    return store_ != nullptr ? self->RowStart(self->RowOfPosition(topPosition_)) : 0;
}

void WordWrappedTextInteractor::SetTopRowPosition(std::size_t position)
{
    topPosition_ = store_ != nullptr ? std::min(position, store_->GetLength()) : 0;
    UpdateScrollBar();
    Refresh();
}

void WordWrappedTextInteractor::ScrollByRows(int rows)
{
    if (store_ == nullptr) {
        return;
    }
    RowPlace place = RowOfPosition(topPosition_);
    for (; rows > 0 && NextRow(place); --rows) {
    }
    for (; rows < 0 && PreviousRow(place); ++rows) {
    }
    SetTopRowPosition(RowStart(place));
}

std::size_t WordWrappedTextInteractor::GetRowsInWindow()
{
    std::size_t count = 0;
    WalkRowsInWindow([&count](const RowPlace&, const ElementLayout&, qreal) {
        ++count;
        return true;
    });
    return count;
}

qreal WordWrappedTextInteractor::GetHeightOfAllRows()
{
    qreal height = 0;
    if (partition_ != nullptr) {
        for (const auto& element : partition_->GetElements()) {
            height += LayoutOf(*element).Height() + InterLineSpaceOf(*element);
        }
    }
    return height;
}

std::size_t WordWrappedTextInteractor::GetPositionFromPoint(QPointF point)
{
    std::optional<std::size_t> found;
    const qreal left = TextLeft();
    WalkRowsInWindow([&](const RowPlace& place, const ElementLayout& layout, qreal top) {
        if (point.y() < top + layout.Rows()[place.row].Height()) {
            found = place.element->GetStart() + layout.PositionAt(place.row, point.x() - left);
        }
        return !found;
    });
    return AdjustPositionFromPoint(found ? *found : (store_ != nullptr ? store_->GetLength() : 0), point);
}

qreal WordWrappedTextInteractor::GetOffsetInElement(std::size_t position)
{
    const RowPlace place = RowOfPosition(position);
    const ElementLayout& layout = LayoutOf(*place.element);
    qreal offset = 0;
    for (std::size_t row = 0; row < place.row; ++row) {
        offset += layout.Rows()[row].Height();
    }
    return offset;
}

qreal WordWrappedTextInteractor::GetElementHeight(PartitionMarker& element)
{
    return LayoutOf(element).Height();
}

TextRange WordWrappedTextInteractor::GetReportedSelection() const
{
    return {GetSelectionStart(), GetSelectionEnd()};
}

bool WordWrappedTextInteractor::IsHiddenCharacter(std::size_t)
{
    return false;
}

std::size_t WordWrappedTextInteractor::AdjustCaretMovement(std::size_t position, CaretMovement)
{
    return position;
}

std::size_t WordWrappedTextInteractor::AdjustPositionFromPoint(std::size_t position, QPointF)
{
    return position;
}

QRectF WordWrappedTextInteractor::GetCharacterRect(std::size_t position)
{
    if (store_ == nullptr || position < GetTopRowPosition()) {
        return {};
    }
    const RowPlace target = RowOfPosition(position);
    QRectF found;
    WalkRowsInWindow([&](const RowPlace& place, const ElementLayout& layout, qreal top) {
        if (place.element != target.element || place.row != target.row) {
            return true;
        }
        const std::size_t start = place.element->GetStart();
        const qreal x = layout.XOfInRow(place.row, position - start);
        const bool atEnd = position >= store_->GetLength();
        const qreal width = atEnd ? 0 : layout.XOfInRow(place.row, NextCaretStop(position) - start) - x;
        found = QRectF(TextLeft() + x, top, width, layout.Rows()[place.row].Height());
        return false;
    });
    return found;
}

void WordWrappedTextInteractor::SetImeMode(ImeMode mode)
{
    imeMode_ = mode;
    ApplyImeMode();
}

void WordWrappedTextInteractor::ApplyImeMode()
{
    if (!IsEditable()) {
        setAttribute(Qt::WA_InputMethodEnabled, false);
        composition_.clear();
    } else if (imeMode_ == ImeMode::Open) {
        setAttribute(Qt::WA_InputMethodEnabled, true);
        setInputMethodHints(Qt::ImhNone);
    } else if (imeMode_ == ImeMode::Close) {
        setAttribute(Qt::WA_InputMethodEnabled, true);
        setInputMethodHints(Qt::ImhPreferLatin);
    } else {
        setAttribute(Qt::WA_InputMethodEnabled, true);
    }
    if (hasFocus()) {
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
    }
}

void WordWrappedTextInteractor::focusInEvent(QFocusEvent* event)
{
    ApplyImeMode();
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0) {
        caretTimer_.start(flash / 2, this);
    }
    QAbstractScrollArea::focusInEvent(event);
}

// Tab types a tab into an editable view unless the view is a tab stop.
bool WordWrappedTextInteractor::focusNextPrevChild(bool next)
{
    if (!tabMovesFocus_ && store_ != nullptr && IsEditable()) {
        return false;
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void WordWrappedTextInteractor::focusOutEvent(QFocusEvent* event)
{
    caretTimer_.stop();
    Refresh();
    QAbstractScrollArea::focusOutEvent(event);
}

void WordWrappedTextInteractor::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != caretTimer_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    caretShown_ = !caretShown_;
    viewport()->update();
}

void WordWrappedTextInteractor::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        ApplyImeMode();
    }
    QAbstractScrollArea::changeEvent(event);
}

QVariant WordWrappedTextInteractor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    auto* self = const_cast<WordWrappedTextInteractor*>(this);
    switch (query) {
    case Qt::ImEnabled:
        return IsEditable();
    case Qt::ImCursorRectangle:
        return self->GetCharacterRect(caret_).toRect();
    case Qt::ImHints:
        return static_cast<int>(inputMethodHints());
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// The commit goes through the typed-text entry, so validation and the store's hooks apply.
void WordWrappedTextInteractor::inputMethodEvent(QInputMethodEvent* event)
{
    if (store_ == nullptr || !IsEditable()) {
        event->ignore();
        return;
    }
    composition_ = event->preeditString();
    const QString commit = event->commitString();
    if (!commit.isEmpty()) {
        RunGuarded([&] { OnTypedNormalCharacter(commit.toStdU16String(), false, false, false); });
    }
    Refresh();
    event->accept();
}

void WordWrappedTextInteractor::DrawComposition(QPainter& painter, QPointF caret, qreal ascent)
{
    QFont font = ToQFont(defaultFont_);
    font.setUnderline(true);
    painter.setFont(font);
    painter.setPen(palette().text().color());
    painter.drawText(caret + QPointF(0, ascent), composition_);
}

QRectF WordWrappedTextInteractor::RangeInRow(const RowPlace& place, const ElementLayout& layout, qreal top,
                                             TextRange range) const
{
    const ElementLayout::Row& row = layout.Rows()[place.row];
    const std::size_t start = place.element->GetStart();
    const std::size_t selectedFrom = std::max(range.start, start + row.start);
    const std::size_t selectedTo = std::min(range.end, start + row.end);
    if (selectedFrom >= selectedTo) {
        return {};
    }
    const qreal x1 = layout.XOfInRow(place.row, selectedFrom - start);
    const qreal x2 = layout.XOfInRow(place.row, selectedTo - start);
    return {TextLeft() + x1, top, x2 - x1, row.Height()};
}

QRegion WordWrappedTextInteractor::GetSelectionRegion()
{
    QRegion region;
    const TextRange selection{GetSelectionStart(), GetSelectionEnd()};
    WalkRowsInWindow([&](const RowPlace& place, const ElementLayout& layout, qreal top) {
        region += RangeInRow(place, layout, top, selection).toAlignedRect();
        return true;
    });
    return region;
}

QRectF WordWrappedTextInteractor::GetRangeRect(std::size_t from, std::size_t to)
{
    QRectF bounds;
    WalkRowsInWindow([&](const RowPlace& place, const ElementLayout& layout, qreal top) {
        bounds |= RangeInRow(place, layout, top, {from, to});
        return true;
    });
    return bounds;
}

bool WordWrappedTextInteractor::IsDragStartPoint(QPointF point)
{
    return anchor_ != caret_ && GetSelectionRegion().contains(point.toPoint());
}

// The interline space after an element's last row.
void WordWrappedTextInteractor::DrawSpaceAfter(QPainter& painter, const RowPlace& place, const ElementLayout& layout,
                                               qreal top)
{
    if (place.row + 1 == layout.Rows().size()) {
        const QRectF area = GetDrawingRect();
        DrawInterLineSpace(painter, *place.element, QRectF(area.left(), top, area.width(), InterLineSpaceOf(*place.element)));
    }
}

void WordWrappedTextInteractor::WalkRowsInWindow(const RowVisitor& visit)
{
    if (store_ == nullptr) {
        return;
    }
    const QRectF area = GetDrawingRect();
    qreal y = area.top() + GetLayoutMargins().top();
    RowPlace place = RowOfPosition(topPosition_);
    do {
        const ElementLayout& layout = LayoutOf(*place.element);
        if (!visit(place, layout, y)) {
            return;
        }
        y += layout.Rows()[place.row].Height();
        if (place.row + 1 == layout.Rows().size()) {
            y += InterLineSpaceOf(*place.element);
        }
    } while (y < area.bottom() && NextRow(place));
}

qreal WordWrappedTextInteractor::TextLeft() const
{
    return GetDrawingRect().left() + GetLayoutMargins().left();
}

QRectF WordWrappedTextInteractor::GetDrawingRect() const
{
    return drawingRect_ ? *drawingRect_ : QRectF(viewport()->rect()).marginsRemoved(GetWindowMargins());
}

void WordWrappedTextInteractor::SetDrawingRect(const QRectF& rect)
{
    if (rect.width() != GetDrawingRect().width()) {
        DropAllLayouts();
    }
    drawingRect_ = rect;
    Refresh();
}

QMargins WordWrappedTextInteractor::GetWindowMargins() const
{
    return {};
}

std::vector<qreal> WordWrappedTextInteractor::GetRowHeights()
{
    std::vector<qreal> heights;
    if (partition_ != nullptr) {
        for (const auto& element : partition_->GetElements()) {
            for (const auto& row : LayoutOf(*element).Rows()) {
                heights.push_back(row.Height());
            }
            heights.back() += InterLineSpaceOf(*element);
        }
    }
    return heights;
}

void WordWrappedTextInteractor::DrawRows(QPainter& painter, std::size_t firstRow, std::size_t endRow, QPointF topLeft)
{
    if (partition_ == nullptr || firstRow >= endRow) {
        return;
    }
    RowPlace place{partition_->GetElements().front().get(), 0};
    for (std::size_t row = 0; row < firstRow && NextRow(place); ++row) {
    }
    qreal y = topLeft.y();
    for (std::size_t row = firstRow; row < endRow; ++row) {
        const ElementLayout& layout = LayoutOf(*place.element);
        layout.DrawRow(painter, place.row, QPointF(topLeft.x(), y));
        y += layout.Rows()[place.row].Height();
        if (place.row + 1 == layout.Rows().size()) {
            const qreal space = InterLineSpaceOf(*place.element);
            DrawInterLineSpace(painter, *place.element, QRectF(topLeft.x(), y, GetLayoutWidth(), space));
            y += space;
        }
        if (!NextRow(place)) {
            return;
        }
    }
}

void WordWrappedTextInteractor::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    if (store_ == nullptr) {
        return;
    }
    RunGuarded([&] {
        PreUpdate();
        DrawingStarted();
        const RowPlace caret = RowOfPosition(caret_);
        WalkRowsInWindow([&](const RowPlace& place, const ElementLayout& layout, qreal top) {
            const ElementLayout::Row& row = layout.Rows()[place.row];
            if (selectionShown_) {
                painter.fillRect(RangeInRow(place, layout, top, {GetSelectionStart(), GetSelectionEnd()}),
                                 palette().highlight());
            }
            layout.DrawRow(painter, place.row, QPointF(TextLeft(), top));
            if (caret.element == place.element && caret.row == place.row) {
                const QPointF at(TextLeft() + layout.XOf(caret_ - place.element->GetStart()), top);
                if (!composition_.isEmpty()) {
                    DrawComposition(painter, at, row.ascent);
                } else if (hasFocus() && caretShown_) {
                    painter.fillRect(QRectF(at.x(), top, 1, row.Height()), palette().text());
                }
            }
            DrawSpaceAfter(painter, place, layout, top + row.Height());
            return true;
        });
    });
}

void WordWrappedTextInteractor::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    drawingRect_.reset();
    DropAllLayouts();
}

void WordWrappedTextInteractor::UpdateScrollBar()
{
    const auto clamp = [](std::size_t position) { return static_cast<int>(std::min<std::size_t>(position, INT_MAX)); };
    WriteVerticalScrollBar(clamp(store_ != nullptr ? store_->GetLength() : 0), clamp(topPosition_));
}

void WordWrappedTextInteractor::WriteVerticalScrollBar(int maximum, int value)
{
    settingScrollBar_ = true;
    verticalScrollBar()->setRange(0, maximum);
    verticalScrollBar()->setValue(value);
    settingScrollBar_ = false;
}

int WordWrappedTextInteractor::ReadVerticalScrollBar() const
{
    return verticalScrollBar()->value();
}

bool WordWrappedTextInteractor::HasVerticalScrollBar() const
{
    return scrollBarMode_ != ScrollBarMode::Never;
}

void WordWrappedTextInteractor::SetScrollBarMode(ScrollBarMode mode)
{
    scrollBarMode_ = mode;
    const Qt::ScrollBarPolicy policies[] = {Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff};
    setVerticalScrollBarPolicy(policies[static_cast<int>(mode)]);
}

void WordWrappedTextInteractor::Refresh()
{
    Refresh(updateMode_);
}

void WordWrappedTextInteractor::Refresh(UpdateMode mode)
{
    if (mode == UpdateMode::None) {
        return;
    }
    if (holdCount_ > 0) {
        refreshHeld_ = true;
    } else if (mode == UpdateMode::Immediate) {
        viewport()->repaint();
    } else {
        viewport()->update();
    }
}

void WordWrappedTextInteractor::HoldRefreshes()
{
    ++holdCount_;
}

void WordWrappedTextInteractor::FlushRefreshes()
{
    if (holdCount_ > 0 && --holdCount_ == 0 && refreshHeld_) {
        refreshHeld_ = false;
        viewport()->update();
    }
}

void WordWrappedTextInteractor::scrollContentsBy(int, int)
{
    if (!settingScrollBar_)
        FollowVerticalScrollBar();
}

void WordWrappedTextInteractor::FollowVerticalScrollBar()
{
    if (store_ == nullptr)
        return;
    topPosition_ = RowStart(RowOfPosition(static_cast<std::size_t>(std::max(ReadVerticalScrollBar(), 0))));
    Refresh();
}

std::size_t WordWrappedTextInteractor::NextCaretStop(std::size_t position) const
{
    if (position >= store_->GetLength()) {
        return store_->GetLength();
    }
    const bool pair = position + 1 < store_->GetLength() && IsLeadSurrogate(store_->GetCharAt(position)) &&
                      IsTrailSurrogate(store_->GetCharAt(position + 1));
    return position + (pair ? 2 : 1);
}

std::size_t WordWrappedTextInteractor::PreviousCaretStop(std::size_t position) const
{
    if (position == 0) {
        return 0;
    }
    const bool pair = position >= 2 && IsTrailSurrogate(store_->GetCharAt(position - 1)) &&
                      IsLeadSurrogate(store_->GetCharAt(position - 2));
    return position - (pair ? 2 : 1);
}

void WordWrappedTextInteractor::MoveCaret(std::size_t position, bool extend)
{
    caret_ = position;
    if (!extend) {
        anchor_ = position;
    }
    Refresh();
    SelectionChanged();
    emit selectionChanged();
}

void WordWrappedTextInteractor::keyPressEvent(QKeyEvent* event)
{
    if (store_ == nullptr) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    RunGuarded([&] { HandleKey(*event); });
}

void WordWrappedTextInteractor::HandleKey(QKeyEvent& event)
{
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    const bool alt = event.modifiers().testFlag(Qt::AltModifier);
    const bool selection = anchor_ != caret_;
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (selection) {
            ReplaceSelection(u"");
        } else if (event.key() == Qt::Key_Backspace) {
            TypeOver(PreviousCaretStop(caret_), caret_, u"");
        } else {
            TypeOver(caret_, NextCaretStop(caret_), u"");
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnTypedNormalCharacter(u"\n", shift, control, alt);
        return;
    case Qt::Key_Tab:
        if (tabMovesFocus_) {
            QAbstractScrollArea::focusNextPrevChild(!shift);
        } else {
            OnTypedNormalCharacter(u"\t", shift, control, alt);
        }
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int rows = std::max(1, static_cast<int>(GetRowsInWindow()) - 1);
        const bool down = event.key() == Qt::Key_PageDown;
        RowPlace place = RowOfPosition(caret_);
        const qreal x = LayoutOf(*place.element).XOf(caret_ - place.element->GetStart());
        for (int row = 0; row < rows && (down ? NextRow(place) : PreviousRow(place)); ++row) {
        }
        ScrollByRows(down ? rows : -rows);
        const std::size_t target = place.element->GetStart() + LayoutOf(*place.element).PositionAt(place.row, x);
        MoveCaretByUser(AdjustCaretMovement(target, CaretMovement::Other), shift);
        return;
    }
    case Qt::Key_Left:
        if (selection && !shift) {
            MoveCaretByUser(GetSelectionStart(), false);
        } else {
            MoveCaretByUser(control ? AdjustCaretMovement(PreviousWordStart(*store_, caret_), CaretMovement::Other)
                                    : AdjustCaretMovement(PreviousCaretStop(caret_), CaretMovement::CharacterBackward),
                            shift);
        }
        return;
    case Qt::Key_Right:
        if (selection && !shift) {
            MoveCaretByUser(GetSelectionEnd(), false);
        } else {
            MoveCaretByUser(control ? AdjustCaretMovement(NextWordStart(*store_, caret_), CaretMovement::Other)
                                    : AdjustCaretMovement(NextCaretStop(caret_), CaretMovement::CharacterForward),
                            shift);
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        RowPlace place = RowOfPosition(caret_);
        const qreal x = LayoutOf(*place.element).XOf(caret_ - place.element->GetStart());
        const bool moved = event.key() == Qt::Key_Up ? PreviousRow(place) : NextRow(place);
        if (moved) {
            const std::size_t target = place.element->GetStart() + LayoutOf(*place.element).PositionAt(place.row, x);
            MoveCaretByUser(AdjustCaretMovement(target, CaretMovement::Other), shift);
        }
        return;
    }
    case Qt::Key_Home:
        MoveCaretByUser(AdjustCaretMovement(RowStart(RowOfPosition(caret_)), CaretMovement::RowStart), shift);
        return;
    case Qt::Key_End: {
        const RowPlace place = RowOfPosition(caret_);
        const ElementLayout& layout = LayoutOf(*place.element);
        const std::size_t target = place.element->GetStart() + layout.PositionAt(place.row, layout.Rows()[place.row].width);
        MoveCaretByUser(AdjustCaretMovement(target, CaretMovement::Other), shift);
        return;
    }
    default:
        break;
    }
    if (IsTypedText(event.text()) && !control) {
        OnTypedNormalCharacter(event.text().toStdU16String(), shift, control, alt);
        return;
    }
    event.ignore();
}

void WordWrappedTextInteractor::mousePressEvent(QMouseEvent* event)
{
    if (store_ == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    RunGuarded([&] {
        const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
        if (allowDragAndDrop_ && !shift && IsDragStartPoint(event->position())) {
            dragStart_ = event->position().toPoint();
            return;
        }
        dragStart_.reset();
        MoveCaretByUser(GetPositionFromPoint(event->position()), shift);
    });
}

void WordWrappedTextInteractor::mouseMoveEvent(QMouseEvent* event)
{
    if (store_ == nullptr || !event->buttons().testFlag(Qt::LeftButton)) {
        return;
    }
    RunGuarded([&] {
        if (!dragStart_) {
            const qreal y = event->position().y();
            if (y < 0 || y > viewport()->height()) {
                ScrollByRows(y < 0 ? -1 : 1);
            }
            MoveCaretByUser(GetPositionFromPoint(event->position()), true);
        } else if ((event->position().toPoint() - *dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
            dragStart_.reset();
            StartDrag();
        }
    });
}

void WordWrappedTextInteractor::mouseReleaseEvent(QMouseEvent* event)
{
    if (store_ == nullptr || !dragStart_) {
        return;
    }
    dragStart_.reset();
    RunGuarded([&] { MoveCaretByUser(GetPositionFromPoint(event->position()), false); });
}

namespace {

// The private format that tells a drop which store and range a drag came from.
const QString kDragOrigin = QStringLiteral("application/x-textkit-drag-origin");

} // namespace

std::unique_ptr<QMimeData> WordWrappedTextInteractor::MakeDragPackage() const
{
    auto package = std::make_unique<QMimeData>();
    externalizer_->ExternalizeText(*package, GetTextRange(GetSelectionStart(), GetSelectionEnd()));
    const QString origin = QStringLiteral("%1 %2 %3")
                               .arg(reinterpret_cast<quintptr>(store_))
                               .arg(GetSelectionStart())
                               .arg(GetSelectionEnd());
    package->setData(kDragOrigin, origin.toLatin1());
    return package;
}

// The range a package was dragged from when it came from this view's store.
std::optional<TextRange> WordWrappedTextInteractor::DraggedFromThisStore(const QMimeData& package) const
{
    const QList<QByteArray> parts = package.data(kDragOrigin).split(' ');
    if (parts.size() != 3 || parts[0].toULongLong() != reinterpret_cast<quintptr>(store_)) {
        return std::nullopt;
    }
    const TextRange range{parts[1].toULongLong(), parts[2].toULongLong()};
    if (range.start >= range.end || range.end > store_->GetLength()) {
        return std::nullopt;
    }
    return range;
}

void WordWrappedTextInteractor::StartDrag()
{
    const TextRange dragged{GetSelectionStart(), GetSelectionEnd()};
    droppedInside_ = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(MakeDragPackage().release());
    const Qt::DropActions actions = IsEditable() ? Qt::CopyAction | Qt::MoveAction : Qt::CopyAction;
    if (drag->exec(actions, Qt::CopyAction) == Qt::MoveAction && !droppedInside_ && IsEditable()) {
        ReplaceAsCommand(dragged.start, dragged.end, u"", GetUndoCommandNames().drag);
    }
}

bool WordWrappedTextInteractor::AcceptDrop(const QMimeData& package)
{
    return internalizer_->CanInternalize(package);
}

void WordWrappedTextInteractor::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void WordWrappedTextInteractor::dragMoveEvent(QDragMoveEvent* event)
{
    if (store_ != nullptr && IsEditable() && AcceptDrop(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void WordWrappedTextInteractor::dropEvent(QDropEvent* event)
{
    if (store_ == nullptr || !IsEditable() || !AcceptDrop(*event->mimeData())) {
        event->ignore();
        OnBadUserInput();
        return;
    }
    RunGuarded([&] {
        DropHere(*event->mimeData(), GetPositionFromPoint(event->position()), event->dropAction() == Qt::MoveAction);
    });
    event->acceptProposedAction();
}

void WordWrappedTextInteractor::DropHere(const QMimeData& package, std::size_t position, bool move)
{
    if (const auto dragged = DraggedFromThisStore(package); dragged && move) {
        droppedInside_ = true;
        MoveWithinStore(*dragged, position);
        return;
    }
    std::optional<std::u16string> text = internalizer_->InternalizeText(package);
    if (!text) {
        OnBadUserInput();
        return;
    }
    if (smartCutAndPaste_) {
        text = SmartPasteText(*store_, position, position, *text);
    }
    ReplaceAsCommand(position, position, *text, GetUndoCommandNames().drop);
    SetSelection(position, position + text->size());
}

// A drag and drop within the store: the dragged text leaves its place and goes to the drop
// point as one undo level. A drop onto the dragged text itself changes nothing.
void WordWrappedTextInteractor::MoveWithinStore(TextRange dragged, std::size_t position)
{
    if (position >= dragged.start && position <= dragged.end) {
        return;
    }
    const std::u16string text = store_->CopyOut(dragged.start, dragged.end);
    const TextRange cut = smartCutAndPaste_ ? SmartCutRange(*store_, dragged.start, dragged.end) : dragged;
    const UndoCommandNames& names = GetUndoCommandNames();
    if (undo_ != nullptr) {
        undo_->BeginCommandGroup(names.dragAndDrop);
    }
    struct GroupEnd {
        MultiLevelUndoCommandHandler* undo;
        ~GroupEnd()
        {
            if (undo != nullptr) {
                undo->EndCommandGroup();
            }
        }
    } groupEnd{undo_};
    ReplaceAsCommand(cut.start, cut.end, u"", names.drag);
    std::size_t at = position;
    if (at > cut.end) {
        at -= cut.end - cut.start;
    } else if (at > cut.start) {
        at = cut.start;
    }
    const std::u16string inserted = smartCutAndPaste_ ? SmartPasteText(*store_, at, at, text) : text;
    ReplaceAsCommand(at, at, inserted, names.drop);
    SetSelection(at, at + inserted.size());
}

void WordWrappedTextInteractor::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (store_ == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    RunGuarded([&] {
        const TextRange word = GetWordBounds(*store_, GetPositionFromPoint(event->position()));
        SetSelection(word.start, word.end);
    });
}

} // namespace textkit
