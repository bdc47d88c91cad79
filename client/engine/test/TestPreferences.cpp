#include "TestPreferences.h"

#include "platform/com/Storage.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

namespace client::testing {

HRESULT TestPreferences::QueryInterface(REFIID riid, void** object)
{
    if (!offersPreferences && (riid == IID_ITranslationPreferences2 || riid == IID_IDispatch)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return ComObject::QueryInterface(riid, object);
}

HRESULT TestPreferences::get_Preference(BSTR prefName, BSTR* prefValue)
{
    const std::u16string name = prefName == nullptr ? u"" : prefName;
    if (failingReads.contains(name))
        return E_FAIL;
    const auto found = values.find(name);
    if (found == values.end())
        return E_INVALIDARG;
    *prefValue = SysAllocStringLen(found->second.data(), static_cast<UINT>(found->second.size()));
    return S_OK;
}

HRESULT TestPreferences::put_Preference(BSTR prefName, BSTR value)
{
    values[prefName == nullptr ? u"" : prefName] = value == nullptr ? u"" : value;
    return S_OK;
}

HRESULT TestPreferences::ClearPreference(BSTR prefName)
{
    values.erase(prefName == nullptr ? u"" : prefName);
    return S_OK;
}

HRESULT TestPreferences::ClearAllPreferences()
{
    values.clear();
    return S_OK;
}

HRESULT TestPreferences::get_PreferenceTags(VARIANT* tags)
{
    std::vector<std::u16string> names;
    for (const auto& [name, value] : values)
        names.push_back(name);
    return com::MakeVariantArray(names, VT_BSTR, tags);
}
HRESULT TestPreferences::get_ChangeCount(UINT*) { return E_NOTIMPL; }
HRESULT TestPreferences::IncrementChangeCount() { return E_NOTIMPL; }
HRESULT TestPreferences::Clone(IDispatch** copy)
{
    if (FAILED(cloneResult))
        return cloneResult;
    auto made = Create();
    made->values = values;
    *copy = static_cast<ITranslationPreferences2*>(made.Get());
    (*copy)->AddRef();
    return S_OK;
}
HRESULT TestPreferences::MergeInPreferences(IDispatch*) { return E_NOTIMPL; }
HRESULT TestPreferences::Validate(IDispatch*) { return E_NOTIMPL; }
HRESULT TestPreferences::ValidateDictionary(BSTR, IDispatch*) { return E_NOTIMPL; }
HRESULT TestPreferences::get_DictionarySuffixes(VARIANT*) { return E_NOTIMPL; }
HRESULT TestPreferences::IsSystemDictionaryName(BSTR, LONG*) { return E_NOTIMPL; }
HRESULT TestPreferences::IsTechnicalDictionaryName(BSTR, LONG*) { return E_NOTIMPL; }
HRESULT TestPreferences::IsUserDictionaryName(BSTR, LONG*) { return E_NOTIMPL; }
HRESULT TestPreferences::IsTMADictionaryName(BSTR, LONG*) { return E_NOTIMPL; }
HRESULT TestPreferences::IsSEFDictionaryName(BSTR, LONG*) { return E_NOTIMPL; }
HRESULT TestPreferences::IsPreEditDictionaryName(BSTR, LONG*) { return E_NOTIMPL; }
HRESULT TestPreferences::IsPostEditDictionaryName(BSTR, LONG*) { return E_NOTIMPL; }

HRESULT TestPreferences::GetClassID(CLSID* classId)
{
    *classId = {};
    return S_OK;
}

HRESULT TestPreferences::IsDirty() { return S_OK; }

HRESULT TestPreferences::Load(IStream*) { return E_NOTIMPL; }

std::string TestPreferences::Image() const
{
    std::string image;
    for (const auto& [name, value] : values)
        image += text::ToUtf8(name) + "=" + text::ToUtf8(value) + "\n";
    return image;
}

HRESULT TestPreferences::Save(IStream* stream, BOOL)
{
    if (FAILED(saveResult))
        return saveResult;
    const std::string image = Image();
    ULONG written = 0;
    return stream->Write(image.data(), static_cast<ULONG>(image.size()), &written);
}

HRESULT TestPreferences::GetSizeMax(ULARGE_INTEGER* size)
{
    size->QuadPart = Image().size();
    return S_OK;
}

} // namespace client::testing
