#include "client/engine/TranslationPreferencesHelper.h"

#include "client/engine/StringConversion.h"

#include "platform/com/Bstr.h"

namespace client {

namespace {

constexpr std::string_view kDictionaryPrefix = "Dictionary_";

} // namespace

ITranslationPreferences2Helper::ITranslationPreferences2Helper(IUnknown* preferences) : object_(preferences)
{
    if (object_)
        object_->QueryInterface(com::IidOf<ITranslationPreferences2>(), preferences_.ReleaseAndGetVoidAddress());
}

std::u16string ITranslationPreferences2Helper::GetPreference(std::u16string_view name) const
{
    if (!preferences_)
        throw E_NOINTERFACE;
    com::Bstr bstrName(name);
    BSTR value = nullptr;
    const HRESULT hr = preferences_->get_Preference(bstrName.Get(), &value);
    com::Bstr held;
    held.Attach(value);
    if (hr == E_INVALIDARG)
        return {};
    if (FAILED(hr))
        throw hr;
    return value == nullptr ? std::u16string() : std::u16string(value);
}

std::string ITranslationPreferences2Helper::GetPreference(std::string_view name) const
{
    try {
        return WideToNarrow(GetPreference(NarrowToWideString(name)));
    } catch (...) {
        return {};
    }
}

void ITranslationPreferences2Helper::SetPreference(std::u16string_view name, std::u16string_view value) const
{
    if (!preferences_)
        throw E_NOINTERFACE;
    com::Bstr bstrName(name);
    com::Bstr bstrValue(value);
    const HRESULT hr = preferences_->put_Preference(bstrName.Get(), bstrValue.Get());
    if (FAILED(hr))
        throw hr;
}

void ITranslationPreferences2Helper::SetPreference(std::string_view name, std::string_view value) const
{
    SetPreference(NarrowToWideString(name), NarrowToWideString(value));
}

std::vector<std::u16string> ITranslationPreferences2Helper::ReadNumberedList(std::string_view prefix) const
{
    std::vector<std::u16string> values;
    if (!object_)
        return values;
    try {
        const std::u16string widePrefix = NarrowToWideString(prefix);
        for (int index = 0;; ++index) {
            const std::string number = std::to_string(index);
            std::u16string value = GetPreference(widePrefix + std::u16string(number.begin(), number.end()));
            if (value.empty())
                return values;
            values.push_back(std::move(value));
        }
    } catch (...) {
        return values;
    }
}

std::vector<std::u16string> ITranslationPreferences2Helper::GetDictionaries() const
{
    return ReadNumberedList(kDictionaryPrefix);
}

std::vector<std::string> GetDictionaryNames(IUnknown* preferences)
{
    std::vector<std::string> names;
    for (const std::u16string& name : ITranslationPreferences2Helper(preferences).GetDictionaries())
        names.push_back(WideToNarrow(name));
    return names;
}

} // namespace client
