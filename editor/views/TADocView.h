// One way of laying out a translation document inside its host view (raw source, raw
// translation, side by side, interlinear): the operations the host asks of it, and its
// attachment to the host's controller. Attaching opens the layout (its window becomes a
// child of the host's window, it joins the document's views and watches the sentence
// database); detaching closes it again. The common steps of opening, closing and command
// routing are given here for every kind to use.
#pragma once

#include "editor/document/SentenceSelection.h"

#include "platform/base/Types.h"

#include <QRect>

#include <cstdint>
#include <ostream>
#include <string>

namespace ui {
struct CommandRequest;
class View;
} // namespace ui

namespace editor {

class SentenceDatabaseWatcher;
class TADocViewController;

class TADocView {
public:
    // The control identifier of a layout's window inside its host.
    static constexpr int kViewWindowId = 666;

    TADocView(const TADocView&) = delete;
    TADocView& operator=(const TADocView&) = delete;
    // A kind still attached here could not close any more: every kind detaches in its own
    // destructor (Detach), while its members exist.
    virtual ~TADocView() = default;

    // The layout's window, which the host activates in its frame and sizes to its own; null
    // while closed.
    virtual ui::View* GetViewWindow() const = 0;
    // Leaves the sentence database and the document and destroys the window.
    virtual void CloseView() = 0;
    // Makes the window in the host, joins the document and the database's watchers, and
    // restores the selection when one is given that is not the empty selection.
    virtual void OpenView(const SentenceSelection* selection) = 0;
    // The layout's selection, or the empty selection.
    virtual SentenceSelection GetSelection() const = 0;
    // The sentence and offset under the mouse pointer as a caret (start = end, count 1);
    // the empty selection when the pointer is over no sentence's text.
    virtual SentenceSelection GetPositionUnderMouse() const = 0;
    // The screen rectangle bounding the text between two positions of the side's text.
    virtual QRect GetRangeScreenRect(std::int32_t side, std::int32_t from, std::int32_t to) const = 0;
    // Selects the whole sentence and scrolls it into view.
    virtual void SelectSentence(std::uint32_t index) = 0;
    // Selects the characters from..to of the sentence's source (translation) text and
    // scrolls them into view when asked. Here: nothing.
    virtual void SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll);
    virtual void SelectTranslationRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll);
    // Writes what the layout shows as 8-bit text in the code page.
    virtual void WriteText(std::ostream& output, UINT codePage) = 0;
    // Marks afresh the words and sentences that correspond to the document's selection.
    virtual void UpdateCorrespondenceHighlights() = 0;
    // The selected text of the side (0 source, 1 translation), or with wordAtSelection the
    // word that holds the selection start; empty when the layout shows no such selection.
    virtual std::u16string GetSelectedText(std::int32_t side, bool wordAtSelection) const = 0;
    // Takes the controller's fonts and languages afresh and lays the text out again.
    virtual void ApplyFonts() = 0;

    // Attaches to another controller: the same one changes nothing; a held one is left
    // first (CloseView); a new one opens the layout with the selection.
    void SetController(TADocViewController* controller, const SentenceSelection* selection);
    TADocViewController* GetController() const { return controller_; }
    // The controller's document went before the layout: the layout lets go of the
    // controller without closing, as nothing of the document is left to leave.
    void ForgetController() { controller_ = nullptr; }

protected:
    TADocView() = default;

    void Detach() { SetController(nullptr, nullptr); }
    // What every kind's OpenView does first: the window becomes the host's child with the
    // layout's control identifier, covering the host, joins the document's views, and the
    // watcher joins the sentence database's watchers.
    void EnterHost(ui::View& window, SentenceDatabaseWatcher& watcher) const;
    // What every kind's CloseView does before destroying its window: both undo histories
    // are cleared and the watcher leaves the sentence database.
    void LeaveHost(SentenceDatabaseWatcher& watcher) const;
    // Where the layout's window sends a command it does not handle itself: along the host
    // view's route. False when the layout is not attached.
    bool RouteToHost(const ui::CommandRequest& request) const;

private:
    TADocViewController* controller_ = nullptr;
};

} // namespace editor
