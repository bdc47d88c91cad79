// The view of every translation document window: it draws nothing itself but hosts one
// layout (TADocView) of the kind it is set to, whose window covers it, and is that layout's
// controller, handing it the document's members. It switches layouts keeping the
// selection (the layout commands 31001-31006), forwards the document's requests to the
// current layout, names its layout for storage and opens further windows on its document
// (New Window, 32000, in the "DefaultView" layout).
#pragma once

#include "editor/document/TranslatorAssistantViewBase.h"
#include "editor/views/TADocViewController.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

namespace editor {

class TADocView;

class TranslatorAssistantView : public TranslatorAssistantViewBase, public TADocViewController {
public:
    // Starts without a layout, of the kind set for new views.
    explicit TranslatorAssistantView(QWidget* parent = nullptr);
    ~TranslatorAssistantView() override;

    std::uint32_t GetLayoutKind() const { return layoutKind_; }
    // The current layout, or null.
    TADocView* GetLayout() const { return layout_.get(); }

    // The document's requests, each handed to the current layout; without one nothing
    // happens, or the empty answer comes back.
    std::string GetLayoutName() const override;
    // Switches to the kind of the storage name (an unknown name is the raw source).
    void SetLayoutByName(const std::string& name) override;
    SentenceSelection GetSelection() const override;
    std::u16string GetSelectedText(std::int32_t side, bool wordAtCaret) const override;
    void SelectSentence(std::uint32_t index) override;
    void SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll) override;
    void SelectTranslationRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll) override;
    void UpdateCorrespondenceHighlights() override;
    void ApplyFonts() override;
    void ExportText(std::ostream& output, UINT codePage) override;
    // The layout goes before the document's text does.
    void DocumentGoing() override;

    // The controller, over the document the view shows.
    using ui::View::GetDocument;
    SentenceDatabase& GetSentenceDatabase() override;
    TranslatorAssistantDoc& GetDocument() override;
    ui::View& GetHostView() override { return *this; }
    textkit::MultiLevelUndoCommandHandler& GetSourceCommandHandler() override;
    textkit::MultiLevelUndoCommandHandler& GetTranslationCommandHandler() override;
    textkit::TextStore& GetSourceTextStore() override;
    textkit::TextStore& GetTranslationTextStore() override;
    void NoteSelectionChanged(const SentenceSelection& selection) override;
    SentenceSelection GetCurrentSelection() override;
    textkit::LogFont GetSourceFont() override;
    textkit::LogFont GetTranslationFont() override;
    std::u16string GetSourceLanguage() override;
    std::u16string GetTargetLanguage() override;
    bool IsPOSSettingMode() override;
    com::ComPtr<IDispatch> GetEngine() override;
    com::ComPtr<IDispatch> GetEngineSuitePreferences() override;
    // The document's: the dictionary browser's editor on that dictionary; the browser's
    // failures go to the caller.
    com::ComPtr<IUnknown> GetUserDictionaryEditor(const std::u16string& dictionaryPath) override;
    void SendFindUndefinedWordCommand() override;
    std::pair<std::int32_t, std::int32_t> GetCorrespondingWordRange(bool sourceSide) override;
    std::pair<std::int32_t, std::int32_t> GetSelectedSentencesRange(bool sourceSide) override;

    // Creates the first layout; a failure leaves the view without one. The document's
    // modified flag stays as it was.
    void OnInitialUpdate() override;
    // Activating this view activates its layout's window and tells the document that the
    // selection may have changed; so does activating its frame.
    void OnActivateView(bool activate, ui::ViewBase* activated, ui::ViewBase* deactivated) override;
    void OnActivateFrame(bool active, ui::FrameWindow& frame) override;

    // The layout command: the same kind, 31005 and 31006 change nothing; another kind
    // replaces the layout by one of that kind holding the same selection. When the new one
    // fails, the view is left without a layout as its frame's active view, and the failure
    // passes on.
    void OnLayoutCommand(std::uint32_t id);
    // New Window: one more window on the document in the "DefaultView" layout.
    void OnNewWindow();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The document the view shows, kept from its first layout on, or null.
    TranslatorAssistantDoc* ShownDocument();
    // The layout, made, attached with the selection and activated when there is none yet.
    TADocView* CreateLayout(const SentenceSelection* selection);
    // The frame's active view, when it is the layout's window, becomes the successor first,
    // so that the frame never holds a window that is gone.
    void DestroyLayout(ui::View* successor);
    void CoverWithLayoutWindow();
    void ActivateLayoutWindow();
    void RegisterLayoutCommands();

    std::uint32_t layoutKind_;
    std::unique_ptr<TADocView> layout_;
    QPointer<TranslatorAssistantDoc> document_;
};

// Opens one more window (frame and view) on the document through its template, the view
// starting in the named layout; the kind for new views is restored afterwards, also when
// opening throws. Nothing happens for a document without a template.
void OpenWindowWithLayout(TranslatorAssistantDoc& document, const std::string& name);

} // namespace editor
