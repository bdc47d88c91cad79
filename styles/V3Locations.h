// Where the product's version 3 kept the files of its styles: each kind's extension and
// sub-folder per language pair, under the version-3 user-data root (the user's and the
// machine's "UserPathRoot", the documents folder or else the installation folder standing
// in for an empty user root) or, for technical dictionaries, under the version-3
// technical-dictionary folder.
#pragma once

#include "platform/base/Types.h"
#include "platform/registry/Registry.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace styles {

class V3DictionaryInformationHelper {
public:
    struct KindPlace {
        DWORD kind;
        std::u16string_view extension;
        std::u16string_view subFolder; // "/" between its parts
    };

    // The places of "English to Japanese" or "Japanese to English"; null for another pair.
    static std::unique_ptr<V3DictionaryInformationHelper> ForPair(std::string_view pair);
    virtual ~V3DictionaryInformationHelper() = default;

    // The version-3 file of a kind for a style's name of it; empty for a kind the pair has
    // no place for.
    std::filesystem::path GetDictionaryFilePath(DWORD kind, std::u16string_view name) const;
    // The sub-folder under the version-3 user root: the user's "UserPathRoot", else the
    // documents folder, else the installation folder, followed by the machine's "UserPathRoot".
    std::filesystem::path UserDataFolder(std::u16string_view subFolder) const;
    // The same with the documents folder given; an empty one is none.
    std::filesystem::path UserDataFolder(std::u16string_view subFolder, const std::filesystem::path& documents) const;
    std::filesystem::path TechnicalDictionaryFolder(std::u16string_view subFolder) const;

    // The whole string value up to its first zero; empty when the key or the value is missing
    // or no string.
    static std::u16string ReadRegistryString(HKEY root, const char16_t* subKey, const char16_t* value);

private:
    V3DictionaryInformationHelper(const KindPlace* places, std::size_t count, std::u16string_view technicalExtension,
                                  const char16_t* technicalKey);

    const KindPlace* places_;
    std::size_t count_;
    std::u16string_view technicalExtension_;
    const char16_t* technicalKey_;
};

// The key whose sub-keys hold version-3 styles, under the user's hive.
inline constexpr const char16_t* kVersion3StylesKey = u"Software\\Quillmark\\VIRiz\\CommonPreferences\\Translation Engine";
// Whether the user's hive holds that key: only then is the version-3 import offered.
bool HasVersion3StyleKey();
// The version-3 engine whose sub-key holds the pair's styles; empty for another pair.
std::string Version3EngineName(std::string_view pair);

} // namespace styles
