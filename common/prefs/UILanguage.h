// The process-wide interface language of a client program and its naming rules. The index
// is 0 (English) until start-up chooses it from the common preferences, and every message,
// dialog and help file follows it from then on.
#pragma once

#include <string>
#include <string_view>

namespace client {

inline constexpr int eUILanguageEnglish = 0;
inline constexpr int eUILanguageJapanese = 1;
inline constexpr int eUILanguageSpanish = 2;

// The current interface language; set once, on the GUI thread, during start-up.
extern int UILanguageIndex;

// The language of the user's locale environment as gettext chooses it: outside the C locale
// (the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty), the first entry of
// LANGUAGE that is Japanese, Spanish or English, English when it names none of them; without
// LANGUAGE the locale's own language. Japanese gives 1, Spanish 2, anything else 0.
int GetUserDefaultUILanguageIndex();

// "English" 0, "Japanese" 1, "Spanish" 2, ignoring ASCII letter case; anything else 0.
int UILanguageFromName(std::string_view name);

// "English", "Japanese" or "Spanish" for 0, 1, 2; "" for any other index.
const char* GetUILanguageName(int index);

// How a program names its interface language: the editor's naming has only "Japanese" and
// "English" (Spanish too is "English"); the quick translator's also names "Spanish".
enum class UILanguageNaming { eJapaneseOrEnglish, eWithSpanish };

// The interface language by name, as the engine client asks engines for dictionary names and
// picks menu fonts.
class UILanguage {
public:
    // "Japanese" for 1, "Spanish" for 2 under the naming with Spanish, "English" otherwise.
    static std::string GetName();
    // Each program chooses its naming once at start-up; until then it is the editor's.
    static void SetNaming(UILanguageNaming naming);
};

} // namespace client
