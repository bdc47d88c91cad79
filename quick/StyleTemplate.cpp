/*
 * Finds the folder with a language pair's style templates and loads a template into a copy of
 * existing preferences. FindStyleTemplateFolder reads the folder from the registry and returns it
 * with the file pattern of the pair. LoadStyleTemplateFile clones the given preferences, lets the
 * clone load itself from the compound file, and passes it through DropRefusedDictionaries before
 * handing it out.
 */
#include "quick/StyleTemplate.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Bstr.h"
#include "platform/com/PersistInterfaces.h"
#include "platform/registry/Registry.h"
#include "platform/storage/CompoundFile.h"

#include <vector>

namespace quick {

namespace {

struct PairFolderKey {
    const char* pair;
    const char16_t* key;
    const char* pattern;
};

constexpr PairFolderKey kPairFolderKeys[] = {
    {"English to Japanese", u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\TechDict\\EtoJ", "*.wqpej"},
    {"Japanese to English", u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\TechDict\\JtoE", "*.wqpje"},
};

std::optional<std::u16string> ReadInstallFolder(HKEY root, const char16_t* key)
{
    // The first call only asks for the size, which is in bytes and includes the terminating null.
    // A value of four characters reports 10 bytes, so five units are allocated and the text is cut
    // back to four at the null. If the value grows between the two calls, the second one fails and
    // no folder is returned.
    DWORD size = 0;
    if (RegGetValueW(root, key, u"InstallFolder", RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS || size < 2)
        return std::nullopt;
    std::u16string text(size / 2, u'\0');
    if (RegGetValueW(root, key, u"InstallFolder", RRF_RT_REG_SZ, nullptr, text.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    text.resize(text.find(u'\0') == std::u16string::npos ? text.size() : text.find(u'\0'));
    return text;
}

} // namespace

std::optional<StyleTemplateFolder> FindStyleTemplateFolder(const std::string& pair)
{
    for (const PairFolderKey& entry : kPairFolderKeys) {
        if (pair != entry.pair)
            continue;
        std::optional<std::u16string> folder = ReadInstallFolder(HKEY_CURRENT_USER, entry.key);
        // The machine-wide value is consulted only when the user's value cannot be read. A user's
        // value that is present but empty ends the search without a folder.
        if (!folder)
            folder = ReadInstallFolder(HKEY_LOCAL_MACHINE, entry.key);
        if (!folder || folder->empty())
            return std::nullopt;
        return StyleTemplateFolder{std::filesystem::path(*folder), entry.pattern};
    }
    return std::nullopt;
}

com::ComPtr<IDispatch> LoadStyleTemplateFile(const std::filesystem::path& path, IDispatch* preferences)
{
    com::ComPtr<ITranslationPreferences2> original;
    if (preferences == nullptr ||
        FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, original.ReleaseAndGetVoidAddress())))
        return {};
    // The error_code overload keeps a missing or inaccessible path from throwing; it counts as no
    // template.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    com::ComPtr<IStorage> storage;
    if (FAILED(StgOpenStorage(path.u16string().c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                              storage.ReleaseAndGetAddressOf())))
        return {};
    // Loading overwrites the object's contents, so it is done on a clone and the caller's
    // preferences stay as they are, even when the load fails halfway.
    com::ComPtr<IDispatch> clone;
    if (FAILED(original->Clone(clone.ReleaseAndGetAddressOf())) || !clone)
        return {};
    com::ComPtr<IPersistStorage> persist;
    if (FAILED(clone->QueryInterface(IID_IPersistStorage, persist.ReleaseAndGetVoidAddress())) ||
        FAILED(persist->Load(storage.Get())))
        return {};
    DropRefusedDictionaries(clone.Get());
    return clone;
}

void DropRefusedDictionaries(IDispatch* preferences)
{
    const client::ITranslationPreferences2Helper helper(preferences);
    com::ComPtr<ITranslationPreferences2> validator;
    if (preferences == nullptr ||
        FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, validator.ReleaseAndGetVoidAddress())))
        return;
    std::vector<std::u16string> kept;
    for (const std::u16string& name : helper.GetDictionaries()) {
        // Names are tested one at a time and kept in their order: of A, B and C with B refused, A
        // and C remain.
        if (SUCCEEDED(validator->ValidateDictionary(com::Bstr(name).Get(), nullptr)))
            kept.push_back(name);
    }
    helper.SetDictionaries(kept);
}

} // namespace quick
