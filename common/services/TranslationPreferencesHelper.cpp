/*
 * Reads and writes an engine's named string preferences, builds numbered lists on top of them and
 * asks the engine to classify dictionary names. The list methods go through the wide GetPreference
 * and SetPreference, and the kind tests all end in IsKind. Failures are treated differently by
 * path: wide reads, writes and kind tests throw, while the narrow read and the list read swallow
 * the exception. The free functions wrap a raw preferences pointer in a temporary helper for one
 * call, and PreferencesDiffer compares two objects tag by tag.
 */
#include "common/services/TranslationPreferencesHelper.h"

#include "common/services/StringConversion.h"

#include "common/services/ThrowIfFailed.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"

#include <algorithm>

namespace client {

namespace {

constexpr std::string_view kDictionaryPrefix = "Dictionary_";

} // namespace

// The query's result is not checked here: on failure preferences_ stays null, and the methods that
// use it test for that and either throw or answer false.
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
    // Ownership is taken before the HRESULT is looked at, so the string is freed on every path
    // out, the throw included.
    com::Bstr held;
    held.Attach(value);
    // This has to come before the FAILED test, because E_INVALIDARG is itself a failing code and
    // an unset preference would otherwise throw.
    if (hr == E_INVALIDARG)
        return {};
    if (FAILED(hr))
        throw hr;
    // A null BSTR is a valid empty string, but building a std::u16string from a null pointer is
    // undefined, hence the test. The copy is made before held frees the original.
    return value == nullptr ? std::u16string() : std::u16string(value);
}

std::string ITranslationPreferences2Helper::GetPreference(std::string_view name) const
{
    // The conversions are inside the try as well, and the catch-all is needed because the wide
    // overload throws plain HRESULTs, not std::exception objects. A caller cannot tell an unset
    // preference from a failed read.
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
    // A string view need not end in a null character, so name and value are each put into a BSTR
    // that lives until the call returns.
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
        // The loop has no upper bound; it ends at the first empty value or at an exception. With
        // "a" and "b" stored under numbers 0 and 1 and nothing under 2, the third read gives ""
        // and two values are returned.
        for (int index = 0;; ++index) {
            const std::string number = std::to_string(index);
            // The digits are ASCII, so copying them char by char into a wide string is a correct
            // conversion. The wide argument selects the throwing overload.
            std::u16string value = GetPreference(widePrefix + std::u16string(number.begin(), number.end()));
            if (value.empty())
                return values;
            values.push_back(std::move(value));
        }
    } catch (...) {
        // Values gathered before the failure are kept. An object without ITranslationPreferences2
        // also ends here, with an empty list, on the first read.
        return values;
    }
}

void ITranslationPreferences2Helper::WriteNumberedList(std::string_view prefix,
                                                       const std::vector<std::u16string>& values) const
{
    const std::u16string widePrefix = NarrowToWideString(prefix);
    // The bound is <= on purpose, to write the terminating empty value. Writing {"x"} over a
    // stored "a", "b", "c" sets number 0 to "x" and number 1 to "", and "c" stays under 2, where
    // readers do not get to it. An empty vector writes just the "" under 0. An empty string inside
    // the vector ends the list for readers at that point.
    for (std::size_t index = 0; index <= values.size(); ++index) {
        const std::string number = std::to_string(index);
        SetPreference(widePrefix + std::u16string(number.begin(), number.end()),
                      index < values.size() ? values[index] : std::u16string());
    }
}

std::vector<std::u16string> ITranslationPreferences2Helper::GetDictionaries() const
{
    return ReadNumberedList(kDictionaryPrefix);
}

void ITranslationPreferences2Helper::SetDictionaries(const std::vector<std::u16string>& names) const
{
    WriteNumberedList(kDictionaryPrefix, names);
}

std::vector<std::u16string> ITranslationPreferences2Helper::DictionariesOfKind(KindTest test) const
{
    std::vector<std::u16string> kept;
    // The temporary list lives until the loop ends, so its strings can be moved out instead of
    // copied. One failing kind test throws and discards the names kept so far.
    for (std::u16string& name : GetDictionaries()) {
        if (IsKind(test, name))
            kept.push_back(std::move(name));
    }
    return kept;
}

std::vector<std::u16string> ITranslationPreferences2Helper::GetUserDictionaries() const
{
    return DictionariesOfKind(&ITranslationPreferences2::IsUserDictionaryName);
}

std::vector<std::u16string> ITranslationPreferences2Helper::GetTMADictionaries() const
{
    return DictionariesOfKind(&ITranslationPreferences2::IsTMADictionaryName);
}

// Common path of the kind tests: the member pointer chooses which interface method is called with
// the name.
bool ITranslationPreferences2Helper::IsKind(KindTest test, std::u16string_view name) const
{
    if (!preferences_)
        return false;
    const com::Bstr bstrName(name);
    LONG answer = 0;
    const HRESULT hr = (preferences_.Get()->*test)(bstrName.Get(), &answer);
    if (FAILED(hr))
        throw hr;
    // Any nonzero answer counts as yes, so the result does not depend on the engine returning
    // exactly 1.
    return answer != 0;
}

namespace {

// Building a view from a null pointer is undefined, so null is mapped to the empty view first.
std::u16string_view Wide(const char16_t* name)
{
    return name == nullptr ? std::u16string_view() : std::u16string_view(name);
}

} // namespace

bool ITranslationPreferences2Helper::IsSystemDictionaryName(const char16_t* name) const
{
    return IsKind(&ITranslationPreferences2::IsSystemDictionaryName, Wide(name));
}
bool ITranslationPreferences2Helper::IsSystemDictionaryName(const std::u16string& name) const
{
    return IsKind(&ITranslationPreferences2::IsSystemDictionaryName, name);
}
bool ITranslationPreferences2Helper::IsSystemDictionaryName(std::string_view name) const
{
    return IsKind(&ITranslationPreferences2::IsSystemDictionaryName, NarrowToWideString(name));
}
bool ITranslationPreferences2Helper::IsTechnicalDictionaryName(const char16_t* name) const
{
    return IsKind(&ITranslationPreferences2::IsTechnicalDictionaryName, Wide(name));
}
bool ITranslationPreferences2Helper::IsTechnicalDictionaryName(const std::u16string& name) const
{
    return IsKind(&ITranslationPreferences2::IsTechnicalDictionaryName, name);
}
bool ITranslationPreferences2Helper::IsTechnicalDictionaryName(std::string_view name) const
{
    return IsKind(&ITranslationPreferences2::IsTechnicalDictionaryName, NarrowToWideString(name));
}
bool ITranslationPreferences2Helper::IsUserDictionaryName(const char16_t* name) const
{
    return IsKind(&ITranslationPreferences2::IsUserDictionaryName, Wide(name));
}
bool ITranslationPreferences2Helper::IsUserDictionaryName(const std::u16string& name) const
{
    return IsKind(&ITranslationPreferences2::IsUserDictionaryName, name);
}
bool ITranslationPreferences2Helper::IsUserDictionaryName(std::string_view name) const
{
    return IsKind(&ITranslationPreferences2::IsUserDictionaryName, NarrowToWideString(name));
}
bool ITranslationPreferences2Helper::IsTMADictionaryName(const char16_t* name) const
{
    return IsKind(&ITranslationPreferences2::IsTMADictionaryName, Wide(name));
}
bool ITranslationPreferences2Helper::IsTMADictionaryName(const std::u16string& name) const
{
    return IsKind(&ITranslationPreferences2::IsTMADictionaryName, name);
}
bool ITranslationPreferences2Helper::IsTMADictionaryName(std::string_view name) const
{
    return IsKind(&ITranslationPreferences2::IsTMADictionaryName, NarrowToWideString(name));
}
bool ITranslationPreferences2Helper::IsSEFDictionaryName(const char16_t* name) const
{
    return IsKind(&ITranslationPreferences2::IsSEFDictionaryName, Wide(name));
}
bool ITranslationPreferences2Helper::IsSEFDictionaryName(const std::u16string& name) const
{
    return IsKind(&ITranslationPreferences2::IsSEFDictionaryName, name);
}
bool ITranslationPreferences2Helper::IsPreEditDictionaryName(const char16_t* name) const
{
    return IsKind(&ITranslationPreferences2::IsPreEditDictionaryName, Wide(name));
}
bool ITranslationPreferences2Helper::IsPreEditDictionaryName(const std::u16string& name) const
{
    return IsKind(&ITranslationPreferences2::IsPreEditDictionaryName, name);
}
bool ITranslationPreferences2Helper::IsPostEditDictionaryName(const char16_t* name) const
{
    return IsKind(&ITranslationPreferences2::IsPostEditDictionaryName, Wide(name));
}
bool ITranslationPreferences2Helper::IsPostEditDictionaryName(const std::u16string& name) const
{
    return IsKind(&ITranslationPreferences2::IsPostEditDictionaryName, name);
}

namespace {

std::vector<std::string> Narrow(const std::vector<std::u16string>& names)
{
    std::vector<std::string> narrow;
    for (const std::u16string& name : names)
        narrow.push_back(WideToNarrow(name));
    return narrow;
}

} // namespace

// A null object gives an empty result, because the list read returns at once without one.
std::vector<std::string> GetDictionaryNames(IUnknown* preferences)
{
    return Narrow(ITranslationPreferences2Helper(preferences).GetDictionaries());
}

std::vector<std::string> GetUserDictionaryNames(IUnknown* preferences)
{
    return Narrow(ITranslationPreferences2Helper(preferences).GetUserDictionaries());
}

std::vector<std::string> GetTMADictionaryNames(IUnknown* preferences)
{
    return Narrow(ITranslationPreferences2Helper(preferences).GetTMADictionaries());
}

// A null object, like one without the interface, gives false through IsKind.
bool IsSystemDictionary(IUnknown* preferences, std::string_view name)
{
    return ITranslationPreferences2Helper(preferences).IsSystemDictionaryName(name);
}

bool IsTechnicalDictionary(IUnknown* preferences, std::string_view name)
{
    return ITranslationPreferences2Helper(preferences).IsTechnicalDictionaryName(name);
}

bool IsUserDictionary(IUnknown* preferences, std::string_view name)
{
    return ITranslationPreferences2Helper(preferences).IsUserDictionaryName(name);
}

bool IsTMADictionary(IUnknown* preferences, std::string_view name)
{
    return ITranslationPreferences2Helper(preferences).IsTMADictionaryName(name);
}

namespace {

// Collects the names of the stored preferences. Unlike the list read, it throws for a null object,
// so a missing object is not mistaken for an empty set.
std::vector<std::u16string> PreferenceTags(IDispatch* preferences)
{
    com::ComPtr<ITranslationPreferences2> held;
    if (preferences != nullptr)
        preferences->QueryInterface(IID_ITranslationPreferences2, held.ReleaseAndGetVoidAddress());
    if (!held)
        throw E_NOINTERFACE;
    com::Variant tags;
    ThrowIfFailed(held->get_PreferenceTags(tags.ReleaseAndGetAddressOf()));
    std::vector<std::u16string> names;
    ThrowIfFailed(com::ReadVariantArray(*tags.Get(), &names));
    return names;
}

} // namespace

// Comparing the counts first lets the value check walk only the first object's names. With {x=1,
// y=2} against {x=1, z=2} the counts match, but y reads as "" from the second object, so the two
// differ.
bool PreferencesDiffer(IDispatch* a, IDispatch* b)
{
    const std::vector<std::u16string> tags = PreferenceTags(a);
    if (tags.size() != PreferenceTags(b).size())
        return true;
    const ITranslationPreferences2Helper first(a);
    const ITranslationPreferences2Helper second(b);
    // The tags are wide, so the throwing GetPreference is used and a failed read is not compared
    // as an empty value. The search stops at the first difference.
    return std::any_of(tags.begin(), tags.end(), [&](const std::u16string& tag) {
        return second.GetPreference(tag) != first.GetPreference(tag);
    });
}

} // namespace client
