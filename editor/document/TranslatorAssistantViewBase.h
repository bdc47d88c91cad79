// What the document needs of its host views before the editor's frame and views exist: a
// view shows the document in one of the named layouts ("SideBySide" and the others), which
// the document reads and sets by name, and hands the document's requests to that layout:
// the selection and its text, selecting a sentence or a range, refreshing the highlights
// and fonts, and writing the shown text.
#pragma once

#include "editor/document/SentenceSelection.h"

#include "platform/base/Types.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace editor {

class TranslatorAssistantViewBase : public ui::View {
public:
    using ui::View::View;

    virtual std::string GetLayoutName() const = 0;
    // A name the view does not know selects the raw source layout.
    virtual void SetLayoutByName(const std::string& name) = 0;

    // The layout's selection; the empty selection {3, 0, -1, -1, 1} without a layout.
    virtual SentenceSelection GetSelection() const = 0;
    // The selected text of the side (a SelectionSide), or with wordAtCaret the whole word
    // around the selection start; empty when the layout shows no pane of that side.
    virtual std::u16string GetSelectedText(std::int32_t side, bool wordAtCaret) const = 0;
    // Makes the sentence current, selecting and so showing it.
    virtual void SelectSentence(std::uint32_t index) = 0;
    // Selects the characters from..to of the sentence's source (translation) text, counted
    // from that sentence's start, and scrolls them into view when asked.
    virtual void SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll) = 0;
    virtual void SelectTranslationRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll) = 0;
    // The document forgot its remembered selections: the layout shows the words and
    // sentences that match the selection afresh.
    virtual void UpdateCorrespondenceHighlights() = 0;
    // The layout rebuilds its display from the document: fonts, layout information, the
    // part-of-speech mode.
    virtual void ApplyFonts() = 0;
    // Writes the layout's text, in the form shown, to the output in the code page.
    virtual void ExportText(std::ostream& output, UINT codePage) = 0;
    // The document is being destroyed, its text still there: the view lets go of what it
    // shows of it.
    virtual void DocumentGoing() {}
};

} // namespace editor
