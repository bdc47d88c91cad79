// The interactor's drag and drop: dragging the selection out as a package that says which store
// and range it came from, and dropping packages in, a drop from the same store moving the text
// as one undo level.
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/UndoCommandNames.h"
#include "platform/textkit/view/EventGuard.h"
#include "platform/textkit/view/FlavorPackage.h"

#include <QDrag>
#include <QDropEvent>

namespace textkit {

namespace {

// The private format that tells a drop which store and range a drag came from.
const QString kDragOrigin = QStringLiteral("application/x-textkit-drag-origin");

} // namespace

bool WordWrappedTextInteractor::IsDragStartPoint(QPointF point)
{
    return anchor_ != caret_ && GetSelectionRegion().contains(point.toPoint());
}

std::unique_ptr<QMimeData> WordWrappedTextInteractor::MakeDragPackage() const
{
    std::unique_ptr<QMimeData> package = PackageSelection();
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

// A move out of an editable view deletes the dragged text, unless our own drop moved it already.
void WordWrappedTextInteractor::StartDrag()
{
    const TextRange dragged = SelectedRange();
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

// The dropped text is inserted at position and selected.
void WordWrappedTextInteractor::DropHere(const QMimeData& package, std::size_t position, bool move)
{
    if (const auto dragged = DraggedFromThisStore(package); dragged && move) {
        droppedInside_ = true;
        MoveWithinStore(*dragged, position);
        return;
    }
    if (const auto inserted = InsertPackage(&package, {position, position}, GetUndoCommandNames().drop)) {
        SetSelection(position, position + *inserted);
    }
}

// A drag and drop within the store: the dragged text leaves its place and goes to the drop
// point as one undo level. A drop onto the dragged text itself changes nothing.
void WordWrappedTextInteractor::MoveWithinStore(TextRange dragged, std::size_t position)
{
    if (position >= dragged.start && position <= dragged.end) {
        return;
    }
    const std::u16string text = store_->CopyOut(dragged.start, dragged.end);
    const TextRange cut = CutRange(dragged);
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
    const std::u16string inserted = PasteText({at, at}, text);
    ReplaceAsCommand(at, at, inserted, names.drop);
    SetSelection(at, at + inserted.size());
}

} // namespace textkit
