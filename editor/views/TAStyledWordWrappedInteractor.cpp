/*
 * Connects an editor pane to the typing queue, the preferences, the clipboard converters and the
 * list of live panes. Typed text enters at OnTypedNormalCharacter, which either queues it or
 * passes it to TypeCharacterIntoPane; ReplayDeferredTyping sends queued text back through the
 * event loop to the same entry. Focus changes switch between the kit's filled selection and the
 * outline that is painted after the kit's own drawing.
 */
#include "editor/views/TAStyledWordWrappedInteractor.h"

#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/views/PaneTyping.h"
#include "editor/views/TAFlavorPackageInternalizer.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/WordBreaker.h"
#include "platform/textkit/view/EventGuard.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace editor {
namespace {

std::vector<TAStyledWordWrappedInteractor*>& Panes()
{
    // The list is built on first use, so it is ready whenever the first pane registers itself.
    static std::vector<TAStyledWordWrappedInteractor*> panes;
    return panes;
}

bool ReadPreference(const char* name, bool defaultValue)
{
    TranslatorAssistantPrefFile prefs;
    // The default goes in first and stands unless ReadBool writes another value.
    bool value = defaultValue;
    prefs.ReadBool(name, value);
    return value;
}

} // namespace

class TAStyledWordWrappedInteractor::TypedTextEvent : public QEvent {
public:
    explicit TypedTextEvent(TypedText typed) : QEvent(TypedTextEventType()), typed(std::move(typed)) {}
    TypedText typed;
};

QEvent::Type TAStyledWordWrappedInteractor::TypedTextEventType()
{
    // The static makes Qt hand out the number once; later calls must return the same one, or
    // event() would not recognize posted typing.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TAStyledWordWrappedInteractor::TAStyledWordWrappedInteractor(QWidget* parent) : WordWrappedTextInteractor(parent)
{
    SetExternalizer(std::make_shared<TAFlavorPackageExternalizer>());
    // Installs the first internalizer; without this call the pane would keep the one its base
    // class set up.
    SetCodePage(codePage_);
    LoadEditingPrefs();
    Panes().push_back(this);
    SetScrollBarMode(ScrollBarMode::Always);
    SetSelectionShown(hasFocus());
}

TAStyledWordWrappedInteractor::~TAStyledWordWrappedInteractor()
{
    std::erase(Panes(), this);
}

const std::vector<TAStyledWordWrappedInteractor*>& TAStyledWordWrappedInteractor::LivePanes()
{
    // This is the live list itself, not a copy. Making or destroying a pane while walking it
    // invalidates the iterators.
    return Panes();
}

void TAStyledWordWrappedInteractor::SetCodePage(UINT codePage)
{
    codePage_ = codePage;
    // The internalizer takes its code page at construction, so a change of code page needs a new
    // one.
    SetInternalizer(std::make_shared<TAFlavorPackageInternalizer>(codePage_));
}

void TAStyledWordWrappedInteractor::LoadEditingPrefs()
{
    SetSmartCutAndPaste(ReadPreference("AllowSmartCutAndPaste", true));
    dragAndDropAllowed_ = ReadPreference("AllowDragAndDropOfText", true);
    SetAllowDragAndDrop(dragAndDropAllowed_);
}

void TAStyledWordWrappedInteractor::ReplayDeferredTyping()
{
    // Qt owns a posted event and deletes it after delivery. The text is delivered after this
    // method returns, and if typing is being deferred again by then, it goes back into the queue.
    for (TypedText& typed : deferred_)
        QCoreApplication::postEvent(this, new TypedTextEvent(std::move(typed)));
    deferred_.clear();
}

void TAStyledWordWrappedInteractor::OnTypedNormalCharacter(std::u16string_view text, bool shift, bool control,
                                                          bool alt)
{
    if (deferTyping_) {
        deferred_.push_back({std::u16string(text), shift, control, alt});
        return;
    }
    TypeCharacterIntoPane(*this, text, shift, control, alt);
}

void TAStyledWordWrappedInteractor::TypeIntoKit(std::u16string_view text, bool shift, bool control, bool alt)
{
    // The qualified call bypasses this class's override, which would queue the text or send it to
    // TypeCharacterIntoPane again.
    WordWrappedTextInteractor::OnTypedNormalCharacter(text, shift, control, alt);
}

std::u16string TAStyledWordWrappedInteractor::GetSelectedText(bool wholeWordAtCaret) const
{
    textkit::TextStore* store = GetTextStore();
    if (store == nullptr)
        return {};
    // An empty store skips the word search and yields an empty copy below.
    if (GetSelectionStart() == GetSelectionEnd() && wholeWordAtCaret && store->GetLength() > 0) {
        const textkit::TextRange word = textkit::GetWordBounds(*store, GetSelectionStart());
        return store->CopyOut(word.start, word.end);
    }
    return store->CopyOut(GetSelectionStart(), GetSelectionEnd());
}

bool TAStyledWordWrappedInteractor::event(QEvent* event)
{
    if (event->type() != TypedTextEventType())
        return WordWrappedTextInteractor::event(event);
    const TypedText& typed = static_cast<TypedTextEvent*>(event)->typed;
    textkit::RunGuarded([&] { OnTypedNormalCharacter(typed.text, typed.shift, typed.control, typed.alt); });
    return true;
}

void DrawSelectionOutline(textkit::WordWrappedTextInteractor& view)
{
    const bool nothingSelected = view.GetSelectionStart() == view.GetSelectionEnd();
    if (view.GetSelectionShown() || view.GetTextStore() == nullptr || nothingSelected)
        return;
    // The region may consist of several rectangles; simplified() joins them so that the edges
    // between them are not drawn.
    QPainterPath outline;
    outline.addRegion(view.GetSelectionRegion());
    QPainter painter(view.viewport());
    painter.setPen(QPen(view.palette().highlight(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline.simplified());
}

void TAStyledWordWrappedInteractor::paintEvent(QPaintEvent* event)
{
    // The base must paint first, or its drawing would cover the outline.
    WordWrappedTextInteractor::paintEvent(event);
    DrawSelectionOutline(*this);
}

void TAStyledWordWrappedInteractor::focusInEvent(QFocusEvent* event)
{
    // The flag is set before the base handles the focus change, so the base already sees the new
    // state.
    SetSelectionShown(true);
    WordWrappedTextInteractor::focusInEvent(event);
}

void TAStyledWordWrappedInteractor::focusOutEvent(QFocusEvent* event)
{
    SetSelectionShown(false);
    WordWrappedTextInteractor::focusOutEvent(event);
}

void TAStyledWordWrappedInteractor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && GetTextStore() != nullptr) {
        textkit::RunGuarded([&] {
            // A press on a draggable selection leaves it alone; elsewhere the caret moves before
            // the base sees the press, so the base works with the new position.
            if (!(dragAndDropAllowed_ && IsDragStartPoint(event->position()))) {
                const std::size_t position = GetPositionFromPoint(event->position());
                SetSelection(position, position);
            }
        });
    }
    WordWrappedTextInteractor::mousePressEvent(event);
}

} // namespace editor
