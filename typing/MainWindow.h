// The typing translator's pop-up: a small topmost tool window with the icon bar down its
// left side and the typing area beside it, which fits itself to its text. Enter translates
// the typed text with the current engine and shows the translation in place (commit mode);
// the arrows step through its words and open their alternatives; a second Enter commits the
// translation. The window object owns the engine suite, the records of the last
// translation, the push pin, the notification icon and the idle step.
#pragma once

#include "typing/IconBar.h"
#include "typing/MainWindowEditView.h"
#include "typing/MyComboSourceSinkProgressGuy.h"
#include "typing/SourceTextForms.h"
#include "typing/TargetWindow.h"
#include "typing/TranslationRecords.h"

#include "quick/PlainTextPreferences.h"

#include "client/engine/AlternateWords.h"
#include "client/engine/framework/TranslationEngineSuiteOwner.h"
#include "client/framework/IdleOwner.h"
#include "client/framework/RegistryKeyWatcherHelper.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/FrameWindow.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {
class ActiveWindowWatch;
class HotKeyRegistration;
} // namespace desktop

namespace ui {
class TrayBackend;
class TrayIcon;
} // namespace ui

namespace typing {

class AltWordDialog;
class MainWindowView;
class PopupFrame;

// The pop-up's commands.
inline constexpr unsigned ID_ABOUT = 5001;
inline constexpr unsigned ID_SETTINGS = 5002;
inline constexpr unsigned ID_EDIT_OPTIONS = 5003;
inline constexpr unsigned ID_TRANSLATE_OR_COMMIT = 5004;
inline constexpr unsigned ID_EDIT_MENU = 5006;
inline constexpr unsigned ID_HIDE = 5008;
inline constexpr unsigned ID_TOGGLE_PIN = 5009;
inline constexpr unsigned ID_ADD_NOTIFICATION_ICON = 5010;
inline constexpr unsigned ID_CLEAR = 5012;
inline constexpr unsigned ID_HOT_KEY_SETTINGS = 5013;
inline constexpr unsigned ID_SHARED_SETTINGS = 5014;
inline constexpr unsigned ID_PAIR_MENU = 5015;
inline constexpr unsigned ID_RESIDENT = 5016;
inline constexpr unsigned ID_STYLE_MENU = 5017;
inline constexpr unsigned kFirstAlternative = 5300;
inline constexpr unsigned kLastAlternative = 5399;
inline constexpr unsigned ID_MAIN_MENU = 5501;
inline constexpr unsigned ID_APP_EXIT = 57665;
inline constexpr unsigned ID_HELP = 57670;
// The message that sizes the pop-up to its text (wParam 1 keeps the stacking order).
inline constexpr unsigned kSizeToTextMessage = 5007;
// The notification icon and its callback message.
inline constexpr unsigned kNotificationIconId = 5500;
inline constexpr unsigned kNotificationMessage = 5500;
// The global hot key's identifier and the message of its press.
inline constexpr unsigned kHotKeyId = 5400;
inline constexpr unsigned kHotKeyMessage = 0x0312;
// The message that tells of a new active window on the desktop (its id in wParam, 0 for none).
inline constexpr unsigned kActiveWindowMessage = 0x8001;
// The menus: the typing area's edit menu and the main menu.
inline constexpr unsigned kEditMenu = 4122;
inline constexpr unsigned kMainMenu = 4124;
inline constexpr unsigned kBigIcon = 128;
inline constexpr unsigned kSmallIcon = 133;

// The stored hot-key flags as the desktop layer takes them: Shift, Control and Alt, and the
// extended-key flag, which the desktop refuses; other bits are dropped.
std::uint16_t HotKeyFlagsToModifiers(std::uint16_t flags);

class MainWindow : public client::TranslationEngineSuiteOwner,
                   public EditViewOwner,
                   public TranslationReceiver,
                   public client::IdleOwner::Idler {
public:
    // `idle` is the chain the window joins while its frame exists (may be null);
    // `createdByProgram` tells a window of the program's own start from one made for a client.
    MainWindow(client::IdleOwner* idle, bool createdByProgram);
    ~MainWindow() override;

    // Makes the frame hidden (destroying one that exists) at its place: the pinned place of
    // the preferences fitted into the work area, else 400, 400, 100 by 50.
    void CreatePopupWindow();
    void DestroyPopupWindow();
    ui::FrameWindow* Frame() const;
    bool HasFrame() const { return Frame() != nullptr; }
    MainWindowEditView* EditView() const { return editView_; }
    IconBar* Bar() const { return iconBar_; }
    // Runs after the frame is closed without "Resident": the owner lets the window go.
    std::function<void()> onReleaseOwner;
    // The help pages that automation names.
    std::u16string helpFilePath;
    // Help (command 57670): the pages of the help path that automation set, else the
    // program's own help.
    void ShowHelp();

    // The text (Part of the translation request).
    void SetSourceText(std::u16string_view text);
    std::u16string GetSourceText();
    std::u16string GetEngineSourceText();
    std::u16string GetTranslation();
    bool InCommitMode() const override { return commitMode_; }
    void SetCommitMode(bool on);
    bool TranslationRequested() const { return translationRequested_; }
    bool IsTranslating() const { return static_cast<bool>(background_); }
    const TranslationRecords& Records() const override { return records_; }

    // Enter: translate the typed text, or commit the translation in commit mode.
    void OnTranslateOrCommit();
    void StartTranslation();
    // Stops a running translation and empties the translation buffer.
    void CancelTranslation();
    // Delivers the translation into the remembered target: the pop-up hides (a pinned one
    // stays shown, kept above), the target is activated and awaited, and
    // the text is typed in, typed with blanks for line ends (terminals) or pasted (the
    // suite's own programs, and text the keyboard map cannot type) with the user's clipboard
    // put back once the target has fetched it, or after 2 seconds. Without a target that
    // still exists, is suitable and becomes active, or on a desktop that gives no access to
    // other programs, nothing is delivered anywhere: the translation goes to the clipboard
    // with a notice to the user. The pop-up then starts over (commit mode off, the source
    // emptied, hidden unless pinned, a pinned one kept on top).
    void Commit(const std::u16string& translation);
    // Selects the first word met from `position` forwards or backwards.
    void SelectWordNear(std::size_t position, bool forward);
    // The texts of the alternatives of the word at the caret (none on any engine failure).
    std::vector<std::u16string> AlternativesOfWord();
    // Puts entry `index` of the alternatives offered last in place of its word.
    void ApplyAlternative(std::size_t index);
    // Runs the list of alternatives; tests replace it.
    std::function<int(AltWordDialog&)> runAlternatives;
    // The sound of a second Enter while a translation runs; tests replace it.
    std::function<void()> beep;

    // The sink's receiver side.
    void AppendTranslatedSentence(std::vector<client::DictSourceEntry> words, int consumed,
                                  std::u16string_view output) override;
    void ShowProgressInTitle(int percent) override;
    // Marks the translation finished and asks for the idle pass that shows it.
    void NoteTranslationDone() override;

    // The edit view's owner side.
    void ShowAlternatives(QPoint screen) override;
    void OnEscape() override;
    void OnTextChanged() override;
    void PostSizeToText() override;
    void ShowEditMenu(QPoint screen) override;

    // The pop-up.
    void HidePopup(bool force);
    bool IsPinned() const;
    void SetPinned(bool pinned);
    bool HasContent();
    void UpdateTextAppearance();
    // Fits the frame to the text (message 5007).
    void SizeToText(bool keepZOrder);
    // The frame's extra width and height around the edit view's client area: its own
    // margins, the icon bar, the edit view's border and, for a text that scrolls, its
    // scroll bar.
    Size FrameExtra(bool scrolls = false) const;
    // Leaves commit mode and empties the text (command 5012).
    void Clear();
    // The application became active or inactive. A deactivation that comes after the hot key
    // showed the pop-up and before the pop-up was activated is the late word of an earlier
    // focus change (Qt tells it only once no focus follows soon): it leaves the pop-up shown.
    void OnApplicationStateChanged(bool active);
    // The pop-up's frame was activated.
    void OnPopupActivated();
    // Reads "WindowPinned" (written 1 when absent) into the push pin.
    void ApplyPinFromPreferences();
    // Hides the frame when resident, else cancels, hides and lets the owner go.
    void OnClose();
    void ShowMainMenu(QPoint screen);
    void OnInitMenuPopup(QMenu& popup);
    void ToggleResident();
    // The settings sheet at `page` (-1: the first); OK applies the preferences again.
    void ShowSettings(int page);
    // The pin, the choosers, the size to the text and the notification icon from the
    // preferences.
    void ApplyPreferences();
    static bool IsResident();
    void RefreshChoosers();

    // The notification icon: shown through Qt's tray unless a factory is set (tests).
    using TrayBackendFactory = std::function<std::unique_ptr<ui::TrayBackend>()>;
    static void SetTrayBackendFactory(TrayBackendFactory factory);
    void AddNotificationIcon();
    bool HasNotificationIcon() const { return static_cast<bool>(trayIcon_); }
    void OnNotificationIcon(std::intptr_t mouseMessage);
    // Set while the settings sheet is open: the notification icon and the main menu wait.
    bool settingsOpen = false;
    // Set while a modal editor the pop-up started is open: the pop-up does not hide itself.
    static bool busy;
    // Set while a modal dialog is up: no translation starts.
    bool modalDialogOpen = false;

    // The global hot key (id 5400) from "UseHotKey" and "HotKey", the one held before let go
    // first; a key code of 0 registers nothing. A key that cannot be had is reported once
    // per registration: a tray message naming it, else alert 302.
    void RegisterHotKeyFromPreferences();
    void UnregisterHotKey();
    // The combination held now in its stored form; 0 for none.
    std::uint16_t RegisteredHotKey() const { return hotKeyCombination_; }
    // The hot key pressed: a visible pop-up comes to the front with its text; a hidden one is
    // placed below the caret, emptied (commit mode left) and shown in front.
    void OnHotKey();
    // Moves the hidden, unpinned pop-up so that its first text line starts 18 pixels below
    // the caret point and at its x. No X11 request tells where another program draws its
    // caret, so the point is the pointer's. False, and nothing moved, for a visible or
    // pinned pop-up, without a target, and on a Wayland desktop, which places windows
    // itself.
    bool PlaceBelowCaret();
    // The window the user was working in, from the desktop's list: the active window, else
    // the top of the stacking order, walked down to the first suitable one; none on a
    // desktop that tells of no windows.
    std::optional<DesktopWindow> FindTargetWindow() const;
    // The target: found when the hot key brings the pop-up up, then the last suitable window
    // other than the pop-up that became active (watched from the first press on), so that a
    // pinned pop-up follows the program the user last worked in.
    const std::optional<DesktopWindow>& RememberedTarget() const { return target_; }
    // The desktop's active window became `id` (0 for none).
    void OnActiveWindowChanged(std::uint64_t id);

    // Engine.
    com::ComPtr<IDispatch> EnsureEngine();
    void OnLanguagePairChanged(const std::string& pair);
    // The engine's options editor on a style's preferences (the busy flag set meanwhile);
    // whether they changed. An engine without an editor throws
    // TranslationPreferencesCreationError_NotSupported.
    bool EditOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                               IDispatch* preferences, QWidget* parent) override;
    // Command 5003: the engine's options editor on the current style (the busy flag set
    // meanwhile); a change is stored as the style. Failures are thrown.
    void EditCurrentOptions();
    std::unique_ptr<client::PrefFile> CreatePrefFile() override;
    void ValidatePreferences(IDispatch* preferences) override;
    void UseEngineObjects(IDispatch* engine, IDispatch* preferences, IDispatch* specification) override;
    void NoteEngineSpecificationChanged(const client::TranslationEngineSpecificationRef& spec) override;
    void ReapplyOption(const std::string& name, const client::TranslationEngineSpecificationRef& spec) override;
    // A failure caught around an engine call: a lost engine server is let go (the next Enter
    // starts a fresh one); every failure is shown once in the engine alerts.
    void ReportFailure(std::exception_ptr error);
    bool DoIdle() override;
    client::RegistryKeyWatcherHelper& EngineOptionsWatcher() { return engineOptionsWatcher_; }
    const std::u16string& SourceLanguageName() const { return sourceLanguage_; }
    const std::u16string& TargetLanguageName() const { return targetLanguage_; }

private:
    friend class PopupFrame;

    void AddCommands();
    void StorePlace();
    void ShowTranslationInView();
    void ReleaseFinishedTranslation();
    void PutSourceBack();
    void RequestIdle();
    void ReportHotKeyUnavailable(std::uint16_t combination);
    bool DeliverToTarget(const std::u16string& translation);
    void HandOverByClipboard(const std::u16string& translation);
    void WatchActiveWindow();
    // Where the edit view's first text line starts, from the client area's top-left corner.
    QPoint TextLineOffset() const;
    // The frame's left and top margins: the window manager's, else Qt's.
    QPoint FrameOffset() const;

    client::IdleOwner* idle_;
    bool createdByProgram_;
    std::unique_ptr<ui::FrameWindow> frame_;
    MainWindowView* view_ = nullptr;
    MainWindowEditView* editView_ = nullptr;
    IconBar* iconBar_ = nullptr;
    std::unique_ptr<ui::TrayIcon> trayIcon_;
    std::unique_ptr<desktop::HotKeyRegistration> hotKey_;
    std::uint16_t hotKeyCombination_ = 0;
    std::optional<DesktopWindow> target_;
    std::unique_ptr<desktop::ActiveWindowWatch> activeWindowWatch_;
    bool awaitingActivation_ = false; // shown by the hot key and not activated since
    bool commitMode_ = false;
    std::optional<SourceTextForms> source_;
    TranslationRecords records_;
    bool translationRequested_ = false;
    bool translationDone_ = false;
    com::ComPtr<IDispatch> background_;
    com::ComPtr<MyComboSourceSinkProgressGuy> sink_;
    quick::PlainTextPreferences plainText_;
    client::SharedEngineOptionsRegistryKeyWatcher engineOptionsWatcher_;
    std::u16string sourceLanguage_;
    std::u16string targetLanguage_;
    // The alternatives offered last: the word, its object and the engine's index of each.
    std::optional<WordLocation> offeredWord_;
    std::optional<client::IAlternateWordsInfoHelper> offeredAlternatives_;
    std::vector<int> offeredIndices_;
};

// The client view of the pop-up: the icon bar on the left, the typing area filling the rest,
// on the button face colour.
class MainWindowView : public QWidget {
public:
    MainWindowView(QWidget* parent);
    void Place(IconBar* bar, MainWindowEditView* edit);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    IconBar* bar_ = nullptr;
    MainWindowEditView* edit_ = nullptr;
};

} // namespace typing
