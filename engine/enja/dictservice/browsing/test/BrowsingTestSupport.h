// What the manager and look-up tests share: the engine's own preferences naming the
// fixture system dictionary, a look-up callback that records what it is given and can
// stop the look-up, and readers of result entries.
#pragma once

#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/prefs/TranslationPreferences.h"
#include "platform/base/Event.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"

#include <mutex>
#include <string>
#include <vector>

namespace enja::testing {

inline const std::u16string kMain = u"builtin://Quillmark E to J Dictionary.sdej";

// The rules the engine installs at start-up, which the rough look-up and the English
// inflector apply.
inline void InstallEngineRules()
{
    InstallFrontEndRules();
}

inline com::ComPtr<TranslationPreferences> PreferencesNaming(const std::vector<std::u16string>& dictionaries)
{
    com::ComPtr<TranslationPreferences> set = TranslationPreferences::Create();
    for (std::size_t i = 0; i < dictionaries.size(); ++i)
        set->Store().Put(u"Dictionary_" + std::u16string(1, static_cast<char16_t>(u'0' + i)), dictionaries[i]);
    return set;
}

inline IDispatch* Dispatch(const com::ComPtr<TranslationPreferences>& set)
{
    return static_cast<ITranslationPreferences2*>(set.Get());
}

// Records the items of a look-up and the end signals; answers `stopAnswer` from the
// `stopAfter`-th item on.
class RecordingCallback final : public com::ComObject<RecordingCallback, IDictionaryBrowsingLookupResultCallback> {
public:
    HRESULT LookupResult(IDispatch* nextItem) override
    {
        std::lock_guard hold(lock);
        if (nextItem == nullptr) {
            ++ends;
            ended.Set();
            return S_OK;
        }
        items.emplace_back(nextItem);
        return items.size() >= stopAfter ? stopAnswer : S_OK;
    }
    // Waits for the end signal (a bound only against a hang).
    bool WaitForEnd() { return ended.Wait(60000); }

    std::mutex lock;
    std::vector<com::ComPtr<IDispatch>> items;
    int ends = 0;
    std::size_t stopAfter = static_cast<std::size_t>(-1);
    HRESULT stopAnswer = S_OK;
    base::Event ended{base::Event::ResetMode::Manual};
};

inline com::ComPtr<IDictionaryLookupResultEntry> EntryOf(IDispatch* item)
{
    com::ComPtr<IDictionaryLookupResultEntry> entry;
    item->QueryInterface(IID_IDictionaryLookupResultEntry, entry.ReleaseAndGetVoidAddress());
    return entry;
}

// The translation an item shows, as its base form.
inline std::u16string TranslationOf(IDispatch* item)
{
    com::ComPtr<IDictionaryLookupResultEntry> entry = EntryOf(item);
    if (entry == nullptr)
        return u"(not an entry)";
    com::Variant texts;
    if (FAILED(entry->get_TranslationInflection(com::Bstr(u"Noun Base Form").Get(), texts.ReleaseAndGetAddressOf())))
        return u"(failed)";
    std::vector<std::u16string> read;
    com::ReadVariantArray(*texts.Get(), &read);
    return read.size() == 1 ? read[0] : u"(not one text)";
}

} // namespace enja::testing
