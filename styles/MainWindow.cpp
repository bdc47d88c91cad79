/*
 * Runs the style manager's window, which shows the current pair's styles, stores the changes made
 * to them and carries out selection requests. styles_ is the state the handlers, the name checks
 * and the tree share, and RefreshStyles fills it. The constructor wires the commands and starts
 * the watcher; CreateFrame must follow, to place the window, fill the tree and join the idle
 * owner. A command that acts on a style works from a snapshot of the selection. The handlers do
 * not refill the tree after a write: DoIdle does so once the watcher has flagged the change.
 */
#include "styles/MainWindow.h"

#include "client/engine/CompanionInterfaces.h"
#include "client/engine/EngineConfigList.h"
#include "client/engine/TranslationStyleStore.h"
#include "client/engine/framework/EditEnginePreferences.h"
#include "client/engine/widgets/EngineChooserStatusBar.h"
#include "client/framework/Alerts.h"
#include "client/framework/AppBase.h"
#include "client/framework/CAboutDlg.h"
#include "client/framework/WorkArea.h"
#include "common/prefs/PrefFile.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/prefs/UILanguage.h"
#include "platform/base/SpecialFolders.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "styles/ChooseV3StyleDlg.h"
#include "styles/ExportTime.h"
#include "styles/ImportedStyle.h"
#include "styles/NewStyleSource.h"
#include "styles/RenOptionStyleDlg.h"
#include "styles/StyleCommands.h"
#include "styles/StyleFileDialogs.h"
#include "styles/StyleExporter.h"
#include "styles/StyleFileUsers.h"
#include "styles/StyleNameCheck.h"
#include "styles/StyleResources.h"
#include "styles/UserDataKinds.h"
#include "styles/V3Locations.h"
#include "styles/V3StyleImporter.h"
#include "styles/XQUserDataDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QMetaObject>

#include <climits>
#include <ctime>

namespace styles {

namespace {

// One id names the menu, the accelerator table and the tool bar, so CreateFrame and CreateBars
// depend on the same number.
constexpr unsigned kMenu = 128;
constexpr unsigned kToolBarId = 59392;
constexpr unsigned kAboutCommand = 57664;
constexpr unsigned kHelpCommand = 57670;
constexpr unsigned kAboutTemplate = 100;
constexpr int kDefaultWidth = 400;
constexpr int kDefaultHeight = 300;
constexpr int kInformationAlert = 302;
constexpr int kQuestionAlert = 310;
// The applet's code that opens the options editor on its dictionaries panel.
constexpr int kOpenOnDictionaries = 2;
constexpr const char* kCompany = "Quillmark_Corp";
constexpr const char* kApplication = "TranslationStyleManager";

// The window's placement, in its own section.
class TranslationStyleManagerPrefFile : public client::PrefFile {
public:
    TranslationStyleManagerPrefFile() { SetKeyPath(kCompany, kApplication, "TranslationStyleManager Preferences"); }
};

// Turns code page 932 bytes into the UTF-16 that titles and alerts take. The two bytes 0x82 0xA0,
// for example, become the single character あ, so lengths differ between the two forms.
std::u16string Wide(std::string_view narrow)
{
    return text::ToUtf16(narrow, 932);
}

// Keeps the window disabled while a command writes, however the command ends.
class DisabledWhile {
public:
    // A disabled window counts as busy in ApplyPendingSelection, so a request that arrives during
    // a write is refused and cannot switch the pair under it. The object has to be a named local;
    // an unnamed temporary would enable the window again at once.
    explicit DisabledWhile(QWidget& window) : window_(window) { window_.setEnabled(false); }
    // Enables the window whatever its state was before, so two of these must not nest: the end of
    // the inner one would enable the window while the outer one still writes.
    ~DisabledWhile() { window_.setEnabled(true); }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    QWidget& window_;
};

// Keeps the owner's styles and rewrites the styles that name a renamed or deleted file.
class UserDataOwner : public XQUserDataDialog::Owner {
public:
    // Bound to one pair and one engine, so OnUserData makes a new owner for each run of its
    // dialog.
    UserDataOwner(const StyleMap& styles, const std::string& pair, const std::string& engineFullName)
        : users_(styles, pair, client::UILanguageIndex, StoreInSharedOptions(engineFullName))
    {
    }
    std::vector<std::u16string> GetStylesUsingFile(DWORD kind, const std::u16string& file) override
    {
        return users_.GetStylesUsingFile(kind, file);
    }
    bool NoteFileRenamed(DWORD kind, const std::u16string& newFile, const std::u16string& oldFile) override
    {
        return users_.NoteFileRenamed(kind, newFile, oldFile);
    }

private:
    StyleFileUsers users_;
};

} // namespace

// The view is a Qt child of the window and goes with it, which is why the destructor does not
// delete it.
MainWindow::MainWindow(client::IdleOwner* idle)
    : idle_(idle), view_(new TranslationStyleManagerView(this)), canImportVersion3_(HasVersion3StyleKey())
{
    UseStyleResources();
    setCentralWidget(view_);
    // Activating a style runs the same command as the menu item, so the checks in OnEdit apply to
    // it too.
    view_->onActivated = [this] { ui::RunCommand(Route(), ID_STYLE_EDIT, ui::CommandSource::Posted); };
    watcher_.SetWindow(this);
    watcher_.SetWatching(true);
    AddCommands();
}

MainWindow::~MainWindow()
{
    // Watching stops first, then the idle owner lets go of the window; it holds a plain pointer
    // and would otherwise go on calling DoIdle on a destroyed object.
    watcher_.SetWatching(false);
    if (idle_ != nullptr)
        idle_->RemoveIdler(this);
}

void MainWindow::CreateFrame()
{
    TranslationStyleManagerPrefFile prefs;
    // INT_MIN marks a coordinate that was not stored, since 0 and negative values are real
    // positions when there are several screens. Both coordinates are needed: with left at 100 and
    // top still INT_MIN, only the size is applied.
    std::int32_t left = INT_MIN;
    std::int32_t top = INT_MIN;
    std::int32_t width = kDefaultWidth;
    std::int32_t height = kDefaultHeight;
    prefs.ReadInt("MainWindowLeft", left);
    prefs.ReadInt("MainWindowTop", top);
    prefs.ReadInt("MainWindowWidth", width);
    prefs.ReadInt("MainWindowHeight", height);
    if (left != INT_MIN && top != INT_MIN) {
        LONG x = left;
        LONG y = top;
        LONG w = width;
        LONG h = height;
        // The four values are adjusted in place, so SetPlacement gets the fitted rectangle and not
        // the stored one.
        client::FitWindowToWorkArea(x, y, w, h);
        SetPlacement(QRect(x, y, w, h));
    } else {
        // The window manager chooses the place.
        resize(width, height);
    }
    setWindowTitle(client::UILanguageIndex == 0 ? QStringLiteral("Quillmark K MAX 2005 Translation Style Manager")
                                                : QStringLiteral("Quillmark K MAX 2005 翻訳スタイルマネージャ"));
    if (idle_ != nullptr)
        idle_->AddIdler(this);
    RefreshStyles();
    ShowMenu(StyleMenu(kMenu));
    LoadAccelTable(kMenu);
    CreateBars();
}

QString MainWindow::GetMessageString(unsigned id) const
{
    // A prompt holds two texts parted by a line feed: "Rename the style\nRename" would give
    // "Rename the style" here and "Rename" as the tool tip in CreateBars. Ids without a style
    // prompt go to the base class.
    if (const std::optional<std::u16string> prompt = StyleCommandPrompt(id, client::UILanguageIndex))
        return QString::fromStdU16String(SplitPrompt(*prompt).status);
    return ui::FrameWindow::GetMessageString(id);
}

void MainWindow::CreateBars()
{
    auto* tools = new ui::ToolBar(this);
    if (tools->LoadToolBar(kMenu, [this]() -> ui::CommandTarget& { return Route(); })) {
        for (unsigned id : tools->ButtonCommands()) {
            if (QAction* button = tools->CommandButton(id); button != nullptr && id != 0)
                button->setToolTip(QString::fromStdU16String(
                    SplitPrompt(StyleCommandPrompt(id, client::UILanguageIndex).value_or(u"")).tooltip));
        }
    }
    SetBarId(*tools, kToolBarId);
    addToolBar(Qt::TopToolBarArea, tools);

    static constexpr unsigned kIndicators[] = {ui::ID_SEPARATOR, client::kEngineChooserIndicator};
    auto* bar = new client::EngineChooserStatusBar(-1);
    bar->SetCommandPromptSource([](unsigned id) {
        return QString::fromStdU16String(StyleCommandPrompt(id, client::UILanguageIndex).value_or(u""));
    });
    setStatusBar(bar);
    bar->Create(this, nullptr, kIndicators, static_cast<int>(std::size(kIndicators)));
    try {
        bar->AttachOwner(this, false);
    } catch (...) {
        // The pair button reads the pairs again when its menu opens; the window works without.
    }
}

void MainWindow::SetPendingSelection(int code, const std::string& pair, const std::string& style)
{
    // Only records the request; ID_APPLY_PENDING_SELECTION carries it out later. There is one
    // slot, so a second request made before then replaces the first.
    pending_ = MakePendingSelection(code, pair, style, client::UILanguageIndex);
}

void MainWindow::ApplyPendingSelection()
{
    // A modal dialog of the program blocks the window without disabling it.
    const bool busy = !isEnabled() || QApplication::activeModalWidget() != nullptr;
    if (busy || pending_.pair.empty()) {
        // A refused request is dropped, not kept for later. A code left at 2 would make the user's
        // next edit open on the dictionaries panel.
        pending_.code = 0;
        pending_.pair.clear();
        ui::MessageBeep();
        return;
    }
    if (pending_.pair != GetCurrentLanguagePair())
        SetCurrentLanguagePair(pending_.pair);
    // Cleared only after the switch: a NoteEngineSpecificationChanged made during it must still
    // find the pair set, or it would queue a selection of the default style as well. The code
    // stays, because EditOptionPreferences reads it.
    pending_.pair.clear();
    SelectStyle(pending_.code, pending_.style);
}

void MainWindow::RefreshStyles()
{
    // Every entry is replaced here, so a pointer into the map, such as the one StyleForCommand
    // returns, does not outlast this call.
    styles_.clear();
    const std::string pair = GetCurrentLanguagePair();
    styles_ = ReadStyles(pair);
    view_->FillStyleTree(pair, styles_, client::UILanguageIndex);
}

std::string MainWindow::GetCurrentLanguagePair()
{
    // The base class has to be named in the call; without it this override would call itself
    // without end.
    return CurrentLanguagePairOf(client::TranslationEngineSuiteOwner::GetCurrentLanguagePair());
}

void MainWindow::NoteEngineSpecificationChanged(const client::TranslationEngineSpecificationRef& spec)
{
    // The refresh comes after the change of engine because it asks for the current pair anew, and
    // that may be a different one by then.
    ReleaseSuiteObjects();
    ChangeEngine(spec);
    RefreshStyles();
    // While a request is being applied its pair is still set, and ApplyPendingSelection selects
    // the requested style itself. Only a change of engine without a request goes to the default
    // style.
    if (pending_.pair.empty())
        SelectStyle(0, DefaultStyleDisplayName(client::UILanguageIndex));
}

std::unique_ptr<client::PrefFile> MainWindow::CreatePrefFile()
{
    // Uses another key name than the window's placement does, under the same company and
    // application.
    auto prefs = std::make_unique<client::PrefFile>();
    prefs->SetKeyPath(kCompany, kApplication, "Prefs");
    return prefs;
}

void MainWindow::ValidatePreferences(IDispatch*)
{
    // The styles stored here are the engine's own objects; nothing is added to check.
}

// False stands for an empty specification, no editor, an edit that EditEnginePreferences does not
// confirm and a failed write alike, so a caller cannot tell these apart.
bool MainWindow::EditOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                                       IDispatch* preferences, QWidget* parent)
{
    if (spec.IsEmpty())
        return false;
    const com::ComPtr<IUnknown> editor = client::CreatePreferencesEditorForSpecification(spec);
    if (!editor)
        return false;
    // The code of a request arrives here by way of ApplyPendingSelection, SelectStyle and the edit
    // command. A code of 2 also asks for the panel, while another non-zero code such as 1 just
    // opens the editor. An editor without IPreferencesEditing still opens, only without the panel
    // being chosen.
    if (pending_.code == kOpenOnDictionaries) {
        com::ComPtr<IPreferencesEditing> editing;
        if (SUCCEEDED(editor->QueryInterface(IID_IPreferencesEditing, editing.ReleaseAndGetVoidAddress())))
            (void)editing->ShowPanel(com::Bstr(u"DictionariesPanel").Get());
    }
    // Used up before the editor runs, so one request affects one edit and the next edit does not
    // ask for the panel again.
    pending_.code = 0;
    const std::u16string title = Wide(StyleDisplayName(name, client::UILanguageIndex));
    if (!client::EditEnginePreferences(parent != nullptr ? parent : this, editor.Get(), preferences, title, true,
                                       nullptr))
        return false;
    // Writes the same object the editor was given. A write that throws becomes a result of false,
    // and the exception goes no further.
    try {
        client::WriteTranslationStyle(spec.GetFullName(client::kNarrow), name, preferences);
        return true;
    } catch (...) {
        return false;
    }
}

bool MainWindow::DoIdle()
{
    // The flag is taken before the styles are read; taken afterwards, a change that came in during
    // the read could be lost.
    if (!watcher_.TakeChanged())
        return false;
    // A refresh that fails ends in false, so that no exception reaches the idle owner.
    try {
        RefreshStyles();
        return true;
    } catch (...) {
        return false;
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A close asked for from elsewhere (the task bar, another program) brings the window
    // forward first.
    if (!isActiveWindow()) {
        raise();
        activateWindow();
    }
    // A minimized window leaves the placement stored earlier as it was.
    if (!isMinimized())
        SavePlacement();
    ui::FrameWindow::closeEvent(event);
}

// Qt calls a show spontaneous when the window system caused it, as when a minimized window is
// restored. Such a show neither reaches onVisibilityChanged nor uses up firstShow_, which is why
// the test for it stands before the exchange.
void MainWindow::showEvent(QShowEvent* event)
{
    ui::FrameWindow::showEvent(event);
    // The window manager's frame is known from now on; the whole of it goes inside.
    if (!event->spontaneous() && std::exchange(firstShow_, false))
        KeepInWorkArea();
    if (!event->spontaneous() && onVisibilityChanged)
        onVisibilityChanged(true);
}

// Minimizing comes as a spontaneous hide and is not reported; onVisibilityChanged hears only of
// hides the program itself asked for.
void MainWindow::hideEvent(QHideEvent* event)
{
    ui::FrameWindow::hideEvent(event);
    if (!event->spontaneous() && onVisibilityChanged)
        onVisibilityChanged(false);
}

StyleMap MainWindow::ReadStyles(const std::string& pair)
{
    try {
        const client::TranslationEngineSpecificationRef spec = client::GetEngineSpecificationForLanguagePair(pair);
        // The reader is a member and not a local because it keeps the loaded objects from one
        // refresh to the next.
        return reader_.Read(spec.GetRemoteTranslationEngine().Get(), spec.GetFullName(client::kNarrow));
    } catch (...) {
        // An engine or locator out of reach leaves only the root.
        return {};
    }
}

// Selects from the event loop, as the view's own command does, and edits when asked.
void MainWindow::SelectStyle(int code, std::string name)
{
    // The name is moved into the queued call, which runs after this method has returned. With the
    // window as its context object, Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, code, name = std::move(name)] {
            // A code of 0 selects and does no more. With another code the edit command follows
            // only if the view found the style, so a missing name does not open the editor on
            // whatever was selected before.
            if (view_->SelectStyle(name) && code != 0)
                ui::RunCommand(Route(), ID_STYLE_EDIT, ui::CommandSource::Posted);
        },
        Qt::QueuedConnection);
}

void MainWindow::SavePlacement()
{
    TranslationStyleManagerPrefFile prefs;
    // The position is that of the outer frame, while width() and height() leave the frame out.
    const QRect place = frameGeometry();
    prefs.WriteInt("MainWindowTop", place.top());
    prefs.WriteInt("MainWindowLeft", place.left());
    prefs.WriteInt("MainWindowWidth", width());
    prefs.WriteInt("MainWindowHeight", height());
}

void MainWindow::AddCommands()
{
    for (unsigned id : {ID_STYLE_NEW, ID_STYLE_EDIT, ID_STYLE_RENAME, ID_STYLE_DELETE, ID_STYLE_IMPORT, ID_STYLE_EXPORT,
                        ID_STYLE_IMPORT_VER3, ID_USER_DATA}) {
        // The selection is read anew at each update, and a command IsStyleCommandEnabled gives no
        // answer for is disabled. Handlers that act on the selection repeat the test, since a
        // command can also come from the view without a menu update before it.
        OnUpdateCommand(id, [this, id](ui::CmdUI& item) { item.Enable(IsStyleCommandEnabled(id, Selection()).value_or(false)); });
    }
    OnCommand(ID_APPLY_PENDING_SELECTION, [this] { ApplyPendingSelection(); });
    OnCommand(ID_STYLE_NEW, [this] { OnNew(); });
    OnCommand(ID_STYLE_EDIT, [this] { OnEdit(); });
    OnCommand(ID_STYLE_RENAME, [this] { OnRename(); });
    OnCommand(ID_STYLE_DELETE, [this] { OnDelete(); });
    OnCommand(ID_USER_DATA, [this] { OnUserData(); });
    OnCommand(ID_STYLE_EXPORT, [this] { OnExport(); });
    OnCommand(ID_STYLE_IMPORT, [this] { OnImport(); });
    OnCommand(ID_STYLE_IMPORT_VER3, [this] { OnImportVersion3(); });
    OnCommand(kAboutCommand, [this] { client::CAboutDlg(kAboutTemplate, this).DoModal(); });
    // The program's help pages; without the application object (a window of a test) none.
    OnCommand(kHelpCommand, [] {
        if (client::AppBase* application = client::AppBase::Instance())
            application->WinHelp();
    });
}

StyleSelection MainWindow::Selection() const
{
    // A handler takes this snapshot once and works from it, so the kind and the name belong to the
    // same item even if the selection moves while a dialog is open.
    return {view_->SelectedKind(), view_->SelectedStoredName(), canImportVersion3_};
}

bool MainWindow::ValidateStyleName(std::u16string_view typed, std::string& name, std::u16string& message)
{
    // The check is made anew for each call and so works on the styles as last refreshed.
    return StyleNameCheck(styles_, client::UILanguageIndex).ValidateTyped(typed, name, message);
}

const StyleEntry* MainWindow::StyleForCommand(unsigned command, const StyleSelection& selection) const
{
    // Null means either that the command may not run or that the name is not in the map; the
    // handlers return without a message in both cases.
    if (!IsStyleCommandEnabled(command, selection).value_or(false))
        return nullptr;
    const auto style = styles_.find(selection.storedName);
    return style == styles_.end() ? nullptr : &style->second;
}

// Stores a copy of the selected style (the default one for a selected root), or of the
// template the dialog names, under the name typed in it.
void MainWindow::OnNew()
{
    const StyleSelection selection = Selection();
    if (!IsStyleCommandEnabled(ID_STYLE_NEW, selection).value_or(false))
        return;
    if (const std::optional<std::u16string> refusal = RefusalOfNewStyle(styles_, client::UILanguageIndex)) {
        client::ShowAlertEx(kInformationAlert, this, *refusal, {});
        return;
    }
    // Read once, before the dialog, and used again for the write, so the style is stored for the
    // pair the dialog was opened on.
    const std::string pair = GetCurrentLanguagePair();
    client::NewOptionStyleDlg dialog(*this, pair, selection.storedName, this);
    if (dialog.DoModal() != ui::IDOK)
        return;
    const DisabledWhile writing(*this);
    const NewStyleSource source = SourceOfNewStyle(styles_, dialog.OriginalStyle(), client::UILanguageIndex);
    if (!source.preferences) {
        client::ShowAlertEx(kInformationAlert, this, source.refusal, {});
        return;
    }
    WriteOptionPreferences(dialog.NewName(), client::GetEngineSpecificationForLanguagePair(pair),
                           source.preferences.Get());
}

void MainWindow::OnEdit()
{
    const StyleSelection selection = Selection();
    const StyleEntry* const style = StyleForCommand(ID_STYLE_EDIT, selection);
    if (style == nullptr)
        return;
    // The pair comes from the kind of the selected item and not from the current pair.
    EditOptionPreferences(selection.storedName, client::GetEngineSpecificationForLanguagePair(PairOfKind(selection.kind)),
                          style->preferences.Get(), this);
}

void MainWindow::OnRename()
{
    const StyleSelection selection = Selection();
    const StyleEntry* const style = StyleForCommand(ID_STYLE_RENAME, selection);
    if (style == nullptr)
        return;
    const StyleNameCheck check(styles_, client::UILanguageIndex);
    // The 0 is the same value ImportedStyle uses for a missing export time; a rename has none to
    // pass.
    RenOptionStyleDlg dialog(check, StyleDisplayName(selection.storedName, client::UILanguageIndex), 0, this);
    if (dialog.DoModal() != ui::IDOK)
        return;
    const DisabledWhile writing(*this);
    RenameOption(selection.storedName, dialog.NewName(),
                 client::GetEngineSpecificationForLanguagePair(PairOfKind(selection.kind)), style->preferences.Get());
}

void MainWindow::OnDelete()
{
    const StyleSelection selection = Selection();
    if (!IsStyleCommandEnabled(ID_STYLE_DELETE, selection).value_or(false))
        return;
    // The alert puts the style's name in place of ^1, so a style "Legal" is asked about as "Delete
    // option [ Legal ] style?". The language is tested first, and only the Japanese text depends
    // on the direction.
    const std::u16string question =
        client::UILanguageIndex == 0 ? u"Delete option [ ^1 ] style?"
        : selection.kind == eStyleItemEJStyle ? u"E to J 翻訳スタイル [ ^1 ] を削除します。\nよろしいですか？"
                                              : u"J to E 翻訳スタイル [ ^1 ] を削除します。\nよろしいですか？";
    if (client::ShowAlertEx(kQuestionAlert, this, question, Wide(selection.storedName)) != ui::IDOK)
        return;
    const DisabledWhile writing(*this);
    DeleteOption(selection.storedName, client::GetEngineSpecificationForLanguagePair(PairOfKind(selection.kind)));
}

void MainWindow::OnUserData()
{
    const std::string pair = GetCurrentLanguagePair();
    const client::TranslationEngineSpecificationRef spec = client::GetEngineSpecificationForLanguagePair(pair);
    // Declared before the dialog so that it outlives it, as the dialog calls back into its owner.
    UserDataOwner owner(styles_, pair, spec.GetFullName(client::kNarrow));
    const std::u16string caption = client::UILanguageIndex == 0 ? u"" : u"ユーザデータの一覧";
    XQUserDataDialog dialog(this, owner, spec.GetRemoteTranslationEngine().Get(), caption, UserDataKindsOfPair(pair),
                            true, -1);
    dialog.DoModal();
}

// Exports a copy of the selected style given the name it is shown under and the time. The
// export's dialogs are modal over this window, which stays enabled so that they can be used.
void MainWindow::OnExport()
{
    const StyleSelection selection = Selection();
    const StyleEntry* const style = StyleForCommand(ID_STYLE_EXPORT, selection);
    if (style == nullptr)
        return;
    com::ComPtr<ITranslationPreferences2> original;
    com::ComPtr<IDispatch> copy;
    // The entries set below must not end up in the style held by styles_, so they go into a clone.
    // The tests run in order: Clone is tried only once the interface was obtained.
    if (FAILED(style->preferences.As(&original)) || FAILED(original->Clone(copy.ReleaseAndGetAddressOf())) ||
        !copy)
        return;
    const std::string pair = PairOfKind(selection.kind);
    try {
        const client::ITranslationPreferences2Helper values(copy.Get());
        // LoadImportedStyle takes these two entries out again and returns them as shownName and
        // exportTime, so their keys have to match what it looks for.
        values.SetPreference(std::string_view("Style UI Name"), StyleDisplayName(selection.storedName, client::UILanguageIndex));
        values.SetPreference(u"Style Save Time", SaveTimeText(std::time(nullptr)));
        const com::ComPtr<IDispatch> engine =
            client::GetEngineSpecificationForLanguagePair(pair).GetRemoteTranslationEngine();
        StyleFileDialogs dialogs(this, client::UILanguageIndex, false);
        StyleExporter(dialogs, engine.Get(), pair, selection.storedName, copy.Get(), client::UILanguageIndex).Export();
    } catch (...) {
        ui::MessageBeep();
    }
}

// Stores a style imported from a folder under a name the user gives it, once its files are in
// place. The dialogs are modal over this window.
void MainWindow::OnImport()
{
    if (const std::optional<std::u16string> refusal = RefusalOfNewStyle(styles_, client::UILanguageIndex)) {
        client::ShowAlertEx(kInformationAlert, this, *refusal, {});
        return;
    }
    const std::string pair = GetCurrentLanguagePair();
    try {
        const client::TranslationEngineSpecificationRef spec = client::GetEngineSpecificationForLanguagePair(pair);
        StyleFileDialogs dialogs(this, client::UILanguageIndex, true);
        StyleImporter importer(dialogs, spec.GetRemoteTranslationEngine().Get(), pair, client::UILanguageIndex);
        std::filesystem::path styleFile;
        std::filesystem::path folder;
        FolderFiles files;
        // On success this fills the style file, the folder and the list of files that the steps
        // below work from.
        if (!importer.SelectImportFolder(styleFile, folder, files))
            return;
        const ImportedStyle imported = LoadImportedStyle(styles_, styleFile, client::UILanguageIndex);
        if (!imported.preferences) {
            client::ShowAlertEx(kInformationAlert, this, imported.refusal, {});
            return;
        }
        const StyleNameCheck check(styles_, client::UILanguageIndex);
        RenOptionStyleDlg dialog(check, imported.shownName, imported.exportTime, this);
        // The order of the two tests matters: files are copied only after the name was accepted,
        // so cancelling the dialog copies nothing, and a failed copy ends before the style is
        // stored.
        if (dialog.DoModal() != ui::IDOK || !importer.CopyStyleFiles(imported.preferences.Get(), folder, files))
            return;
        WriteOptionPreferences(dialog.NewName(), spec, imported.preferences.Get());
    } catch (...) {
        ui::MessageBeep();
    }
}

// Stores a version-3 style of the current pair under a name the user gives it, once its
// files are in place.
void MainWindow::OnImportVersion3()
{
    if (!canImportVersion3_)
        return;
    if (const std::optional<std::u16string> refusal = RefusalOfNewStyle(styles_, client::UILanguageIndex)) {
        client::ShowAlertEx(kInformationAlert, this, *refusal, {});
        return;
    }
    const std::string pair = GetCurrentLanguagePair();
    const auto defaultStyle = styles_.find(std::string());
    com::ComPtr<ITranslationPreferences2> original;
    com::ComPtr<IDispatch> preferences;
    // The version-3 style is loaded into a clone of the default style, which leaves the default in
    // styles_ untouched. Without a default style there is nothing to load into, and the command
    // ends here.
    if (defaultStyle == styles_.end() || FAILED(defaultStyle->second.preferences.As(&original)) ||
        FAILED(original->Clone(preferences.ReleaseAndGetAddressOf())) || !preferences)
        return;
    try {
        const client::TranslationEngineSpecificationRef spec = client::GetEngineSpecificationForLanguagePair(pair);
        StyleFileDialogs dialogs(this, client::UILanguageIndex, true);
        V3StyleImporter importer(dialogs, spec.GetRemoteTranslationEngine().Get(), pair, client::UILanguageIndex,
                                 base::ProgramFolder());
        ChooseV3StyleDlg chooser(importer.StyleNames(), client::UILanguageIndex, this);
        // A cancelled choice skips LoadV3Style, because the second test runs only after an OK.
        if (chooser.DoModal() != ui::IDOK || !importer.LoadV3Style(chooser.GetSelectedName(), preferences.Get()))
            return;
        // The list is drawn from the preferences, so it can be made only after LoadV3Style has
        // worked on them; CopyV3StyleFiles then gets it.
        const std::vector<StyleFile> sources = CollectV3StyleFiles(pair, preferences.Get());
        const StyleNameCheck check(styles_, client::UILanguageIndex);
        RenOptionStyleDlg dialog(check, StyleDisplayName(chooser.GetSelectedName(), client::UILanguageIndex), 0, this);
        // As in OnImport, the copy waits for an accepted name, and the style is stored only when
        // the copy succeeded.
        if (dialog.DoModal() != ui::IDOK || !importer.CopyV3StyleFiles(preferences.Get(), sources))
            return;
        WriteOptionPreferences(dialog.NewName(), spec, preferences.Get());
    } catch (...) {
        ui::MessageBeep();
    }
}

} // namespace styles
