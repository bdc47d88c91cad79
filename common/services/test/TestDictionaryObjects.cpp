#include "TestDictionaryObjects.h"

#include "platform/com/VariantArray.h"

namespace client::testing {

namespace {

// Returns a string of its own, because the view ends with the temporary Bstr.
std::u16string TextOf(BSTR text)
{
    return std::u16string(com::Bstr(text).View());
}

// The result points into the map and is null if the name is absent, so callers can tell a missing
// name from an empty value. It must not be kept across changes to the map.
template <class Map>
const typename Map::mapped_type* Lookup(const Map& map, BSTR name)
{
    const auto found = map.find(TextOf(name));
    return found == map.end() ? nullptr : &found->second;
}

// The elements are BSTRs; an empty vector still goes through MakeVariantArray, so no names and a
// failed call stay distinct.
HRESULT MakeList(const std::vector<std::u16string>& texts, VARIANT* value)
{
    if (value == nullptr)
        return E_POINTER;
    return com::MakeVariantArray(texts, VT_BSTR, value);
}

// An unknown part of speech is answered with an empty list and not with an error.
HRESULT NamesFor(const ListMap& names, BSTR partOfSpeech, VARIANT* value)
{
    const auto* found = Lookup(names, partOfSpeech);
    return MakeList(found != nullptr ? *found : std::vector<std::u16string>{}, value);
}

} // namespace

// Gives an empty pointer for a null object or one without IDispatch. The HRESULT is not passed on,
// so callers have only the pointer to test.
com::ComPtr<IDispatch> DispatchOf(IUnknown* object)
{
    com::ComPtr<IDispatch> dispatch;
    if (object != nullptr)
        object->QueryInterface(IID_IDispatch, dispatch.ReleaseAndGetVoidAddress());
    return dispatch;
}

// TestEntry

HRESULT TestEntry::QueryInterface(REFIID riid, void** object)
{
    // Hides the two optional interfaces when the data says so, which lets a test play an entry
    // that lacks them. The flags are read at each call, so changing them affects later queries.
    if ((riid == IID_IDictionaryLookupResultEntry_LearningData && !data.offersLearningData) ||
        (riid == IID_IDictionaryLookupResultEntry_UDEntry && !data.offersUserEntry)) {
        // COM asks for a null result when an interface is refused; a caller's old pointer must not
        // survive the call.
        if (object != nullptr)
            *object = nullptr;
        return E_NOINTERFACE;
    }
    return ComObject::QueryInterface(riid, object);
}

bool TestEntry::Fails(std::u16string_view property) const
{
    return data.failures.contains(std::u16string(property));
}

// Failures of a named item have a key of their own, the property, a slash and the name, such as
// "LearningCount/" followed by the inflection name. The bare property name does not make these
// calls fail.
bool TestEntry::Fails(std::u16string_view property, BSTR name) const
{
    return Fails(std::u16string(property) + u"/" + TextOf(name));
}

// Checks for the failure first, so the caller's value stays untouched on E_FAIL.
HRESULT TestEntry::Read(std::u16string_view property, const std::u16string& field, BSTR* value) const
{
    if (Fails(property))
        return E_FAIL;
    return com::Bstr(field).CopyTo(value);
}

// Uses the same key as the matching read, so a listed property fails in both directions and its
// field keeps the old text.
HRESULT TestEntry::Write(std::u16string_view property, std::u16string& field, BSTR value)
{
    if (Fails(property))
        return E_FAIL;
    field = TextOf(value);
    return S_OK;
}

// The map holds one text per name, so the list has one element or none. A stored empty text gives
// a list with one empty string, while a missing name gives an empty list.
HRESULT TestEntry::ReadList(std::u16string_view property, const TextMap& texts, BSTR name, VARIANT* value) const
{
    if (Fails(property, name))
        return E_FAIL;
    const std::u16string* text = Lookup(texts, name);
    return MakeList(text != nullptr ? std::vector<std::u16string>{*text} : std::vector<std::u16string>{}, value);
}

// Here a missing name and a stored empty text look the same to the caller; only the list form
// tells them apart.
HRESULT TestEntry::ReadText(std::u16string_view property, const TextMap& texts, BSTR name, BSTR* value) const
{
    if (Fails(property, name))
        return E_FAIL;
    const std::u16string* text = Lookup(texts, name);
    return com::Bstr(text != nullptr ? *text : std::u16string()).CopyTo(value);
}

// Adds the name or replaces its text. Writing an empty text keeps the name in the map, so ReadList
// then returns one empty string.
HRESULT TestEntry::WriteText(std::u16string_view property, TextMap& texts, BSTR name, BSTR value)
{
    if (Fails(property, name))
        return E_FAIL;
    texts[TextOf(name)] = TextOf(value);
    return S_OK;
}

// The literal passed on is the key that a test puts into data.failures, so renaming it here would
// silently turn off such a failure.
HRESULT TestEntry::get_SourcePartOfSpeech(BSTR* value)
{
    return Read(u"SourcePartOfSpeech", data.source.partOfSpeech, value);
}

HRESULT TestEntry::get_SourceSubPartOfSpeech(BSTR* value)
{
    return Read(u"SourceSubPartOfSpeech", data.source.subPartOfSpeech, value);
}

HRESULT TestEntry::get_SourceInflectionPattern(BSTR* value)
{
    return Read(u"SourceInflectionPattern", data.source.inflectionPattern, value);
}

HRESULT TestEntry::get_SourceGender(BSTR* value)
{
    return Read(u"SourceGender", data.source.gender, value);
}

HRESULT TestEntry::get_SourceDialect(BSTR* value)
{
    return Read(u"SourceDialect", data.source.dialect, value);
}

HRESULT TestEntry::get_TranslationPartOfSpeech(BSTR* value)
{
    return Read(u"TranslationPartOfSpeech", data.translation.partOfSpeech, value);
}

HRESULT TestEntry::get_TranslationSubPartOfSpeech(BSTR* value)
{
    return Read(u"TranslationSubPartOfSpeech", data.translation.subPartOfSpeech, value);
}

HRESULT TestEntry::get_TranslationInflectionPattern(BSTR* value)
{
    return Read(u"TranslationInflectionPattern", data.translation.inflectionPattern, value);
}

HRESULT TestEntry::get_TranslationGender(BSTR* value)
{
    return Read(u"TranslationGender", data.translation.gender, value);
}

HRESULT TestEntry::get_TranslationDialect(BSTR* value)
{
    return Read(u"TranslationDialect", data.translation.dialect, value);
}

// A slot holds a whole list of atoms, unlike an inflection with its single text, so it does not go
// through ReadList.
HRESULT TestEntry::get_SemanticSlot(BSTR slotName, VARIANT* atoms)
{
    if (Fails(u"SemanticSlot", slotName))
        return E_FAIL;
    const auto* found = Lookup(data.slots, slotName);
    return MakeList(found != nullptr ? *found : std::vector<std::u16string>{}, atoms);
}

HRESULT TestEntry::get_MiscelaneousAttribute(BSTR, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT TestEntry::get_dictionaryName(BSTR*)
{
    return E_NOTIMPL;
}

// One of two overloads told apart by the out parameter: VARIANT gives a list, BSTR a single text.
// Both read the same map, so a text set through put_SourceInflection shows in either.
HRESULT TestEntry::get_SourceInflection(BSTR inflection, VARIANT* texts)
{
    return ReadList(u"SourceInflection", data.source.inflections, inflection, texts);
}

HRESULT TestEntry::get_TranslationInflection(BSTR inflection, VARIANT* texts)
{
    return ReadList(u"TranslationInflection", data.translation.inflections, inflection, texts);
}

// Defaults have a map of their own. Setting a learning count does not change them, and a missing
// learning count reads as 0, not as the default.
HRESULT TestEntry::get_DefaultLearningCount(BSTR inflectionName, FLOAT* count)
{
    if (Fails(u"DefaultLearningCount", inflectionName))
        return E_FAIL;
    const float* found = Lookup(data.defaultLearningCounts, inflectionName);
    *count = found != nullptr ? *found : 0.0f;
    return S_OK;
}

HRESULT TestEntry::get_LearningCount(BSTR inflectionName, FLOAT* count)
{
    if (Fails(u"LearningCount", inflectionName))
        return E_FAIL;
    const float* found = Lookup(data.learningCounts, inflectionName);
    *count = found != nullptr ? *found : 0.0f;
    return S_OK;
}

// Stores the count under the name even if it was not there before, which lets a test see exactly
// which names were written.
HRESULT TestEntry::put_LearningCount(BSTR inflectionName, FLOAT value)
{
    if (Fails(u"LearningCount", inflectionName))
        return E_FAIL;
    data.learningCounts[TextOf(inflectionName)] = value;
    return S_OK;
}

HRESULT TestEntry::ResetLearningCount(BSTR)
{
    return E_NOTIMPL;
}

HRESULT TestEntry::IsRecorded(BSTR, LONG*)
{
    return E_NOTIMPL;
}

HRESULT TestEntry::Clone(IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT TestEntry::put_SourcePartOfSpeech(BSTR value)
{
    return Write(u"SourcePartOfSpeech", data.source.partOfSpeech, value);
}

HRESULT TestEntry::put_SourceSubPartOfSpeech(BSTR value)
{
    return Write(u"SourceSubPartOfSpeech", data.source.subPartOfSpeech, value);
}

HRESULT TestEntry::get_SourceInflection(BSTR inflection, BSTR* text)
{
    return ReadText(u"SourceInflection", data.source.inflections, inflection, text);
}

// Fails under the same key as both overloads of the getter, so one entry in data.failures blocks
// reading and writing of that inflection.
HRESULT TestEntry::put_SourceInflection(BSTR inflection, BSTR value)
{
    return WriteText(u"SourceInflection", data.source.inflections, inflection, value);
}

HRESULT TestEntry::put_SourceInflectionPattern(BSTR value)
{
    return Write(u"SourceInflectionPattern", data.source.inflectionPattern, value);
}

HRESULT TestEntry::put_SourceGender(BSTR value)
{
    return Write(u"SourceGender", data.source.gender, value);
}

HRESULT TestEntry::put_SourceDialect(BSTR value)
{
    return Write(u"SourceDialect", data.source.dialect, value);
}

HRESULT TestEntry::put_TranslationPartOfSpeech(BSTR value)
{
    return Write(u"TranslationPartOfSpeech", data.translation.partOfSpeech, value);
}

HRESULT TestEntry::put_TranslationSubPartOfSpeech(BSTR value)
{
    return Write(u"TranslationSubPartOfSpeech", data.translation.subPartOfSpeech, value);
}

HRESULT TestEntry::get_TranslationInflection(BSTR inflection, BSTR* text)
{
    return ReadText(u"TranslationInflection", data.translation.inflections, inflection, text);
}

HRESULT TestEntry::put_TranslationInflection(BSTR inflection, BSTR value)
{
    return WriteText(u"TranslationInflection", data.translation.inflections, inflection, value);
}

HRESULT TestEntry::put_TranslationInflectionPattern(BSTR value)
{
    return Write(u"TranslationInflectionPattern", data.translation.inflectionPattern, value);
}

HRESULT TestEntry::put_TranslationGender(BSTR value)
{
    return Write(u"TranslationGender", data.translation.gender, value);
}

HRESULT TestEntry::put_TranslationDialect(BSTR value)
{
    return Write(u"TranslationDialect", data.translation.dialect, value);
}

HRESULT TestEntry::put_SemanticSlot(BSTR slotName, VARIANT atoms)
{
    if (Fails(u"SemanticSlot", slotName))
        return E_FAIL;
    std::vector<std::u16string> texts;
    // Reads into a local vector first, so a VARIANT that cannot be read leaves the slot as it was
    // and its error goes back to the caller.
    const HRESULT hr = com::ReadVariantArray(atoms, &texts);
    if (SUCCEEDED(hr))
        data.slots[TextOf(slotName)] = std::move(texts);
    return hr;
}

HRESULT TestEntry::put_MiscelaneousAttribute(BSTR, BSTR)
{
    return E_NOTIMPL;
}

// Has no name argument, so the bare "PreferredPOS" is the key for both reading and writing it.
HRESULT TestEntry::get_PreferredPOS(LONG* value)
{
    if (Fails(u"PreferredPOS"))
        return E_FAIL;
    *value = data.preferredPOS;
    return S_OK;
}

HRESULT TestEntry::put_PreferredPOS(LONG value)
{
    if (Fails(u"PreferredPOS"))
        return E_FAIL;
    data.preferredPOS = value;
    return S_OK;
}

// TestSchema

HRESULT TestSchema::get_SourceLanguage(BSTR* language)
{
    // The schema has no set of failures; its answers depend only on its data.
    return com::Bstr(data.sourceLanguage).CopyTo(language);
}

HRESULT TestSchema::get_TranslationLanguage(BSTR* language)
{
    return com::Bstr(data.translationLanguage).CopyTo(language);
}

HRESULT TestSchema::get_SourcePOSVector(VARIANT*)
{
    return E_NOTIMPL;
}

// Names are kept per part of speech, in separate maps for the source, the translation and the
// semantic slots.
HRESULT TestSchema::get_SourceInflectionNames(BSTR partOfSpeech, VARIANT* names)
{
    return NamesFor(data.sourceInflectionNames, partOfSpeech, names);
}

HRESULT TestSchema::get_SourceInflectionNamePreferredShown(BSTR, LONG*)
{
    return E_NOTIMPL;
}

HRESULT TestSchema::get_TranslationPOSVector(VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT TestSchema::get_TranslationInflectionNames(BSTR partOfSpeech, VARIANT* names)
{
    return NamesFor(data.translationInflectionNames, partOfSpeech, names);
}

HRESULT TestSchema::get_TranslationInflectionNamePreferredShown(BSTR, LONG*)
{
    return E_NOTIMPL;
}

HRESULT TestSchema::get_SemanticSlotNames(BSTR partOfSpeech, VARIANT* names)
{
    return NamesFor(data.semanticSlotNames, partOfSpeech, names);
}

HRESULT TestSchema::get_SemanticAtomNames(VARIANT*)
{
    return E_NOTIMPL;
}

// TestTarget

HRESULT TestTarget::get_TranslationPreferencesObject(IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT TestTarget::get_DictionaryBrowsingSchema(IDispatch** schema)
{
    // Hands out the schema object held by the target, not a new one.
    return schema_.CopyTo(schema);
}

HRESULT TestTarget::CreateNewUserDictionary(BSTR)
{
    return E_NOTIMPL;
}

HRESULT TestTarget::NewEntry(IDispatch** udEntry)
{
    *udEntry = nullptr;
    // Compares with the entries made so far: a limit of 2 lets two calls succeed and refuses the
    // third, and 0 refuses the first. The result is already null by then.
    if (created.size() >= newEntryLimit)
        return E_OUTOFMEMORY;
    // The target keeps its own reference to each entry, made from the prototype, so a test can
    // look at what was written after the caller has released it. Detach below passes a separate
    // reference to the caller.
    created.push_back(TestEntry::Create(prototype));
    *udEntry = DispatchOf(created.back()->Unknown()).Detach();
    return S_OK;
}

HRESULT TestTarget::ValidateEntry(IDispatch*, IDispatch*)
{
    return E_NOTIMPL;
}

HRESULT TestTarget::UpdateEntry(BSTR, IDispatch*, IDispatch*, IDispatch*)
{
    return E_NOTIMPL;
}

} // namespace client::testing
