/*
 * Keeps one table of dictionary kinds and derives paths, limits and listings from its rows. A
 * caller first gets a row from FindDictionaryType, tests it for null, and passes it to
 * DictionaryFilePath or ListDictionaryURLs. Both take the folder from FolderOf, so files are
 * listed where named paths point.
 */
#include "engine/enja/services/DictionaryTypes.h"

#include "engine/enja/services/DictionaryFileNames.h"
#include "engine/enja/services/DictionaryFolders.h"
#include "engine/framework/DataFolders.h"
#include "platform/base/PlainName.h"
#include "platform/text/CaseFold.h"

#include <array>

namespace enja {

namespace {

// Rows are found by their bit, not by position. The empty folder of the technical row is never
// read, because FolderOf branches on the kind first.
constexpr std::array<DictionaryType, 8> kDictionaryTypes{{
    {kTypeSystem, "", u".SDEJ", -1},
    {kTypeUser, "EJTranslation\\USER", u".WQUEJ", 32},
    {kTypeTranslationMemory, "EJTranslation\\TMA", u".WQMEJ", 32},
    {kTypeSentenceEnd, "EJTranslation\\SEF", u".SEFEJ", 32},
    {kTypePreEdit, "EJTranslation\\PRE", u".PREEJ", 32},
    {kTypePostEdit, "EJTranslation\\POST", u".PSTEJ", 32},
    {kTypeTechnical, "", u".TD", -1},
    {kTypeLearning, "EJTranslation\\LEARNING", u"", 32},
}};

std::filesystem::path FolderOf(const DictionaryType& type)
{
    return type.typeDict == kTypeTechnical ? GetTechDictFolder() : framework::GetUserDataSubfolder(type.folder);
}

bool IsListed(const DictionaryType& type, const std::filesystem::directory_entry& entry)
{
    // Learning sets are folders without a suffix, so the entry's type alone decides; for the other
    // kinds a folder is skipped even if its name ends in the suffix.
    if (type.typeDict == kTypeLearning)
        return entry.is_directory();
    return !entry.is_directory() &&
           text::AsciiCompareNoCase(FileExtension(entry.path().filename().u16string()), type.suffix) == 0;
}

} // namespace

const DictionaryType* FindDictionaryType(LONG typeDict)
{
    for (const DictionaryType& type : kDictionaryTypes) {
        // The match is exact, so combined bits such as 6 (user and translation memory) give null.
        // The pointer leads into the static table and stays valid.
        if (type.typeDict == typeDict)
            return &type;
    }
    return nullptr;
}

LONG LimitNewFileName(LONG typeDict)
{
    const DictionaryType* type = FindDictionaryType(typeDict);
    return type == nullptr ? -1 : type->nameLimit;
}

std::filesystem::path DictionaryFilePath(const DictionaryType& type, std::u16string_view name)
{
    // For a user dictionary, "C:\old\Medical.txt" becomes "Medical.WQUEJ".
    const std::u16string file = FileBaseName(name) + std::u16string(type.suffix);
    // The finished file name is checked before FolderOf runs, so a refused name does not cause a
    // folder to be created.
    if (!base::IsPlainName(file))
        return {};
    const std::filesystem::path folder = FolderOf(type);
    return folder.empty() ? std::filesystem::path() : folder / std::filesystem::path(file);
}

std::vector<std::u16string> ListDictionaryURLs(const DictionaryType& type)
{
    std::vector<std::u16string> names;
    const std::filesystem::path folder = FolderOf(type);
    // A folder that cannot be had gives the same empty list as a folder without matching files.
    if (folder.empty())
        return names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        if (IsListed(type, entry))
            names.push_back(ToFileURL(entry.path().filename().u16string()));
    }
    return names;
}

} // namespace enja
