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

// The language of the user's locale environment: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty. Japanese gives 1, Spanish 2, anything else 0.
int GetUserDefaultUILanguageIndex();

// "English" 0, "Japanese" 1, "Spanish" 2, ignoring ASCII letter case; anything else 0.
int UILanguageFromName(std::string_view name);

// "English", "Japanese" or "Spanish" for 0, 1, 2; "" for any other index.
const char* GetUILanguageName(int index);

// The interface language as the engine client names it.
class UILanguage {
public:
    // "Japanese" when the interface is Japanese, "English" otherwise (Spanish too).
    static std::string GetName();
};

} // namespace client
