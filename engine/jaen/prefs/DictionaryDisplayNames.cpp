/*
 * Derives the names shown for dictionaries from their file names; the user and technical forms
 * both build on PrettyFileName, so folders and extensions do not affect them.
 */
#include "engine/jaen/prefs/DictionaryDisplayNames.h"

#include "engine/jaen/DictionaryBaseName.h"
#include "platform/text/CaseFold.h"

namespace jaen {

bool IsJapaneseInterface(std::u16string_view uiLanguage) { return uiLanguage == u"Japanese"; }

std::u16string_view PrettySystemDictionaryName(bool japanese)
{
    return japanese ? u"Quillmark J to E システム辞書" : u"Quillmark J to E System Dictionary";
}

std::u16string PrettyFileName(std::u16string_view file)
{
    // A colon separates too, so "D:PRE.PREJE" loses its drive even without a backslash.
    const std::size_t separator = file.find_last_of(u"\\/:");
    return DictionaryBaseName(separator == std::u16string_view::npos ? file : file.substr(separator + 1));
}

std::u16string PrettyUserDictionaryName(std::u16string_view file)
{
    std::u16string name = PrettyFileName(file);
    // The empty check guards back(), which needs a character. Only one "_" goes: "TWICE__" gives
    // "TWICE_".
    if (!name.empty() && name.back() == u'_')
        name.pop_back();
    return name;
}

std::u16string PrettyTechDictionaryName(std::u16string_view file, bool japanese,
                                        const std::vector<TechnicalDictionary>& listed)
{
    const std::u16string base = PrettyFileName(file);
    if (japanese) {
        for (const TechnicalDictionary& dictionary : listed) {
            // Listed names are reduced to base names too, so "C:\TECH\MEDICAL.JTD" matches
            // "medical.WQTJE".
            if (text::AsciiCompareNoCase(PrettyFileName(dictionary.fileName), base) == 0)
                return dictionary.displayName;
        }
    }
    return base;
}

} // namespace jaen
