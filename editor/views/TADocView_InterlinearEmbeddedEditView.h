// One sentence side in the interlinear layout: a borderless, read-only word-wrapped pane
// over a store of its own holding a copy of the side's text without its leading white
// space, so nothing done in it can reach the document. It is one of the document's views
// while it exists; its keys scroll its owner, and taking the focus makes it the owner's
// current pane and the frame's active view. While it does not have the focus its selection
// is outlined rather than filled, and dropped data is refused. A printing pane is none of
// the document's views; it only measures and draws its text into a printer's painter,
// without its background.
#pragma once

#include "editor/views/TADocView_Interlinear.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"
#include "platform/ui/ViewBase.h"

#include <cstddef>
#include <string>

namespace editor {

class TADocView_Interlinear::EmbeddedEditView final : public ui::ViewOn<textkit::WordWrappedTextInteractor> {
public:
    // The pane's width less these margins is where its text wraps.
    static constexpr int kSideMargin = 2;

    EmbeddedEditView(TADocView_Interlinear& owner, std::size_t sentence, bool sourceSide, QWidget* parent,
                     bool printing = false);
    // Leaves the frame's active view to the owner's window first when it held that role.
    ~EmbeddedEditView() override;

    std::size_t GetSentenceIndex() const { return sentence_; }
    bool IsSourceSide() const { return sourceSide_; }

    bool IsPrinting() const { return printing_; }

    // Replaces the whole text with the sentence side's trimmed text; a printing pane leaves
    // out the grouping marks when "ShowDelimitersWhenPrinting" is false.
    void ReloadText();
    // Draws all its rows with the pane's top left corner at `topLeft`, without background.
    void PrintText(QPainter& painter, QPoint topLeft);
    // The document's font of the side on the whole text, in black.
    void ApplyFont();
    // Moves the pane to the rectangle; its text wraps at the rectangle's width.
    void Place(const QRect& rect);
    // The height of all its rows at its width.
    int GetRowsHeight();
    // The selected text, or with wordAtSelection the word holding the selection's start.
    std::u16string GetSelectedText(bool wordAtSelection) const;

    bool OnCmdMsg(const ui::CommandRequest& request) override;

protected:
    QMargins GetWindowMargins() const override;
    bool AcceptDrop(const QMimeData&) override { return false; }
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TADocView_Interlinear& owner_;
    std::size_t sentence_;
    bool sourceSide_;
    bool printing_;
    textkit::TextStore store_;
};

} // namespace editor
