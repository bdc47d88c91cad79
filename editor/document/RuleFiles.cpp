/*
 * Turns a listed rule file name into a path in the user-data folder. The name is cut to its
 * file-name part, its extension is looked up in kRuleKinds, and the sub-folder found there is
 * asked for through UserDataSubFolder. A failure at one of these steps gives an empty path instead
 * of an exception.
 */
#include "editor/document/RuleFiles.h"

#include "common/services/UserDataFolder.h"
#include "engine/framework/DataFolders.h"

#include <algorithm>
#include <string>

namespace editor {

namespace {

struct RuleKind {
    const char16_t* extension;  // upper case
    const char16_t* subFolder;
};

constexpr RuleKind kRuleKinds[] = {
    {u".PREEJ", u"EJTranslation\\PRE"},
    {u".PSTEJ", u"EJTranslation\\POST"},
    {u".PREJE", u"JETranslation\\PRE"},
    {u".PSTJE", u"JETranslation\\POST"},
};

// Only a to z change, whatever the locale.
std::u16string UpperAscii(std::u16string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; });
    return text;
}

const char16_t* SubFolderOfKind(const std::u16string& name)
{
    // The last dot decides: old.v2.preEj is looked up as .PREEJ, and a name without a dot has no
    // kind.
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos)
        return nullptr;
    const std::u16string extension = UpperAscii(name.substr(dot));
    for (const RuleKind& kind : kRuleKinds) {
        if (extension == kind.extension)
            return kind.subFolder;
    }
    return nullptr;
}

} // namespace

std::filesystem::path UserDataSubFolder(std::u16string_view subFolder)
{
    std::filesystem::path folder;
    if (!client::GetUserDataFolder(subFolder, folder))
        return {};
    return folder;
}

std::filesystem::path RuleFileLocation(std::u16string_view fileName)
{
    const std::u16string name = framework::GetFileNamePart(fileName);
    if (name.empty())
        return {};
    // Looked up before the folder is asked for, so an unknown extension creates no folder.
    const char16_t* subFolder = SubFolderOfKind(name);
    if (subFolder == nullptr)
        return {};
    const std::filesystem::path folder = UserDataSubFolder(subFolder);
    if (folder.empty())
        return {};
    return folder / std::filesystem::path(name);
}

} // namespace editor
