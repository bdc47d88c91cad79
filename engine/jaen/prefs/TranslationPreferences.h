// The Japanese-to-English engine's translation preference set as an object: named string
// values read and changed by name, copied and merged, dictionary names classified by their
// suffix and checked for their files, and the set saved into and loaded from a client's
// stream or storage in the record both engines share (the shared preference object). A load
// replaces the set whole and leaves the change count as it was. Objects come only from the
// engine: the class is not registered for creation.
#pragma once

#include "engine/server/PreferenceObject.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace jaen {

// {B746B060-A0FF-415B-8A98-0225DD0DA709}
inline constexpr CLSID CLSID_JaEnTranslationPreferences = {
    0xB746B060, 0xA0FF, 0x415B, {0x8A, 0x98, 0x02, 0x25, 0xDD, 0x0D, 0xA7, 0x09}};

// The dictionary kinds by suffix, in the order DictionarySuffixes lists them.
using DictionaryKind = server::DictionaryNameKind;

// The kind a name's extension (from the last "." of its file-name part, compared without
// regard to ASCII case) denotes; nothing for any other extension. A bare suffix counts.
std::optional<DictionaryKind> DictionaryKindOf(std::u16string_view name);

// The file a dictionary name stands for: a user dictionary, technical dictionary or
// translation memory by its base name in the library's folders, a rule file by its file
// name in its rule folder. Nothing for system dictionaries and unknown kinds.
std::optional<std::filesystem::path> DictionaryFilePath(std::u16string_view name);

class TranslationPreferences final : public server::PreferenceObject<TranslationPreferences, IDictionaryNameInfo> {
public:
    static constexpr CLSID kClassId = CLSID_JaEnTranslationPreferences;
    static constexpr server::PreferenceObjectConventions kConventions{
        .nullOutResult = E_INVALIDARG,
        .loadCountsChange = false,
        .mergeTakesVanishedAsEmpty = true,
        .loadFailure = STG_E_READFAULT,
        .saveFailure = STG_E_WRITEFAULT,
    };

    TRANSLATION_PREFERENCES_ENGINE_METHODS
    // The names clients show for dictionaries (DictionaryDisplayNames.h); a null argument
    // counts as the empty text.
    IDictionaryNameInfo_METHODS

private:
    friend ObjectBase;
    TranslationPreferences() = default;
    ~TranslationPreferences() override = default;
};

} // namespace jaen
