// A back-translation window: the quick translator's window, many of which live in one
// process, each owned by its automation object. The window made for the user at the
// program's start keeps its settings in the program's preferences; a window made for a client
// keeps them in memory, starts without status bar, menu bar, context menu and
// corresponding-sentence highlight, and always translates what it is given. Where the two
// programs' handlers differ, this class says how.
#pragma once

#include "quick/MainWindow.h"

#include <QRect>

#include <cstdint>
#include <string>
#include <vector>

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
    // Dialog 100 with the version appended to the product-line label.
    void ShowAbout() override;
    // Command 5004 needs a current word.
    void UpdateDictionaryLookup(ui::CmdUI& item) override;
    // Only the preferences in use have their dictionaries checked; each one the engine refuses
    // is dropped and named in an alert (its name without "file:///" and "builtin://"). Then
    // plain text is asked for and the engine checks the rest, a failure thrown.
    void ValidatePreferences(IDispatch* preferences) override;
    // As the quick window, except that the style chooser only takes the current style, once,
    // before the switch; and the dictionary browser is handed the engine held in every case,
    // also for a pair no engine is described for.
    void ApplyPairAndPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec) override;

    // Commands and menus (MainWindowCommands.cpp).
    // The panes' context menu (command 5014, while the context-menu switch is on): the
    // program's shorter menu with the alternatives of the clicked word, nothing taken out
    // before it opens.
    void ShowPaneContextMenu() override;
    // The alternatives' texts under "Alternate Words" after a separator, the first equal to
    // the clicked word checked and disabled; without alternatives (or with one empty text) the
    // disabled "No alternates available" at the end, which the clean-up takes away; without an
    // engine or a target language nothing.
    void AppendAlternatesMenu(QMenu& popup) override;
    // The tracked context menu loses what cannot run; a popup whose first item is 5100 lists
    // the user dictionaries. No look-up dictionaries are listed.
    void OnInitMenuPopup(QMenu& popup, int index, bool systemMenu) override;
    // The user dictionaries of the preferences in use (the first with Ctrl+W), or "No User
    // Dictionaries Loaded..."; grey unless the engine adds words to user dictionaries.
    void FillUserDictionaryMenu(QMenu& popup) override;
    // Commands 5100-5199: the selected word, its translation as shown, its dictionary and
    // part of speech ("Noun" without one) to the browser's entry editor for that user
    // dictionary (the first for an index past the list); without user dictionaries an error
    // alert and the dictionary list. Any other failure ends the command silently.
    void OnAddWordToUserDictionary(unsigned id) override;
    // Command 5004: the selected word with its translation as shown, its dictionary and part
    // of speech ("Unknown" without one), in the browser given this window's own preferences.
    void OnDictionaryLookup() override;

    // The distinct texts of the alternatives of the word at the caret of the focused pane (an
    // empty text kept); the window remembers the word and the engine's index of each.
    std::vector<std::u16string> CollectAlternateWords();
    // The clicked word the last alternatives were gathered for, with the engine's alternatives
    // object and the engine's index of each kept alternative.
    const quick::OfferedAlternatives& ClickedWord() { return Offered(); }
    // A new entry of `userDictionary` filled with the word, its translation and part of
    // speech, made in a fresh copy of the engine's default preferences that names the two
    // dictionaries, handed to the browser's entry editor with the window's own preferences.
    // A failure before the browser is reached is thrown; the browser's own are ignored.
    void EditOrAddUserDictionaryEntry(const std::u16string& word, const std::u16string& translation,
                                      const std::u16string& sourceDictionary, const std::u16string& userDictionary,
                                      const std::u16string& posName);
    // The user dictionaries the last submenu or add-word command read.
    const std::vector<std::u16string>& UserDictionaries() const { return userDictionaries_; }

private:
    void RefreshUserDictionaries();
    bool EngineAddsWords();
    std::u16string DictionaryNameOf(const quick::CorrespondenceState& state);

    RetraceApplication& owner_;
    std::vector<std::u16string> userDictionaries_;
};

// The distinct texts of the alternatives inflected for `word` (the engine learns nothing), in
// the engine's order, an empty text kept like any other; `indexes` receives the engine's index
// of each. An alternative whose inflection fails is left out; no alternatives object, or one
// that cannot be read, gives none.
std::vector<std::u16string> CollectAlternateTexts(std::vector<int>& indexes,
                                                  const client::IAlternateWordsInfoHelper* alternatives,
                                                  const client::AlternateWordEntry& word);
// The engine's high-level part-of-speech name of `code` (IFinePOSInfo); empty on any failure.
std::u16string GetHighLevelPOSNameNoThrow(IUnknown* engine, std::uint32_t code);
// "No alternates available" and "Alternate Words" in the interface language.
std::u16string NoAlternatesText();
std::u16string AlternateWordsTitle();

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
