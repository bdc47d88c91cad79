/*
 * Keeps preferences as name and value texts in memory and lets a test choose which calls fail.
 * Reads, writes, clearing, cloning and saving all work on the one values container, while separate
 * result members decide whether cloning, saving and the dictionary-name queries succeed. Those
 * name queries never look at the stored values: they compute predictable answers from their
 * arguments through two shared helpers. Saving and size reporting both go through Image, so they
 * agree as long as the values do not change in between.
 */
#include "TestPreferences.h"

#include "platform/com/Storage.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

namespace client::testing {

HRESULT TestPreferences::QueryInterface(REFIID riid, void** object)
{
    // Switching preferences off hides IDispatch as well, so a client cannot reach them through the
    // general interface. The out pointer is cleared because COM requires null with E_NOINTERFACE.
    if ((!offersPreferences && (riid == IID_ITranslationPreferences2 || riid == IID_IDispatch)) ||
        (!offersNameInfo && riid == IID_IDictionaryNameInfo)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return ComObject::QueryInterface(riid, object);
}

HRESULT TestPreferences::get_Preference(BSTR prefName, BSTR* prefValue)
{
    const std::u16string name = prefName == nullptr ? u"" : prefName;
    // This comes before the look-up, so a listed name fails with E_FAIL even if it has a value; a
    // name that is merely absent gives E_INVALIDARG.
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
    // A null value is stored as empty text and does not remove the name, so the name still appears
    // among the tags. Only clearing takes it out.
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
    // Only the values are copied: the clone does not take over this object's failing reads or
    // chosen results. The extra AddRef gives the caller a reference of its own, since the local
    // pointer releases its one on return.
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
namespace {

std::u16string TextOf(BSTR text)
{
    return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
}

// Decides the kind by a case-sensitive ending alone: "travel.user" gives 1 for ".user" and 0 for
// ".sys". All the kind queries pass the same kindResult, so a failure set there hits them together
// and leaves the out value untouched.
HRESULT AnswerKind(HRESULT result, BSTR name, std::u16string_view ending, LONG* valid)
{
    if (FAILED(result))
        return result;
    *valid = TextOf(name).ends_with(ending) ? 1 : 0;
    return S_OK;
}

// Builds an answer that shows which query ran and with which arguments: kind "user", name
// "travel.user" and language "English" give "user:travel.user:English". A null argument leaves its
// part empty.
HRESULT AnswerName(HRESULT result, std::u16string_view kind, BSTR name, BSTR language, BSTR* pretty)
{
    if (FAILED(result))
        return result;
    const std::u16string answer = std::u16string(kind) + u":" + TextOf(name) + u":" + TextOf(language);
    *pretty = SysAllocStringLen(answer.data(), static_cast<UINT>(answer.size()));
    return S_OK;
}

} // namespace

HRESULT TestPreferences::IsSystemDictionaryName(BSTR name, LONG* valid)
{
    return AnswerKind(kindResult, name, u".sys", valid);
}
HRESULT TestPreferences::IsTechnicalDictionaryName(BSTR name, LONG* valid)
{
    return AnswerKind(kindResult, name, u".tech", valid);
}
HRESULT TestPreferences::IsUserDictionaryName(BSTR name, LONG* valid)
{
    return AnswerKind(kindResult, name, u".user", valid);
}
HRESULT TestPreferences::IsTMADictionaryName(BSTR name, LONG* valid)
{
    return AnswerKind(kindResult, name, u".tma", valid);
}
HRESULT TestPreferences::IsSEFDictionaryName(BSTR name, LONG* valid)
{
    return AnswerKind(kindResult, name, u".sef", valid);
}
HRESULT TestPreferences::IsPreEditDictionaryName(BSTR name, LONG* valid)
{
    return AnswerKind(kindResult, name, u".pre", valid);
}
HRESULT TestPreferences::IsPostEditDictionaryName(BSTR name, LONG* valid)
{
    return AnswerKind(kindResult, name, u".post", valid);
}

HRESULT TestPreferences::GetPrettySystemDictName(BSTR name, BSTR language, BSTR* pretty)
{
    return AnswerName(nameInfoResult, u"system", name, language, pretty);
}
HRESULT TestPreferences::GetPrettyUserDictName(BSTR name, BSTR language, BSTR* pretty)
{
    return AnswerName(nameInfoResult, u"user", name, language, pretty);
}
HRESULT TestPreferences::GetPrettyUserTMAName(BSTR name, BSTR language, BSTR* pretty)
{
    return AnswerName(nameInfoResult, u"tma", name, language, pretty);
}
HRESULT TestPreferences::GetPrettyTechDictName(BSTR name, BSTR language, BSTR* pretty)
{
    return AnswerName(nameInfoResult, u"technical", name, language, pretty);
}
HRESULT TestPreferences::GetPrettySEFDictName(BSTR name, BSTR language, BSTR* pretty)
{
    return AnswerName(nameInfoResult, u"sef", name, language, pretty);
}
HRESULT TestPreferences::GetPrettyPreDictName(BSTR name, BSTR language, BSTR* pretty)
{
    return AnswerName(nameInfoResult, u"pre", name, language, pretty);
}
HRESULT TestPreferences::GetPrettyPostDictName(BSTR name, BSTR language, BSTR* pretty)
{
    return AnswerName(nameInfoResult, u"post", name, language, pretty);
}

HRESULT TestPreferences::GetClassID(CLSID* classId)
{
    *classId = {};
    return S_OK;
}

// For a persistent stream object S_OK means changed since the last save, so this one reports
// itself dirty even straight after Save.
HRESULT TestPreferences::IsDirty() { return S_OK; }

HRESULT TestPreferences::Load(IStream*) { return E_NOTIMPL; }

// Writes one UTF-8 line for each preference: "Politeness" set to "Da" becomes "Politeness=Da" and
// a line feed, 14 bytes. Without preferences the image is empty.
std::string TestPreferences::Image() const
{
    std::string image;
    for (const auto& [name, value] : values)
        image += text::ToUtf8(name) + "=" + text::ToUtf8(value) + "\n";
    return image;
}

HRESULT TestPreferences::Save(IStream* stream, BOOL)
{
    // A chosen failure returns before the stream is touched, so nothing is partly written.
    if (FAILED(saveResult))
        return saveResult;
    const std::string image = Image();
    ULONG written = 0;
    return stream->Write(image.data(), static_cast<ULONG>(image.size()), &written);
}

HRESULT TestPreferences::GetSizeMax(ULARGE_INTEGER* size)
{
    // The size counts UTF-8 bytes, not characters, and is exact for the present values.
    size->QuadPart = Image().size();
    return S_OK;
}

} // namespace client::testing
