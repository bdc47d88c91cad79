/*
 * Opens the shared sections below HKEY_CURRENT_USER, creating missing levels on the way, and reads
 * the SGML catalog from numbered values. A section object opens its key in the base constructor
 * and keeps it, while the catalog object supplies OpenKey and CloseKey for its base class to use.
 * A catalog lookup first reads the list of document types, then uses the position found there as
 * the number of the file value.
 */
#include "common/prefs/SharedPrefFiles.h"

#include "common/prefs/FrameworkExceptions.h"
#include "common/prefs/PrefFile.h"

#include <algorithm>

namespace client {

namespace {

// Opens or creates each level of `path` below HKEY_CURRENT_USER; null when one fails.
HKEY OpenOrCreatePath(const std::string& path, REGSAM access)
{
    HKEY key = HKEY_CURRENT_USER;
    std::size_t start = 0;
    // "A\B" (size 3) gives "A" at start 0 and "B" at start 2; start then becomes 4 and ends the
    // loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        HKEY next = OpenOrCreateKey(key, path.substr(start, end - start), access);
        // The parent is closed before the result is tested, so a failing level leaves no key open.
        // The predefined root is not ours to close.
        if (key != HKEY_CURRENT_USER)
            RegCloseKey(key);
        if (next == nullptr)
            return nullptr;
        key = next;
        start = end + 1;
    }
    return key;
}

std::string SectionPath(const char* section)
{
    return std::string(kSuiteKeyPath) + "\\" + section;
}

std::string NumberedName(const char* base, int index)
{
    return base + std::to_string(index);
}

} // namespace

SharedPrefsKey::SharedPrefsKey(const char* section, REGSAM access)
{
    HKEY key = OpenOrCreatePath(SectionPath(section), access);
    if (key == nullptr)
        throw RegistryEntryNotFound();
    Attach(key);
}

XQCommonPrefsFile::XQCommonPrefsFile() : SharedPrefsKey(kCommonPrefsSection, KEY_ALL_ACCESS) {}

XQPrefsFile_FontPrefs::XQPrefsFile_FontPrefs() : SharedPrefsKey(kFontPrefsSection, kPrefKeyAccess) {}

XQPrefsFile_TranslationEnginePrefs::XQPrefsFile_TranslationEnginePrefs()
    : SharedPrefsKey(kTranslationEnginePrefsSection, kPrefKeyAccess)
{
}

HKEY SGMLCatalogPrefFile::OpenKey()
{
    return OpenOrCreatePath(SectionPath(kSGMLCatalogSection), kPrefKeyAccess);
}

void SGMLCatalogPrefFile::CloseKey(HKEY key)
{
    RegCloseKey(key);
}

std::vector<std::u16string> ReadSGMLCatalogDocTypes()
{
    SGMLCatalogPrefFile catalog;
    std::vector<std::u16string> docTypes;
    // The numbering must have no gap: with DocTypes0 and DocTypes2 stored, the list ends after one
    // entry.
    for (int index = 0;; ++index) {
        std::u16string docType;
        if (!catalog.ReadString(NumberedName("DocTypes", index).c_str(), docType))
            return docTypes;
        docTypes.push_back(std::move(docType));
    }
}

bool GetSGMLCatalogFilePath(const std::u16string& docType, std::u16string& filePath)
{
    const std::vector<std::u16string> docTypes = ReadSGMLCatalogDocTypes();
    for (std::size_t index = 0; index < docTypes.size(); ++index) {
        if (docTypes[index] == docType) {
            SGMLCatalogPrefFile catalog;
            // A match at position 1 reads FilePath1. The first match decides: when its file cannot
            // be read, a later equal type is not tried.
            return catalog.ReadString(NumberedName("FilePath", static_cast<int>(index)).c_str(), filePath);
        }
    }
    return false;
}

} // namespace client
