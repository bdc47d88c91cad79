/*
 * Finds a user dictionary's file by walking the open dictionaries in order, asking the first whose
 * name fits for its browsing interface and taking the file object from that.
 */
#include "engine/enja/dictservice/browsing/UserDictionaryFiles.h"

#include "engine/enja/dictservice/ServiceStrings.h"
#include "engine/enja/dictservice/browsing/PreferencesDictionarySet.h"
#include "engine/enja/userdict/UDBrowsingAndEditingInterface.h"

namespace enja {

com::ComPtr<IUDFile> OpenUserDictionaryFile(IDispatch* preferences, std::u16string_view name)
{
    const PreferencesDictionarySet dictionaries(preferences);
    const auto names = dictionaries.Names();
    for (const Dictionary_EX& dictionary : dictionaries.Dictionaries()) {
        std::string listed;
        if (names == nullptr || !names->FindName(dictionary.GetId(), &listed) || WideFromNarrow(listed) != name)
            continue;
        auto* browsing =
            dynamic_cast<UDBrowsingAndEditingInterface_*>(dictionary.GetInterface("UDBrowsingAndEditingInterface"));
        // A name match settles the search: a dictionary without this interface throws instead of
        // letting a later one of the same name be tried.
        if (browsing == nullptr)
            throw E_INVALIDARG;
        com::ComPtr<IDispatch> file;
        // Attach takes over the reference GetFile returns, without adding one.
        file.Attach(browsing->GetFile());
        com::ComPtr<IUDFile> entries;
        if (file == nullptr || FAILED(file->QueryInterface(IID_IUDFile, entries.ReleaseAndGetVoidAddress())))
            throw E_FAIL;
        return entries;
    }
    throw E_INVALIDARG;
}

} // namespace enja
