// Imports any bytes, taken as UTF-16 little-endian text, as dictionary-entry exchange text
// into a user dictionary of a temporary user-data folder, through the browsing manager;
// entries accumulate in the dictionary from input to input, so later inputs also meet
// entries equal to stored ones.
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"
#include "engine/enja/prefs/TranslationPreferences.h"
#include "engine/framework/DataFolders.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class FuzzDictionary {
public:
    FuzzDictionary()
    {
        framework::SetUserDataFolderLookup([this](const std::filesystem::path& subfolder) {
            std::filesystem::path folder = temp_.Path() / "user" / subfolder;
            std::filesystem::create_directories(folder);
            return folder;
        });
        const std::filesystem::path path = temp_.Path() / "user" / "EJTranslation" / "USER" / "Fuzz.WQUEJ";
        std::filesystem::create_directories(path.parent_path());
        enja::OpenSharedUDFile(path, 0);
        preferences_ = enja::TranslationPreferences::Create();
        preferences_->Store().Put(u"Dictionary_0", u"Fuzz.WQUEJ");
        com::ComPtr<IDispatch> manager;
        if (FAILED(enja::CreateDictionaryBrowsingManager(static_cast<ITranslationPreferences2*>(preferences_.Get()),
                                                         manager.ReleaseAndGetAddressOf())) ||
            FAILED(manager->QueryInterface(IID_IDictionaryBrowsing_ExportImport, exchange_.ReleaseAndGetVoidAddress())))
            std::abort();
    }

    void Import(std::u16string_view text)
    {
        exchange_->Import(com::Bstr(u"Fuzz.WQUEJ").Get(), com::Bstr(text).Get(), nullptr, nullptr);
    }

private:
    TemporaryRegistry registry_;
    TempFolder temp_;
    com::ComPtr<enja::TranslationPreferences> preferences_;
    com::ComPtr<IDictionaryBrowsing_ExportImport> exchange_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzDictionary dictionary;
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    dictionary.Import(text);
    return 0;
}
