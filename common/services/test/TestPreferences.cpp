/*
 * Serves preference reads, writes, merges, loads and saves from one in-memory map, `values`, which
 * is the state the preference and persistence methods share. Public result fields let a test force
 * a failure, and the methods that use them look at them before touching the map or an out value.
 * The storage forms of Load and Save only open or create a stream and pass it to the stream forms,
 * so both routes carry the same bytes. Dictionary kinds and display names come from two small
 * helpers and use the text of the arguments, not the map.
 */
#include "TestPreferences.h"

#include "platform/com/Bstr.h"
#include "platform/com/Storage.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

namespace client::testing {

// The switched-off faces are refused here, before the base class can find them. IDispatch goes
// together with ITranslationPreferences2, so an automation caller is turned away as well.
HRESULT TestPreferences::QueryInterface(REFIID riid, void** object)
{
    if ((!offersPreferences && (riid == IID_ITranslationPreferences2 || riid == IID_IDispatch)) ||
        (!offersNameInfo && riid == IID_IDictionaryNameInfo) || (!offersStorage && riid == IID_IPersistStorage)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return ComObject::QueryInterface(riid, object);
}

HRESULT TestPreferences::get_Preference(BSTR prefName, BSTR* prefValue)
{
    const std::u16string name = prefName == nullptr ? u"" : prefName;
    // This comes before the look-up, so a name listed in failingReads answers E_FAIL even when the
    // map does not hold it. An unlisted name that is not held answers E_INVALIDARG.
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
    ++puts;
    // Indexing adds an empty entry for a new name before the comparison. Putting "" under a new
    // name therefore raises puts but not changeCount, and later reads find the name and succeed.
    // Putting "1" and then "1" again gives two puts and one change.
    std::u16string& held = values[prefName == nullptr ? u"" : prefName];
    const std::u16string given = value == nullptr ? u"" : value;
    if (held != given)
        ++changeCount;
    held = given;
    return S_OK;
}

HRESULT TestPreferences::ClearPreference(BSTR prefName)
{
    // Erasing a name that is not held also succeeds, and neither clearing method touches puts or
    // changeCount.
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
    // Names come out in the map's sorted order, and those listed in failingReads are included, so
    // a caller can meet a tag whose read then fails.
    std::vector<std::u16string> names;
    for (const auto& [name, value] : values)
        names.push_back(name);
    return com::MakeVariantArray(names, VT_BSTR, tags);
}
HRESULT TestPreferences::get_ChangeCount(UINT* count)
{
    if (!countsChanges)
        return E_NOTIMPL;
    *count = changeCount;
    return S_OK;
}
// The count is not raised from outside; among these methods only put_Preference moves it.
HRESULT TestPreferences::IncrementChangeCount() { return E_NOTIMPL; }
HRESULT TestPreferences::Clone(IDispatch** copy)
{
    if (FAILED(cloneResult))
        return cloneResult;
    // The copy takes the values and the two settings below. Its counters, failingReads and result
    // fields start at their defaults, so a failure set on the original does not carry over. The
    // AddRef gives the caller a reference of its own, since `made` drops its one on return.
    auto made = Create();
    made->values = values;
    made->offersStorage = offersStorage;
    made->refusedDictionaries = refusedDictionaries;
    *copy = static_cast<ITranslationPreferences2*>(made.Get());
    (*copy)->AddRef();
    return S_OK;
}
HRESULT TestPreferences::MergeInPreferences(IDispatch* other)
{
    // Counted before any check, so refused merges are included.
    ++merges;
    if (FAILED(mergeResult))
        return mergeResult;
    com::ComPtr<ITranslationPreferences2> from;
    if (other == nullptr || FAILED(other->QueryInterface(IID_ITranslationPreferences2, from.ReleaseAndGetVoidAddress())))
        return E_INVALIDARG;
    com::Variant tags;
    // The names are read in full before the map is changed. Names held only here stay, and shared
    // names take the other object's value: {a=1, b=2} merged with {b=3, c=4} gives {a=1, b=3,
    // c=4}.
    std::vector<std::u16string> names;
    if (FAILED(from->get_PreferenceTags(tags.ReleaseAndGetAddressOf())) || FAILED(com::ReadVariantArray(*tags.Get(), &names)))
        return E_FAIL;
    for (const std::u16string& name : names) {
        const com::Bstr tag(name);
        // Starts as null so that the free below does nothing when the read fails. Such a name is
        // skipped and keeps the value it had here, if any.
        BSTR value = nullptr;
        if (SUCCEEDED(from->get_Preference(tag.Get(), &value)))
            values[name] = value == nullptr ? u"" : std::u16string(value, SysStringLen(value));
        SysFreeString(value);
    }
    return S_OK;
}
HRESULT TestPreferences::get_DictionarySuffixes(VARIANT*) { return E_NOTIMPL; }
namespace {

// Takes the length from the BSTR itself, which keeps embedded null characters; a null BSTR reads
// as empty.
std::u16string TextOf(BSTR text)
{
    return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
}

} // namespace

HRESULT TestPreferences::Validate(IDispatch*) { return validateResult; }
HRESULT TestPreferences::ValidateDictionary(BSTR name, IDispatch* errorInterface)
{
    // The whole name must match an entry, case included.
    if (refusedDictionaries.count(TextOf(name)) == 0)
        return S_OK;
    com::ComPtr<ITranslationError> error;
    if (errorInterface != nullptr &&
        SUCCEEDED(errorInterface->QueryInterface(IID_ITranslationError, error.ReleaseAndGetVoidAddress()))) {
        // Zeroed variants are VT_EMPTY, so the log call carries no extra arguments. Its result is
        // not looked at: the answer is E_FAIL with or without an error object.
        VARIANT empty{};
        error->LogError(3, 424242, empty, empty, empty, empty, name);
    }
    return E_FAIL;
}

namespace {

// The ending is compared with case, and only the last one counts: "a.user.sys" gives 1 for ".sys"
// and 0 for ".user". On a failing result `valid` is left unwritten.
HRESULT AnswerKind(HRESULT result, BSTR name, std::u16string_view ending, LONG* valid)
{
    if (FAILED(result))
        return result;
    *valid = TextOf(name).ends_with(ending) ? 1 : 0;
    return S_OK;
}

// Joins the three parts with colons: kind "user", name "my.user" and language "English" give
// "user:my.user:English". A null language leaves the last colon in place with nothing after it.
// The caller frees the string.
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

// For both persistence interfaces S_OK means changed, so a caller that asks first will go on to
// save.
HRESULT TestPreferences::IsDirty() { return S_OK; }

// Reads "name=value" lines up to the end of the stream; bytes after the last line end are
// ignored, a line without "=" refuses the image.
HRESULT TestPreferences::Load(IStream* stream)
{
    std::string image;
    char buffer[256];
    ULONG read = 0;
    // A stream may hand over fewer bytes than asked for, so only the count it reports is appended
    // and the loop runs until a read gives nothing.
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read != 0)
        image.append(buffer, read);
    // Lines are gathered in a separate map, so a refused image leaves `values` and `loads` as they
    // were. A good image replaces the old values entirely, and an empty one clears them.
    std::map<std::u16string, std::u16string> loaded;
    for (std::size_t start = 0, end; (end = image.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = image.substr(start, end - start);
        // The split is at the first "=", so "b=2=3" gives the name "b" and the value "2=3". When a
        // name appears twice, the later line wins.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            return E_FAIL;
        loaded[text::FromUtf8(line.substr(0, equals))] = text::FromUtf8(line.substr(equals + 1));
    }
    values = std::move(loaded);
    ++loads;
    return S_OK;
}

// The map is sorted, so equal contents give equal bytes whatever the order of the puts. Nothing is
// escaped: reading back the same values needs names without "=" and no line feeds in either part.
std::string TestPreferences::Image() const
{
    std::string image;
    for (const auto& [name, value] : values)
        image += text::ToUtf8(name) + "=" + text::ToUtf8(value) + "\n";
    return image;
}

HRESULT TestPreferences::Save(IStream* stream, BOOL)
{
    // Checked before the write, so a forced failure puts no bytes in the stream.
    if (FAILED(saveResult))
        return saveResult;
    const std::string image = Image();
    ULONG written = 0;
    return stream->Write(image.data(), static_cast<ULONG>(image.size()), &written);
}

HRESULT TestPreferences::GetSizeMax(ULARGE_INTEGER* size)
{
    // The exact size in bytes of the UTF-8 image as it stands now, so a put made before the save
    // can outgrow it.
    size->QuadPart = Image().size();
    return S_OK;
}

// No storage pointer is kept between calls, so these three have nothing to set up or let go.
HRESULT TestPreferences::InitNew(IStorage*) { return S_OK; }
HRESULT TestPreferences::SaveCompleted(IStorage*) { return S_OK; }
HRESULT TestPreferences::HandsOffStorage() { return S_OK; }

HRESULT TestPreferences::Load(IStorage* storage)
{
    com::ComPtr<IStream> contents;
    // Structured storage requires exclusive sharing when a stream is opened. A storage without
    // this stream fails here, before the values are touched.
    const HRESULT opened = storage->OpenStream(u"CONTENTS", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                               contents.ReleaseAndGetAddressOf());
    return FAILED(opened) ? opened : Load(contents.Get());
}

HRESULT TestPreferences::Save(IStorage* storage, BOOL sameAsLoad)
{
    com::ComPtr<IStream> contents;
    // STGM_CREATE replaces an earlier stream of that name, so a shorter image leaves no old tail
    // behind. saveResult is only consulted afterwards, in the stream form, so a forced failure
    // still leaves an empty stream in the storage.
    const HRESULT made = storage->CreateStream(u"CONTENTS", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                               contents.ReleaseAndGetAddressOf());
    return FAILED(made) ? made : Save(contents.Get(), sameAsLoad);
}

} // namespace client::testing
