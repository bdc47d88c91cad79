#include "common/prefs/UILanguage.h"

#include "platform/text/CaseFold.h"

#include <atomic>
#include <cstdlib>

namespace client {

int UILanguageIndex = eUILanguageEnglish;

namespace {

std::atomic<UILanguageNaming> languageNaming{UILanguageNaming::eJapaneseOrEnglish};

constexpr const char* kLanguageNames[] = {"English", "Japanese", "Spanish"};

// The locale text as the C library chooses it, or "" when none is set.
std::string_view LocaleEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

} // namespace

int GetUserDefaultUILanguageIndex()
{
    const std::string_view locale = LocaleEnvironment();
    // The language is the part before the territory, code set and modifier: "ja_JP.UTF-8".
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "ja")
        return eUILanguageJapanese;
    if (language == "es")
        return eUILanguageSpanish;
    return eUILanguageEnglish;
}

int UILanguageFromName(std::string_view name)
{
    for (int index = 0; index < 3; ++index) {
        if (text::AsciiCompareNoCase(name, kLanguageNames[index]) == 0)
            return index;
    }
    return eUILanguageEnglish;
}

const char* GetUILanguageName(int index)
{
    return index >= 0 && index < 3 ? kLanguageNames[index] : "";
}

std::string UILanguage::GetName()
{
    if (UILanguageIndex == eUILanguageJapanese)
        return "Japanese";
    if (UILanguageIndex == eUILanguageSpanish && languageNaming.load() == UILanguageNaming::eWithSpanish)
        return "Spanish";
    return "English";
}

void UILanguage::SetNaming(UILanguageNaming naming)
{
    languageNaming.store(naming);
}

} // namespace client
