#include "client/engine/StyleTemplateFile.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/URLPrefixes.h"
#include "platform/com/Bstr.h"
#include "platform/com/PersistInterfaces.h"
#include "platform/storage/CompoundFile.h"
#include "platform/text/Conversion.h"

#include <vector>

namespace client {

com::ComPtr<IDispatch> LoadStylePreferencesFromFile(const std::filesystem::path& path, IDispatch* base,
                                                    bool dropRefusedDictionaries)
{
    com::ComPtr<ITranslationPreferences2> original;
    if (base == nullptr || FAILED(base->QueryInterface(IID_ITranslationPreferences2, original.ReleaseAndGetVoidAddress())))
        return {};
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    com::ComPtr<IStorage> storage;
    if (FAILED(StgOpenStorage(path.u16string().c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                              storage.ReleaseAndGetAddressOf())))
        return {};
    com::ComPtr<IDispatch> clone;
    if (FAILED(original->Clone(clone.ReleaseAndGetAddressOf())) || !clone)
        return {};
    com::ComPtr<IPersistStorage> persist;
    if (FAILED(clone->QueryInterface(IID_IPersistStorage, persist.ReleaseAndGetVoidAddress())) ||
        FAILED(persist->Load(storage.Get())))
        return {};
    if (dropRefusedDictionaries)
        DropRefusedDictionaries(clone.Get());
    return clone;
}

std::filesystem::path TemplatePathOfAddress(std::string_view address)
{
    // "file:///home/..." names "/home/...": the third slash begins the path.
    constexpr std::string_view kFileAddress = "file://";
    const std::string_view path = IsFileURL(address) ? address.substr(kFileAddress.size()) : address;
    return std::filesystem::path(text::ToUtf16(path, 932));
}

void DropRefusedDictionaries(IDispatch* preferences)
{
    const ITranslationPreferences2Helper helper(preferences);
    com::ComPtr<ITranslationPreferences2> validator;
    if (preferences == nullptr ||
        FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, validator.ReleaseAndGetVoidAddress())))
        return;
    std::vector<std::u16string> kept;
    for (const std::u16string& name : helper.GetDictionaries()) {
        if (SUCCEEDED(validator->ValidateDictionary(com::Bstr(name).Get(), nullptr)))
            kept.push_back(name);
    }
    helper.SetDictionaries(kept);
}

} // namespace client
