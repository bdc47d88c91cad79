// The style manager's main window: the styles of the current language pair as a tree, kept
// in step with the shared engine options as any program changes them (the watcher only
// flags a change; the idle pass re-reads), the selection requests other programs make
// through the applet, and the commands on the selected style.
#pragma once

#include "client/engine/framework/TranslationEngineSuiteOwner.h"
#include "client/engine/widgets/NewOptionStyleDlg.h"
#include "client/framework/IdleOwner.h"
#include "client/framework/RegistryKeyWatcherHelper.h"
#include "platform/ui/FrameWindow.h"
#include "styles/StyleCommands.h"
#include "styles/StyleReader.h"
#include "styles/TranslationStyleManagerView.h"

#include <functional>
#include <memory>
#include <string>

namespace styles {

class MainWindow : public ui::FrameWindow,
                   public client::TranslationEngineSuiteOwner,
                   public client::IdleOwner::Idler,
                   public client::NewOptionStyleDlg::Owner {
public:
    // `idle` runs the window's idle pass; null for none.
    explicit MainWindow(client::IdleOwner* idle);
    ~MainWindow() override;

    // Places the window (the stored rectangle, else 400 by 300), names it and fills the tree.
    void CreateFrame();

    // The applet's request: the pair to switch to, the style to select and, with a non-zero
    // code, to edit. It runs from the event loop, after the request's call returned.
    void SetPendingSelection(int code, const std::string& pair, const std::string& style);
    void ApplyPendingSelection();
    const PendingSelection& Pending() const { return pending_; }

    TranslationStyleManagerView& View() { return *view_; }
    const StyleMap& Styles() const { return styles_; }
    // Re-reads the current pair's styles and refills the tree.
    void RefreshStyles();

    // The engine-suite owner's operations this window supplies.
    std::string GetCurrentLanguagePair() override;
    void NoteEngineSpecificationChanged(const client::TranslationEngineSpecificationRef& spec) override;
    std::unique_ptr<client::PrefFile> CreatePrefFile() override;
    void ValidatePreferences(IDispatch* preferences) override;
    // Runs the engine's options editor on the style, over `parent` (else this window), on its
    // dictionaries panel when a request asked for it, and stores the style when its change
    // count moved; true when stored. An editor that cannot be made is thrown as its creation
    // error.
    bool EditOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                               IDispatch* preferences, QWidget* parent) override;

    bool DoIdle() override;

    // The check of a typed name for a new style of the current pair: reserved names, names in
    // use and names code page 932 cannot hold are refused with the reason.
    bool ValidateStyleName(std::u16string_view typed, std::string& name, std::u16string& message) override;

    // The prompt of a command in the message pane: the text before its line feed.
    QString GetMessageString(unsigned id) const override;

    // Told when the window is shown (true) and hidden (false).
    std::function<void(bool shown)> onVisibilityChanged;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    StyleMap ReadStyles(const std::string& pair);
    void SelectStyle(int code, std::string name);
    void SavePlacement();
    void CreateBars();
    void AddCommands();
    StyleSelection Selection() const;
    // The stored style of the selection when the command may run on it; null otherwise.
    const StyleEntry* StyleForCommand(unsigned command, const StyleSelection& selection) const;
    void OnNew();
    void OnEdit();
    void OnRename();
    void OnDelete();
    void OnUserData();
    void OnExport();
    void OnImport();
    void OnImportVersion3();

    client::IdleOwner* idle_;
    TranslationStyleManagerView* view_;
    StyleMap styles_;
    // Keeps the styles' objects between refreshes, so that only changed styles are loaded.
    StyleReader reader_;
    PendingSelection pending_;
    bool firstShow_ = true;
    // Whether the user's hive held version-3 styles when the window was made.
    bool canImportVersion3_;
    client::SharedEngineOptionsRegistryKeyWatcher watcher_;
};

} // namespace styles
