#include "engine/enja/prefs/DictionaryPaths.h"

#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/prefs/DictionaryNames.h"
#include "engine/enja/services/DictionaryFolders.h"
#include "engine/framework/DataFolders.h"
#include "platform/base/PlainName.h"

#include <string>

namespace enja {

namespace {

// The folder of a kind's files, or an empty path when the kind has none.
std::filesystem::path FolderOfKind(DictionaryKind kind)
{
    switch (kind) {
    case DictionaryKind::TranslationMemory:
        return framework::GetUserDataSubfolder("EJTranslation\\TMA");
    case DictionaryKind::Technical:
        return GetTechDictFolder();
    case DictionaryKind::User:
        return framework::GetUserDataSubfolder("EJTranslation\\USER");
    case DictionaryKind::SentenceEnd:
        return framework::GetUserDataSubfolder("EJTranslation\\SEF");
    case DictionaryKind::PreEdit:
        return framework::GetUserDataSubfolder("EJTranslation\\PRE");
    case DictionaryKind::PostEdit:
        return framework::GetUserDataSubfolder("EJTranslation\\POST");
    case DictionaryKind::System:
    case DictionaryKind::None:
        break;
    }
    return {};
}

} // namespace

std::filesystem::path DictionaryNameToPath(std::u16string_view name)
{
    if (name.starts_with(kBuiltinPrefix)) {
        const std::u16string_view file = name.substr(kBuiltinPrefix.size());
        return base::IsPlainName(file) ? GetModuleFilePath() / std::filesystem::path(file) : std::filesystem::path();
    }
    const std::filesystem::path folder = FolderOfKind(DictionaryKindOf(name));
    const std::u16string file = framework::GetFileNamePart(name);
    if (folder.empty() || file.empty())
        return {};
    return folder / std::filesystem::path(file);
}

} // namespace enja
