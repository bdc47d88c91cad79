// The editor's text pane: a styled, word-wrapped view of one of the document's text stores.
// It follows the editing preferences (smart cut and paste, dragging of text), belongs to the
// process-wide list of live panes while it exists, and while typing is deferred it keeps
// typed text in a queue that it later replays, in order, as posted events.
#pragma once

#include "platform/base/Types.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include <QEvent>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// Draws the selection of a view that does not show it (a pane without the focus) as an
// outline in the highlight colour, over what the view painted.
void DrawSelectionOutline(textkit::WordWrappedTextInteractor& view);

class TAStyledWordWrappedInteractor : public textkit::WordWrappedTextInteractor {
public:
    explicit TAStyledWordWrappedInteractor(QWidget* parent = nullptr);
    ~TAStyledWordWrappedInteractor() override;

    // Every pane that exists, in the order they were made.
    static const std::vector<TAStyledWordWrappedInteractor*>& LivePanes();

    // Reads "AllowSmartCutAndPaste" and "AllowDragAndDropOfText" (both default true) from the
    // editor's preference file and applies them.
    void LoadEditingPrefs();
    bool IsDragAndDropAllowed() const { return dragAndDropAllowed_; }

    // While typing is deferred, typed text waits in the queue.
    void SetDeferTyping(bool defer) { deferTyping_ = defer; }
    bool IsDeferringTyping() const { return deferTyping_; }
    std::size_t CountDeferredTyping() const { return deferred_.size(); }
    // Posts the queued typing to the pane as events, in the order it was typed, and empties
    // the queue.
    void ReplayDeferredTyping();
    void ClearDeferredTyping() { deferred_.clear(); }

    // Queued while typing is deferred, else typed through TypeCharacterIntoPane.
    void OnTypedNormalCharacter(std::u16string_view text, bool shift, bool control, bool alt) override;
    // The kit's own handling of typed text, which TypeCharacterIntoPane retries.
    void TypeIntoKit(std::u16string_view text, bool shift, bool control, bool alt);

    // The selected text; with wholeWordAtCaret and an empty selection, the word around the
    // caret.
    std::u16string GetSelectedText(bool wholeWordAtCaret) const;

    // The code page of 8-bit text pasted or dropped into the pane; pasted and dropped data go
    // through an internalizer in it, which refuses dropped files.
    void SetCodePage(UINT codePage);
    UINT GetCodePage() const { return codePage_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A right press first moves the caret to the point, except on a selection that could be
    // dragged.
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct TypedText {
        std::u16string text;
        bool shift = false;
        bool control = false;
        bool alt = false;
    };
    class TypedTextEvent;
    static QEvent::Type TypedTextEventType();

    bool deferTyping_ = false;
    std::vector<TypedText> deferred_;
    bool dragAndDropAllowed_ = true;
    UINT codePage_ = 0;
};

} // namespace editor
