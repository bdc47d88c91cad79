/*
 * Hosts one layout of a document inside a view, forwards requests to it and answers its questions
 * from the document. CreateLayout and DestroyLayout are the places where layout_ changes, and a
 * switch of layout goes through both, carrying the selection across. While there is no layout,
 * forwarded requests do nothing or return empty values. The frame's active view is normally the
 * layout's window rather than this view, so activation is passed on and has to be taken back
 * before that window goes.
 */
#include "editor/views/TranslatorAssistantView.h"

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/views/LayoutKinds.h"
#include "editor/views/TADocView.h"

#include "common/services/StringConversion.h"

#include "platform/ui/CmdUI.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/MdiFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace editor {
namespace {

// Sets the kind for new views for its lifetime and puts the earlier one back.
class LayoutForNewViewsScope {
public:
    // LayoutForNewViews() gives access to a shared variable, so assigning to the call changes what
    // later views read. The old value is saved before the assignment.
    explicit LayoutForNewViewsScope(std::uint32_t kind) : saved_(LayoutForNewViews()) { LayoutForNewViews() = kind; }
    ~LayoutForNewViewsScope() { LayoutForNewViews() = saved_; }
    LayoutForNewViewsScope(const LayoutForNewViewsScope&) = delete;
    LayoutForNewViewsScope& operator=(const LayoutForNewViewsScope&) = delete;

private:
    std::uint32_t saved_;
};

void OpenWindowInLayout(ui::Document& document, std::uint32_t kind)
{
    ui::DocTemplate* docTemplate = document.GetDocTemplate();
    if (docTemplate == nullptr)
        return;
    // The view's constructor reads the shared kind, so the scope must be in place before
    // CreateNewFrame makes the view. It lasts to the end of the function, and the old kind returns
    // even if a call throws.
    LayoutForNewViewsScope scope(kind);
    ui::FrameWindow* frame = docTemplate->CreateNewFrame(document);
    docTemplate->InitialUpdateFrame(*frame, &document, true);
    // Showing and activating apply to an MDI child that has a subwindow; another sort of frame is
    // left as InitialUpdateFrame made it.
    if (auto* child = qobject_cast<ui::MdiChildFrame*>(frame); child != nullptr && child->SubWindow() != nullptr) {
        child->SubWindow()->show();
        child->SubWindow()->mdiArea()->setActiveSubWindow(child->SubWindow());
    }
}

} // namespace

TranslatorAssistantView::TranslatorAssistantView(QWidget* parent)
    : TranslatorAssistantViewBase(parent), layoutKind_(LayoutForNewViews())
{
    RegisterLayoutCommands();
    OnCommand(kNewWindowCommand, [this] { OnNewWindow(); });
}

TranslatorAssistantView::~TranslatorAssistantView()
{
    // No successor is named, because this view is itself going and must not become the frame's
    // active view.
    DestroyLayout(nullptr);
}

void TranslatorAssistantView::RegisterLayoutCommands()
{
    for (std::uint32_t id = kLayoutRawSource; id <= kLastLayoutCommand; ++id) {
        // The id is captured by value, so each handler keeps its own. The check mark compares with
        // layoutKind_ at the time of the update and so follows later switches.
        OnCommand(id, [this, id] { OnLayoutCommand(id); });
        OnUpdateCommand(id, [this, id](ui::CmdUI& item) {
            item.Enable(true);
            item.SetCheck(id == layoutKind_ ? ui::CmdUI::Checked : ui::CmdUI::Unchecked);
        });
    }
}

std::string TranslatorAssistantView::GetLayoutName() const
{
    return LayoutNameOfKind(layoutKind_);
}

void TranslatorAssistantView::SetLayoutByName(const std::string& name)
{
    // Naming the layout already shown changes nothing, since OnLayoutCommand returns early for the
    // current kind.
    OnLayoutCommand(LayoutKindFromName(name));
}

SentenceSelection TranslatorAssistantView::GetSelection() const
{
    return layout_ ? layout_->GetSelection() : SentenceSelection{};
}

std::u16string TranslatorAssistantView::GetSelectedText(std::int32_t side, bool wordAtCaret) const
{
    return layout_ ? layout_->GetSelectedText(side, wordAtCaret) : std::u16string();
}

void TranslatorAssistantView::SelectSentence(std::uint32_t index)
{
    if (layout_)
        layout_->SelectSentence(index);
}

void TranslatorAssistantView::SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll)
{
    if (layout_)
        layout_->SelectRange(index, from, to, scroll);
}

void TranslatorAssistantView::SelectTranslationRange(std::uint32_t index, std::int32_t from, std::int32_t to,
                                                     bool scroll)
{
    if (layout_)
        layout_->SelectTranslationRange(index, from, to, scroll);
}

void TranslatorAssistantView::UpdateCorrespondenceHighlights()
{
    if (layout_)
        layout_->UpdateCorrespondenceHighlights();
}

void TranslatorAssistantView::ApplyFonts()
{
    if (layout_)
        layout_->ApplyFonts();
}

void TranslatorAssistantView::ExportText(std::ostream& output, UINT codePage)
{
    if (layout_)
        layout_->WriteText(output, codePage);
}

SentenceDatabase& TranslatorAssistantView::GetSentenceDatabase()
{
    return GetDocument().database;
}

TranslatorAssistantDoc& TranslatorAssistantView::GetDocument()
{
    // Requires a document of the right type: ShownDocument can return null, and the getters built
    // on this method dereference it unchecked. Callers that may run without a document use
    // ShownDocument instead.
    return *ShownDocument();
}

textkit::MultiLevelUndoCommandHandler& TranslatorAssistantView::GetSourceCommandHandler()
{
    return GetSentenceDatabase().GetSrcUndoHandler();
}

textkit::MultiLevelUndoCommandHandler& TranslatorAssistantView::GetTranslationCommandHandler()
{
    return GetSentenceDatabase().GetTrgUndoHandler();
}

textkit::TextStore& TranslatorAssistantView::GetSourceTextStore()
{
    return GetSentenceDatabase().GetSrcTextStore();
}

textkit::TextStore& TranslatorAssistantView::GetTranslationTextStore()
{
    return GetSentenceDatabase().GetTrgTextStore();
}

void TranslatorAssistantView::NoteSelectionChanged(const SentenceSelection&)
{
    // The selection passed in is not used; the document's selection info is reset whatever it
    // holds.
    if (TranslatorAssistantDoc* document = ShownDocument())
        document->ResetSelectionInfo();
}

SentenceSelection TranslatorAssistantView::GetCurrentSelection()
{
    return GetDocument().GetCurrentSelection();
}

textkit::LogFont TranslatorAssistantView::GetSourceFont()
{
    return GetDocument().GetSourceFont();
}

textkit::LogFont TranslatorAssistantView::GetTranslationFont()
{
    return GetDocument().GetTranslationFont();
}

std::u16string TranslatorAssistantView::GetSourceLanguage()
{
    return GetDocument().GetSourceLanguage();
}

std::u16string TranslatorAssistantView::GetTargetLanguage()
{
    return GetDocument().GetTargetLanguage();
}

bool TranslatorAssistantView::IsPOSSettingMode()
{
    return GetDocument().GetShowPOSSettings();
}

com::ComPtr<IDispatch> TranslatorAssistantView::GetEngine()
{
    return GetDocument().GetEngine();
}

com::ComPtr<IDispatch> TranslatorAssistantView::GetEngineSuitePreferences()
{
    return GetDocument().GetPreferences();
}

com::ComPtr<IUnknown> TranslatorAssistantView::GetUserDictionaryEditor(const std::u16string& dictionaryPath)
{
    const com::ComPtr<IUserDictionaryEditor> editor =
        GetDocument().GetUserDictionaryEditor(client::WideToNarrow(dictionaryPath));
    return com::ComPtr<IUnknown>(static_cast<IUnknown*>(editor.Get()));
}

void TranslatorAssistantView::SendFindUndefinedWordCommand()
{
    ui::View* window = layout_ ? layout_->GetViewWindow() : nullptr;
    // The command is posted to the layout's window, so it does not run inside this call.
    if (window != nullptr)
        ui::RunCommand(*window, kFindUndefinedWordCommand, ui::CommandSource::Posted);
}

std::pair<std::int32_t, std::int32_t> TranslatorAssistantView::GetCorrespondingWordRange(bool sourceSide)
{
    return GetDocument().GetSelectedWordRange(sourceSide);
}

std::pair<std::int32_t, std::int32_t> TranslatorAssistantView::GetSelectedSentencesRange(bool sourceSide)
{
    return GetDocument().GetSelectedSentencesRange(sourceSide);
}

void TranslatorAssistantView::OnInitialUpdate()
{
    TranslatorAssistantDoc* document = ShownDocument();
    // The flag is read before the base update and the layout's construction and put back after
    // them, so that merely opening a view does not alter whether the document counts as modified.
    const bool modified = document != nullptr && document->IsModified();
    TranslatorAssistantViewBase::OnInitialUpdate();
    try {
        CreateLayout(nullptr);
    } catch (...) {
        // The view stays without a layout; every request to it then does nothing.
    }
    if (document_ != nullptr)
        document_->SetModifiedFlag(modified);
}

void TranslatorAssistantView::OnActivateView(bool activate, ui::ViewBase* activated, ui::ViewBase*)
{
    // The check for a layout also covers the moment in DestroyLayout when this view becomes
    // active: layout_ is already empty then, and no window is activated.
    if (!activate || activated != this || !layout_)
        return;
    ActivateLayoutWindow();
    NoteSelectionChanged(GetSelection());
}

void TranslatorAssistantView::OnActivateFrame(bool active, ui::FrameWindow& frame)
{
    TranslatorAssistantViewBase::OnActivateFrame(active, frame);
    if (active)
        NoteSelectionChanged(GetSelection());
}

void TranslatorAssistantView::OnLayoutCommand(std::uint32_t id)
{
    // Choosing the current kind again returns here and so keeps the existing window and selection.
    if (id == layoutKind_ || id < kLayoutRawSource || id > kLayoutInterlinear)
        return;
    // The selection must be read before the layout is destroyed, since GetSelection asks the
    // layout and would return an empty one afterwards. The new kind is stored before CreateLayout,
    // which builds from layoutKind_.
    const SentenceSelection selection = GetSelection();
    DestroyLayout(this);
    layoutKind_ = id;
    CreateLayout(&selection);
}

void TranslatorAssistantView::OnNewWindow()
{
    // The qualified call gets the base's pointer, which can be tested for null; this class's own
    // GetDocument returns a reference.
    ui::Document* document = ui::View::GetDocument();
    if (document == nullptr)
        return;
    // The side-by-side name stands unless ReadString replaces it with the preferred one.
    std::string name = LayoutNameOfKind(kLayoutSideBySide);
    TranslatorAssistantPrefFile().ReadString("DefaultView", name);
    OpenWindowInLayout(*document, LayoutKindFromName(name));
}

void TranslatorAssistantView::DocumentGoing()
{
    DestroyLayout(this);
}

void TranslatorAssistantView::resizeEvent(QResizeEvent* event)
{
    TranslatorAssistantViewBase::resizeEvent(event);
    // The layout's window takes its size from this view's rectangle, so it has to be fitted again
    // after each resize.
    CoverWithLayoutWindow();
}

TranslatorAssistantDoc* TranslatorAssistantView::ShownDocument()
{
    // A successful lookup is cached. A missing document or one of another type leaves null, and
    // the next call looks again.
    if (document_ == nullptr)
        document_ = dynamic_cast<TranslatorAssistantDoc*>(ui::View::GetDocument());
    return document_;
}

TADocView* TranslatorAssistantView::CreateLayout(const SentenceSelection* selection)
{
    // An existing layout is returned unchanged and the selection argument is ignored; to replace a
    // layout, call DestroyLayout first.
    if (layout_)
        return layout_.get();
    if (ShownDocument() == nullptr)
        return nullptr;
    std::unique_ptr<TADocView> layout = MakeLayout(layoutKind_);
    if (!layout)
        return nullptr;
    // The controller is set while the layout is still held locally. If SetController throws, the
    // layout is freed and layout_ stays empty; calls back into this view during the setup find no
    // layout yet.
    layout->SetController(this, selection);
    layout_ = std::move(layout);
    CoverWithLayoutWindow();
    ActivateLayoutWindow();
    if (ui::FrameWindow* frame = GetParentFrame())
        frame->OnUpdateFrameTitle();
    return layout_.get();
}

void TranslatorAssistantView::DestroyLayout(ui::View* successor)
{
    if (!layout_)
        return;
    // Moving the layout out empties layout_ first, so code that runs during the change of active
    // view cannot reach the layout through this view. The local pointer keeps the window alive
    // until the function returns, after the frame has been given its successor.
    const std::unique_ptr<TADocView> layout = std::move(layout_);
    ui::FrameWindow* frame = GetParentFrame();
    ui::ViewBase* active = frame != nullptr ? frame->GetActiveView() : nullptr;
    const ui::View* window = layout->GetViewWindow();
    // The layout's window or one of its panes.
    if (active != nullptr && window != nullptr && (active == window || window->isAncestorOf(&active->Widget())))
        frame->SetActiveView(successor, true);
}

void TranslatorAssistantView::CoverWithLayoutWindow()
{
    ui::View* window = layout_ ? layout_->GetViewWindow() : nullptr;
    if (window == nullptr)
        return;
    window->setGeometry(rect());
    window->update();
}

void TranslatorAssistantView::ActivateLayoutWindow()
{
    ui::View* window = layout_ ? layout_->GetViewWindow() : nullptr;
    ui::FrameWindow* frame = GetParentFrame();
    if (window != nullptr && frame != nullptr)
        frame->SetActiveView(window, true);
}

void OpenWindowWithLayout(TranslatorAssistantDoc& document, const std::string& name)
{
    OpenWindowInLayout(document, LayoutKindFromName(name));
}

} // namespace editor
