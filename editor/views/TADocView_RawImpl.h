// What the raw layouts share: one side of the document (its text store and undo history
// themselves) in one editable, word-wrapped pane, with a mark at every sentence end, the
// sentences and the word that correspond to the document's selection highlighted, the
// selection mapped to sentences of the side, the mouse wheel in whole rows and the text's
// export. The kinds fix the side; the source kind adds Find Undefined Word.
#pragma once

#include "editor/document/SentenceDatabaseWatcher.h"
#include "editor/views/AccessProtectionOverrideHacker.h"
#include "editor/views/TADocView.h"
#include "editor/views/TAHilightStyleMarker.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace textkit {
class MultiLevelUndoCommandHandler;
class TextStore;
} // namespace textkit

namespace editor {

class SentenceInfo;
class TAStyledWordWrappedInteractor;

class TADocView_RawImpl : public TADocView, public SentenceDatabaseWatcher, public AccessProtectionOverrideHacker {
public:
    ~TADocView_RawImpl() override;

    ui::View* GetViewWindow() const override;
    void CloseView() override;
    void OpenView(const SentenceSelection* selection) override;
    SentenceSelection GetSelection() const override;
    SentenceSelection GetPositionUnderMouse() const override;
    QRect GetRangeScreenRect(std::int32_t side, std::int32_t from, std::int32_t to) const override;
    void SelectSentence(std::uint32_t index) override;
    // Writes the side's text in the code page, 8192 characters at a time, leaving out every
    // zero byte (so the sentence ends) and adding no line ends.
    void WriteText(std::ostream& output, UINT codePage) override;
    void UpdateCorrespondenceHighlights() override;
    std::u16string GetSelectedText(std::int32_t side, bool wordAtSelection) const override;
    void ApplyFonts() override;

    // A sentence went or came: the highlights follow.
    void DidRemoveSentence(std::size_t index) override;
    void DidInsertSentence(std::size_t index) override;

    // Printing prints the side's text wrapped at the page's width, by whole rows, with the header
    // and margins of the printing preferences. When the preferences leave out grouping
    // marks or sentence-end marks the pane shows a print copy of the text meanwhile; at the
    // end it shows its own store again with its sentence ends marked afresh, its drawing
    // rectangle, selection and first row as before.
    unsigned GetCurrentMessage() const override { return currentMessage_; }
    bool OnPreparePrinting(ui::PrintInfo& info) override;
    void OnBeginPrinting(QPainter& painter, ui::PrintInfo& info) override;
    void OnEndPrinting(QPainter& painter, ui::PrintInfo& info) override;
    void OnPrepareDC(QPainter& painter, ui::PrintInfo* info) override;
    void OnPrint(QPainter& painter, ui::PrintInfo& info) override;

    // Moves the word highlight over [start, start + length); a range that is empty or does
    // not lie in the text hides it.
    void SetWordHighlight(std::int32_t start, std::int32_t length);
    // Moves the sentence highlight over [start, start + length), cut at the text's end;
    // (-1, -1) hides it.
    void SetSentenceHighlight(std::int32_t start, std::int32_t length);
    // Puts a mark of this layout over each sentence end in [from, to) that has none, with
    // the database's tracking off meanwhile.
    void MarkSentenceEnds(std::size_t from, std::size_t to);

    // Runs the print command (57607 with the print dialog, 57608 at once).
    bool RunPrintCommand(unsigned command);

    // The pane, while open; for the layout's tests and printing.
    TAStyledWordWrappedInteractor* GetPane() const;
    const WordHilightStyleMarker& GetWordHighlight() const { return wordHighlight_; }
    const SentenceHilightStyleMarker& GetSentenceHighlight() const { return sentenceHighlight_; }

protected:
    explicit TADocView_RawImpl(bool sourceSide);

    bool IsSourceSide() const { return sourceSide_; }
    std::int32_t SideKind() const { return sourceSide_ ? eSelectionSource : eSelectionTranslation; }
    // Selects [from, to) of the side's text, clamped to the text, and scrolls to it when asked.
    void SelectTextRange(std::size_t from, std::size_t to, bool scroll);
    // Selects the characters from..to of the sentence, when it exists.
    void SelectInSentence(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll);
    // The side's range of the sentence (start, end of its marker, the end cut at the text's
    // length) and where its content ends, before its sentence end.
    std::size_t SentenceStart(const SentenceInfo& sentence) const;
    std::size_t SentenceEnd(const SentenceInfo& sentence) const;
    std::size_t ContentEnd(const SentenceInfo& sentence) const;
    std::size_t SentenceAt(std::size_t position) const;
    textkit::TextStore& Store() const;

private:
    class Pane;
    class Window;
    struct PrintState;

    void AttachHighlights();
    void DetachHighlights();
    // Removes and deletes this layout's sentence-end marks from the pane's store.
    void RemoveSentenceEndMarks();
    void FillPrintCopy(textkit::TextStore& copy, bool delimiters, bool separators) const;
    // The pane's store: the side's own, or the print copy while one is shown.
    textkit::TextStore& PaneStore() const;
    bool ShowsPrintCopy() const;
    void RestoreSelection(const SentenceSelection& selection);
    void MoveHighlight(TAHilightStyleMarker& marker, std::size_t start, std::size_t end);

    bool sourceSide_;
    Window* window_ = nullptr;
    WordHilightStyleMarker wordHighlight_;
    SentenceHilightStyleMarker sentenceHighlight_;
    unsigned currentMessage_ = 0;
    std::unique_ptr<PrintState> print_;
};

} // namespace editor
