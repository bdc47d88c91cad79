/*
 * Keeps a client's preferences and error interface under one lock, and fills a preference set with
 * defaults. Readers get their own counted pointer, so a later replacement does not take the object
 * from under them.
 */
#include "engine/server/EngineClientObjects.h"

namespace server {

namespace {

std::u16string DictionaryPreference(std::size_t index)
{
    const std::string number = std::to_string(index);
    return u"Dictionary_" + std::u16string(number.begin(), number.end());
}

// Throws the failed HRESULT, so a caller writing several values stops there with the earlier ones
// already set.
void Put(ITranslationPreferences2& set, std::u16string_view name, std::u16string_view value)
{
    const HRESULT hr = set.put_Preference(com::Bstr(name).Get(), com::Bstr(value).Get());
    if (FAILED(hr))
        throw hr;
}

} // namespace

com::ComPtr<IDispatch> EngineClientObjects::Preferences() const
{
    std::lock_guard guard(lock_);
    return preferences_;
}

void EngineClientObjects::Replace(com::ComPtr<IDispatch>& held, IDispatch* object)
{
    // Declared before the guard and so destroyed after it: the old object's release, which may run
    // foreign code, happens with the lock free.
    com::ComPtr<IDispatch> old;
    std::lock_guard guard(lock_);
    old = std::exchange(held, com::ComPtr<IDispatch>(object));
}

void EngineClientObjects::SetPreferences(IDispatch* preferences)
{
    Replace(preferences_, preferences);
}

com::ComPtr<IDispatch> EngineClientObjects::EnsurePreferences(const std::function<HRESULT(IDispatch** made)>& make)
{
    if (com::ComPtr<IDispatch> held = Preferences())
        return held;
    // Made without the lock, so two threads may both get here; the first to store wins and both
    // return that one. A failure stores nothing, and the next call tries again.
    com::ComPtr<IDispatch> made;
    if (FAILED(make(made.ReleaseAndGetAddressOf())) || made == nullptr)
        return nullptr;
    std::lock_guard guard(lock_);
    if (preferences_ == nullptr)
        preferences_ = made;
    return preferences_;
}

com::ComPtr<IDispatch> EngineClientObjects::ErrorInterface() const
{
    std::lock_guard guard(lock_);
    return errorInterface_;
}

void EngineClientObjects::SetErrorInterface(IDispatch* errorInterface)
{
    Replace(errorInterface_, errorInterface);
}

HRESULT HandOut(const com::ComPtr<IDispatch>& object, IDispatch** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    return object == nullptr ? S_OK : object.CopyTo(out);
}

void WriteDefaultPreferences(ITranslationPreferences2& set, const std::vector<std::u16string>& dictionaries,
                             std::u16string_view systemDictionary, std::span<const NamedPreference> named)
{
    // With two dictionaries, they take Dictionary_0 and Dictionary_1, the system dictionary
    // Dictionary_2, and the closing entry Dictionary_3.
    std::size_t index = 0;
    for (const std::u16string& dictionary : dictionaries)
        Put(set, DictionaryPreference(index++), dictionary);
    Put(set, DictionaryPreference(index++), systemDictionary);
    Put(set, DictionaryPreference(index), u"");
    for (const auto& [name, value] : named)
        Put(set, name, value);
}

} // namespace server
