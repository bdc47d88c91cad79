// The quick translator's two text panes: a styled, word-wrapped view over a text store of
// its own with a 10-level undo history, the edit commands, the typing, right-click and drop
// rules, a grey background while read-only, and the two underlines that show which sentence
// and word of the other pane correspond to the selection (Correspondence.h). A pane tells
// its owner (the main window) when its text is about to change and has changed.
#pragma once

#include "quick/Correspondence.h"

#include "platform/textkit/view/StyleMarker.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"
#include "platform/ui/CommandTarget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace textkit {
class MultiLevelUndoCommandHandler;
class TextStore;
} // namespace textkit

namespace quick {

class MainWindowEditView;

// The command a pane sends to its frame for the context menu.
inline constexpr unsigned ID_SHOW_PANE_CONTEXT_MENU = 5014;

// Underline in red, over the word (priority 2).
class WordHilightStyleMarker : public textkit::TrivialFontSpecStyleMarker {
public:
    WordHilightStyleMarker();
};

// Underline in blue (black when the window text is not black), over the sentence (priority 1).
class SentenceHilightStyleMarker : public textkit::TrivialFontSpecStyleMarker {
public:
    SentenceHilightStyleMarker();
};

// Names the panes' undoable actions (typing, cut, clear, paste, drag, drop, drag and drop)
// in the interface language of the index: 0 English, 1 Japanese, any other Spanish.
void SetPaneUndoCommandNames(int languageIndex);

// What a pane needs of the window that holds it.
class PaneOwner {
public:
    virtual ~PaneOwner() = default;
    virtual MainWindowEditView* SourcePane() const = 0;
    // The pane the translation is written to.
    virtual MainWindowEditView* ResultPane() const = 0;
    virtual const CorrespondenceRecord& Correspondences() const = 0;
    // Whether correspondences are shown at all.
    virtual bool ShowCorrespondence() const = 0;
    // The source pane's text is about to change, and has changed.
    virtual void NoteSourceAboutToChange() = 0;
    virtual void NoteSourceChanged() = 0;
    // A pane is about to write its selection to the clipboard.
    virtual void NotePaneCopy() {}
    // Where the context menu a pane asks for is to open (a global point).
    virtual void NoteContextMenuPoint(const QPoint& /*at*/) {}

    // The sentence and word at `position` of the pane (-1: its selection start).
    bool FindCorrespondence(CorrespondenceState& state, const MainWindowEditView& pane, std::int64_t position) const;
};

class MainWindowEditView : public textkit::WordWrappedTextInteractor, public ui::CommandTarget {
    Q_OBJECT

public:
    // Reads "AllowSmartCutAndPaste" and "AllowDragAndDropOfText" once, here.
    MainWindowEditView(PaneOwner& owner, bool isSource, QWidget* parent = nullptr);
    ~MainWindowEditView() override;

    bool IsSource() const { return isSource_; }
    PaneOwner& Owner() const { return owner_; }
    textkit::MultiLevelUndoCommandHandler& GetUndoHandler() const { return *undo_; }

    // Read-only with the grey background, or editable with the window's.
    void SetReadOnlyStyle(bool readOnly);

    // The program's own changes: not treated as the user's edits.
    void SetPaneText(std::u16string_view text);
    void AppendText(std::u16string_view text);
    // `count` characters from `start` (both cut to the text) become the text.
    void ReplacePaneText(std::size_t start, std::size_t count, std::u16string_view text);
    // `count` characters from `start`; -1 up to the end, 0 or less (else) the empty text.
    std::u16string GetPaneText(std::size_t start = 0, std::int64_t count = -1) const;
    int ProgrammaticChanges() const { return programmatic_; }
    // The font preference (a language name) whose font the pane shows.
    void SetFontPreferenceName(std::string name) { fontPreferenceName_ = std::move(name); }
    const std::string& FontPreferenceName() const { return fontPreferenceName_; }

    // Looks up both ends of the selection and moves the underlines of both panes when
    // something changed (or when forced).
    void UpdateCorrespondenceHighlight(bool force);
    void ApplyCorrespondenceHighlight(const CorrespondenceState& start, const CorrespondenceState& end);
    const CorrespondenceState& LastStart() const { return lastStart_; }
    const CorrespondenceState& LastEnd() const { return lastEnd_; }
    const WordHilightStyleMarker& WordMarker() const { return wordMarker_; }
    const SentenceHilightStyleMarker& SentenceMarker() const { return sentenceMarker_; }

    void OnTypedNormalCharacter(std::u16string_view text, bool shift, bool control, bool alt) override;

protected:
    // Tells the owner of the copy about to be written, so that a window that takes its source
    // from the clipboard does not take this copy.
    bool CopyStep() override;
    void DidUpdateText(const textkit::UpdateInfo& update) override;
    void SelectionChanged() override;
    bool AcceptDrop(const QMimeData& package) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class ChangeWatch;
    class ProgramChange;

    void AddEditCommands();
    bool DragSelectTest(QPointF point);

    PaneOwner& owner_;
    bool isSource_;
    bool allowDragAndDrop_;
    std::unique_ptr<textkit::TextStore> store_;
    std::unique_ptr<textkit::MultiLevelUndoCommandHandler> undo_;
    std::unique_ptr<ChangeWatch> changeWatch_;
    WordHilightStyleMarker wordMarker_;
    SentenceHilightStyleMarker sentenceMarker_;
    CorrespondenceState lastStart_;
    CorrespondenceState lastEnd_;
    int programmatic_ = 0;
    std::string fontPreferenceName_;
};

} // namespace quick
