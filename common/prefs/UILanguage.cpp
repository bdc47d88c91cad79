#include "common/prefs/UILanguage.h"

#include "platform/text/CaseFold.h"

#include <atomic>
#include <cstdlib>
#include <optional>

namespace client {

int UILanguageIndex = eUILanguageEnglish;

namespace {

std::atomic<UILanguageNaming> languageNaming{UILanguageNaming::eJapaneseOrEnglish};

constexpr const char* kLanguageNames[] = {"English", "Japanese", "Spanish"};

// The locale text as the C library chooses it for messages, or "" when none is set.
std::string_view LocaleEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

// The C locale, in which programs show their untranslated (English) texts.
bool IsCLocale(std::string_view locale)
{
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// The interface language of a locale or LANGUAGE entry ("ja_JP.UTF-8": its part before the
// territory, code set and modifier), if it is one the programs have.
std::optional<int> LanguageOf(std::string_view entry)
{
    const std::string_view language = entry.substr(0, entry.find_first_of("_.@"));
    if (language == "ja")
        return eUILanguageJapanese;
    if (language == "es")
        return eUILanguageSpanish;
    if (language == "en")
        return eUILanguageEnglish;
    return std::nullopt;
}

} // namespace

int GetUserDefaultUILanguageIndex()
{
    const std::string_view locale = LocaleEnvironment();
    // As gettext does: outside the C locale, a LANGUAGE list names the languages in order of
    // preference, the first one the programs have wins, and with none of them the texts are
    // English.
    const char* preferences = std::getenv("LANGUAGE");
    if (!IsCLocale(locale) && preferences != nullptr && *preferences != '\0') {
        std::string_view rest(preferences);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (const std::optional<int> index = LanguageOf(rest.substr(0, colon)))
                return *index;
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
        return eUILanguageEnglish;
    }
    return LanguageOf(locale).value_or(eUILanguageEnglish);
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
