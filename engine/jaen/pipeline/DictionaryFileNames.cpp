#include "engine/jaen/pipeline/DictionaryFileNames.h"

#include "common/services/URLPrefixes.h"
#include "engine/framework/DataFolders.h"
#include "engine/jaen/LibraryConfiguration.h"
#include "platform/base/PlainName.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <system_error>

namespace jaen {

namespace {

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return AsciiUpper(x) == AsciiUpper(y); });
}

bool EndsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view suffix)
{
    return text.size() >= suffix.size() && EqualIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace

std::optional<std::filesystem::path> EngineDictionaryFileName(std::string_view subfolder, std::u16string_view name,
                                                              std::u16string_view suffix)
{
    const std::u16string base = DictionaryBaseName(name);
    if (!base::IsPlainName(base))
        return std::nullopt;
    std::filesystem::path folder;
    std::u16string extension;
    if (EqualIgnoringAsciiCase(suffix, u".WQTJE")) {
        folder = GetTechDictFolder(subfolder);
        extension = u".jtd";
    } else {
        folder = framework::GetUserDataSubfolder(subfolder);
        if (EqualIgnoringAsciiCase(suffix, u".WQUJE"))
            extension = u".jud";
        else if (EqualIgnoringAsciiCase(suffix, u".WQMJE"))
            extension = u".tmd";
        else
            extension = suffix;
    }
    return folder / std::filesystem::path(base + extension);
}

std::uint32_t CheckDictionaryNameCharacters(std::u16string_view name)
{
    const auto allowed = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'; };
    if (!std::all_of(name.begin(), name.end(), allowed))
        return kNameCharacterRefused;
    if (!name.empty() && (name.front() == u'_' || name.back() == u'_'))
        return kNameUnderscoreAtEdge;
    return kNameCharactersAllowed;
}

std::vector<std::u16string> ListFolderFiles(const std::filesystem::path& folder, std::u16string_view suffix)
{
    std::vector<std::u16string> names;
    if (folder.empty())
        return names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_directory(error))
            continue;
        const std::u16string name = entry->path().filename().u16string();
        if (EndsWithIgnoringAsciiCase(name, suffix))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::u16string> ToDictionaryURLs(const std::vector<std::u16string>& names, std::u16string_view extraSuffix,
                                             const std::vector<std::u16string>& builtIn)
{
    std::u16string suffix(extraSuffix);
    for (char16_t& c : suffix)
        c = static_cast<char16_t>(u_toupper(c));
    std::vector<std::u16string> urls;
    for (const std::u16string& name : names) {
        const std::u16string full = name + suffix;
        if (std::find(builtIn.begin(), builtIn.end(), full) == builtIn.end())
            urls.push_back(client::ToFileURL(full));
    }
    return urls;
}

std::vector<std::u16string> ListUserDictionaryURLs(std::string_view subfolder, std::u16string_view suffix,
                                                   const std::vector<std::u16string>& builtIn)
{
    return ToDictionaryURLs(ListFolderFiles(framework::GetUserDataSubfolder(subfolder), suffix), u"", builtIn);
}

} // namespace jaen
