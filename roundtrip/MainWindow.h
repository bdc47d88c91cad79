// A back-translation window: the quick translator's window, many of which live in one
// process, each owned by its automation object. The window made for the user at the
// program's start keeps its settings in the program's preferences; a window made for a client
// keeps them in memory, starts without status bar, menu bar, context menu and
// corresponding-sentence highlight, and always translates what it is given. Where the two
// programs' handlers differ, this class says how.
#pragma once

#include "quick/MainWindow.h"

#include <QRect>

#include <string>

namespace roundtrip {

class RetraceApplication;

class MainWindow : public quick::MainWindow {
public:
    // `owner` holds the window; `usesPreferences` only for the user's window.
    MainWindow(RetraceApplication& owner, bool usesPreferences, client::IdleOwner* idle);

    RetraceApplication& Owner() const { return owner_; }

    // Grabs the selection into the source pane and shows the window; the idle step translates
    // it once the typing delay has passed.
    void OnHotKey() override;
    void SetOwnerResident(bool resident) override;
    // The user's resident window hides; any other closes without being flashed first.
    void OnClose() override;
    // The options sheet under this program's caption; the hot key stays registered.
    void ShowSettingsSheet(int page) override;
    // Command 5004 needs a current word.
    void UpdateDictionaryLookup(ui::CmdUI& item) override;
    // Only the preferences in use have their dictionaries checked; each one the engine refuses
    // is dropped and named in an alert (its name without "file:///" and "builtin://"). Then
    // plain text is asked for and the engine checks the rest, a failure thrown.
    void ValidatePreferences(IDispatch* preferences) override;

private:
    RetraceApplication& owner_;
};

// The smallest window a client can ask for.
inline constexpr int kMinimumClientWidth = 300;
inline constexpr int kMinimumClientHeight = 120;

// A rectangle a client asks for, made at least the minimum size and moved and shrunk into the
// desktop's work area (kept as it is where the desktop names none).
QRect FitClientRectangle(int x, int y, int width, int height);

// A dictionary name as the failed-dictionary alert shows it: without a leading "file:///"
// and then without a leading "builtin://".
std::u16string ShownDictionaryName(std::u16string_view name);
// The failed-dictionary alert's text for `name` in the interface language.
std::u16string DictionaryFailedText(std::u16string_view name);

} // namespace roundtrip
