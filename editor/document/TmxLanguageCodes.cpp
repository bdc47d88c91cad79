/*
 * Looks languages up in one fixed table, by name for the code and by code for the name, and falls
 * back to English in both directions when nothing matches. The UTC stamp is formatted
 * independently of that table.
 */
#include "editor/document/TmxLanguageCodes.h"

#include <array>
#include <cstdio>
#include <utility>

namespace editor {

namespace {

constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 11> kLanguages = {{
    {u"English", u"en"},
    {u"Japanese", u"ja"},
    {u"Spanish", u"es"},
    {u"Arabic", u"ar"},
    {u"French", u"fr"},
    {u"German", u"de"},
    {u"PigLatin", u"ep"},
    {u"Chinese", u"zh"},
    {u"Russian", u"ru"},
    {u"Italian", u"it"},
    {u"Portuguese", u"pt"},
}};

char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

} // namespace

std::u16string LanguageNameToCode(std::u16string_view name)
{
    for (const auto& [language, code] : kLanguages) {
        if (language == name)
            return std::u16string(code);
    }
    return u"en";
}

std::u16string LanguageCodeToName(std::u16string_view code)
{
    // Both letters are indexed below, so a shorter code skips the table. "PT-br" is reduced to p
    // and t and gives "Portuguese".
    if (code.size() >= 2) {
        const char16_t first = Lower(code[0]);
        const char16_t second = Lower(code[1]);
        for (const auto& [language, known] : kLanguages) {
            if (known[0] == first && known[1] == second)
                return std::u16string(language);
        }
    }
    return u"English";
}

std::u16string UtcTimeStamp(std::time_t time)
{
    std::tm utc{};
    gmtime_r(&time, &utc);
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0: February 2004 is held as 104 and 1 and printed
    // as "200402".
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return std::u16string(stamp, stamp + std::char_traits<char>::length(stamp));
}

} // namespace editor
