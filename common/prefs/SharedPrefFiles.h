// The preference sections that all programs of the suite share, under
// HKEY_CURRENT_USER\Software\Quillmark_Corp\KMaxV4: the common preferences (interface
// language), the fonts of each language, the translation-engine choices and styles, and the
// SGML catalog. Each object is short-lived: made, read or written, destroyed.
#pragma once

#include "common/prefs/RegistryInterface.h"

#include <string>
#include <vector>

namespace client {

// The suite's per-user key and the shared sections below it.
inline constexpr const char* kSuiteKeyPath = "Software\\Quillmark_Corp\\KMaxV4";
inline constexpr const char* kCommonPrefsSection = "CommonPreferences";
inline constexpr const char* kFontPrefsSection = "CommonPreferences\\Fonts";
inline constexpr const char* kTranslationEnginePrefsSection = "CommonPreferences\\Translation Engine";
inline constexpr const char* kSGMLCatalogSection = "SGMLCatalog";

// Value names of the common preferences.
inline constexpr const char* kCurrentUILanguageValue = "CurrentUILanguage";
inline constexpr const char* kUseOSUserDefaultUILanguageValue = "UseOSUserDefaultUILanguage";

// A shared section held open from construction to destruction. The constructor opens the
// key, creating every missing level from "Software" down, and throws RegistryEntryNotFound
// when a level can be neither opened nor created.
class SharedPrefsKey : public RegistryInterfaceOnKey {
protected:
    SharedPrefsKey(const char* section, REGSAM access);
};

class XQCommonPrefsFile : public SharedPrefsKey {
public:
    XQCommonPrefsFile();
};

class XQPrefsFile_FontPrefs : public SharedPrefsKey {
public:
    XQPrefsFile_FontPrefs();
};

class XQPrefsFile_TranslationEnginePrefs : public SharedPrefsKey {
public:
    XQPrefsFile_TranslationEnginePrefs();
};

// The SGML catalog: values "DocTypes<n>" (public document-type identifiers, numbered from 0)
// and "FilePath<n>" (the file of document type n). The key is opened, or created, at every
// operation.
class SGMLCatalogPrefFile : public RegistryInterface {
public:
    HKEY OpenKey() override;
    void CloseKey(HKEY key) override;
};

// The catalog's document types "DocTypes0", "DocTypes1", ... up to the first that cannot be
// read as a string; an empty one is kept.
std::vector<std::u16string> ReadSGMLCatalogDocTypes();

// The file stored for the first document type equal to `docType` (exact comparison).
// False when none matches or its file cannot be read.
bool GetSGMLCatalogFilePath(const std::u16string& docType, std::u16string& filePath);

} // namespace client
