// The quick translator's one window object: a source pane and a result pane, side by side
// or stacked (or the result alone), a status bar, the engine it translates with, its
// preferences, and its idle step, which starts the translation once the user has paused and
// takes up changes other programs make to the shared engine and font settings. The object
// outlives its frame: the frame can be destroyed and made anew (with another parent) while
// the texts and settings stay with the object.
#pragma once

#include "quick/AlternativesMenu.h"
#include "quick/Correspondence.h"
#include "quick/GlancePrefFile.h"
#include "quick/MainWindowEditView.h"
#include "quick/PlainTextPreferences.h"
#include "quick/ProgramIdentity.h"
#include "quick/TranslationCallbacks.h"

#include "client/engine/framework/TranslationEngineSuiteOwner.h"
#include "client/framework/HoverWndOwner.h"
#include "client/framework/IdleOwner.h"
#include "client/framework/ModuleInfo.h"
#include "client/framework/RegistryKeyWatcherHelper.h"
#include "platform/com/ComPtr.h"
#include "platform/desktop/GlobalHotKey.h"

#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSplitter;

namespace client {
class EngineChooserStatusBar;
} // namespace client

class QMenu;

namespace ui {
class CmdUI;
class CommandTarget;
class ClipboardWatcher;
class TrayBackend;
class TrayIcon;
class FrameWindow;
} // namespace ui

namespace quick {

class GlanceFrame;

// The status pane's states.
enum class TranslationStatus { eStatusNoEngine = 0, eStatusIdle = 1, eStatusTranslating = 2 };

// Status bar indicators: the message pane, the status pane, the pair and style choosers.
inline constexpr unsigned ID_STATUS_PANE = 23403;
inline constexpr unsigned ID_PAIR_CHOOSER_PANE = 23401;
inline constexpr unsigned ID_STYLE_CHOOSER_PANE = 23402;
inline constexpr unsigned ID_TRANSLATE = 5003;
inline constexpr unsigned ID_APP_EXIT = 57665;
inline constexpr unsigned ID_APP_ABOUT = 57664;
inline constexpr unsigned ID_RESIDENT = 80;
inline constexpr unsigned ID_FILE_SAVE_AS = 57604;
inline constexpr unsigned ID_HELP = 57670;
// The window's own commands.
inline constexpr unsigned ID_OPTIONS = 5001;
inline constexpr unsigned ID_TRANSLATION_OPTIONS = 5002;
inline constexpr unsigned ID_DICTIONARY_LOOKUP = 5004;
inline constexpr unsigned ID_SHOW_DICTIONARIES = 5005;
inline constexpr unsigned ID_PIN = 5007;
inline constexpr unsigned ID_HIDE_TASK_BAR_ICON = 5008;
inline constexpr unsigned ID_HIDE_WINDOW = 5009;
inline constexpr unsigned ID_TIP_OF_THE_DAY = 5010;
inline constexpr unsigned ID_HOT_KEY = 5011;
inline constexpr unsigned ID_SHARED_OPTIONS = 5012;
inline constexpr unsigned ID_CLEAR_ALL = 5013;
// The look-up dictionary components and the user dictionaries of the numbered submenus.
inline constexpr unsigned kFirstLookupCommand = 5090;
inline constexpr std::size_t kLookupCommandCount = 10;
inline constexpr unsigned kFirstUserDictionaryCommand = 5100;
inline constexpr unsigned kLastUserDictionaryCommand = 5199;
inline constexpr std::size_t kUserDictionaryCommandCount = 100;
// The menus: the panes' context menu, the main menus with and without automatic
// translation, and the notification-area icon's menu.
inline constexpr unsigned kPaneContextMenu = 4123;
inline constexpr unsigned kMainMenuAutomatic = 4126;
inline constexpr unsigned kMainMenuOnRequest = 4127;
inline constexpr unsigned kTaskBarMenu = 4128;
// The notification-area icon, its callback message, its menu command and the place its
// menu's pair submenu holds for the pairs.
inline constexpr unsigned kTaskBarIconId = 5500;
inline constexpr unsigned kTaskBarIconMessage = 0x157C;
inline constexpr unsigned ID_SHOW_TASK_BAR_MENU = 5501;
inline constexpr unsigned ID_PAIR_PLACEHOLDER = 5200;
// The program's pictures: the big and the small icon.
inline constexpr unsigned kBigIconId = 128;
inline constexpr unsigned kSmallIconId = 133;
// How long a running translation may stay silent before the window asks whether its engine
// is still there.
inline constexpr std::uint64_t kEngineSilenceCheckMs = 1000;

// The program's own resources (menus, keys, prompts) in its three interface languages,
// searched from the first frame on.
void UseProgramResources();
// The prompt of a command that is not one of the window's own: the status text, a line feed
// and the tool-tip text, in the interface language (the program's text where it has one,
// else the standard one); empty for a command without one.
std::u16string GetStandardCommandPrompt(unsigned id);

class MainWindow : public client::TranslationEngineSuiteOwner,
                   public PaneOwner,
                   public TranslationReceiver,
                   public client::IdleOwner::Idler {
public:
    // A stand-alone window keeps its settings in the preferences and owns the program's life.
    // `idle` is the idle chain the window joins while its frame exists (may be null).
    MainWindow(bool standAlone, client::IdleOwner* idle);
    ~MainWindow() override;

    // Called with true when the frame is shown and false when it is hidden (a visible
    // window keeps the program alive).
    std::function<void(bool shown)> onVisibilityChanged;

    // Makes the frame (destroying one that exists), as a child of the native window
    // `parent` when it is not 0.
    void CreateFrame(std::uintptr_t parent = 0);
    void DestroyFrame();
    // The native window the frame was made for, 0 for a top-level frame.
    std::uintptr_t ParentHandle() const { return parent_; }
    ui::FrameWindow* Frame() const;
    bool HasFrame() const { return Frame() != nullptr; }
    // The frame's status bar with the pair and style choosers; null without a frame.
    client::EngineChooserStatusBar* StatusBar() const;

    // Re-reads and applies every preference (only while the frame exists).
    void LoadPreferences();

    // The global hot key: the "HotKey" combination registered while "UseHotKey" is on (a
    // key another program holds, or a desktop without global hot keys, registers nothing,
    // silently). A press comes to OnHotKey on the window's thread.
    void RegisterHotKeyFromPreferences();
    void UnregisterHotKey();
    bool HotKeyRegistered() const { return static_cast<bool>(hotKey_); }
    // Grabs the selection of the program the user works in, places the window, shows it and
    // translates; a missing selection grabber is told in an alert.
    virtual void OnHotKey();
    // The selection grabber's answer becomes the source text; false when the grabber cannot
    // be made or called (the source stays as it was).
    bool GrabForegroundSelection();
    // Moves the window 20 pixels below the pointer, when `allowed` and the window is not
    // pinned (no other program's caret can be seen here; a Wayland desktop lets no program
    // place its window).
    void PlaceNearCaret(bool allowed);
    // Resident mode (command 80): switched from what the start-at-login entry says, the
    // choice kept as "ResidentCommand" for the next start.
    void ToggleResident();
    static bool IsResident();
    // Tells the object that owns the window that resident mode changed (updating the
    // start-at-login entry).
    virtual void SetOwnerResident(bool resident);
    void ShowMainWindow();
    // Closing the frame (and the exit command) hides it, never destroys it: a minimised
    // window in the background is restored first, then HideAndSavePlacement.
    virtual void OnClose();
    // Stops the translation, keeps the frame's place and size in the preferences (a
    // stand-alone window that is not minimised) for the next start, and hides the frame.
    void HideAndSavePlacement();

    std::u16string GetSourceText();
    void SetSourceText(std::u16string_view text);
    std::u16string GetTranslatedText() const;
    // The source in the form the engine takes (CR LF line ends).
    std::u16string GetEngineSourceText();

    void StartTranslation();
    void StopTranslation();
    bool IsTranslating() const { return static_cast<bool>(background_); }
    void NoteSourceChanged() override;
    void NoteSourceAboutToChange() override;
    // With the source taken from the clipboard, the change this copy makes is not taken.
    void NotePaneCopy() override;
    // A change of the clipboard while the window watches it (`own`: this program's own
    // content): its text becomes the source, the window comes forward when the preferences
    // say so, and the next idle pass translates it. A change the window was told to skip,
    // the program's own content and a clipboard without text change nothing.
    void OnClipboardChange(bool own);
    // The clipboard's text up to its first NUL; empty when it holds no text.
    static std::u16string ReadClipboardText();
    bool WatchesClipboard() const { return static_cast<bool>(clipboardWatcher_); }
    // Removes the word hover tip (the source changed, the window was shown or hidden).
    void HideHoverWindow();

    // Engine hooks.
    com::ComPtr<IDispatch> GetEngineChecked();
    void SetLanguagePair(std::string_view pair);
    void SetOptionName(std::string_view name);

    // The engine owner's operations as this window takes them: the engine always reads plain
    // text, a change of engine or style translates the source again, and the choosers and the
    // status pane follow.
    com::ComPtr<IDispatch> GetOptionPreferences(const std::string& name,
                                                const client::TranslationEngineSpecificationRef& spec) override;
    void StoreOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                                IDispatch* preferences) override;
    // The engine's options editor on the style's preferences, with the dictionary browser as
    // its extra object; whether they changed. False without a description; an engine that
    // names no installed editor throws TranslationPreferencesCreationError_NotSupported.
    bool EditOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                               IDispatch* preferences, QWidget* parent) override;
    void NoteEngineSpecificationChanged(const client::TranslationEngineSpecificationRef& spec) override;
    void ReapplyOption(const std::string& name, const client::TranslationEngineSpecificationRef& spec) override;
    // The style `name` of the pair described by `spec` applied anew: the source is translated
    // again with the style's preferences, the style chooser follows before and after the
    // switch, and the dictionary browser keeps step. An empty description does nothing.
    virtual void ApplyPairAndPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec);
    std::unique_ptr<client::PrefFile> CreatePrefFile() override;
    // Drops the dictionaries the engine refuses (naming each to the user), asks for plain text
    // and has the engine check the rest.
    void ValidatePreferences(IDispatch* preferences) override;
    void UseEngineObjects(IDispatch* engine, IDispatch* preferences, IDispatch* specification) override;
    // Keeps the dictionary browser in step with the engine held and its style; failures are
    // ignored.
    void HandEngineToDictionaryBrowser();

    // Menus. The menu bar follows "ShowMenuBar" and "AutoTranslate" (only while the frame
    // exists); a popup opening is prepared: a look-up popup lists the look-up dictionaries
    // after its first item, lettered A, B, ... (at most ten, as many as have commands).
    void UpdateMenuBar();
    // The panes' context menu (command 5014, while the context-menu flag is set) at the
    // point the pane gave: the items that cannot run are left out, the user-dictionary
    // submenu is offered only while a word is selected and the engine adds words, and the
    // alternatives of the word at the caret come last.
    virtual void ShowPaneContextMenu();
    void NoteContextMenuPoint(const QPoint& at) override { contextMenuPoint_ = at; }
    virtual void OnInitMenuPopup(QMenu& popup, int index, bool systemMenu);
    void FillLookupDictionaryMenu(QMenu& popup);
    // A command's prompt in the interface language, and its part after the first line feed
    // (the tool tip; empty without one).
    static std::u16string GetCommandPrompt(unsigned id);
    static std::u16string GetCommandTip(unsigned id);
    // "WindowPinned": a pinned window stays where it is when it is shown.
    void TogglePinned();
    static bool IsPinned();
    static void SetPinned(bool pinned);
    void UpdateHotKeyItem(ui::CmdUI& item);
    // Empties the result pane when only it is shown or it has the focus, else the source
    // pane, with its undo history and the sentence list.
    void ClearAll();
    void UpdateClearAll(ui::CmdUI& item);
    // Starts the shared settings editor or brings it forward; a failure is reported to the
    // user.
    static void OpenSharedOptions();
    // The options sheet (command 5001) on `page` (-1: where the user left it). The hot key is
    // let go meanwhile; OK applies every preference again, anything else registers the hot key
    // again. The task-bar menu is not offered while the sheet is up.
    virtual void ShowSettingsSheet(int page);
    bool InSettingsSheet() const { return inSettingsSheet_; }
    // The engine's options editor (commands 5002 and 5005) over `parent` (null: the main
    // window) on the current style, opened on `panel` when one is named; a change is stored
    // as the style. The editor's failures are thrown.
    void ShowEngineOptions(QWidget* parent, const char* panel);
    // "TaskBarIcon" off from the next start on.
    void HideTaskBarIcon();
    void HideWindow();
    // The about box (command 57664).
    virtual void ShowAbout();

    // Dictionary look-up and adding words (MainWindowLookups.cpp). The selected word: the
    // source pane's selection, or the source word at the caret or selection of the focused
    // pane; `state`, when given, receives what corresponds to it.
    std::u16string GetSelectedWord(CorrespondenceState* state = nullptr);
    // The entry handed to the dictionary browser: the word's dictionary, parts of speech and
    // its source and translation forms under "MatchAllInflectionNames".
    class SDBLRE;
    // Command 5004: the selected word in the dictionary browser, with its dictionary, parts
    // of speech and base form; a missing browser is told in an alert.
    virtual void OnDictionaryLookup();
    // Whether command 5004 can run: always.
    virtual void UpdateDictionaryLookup(ui::CmdUI& item);
    void LookupEntryInBrowser(const std::u16string& word, const std::u16string& baseForm,
                              const std::u16string& dictionaryName, const std::u16string& posName,
                              const std::u16string& subPOSName);
    // Commands 5090-5099: the selected word in that look-up dictionary component.
    void OnLookupDictionaryComponent(unsigned id);
    // Commands 5100-5199: the browser's entry editor on a new entry of that user dictionary
    // (the first one for an index past the list); without any, a warning and the engine
    // options on their dictionaries panel.
    virtual void OnAddWordToUserDictionary(unsigned id);
    virtual void UpdateAddWordToUserDictionary(ui::CmdUI& item);
    void EditNewUserDictionaryEntry(const std::u16string& word, const std::u16string& baseForm,
                                    const std::u16string& sourceDictionary, const std::u16string& userDictionary,
                                    const std::u16string& posName, const std::u16string& subPOSName);
    // A popup whose first item is 5100 lists the user dictionaries (at most 100).
    virtual void FillUserDictionaryMenu(QMenu& popup);
    const std::vector<std::string>& UserDictionaryNames() const { return userDictionaryNames_; }

    // Alternative words (MainWindowAlternatives.cpp). The distinct translations the engine
    // offers for the word at the caret of the focused pane; remembers the word for the choice.
    std::vector<client::AlternateWordEntry> GetAlternatesAtFocus();
    // Adds "Alternate Words" (at most 100) after a separator when there are alternatives.
    virtual void AppendAlternatesMenu(QMenu& popup);
    // Commands 5300-5399: that alternative in place of the word in the result pane; nothing
    // when the sentence or word the menu was built for is gone.
    void ChooseAlternate(unsigned id);

    // The notification-area icon. Where it is shown: Qt's system tray unless a factory is set
    // (tests give a fake).
    using TrayBackendFactory = std::function<std::unique_ptr<ui::TrayBackend>()>;
    static void SetTrayBackendFactory(TrayBackendFactory factory);
    bool HasTaskBarIcon() const { return static_cast<bool>(trayIcon_); }
    // A left or right press (the mouse message of the icon's callback) shows the window,
    // centred unless pinned; a right press then opens the icon's menu. Other messages are
    // ignored.
    void OnTaskBarIconMessage(std::intptr_t mouseMessage);
    // The icon's menu in the interface language, its pair submenu filled; null without one.
    std::unique_ptr<QMenu> BuildTaskBarMenu();
    void ShowTaskBarMenu();
    static QIcon ProgramIcon(unsigned id);

    // Save As (command 57604, enabled while no translation runs): the source and its
    // translation in one file that the user names. A name ending in .htm or .html is written
    // as an HTML page, any other as text: in UTF-16 when the "Unicode Text" type was chosen,
    // else in Shift-JIS.
    void SaveAs();
    void UpdateSaveAs(ui::CmdUI& item);
    // Help (command 57670): the pages of the help path that automation set, else the
    // program's own help.
    void ShowHelp();

    // Each pane shows the font of its language's font preference: the source pane the
    // engine's source language, the result panes its target language. Set again only when
    // the languages changed, unless forced; nothing without an engine description or panes.
    void ApplyPaneFonts(bool force);
    void SetPaneFont(MainWindowEditView& pane, const std::string& languageName);
    // The languages whose fonts the panes show.
    const std::string& PaneSourceLanguage() const { return sourceLanguage_; }
    const std::string& PaneTargetLanguage() const { return targetLanguage_; }

    // Status pane.
    TranslationStatus Status() const { return status_; }
    void SetStatus(TranslationStatus status);
    void RefreshStatus();
    std::u16string StatusText() const;

    // The idle step: answers whether it wants another pass soon.
    bool DoIdle() override;
    // A failure caught while the window works with its engine. A lost engine server
    // (RPC_E_DISCONNECTED) is let go and named in the status pane, with no alert, so that
    // nothing waits on a person; the next translation starts the engine anew. Any other
    // failure is noted and shown in an alert.
    void ReportFailure(std::exception_ptr error);

    // Panes.
    MainWindowEditView* SourcePane() const override { return sourcePane_; }
    MainWindowEditView* ResultPane() const override;
    const CorrespondenceRecord& Correspondences() const override { return record_; }
    bool ShowCorrespondence() const override { return showCorrespondence_; }
    bool UsesSideBySidePanes() const { return sideBySide_; }
    bool ShowsResultOnly() const { return singleResult_ != nullptr; }

    // Translation callbacks.
    void AppendTranslation(const client::FlatDictSources& words, int consumed, std::u16string_view output) override;
    void NoteTranslationDone() override { donePending_ = true; }
    void NoteCallbackFailure() override { engineFailureNoted = true; }
    // Kept until the next translation starts or the source changes; the status pane shows it
    // once the translation has ended.
    void NoteSentencesTooLong(std::uint32_t count) override;
    std::uint32_t SentencesTooLong() const { return sentencesTooLong_; }

    // Preference and property accessors.
    bool IsStandAlone() const { return standAlone_; }
    bool GetSrcFromClipboard();
    void SetSrcFromClipboard(bool on);
    bool GetShowStatusBar();
    void SetShowStatusBar(bool on);
    bool GetTranslationPaneOnly();
    void SetTranslationPaneOnly(bool on);
    bool GetShowMenuBar();
    void SetShowMenuBar(bool on);
    bool GetAppFloats();
    void SetAppFloats(bool on);
    bool GetUseSplitterHandV();
    bool GetAutoResizeCommand();
    QRect GetWindowRectangle();
    void SetWindowRectangle(const QRect& rectangle);
    std::u16string GetWindowTitle();
    void SetWindowTitle(std::u16string_view title);
    const std::u16string& GetHelpFilePath() const { return helpFilePath_; }
    void SetHelpFilePath(std::u16string_view path) { helpFilePath_ = std::u16string(path); }
    bool allowSourceInput = true;
    bool showContextMenu = true;
    bool showSysMenu = true;
    void SetShowCorrespondence(bool on) { showCorrespondence_ = on; }
    bool TranslationPending() const { return translationPending_; }
    void ClearTranslationPending() { translationPending_ = false; }

    client::RegistryKeyWatcherHelper& EngineOptionsWatcher() { return engineOptionsWatcher_; }
    client::RegistryKeyWatcherHelper& FontWatcher() { return fontWatcher_; }
    // The installed look-up dictionary components, read when the frame is made.
    const std::vector<client::CModuleInfo>& LookupDictionaries() const { return lookupDictionaries_; }

protected:
    // The panes' context menu in the interface language with its prompts (null without the
    // menu), and its tracking at the point the pane gave, noted as the tracked menu meanwhile.
    std::unique_ptr<QMenu> BuildPaneContextMenu();
    void TrackPaneContextMenu(QMenu& popup);
    bool IsTrackedContextMenu(const QMenu& popup) const { return &popup == trackedContextMenu_; }
    // The word the last alternates submenu was built for, and that submenu.
    OfferedAlternatives& Offered() { return offered_; }
    std::unique_ptr<QMenu>& AlternatesPopup() { return alternatesPopup_; }
    MainWindowEditView* FocusedPane() const;
    // The options sheet under `caption`; with `releaseHotKey`, the hot key is let go while it
    // is open and registered again when it is cancelled.
    void RunSettingsSheet(const QString& caption, int page, bool releaseHotKey);
    // What keeps the engine's preferences on plain text.
    PlainTextPreferences& PlainText() { return plainText_; }
    // The status bar's style chooser, where there is one: its list read again and its current
    // style taken, or only its current style taken.
    void RefreshStyleChooser();
    void SyncStyleChooser();

private:
    friend class GlanceFrame;

    bool ReadCached(const BoolPreference& preference, bool& cached);
    bool TranslatesAutomatically() const;
    MainWindowEditView* ClearAllTarget() const;
    bool CanAddSelectedWord();
    void AddLookupCommands(ui::CommandTarget& target);
    void ShowDictionaryBrowserMissing();
    com::ComPtr<IDispatch> CurrentStylePreferences();
    void AddMenuCommands(ui::CommandTarget& target);
    void AddOptionsCommands(ui::CommandTarget& target);
    QWidget* EditorParent(QWidget* parent) const;
    void AddTaskBarIcon();
    void RemoveTaskBarIcon();
    void CentreWindow();
    void WriteCached(const BoolPreference& preference, bool& cached, bool value);
    void CreateStatusBar();
    void CreatePanes();
    void LoadLookupDictionaries();
    // The panes at half the client area each.
    void ApplyLayout();
    void ApplyResultOnly(bool resultOnly);
    void UpdateClipboardObserving();
    void WatchClipboard(bool on);
    void ScheduleWakeUp();
    void CheckEngineStillTranslating();
    bool RunIdleStep();
    void LetLostEngineGo();

    bool standAlone_;
    std::uintptr_t parent_ = 0;
    client::IdleOwner* idle_;
    bool showCorrespondence_;
    std::int32_t tickCount_ = kTickCount.defaultValue;
    std::u16string cachedSource_;
    std::u16string engineSource_;
    client::SharedEngineOptionsRegistryKeyWatcher engineOptionsWatcher_;
    client::SharedFontSettingsRegistryKeyWatcher fontWatcher_;
    CorrespondenceRecord record_;
    com::ComPtr<IDispatch> background_;
    TranslationStatus status_ = TranslationStatus::eStatusNoEngine;
    // The engine was let go because its server was lost; cleared once an engine is held.
    bool engineLost_ = false;
    // Sentences the last translation left untranslated for being too long.
    std::uint32_t sentencesTooLong_ = 0;
    com::ComPtr<MyComboSourceSinkProgressGuy> callbacks_;
    PlainTextPreferences plainText_;
    std::unique_ptr<GlanceFrame> frame_;
    std::unique_ptr<client::HoverWndOwner> hover_;
    std::vector<client::CModuleInfo> lookupDictionaries_;
    QSplitter* sideBySidePanes_ = nullptr;
    QSplitter* stackedPanes_ = nullptr;
    MainWindowEditView* sourcePane_ = nullptr;
    MainWindowEditView* resultPane_ = nullptr;
    MainWindowEditView* singleResult_ = nullptr;
    bool sideBySide_ = true;
    bool translationPending_ = false;
    bool donePending_ = false;
    std::uint64_t pendingSince_ = 0;
    // When the running translation last sent something.
    std::uint64_t lastHeardFromEngine_ = 0;
    QTimer wakeUp_;
    // Declared after the timer that its presses are posted through, so it goes first.
    std::unique_ptr<desktop::HotKeyRegistration> hotKey_;
    // Exists while the window takes its source from the clipboard.
    std::unique_ptr<ui::ClipboardWatcher> clipboardWatcher_;
    std::unique_ptr<ui::TrayIcon> trayIcon_;
    // The context menu while it is tracked, and where it opens.
    QMenu* trackedContextMenu_ = nullptr;
    bool inSettingsSheet_ = false;
    QPoint contextMenuPoint_;
    // The word the last alternates submenu was built for, and that submenu.
    OfferedAlternatives offered_;
    std::unique_ptr<QMenu> alternatesPopup_;
    // The user dictionaries the last user-dictionary submenu listed.
    std::vector<std::string> userDictionaryNames_;
    bool skipNextClipboardChange_ = false;
    bool sourceReadOnly_ = false;
    std::u16string helpFilePath_;
    std::u16string windowTitle_;
    QRect keptRectangle_;
    // Cached preference values, for a window that is not stand-alone the only copy.
    bool srcFromClipboard_ = kSrcFromClipboard.defaultValue;
    bool showStatusBar_ = kShowStatusBar.defaultValue;
    bool showSrcWindow_ = kShowSrcWindow.defaultValue;
    bool showMenuBar_ = kShowMenuBar.defaultValue;
    bool appFloats_ = kAppFloats.defaultValue;
    bool useSplitterHandV_ = kUseSplitterHandV.defaultValue;
    bool autoResize_ = false;
    // The engine languages whose fonts the panes were given last.
    std::string sourceLanguage_;
    std::string targetLanguage_;
};

// The alert text of a hot key pressed while the selection grabber is missing, in the
// interface language.
std::u16string SelectionGrabberMissingText();

// The product name of the window title in the interface language.
std::u16string ProductDisplayName();

// The status pane's word that `count` sentences were too long to translate, in the interface
// language.
std::u16string SentencesTooLongText(std::uint32_t count);

} // namespace quick
