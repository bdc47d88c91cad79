// The typing translator's own texts in the three interface languages: its title, the title
// during a translation, the settings sheet's title, its alerts, the run-time texts of its
// menu items and the tool tips of its icon bar. Each takes the language index (0 English, 1
// Japanese, 2 Spanish; any other index reads as English).
#pragma once

#include <string>

namespace typing {

// "Quillmark K MAX 2005 Typist" or, in Japanese, "... dadodov".
std::u16string ProgramTitle(int language);
// "[%d%c] %s" with the percentage, '%' and the program title; the title alone below 0.
std::u16string ProgressTitle(int language, int percent);
std::u16string SettingsSheetTitle(int language);
std::u16string SentenceTooLongText(int language);
std::u16string TranslationOnClipboardText(int language);
// Item 5004: "Commit" or "Translate" followed by "\tEnter".
std::u16string TranslateOrCommitText(int language, bool commitMode);
// Item 5008: "H&ide", with "\tESC" when Esc would hide the pop-up.
std::u16string HideText(int language, bool escHides);
// Item 5013 by whether a hot key is in use.
std::u16string HotKeyItemText(int language, bool useHotKey);

// The hot-key page's alerts: no combination, and a combination without Alt.
std::u16string NoHotKeyText(int language);
std::u16string HotKeyWithoutAltText(int language);

// The hot key `keyName` could not be registered: another program holds it or the desktop
// offers no global hot keys.
std::u16string HotKeyUnavailableText(int language, const std::u16string& keyName);

enum class IconBarTip { ePushPin, eMenu, eLanguagePair, eStyle };
std::u16string IconBarTipText(int language, IconBarTip tip);

} // namespace typing
