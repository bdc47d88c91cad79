/*
 * Answers the COM entry interfaces from the one EntryRecord each object holds: getters copy text
 * out of record_, setters change it. A template base gives the answers common to both entry
 * classes, and the user-dictionary class overrides those for which it has more to show. Properties
 * not backed by the record answer with a fixed text, and their setters accept a value and drop it.
 * Work on the record runs as a lambda inside server::EngineMethod, whose result becomes the
 * method's HRESULT. RecordOfLocalEntry goes the other way and gets the library entry back out of
 * such an object.
 */
#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"

#include "engine/jaen/dictservice/ServiceValues.h"
#include "engine/server/MethodBoundary.h"

#include <new>

namespace jaen {

namespace {

constexpr std::u16string_view kUnknown = u"Unknown";

// Stands behind the getters that have nothing in the record to read.
HRESULT Unknown(BSTR* result)
{
    return server::EngineMethod([&] { PutText(kUnknown, result); });
}

// PutTexts takes a list, so the text goes in as a list of one; an empty text is still one element,
// not an empty list.
HRESULT OneText(std::u16string_view text, VARIANT* result)
{
    return server::EngineMethod([&] {
        const std::u16string texts[] = {std::u16string(text)};
        PutTexts(texts, result);
    });
}

} // namespace

template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_dictionaryName(BSTR* dictionaryName)
{
    return server::EngineMethod([&] { PutText(record_.DictionaryName(), dictionaryName); });
}

template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_SourcePartOfSpeech(BSTR* srcPOS)
{
    return server::EngineMethod([&] { PutText(record_.SourcePartOfSpeech(), srcPOS); });
}

template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_SourceSubPartOfSpeech(BSTR* srcSubPOS)
{
    return Unknown(srcSubPOS);
}

// The inflection name is ignored: whichever form is asked for, the answer is the headword.
template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_SourceInflection(BSTR, VARIANT* text)
{
    return OneText(record_.Headword(), text);
}

template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_SourceInflectionPattern(BSTR* patternName)
{
    return Unknown(patternName);
}

template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_SourceGender(BSTR* srcGender)
{
    return Unknown(srcGender);
}

template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_SourceDialect(BSTR* srcDialect)
{
    return Unknown(srcDialect);
}

// The user-dictionary class does not override this, so both kinds of entry answer "Unknown" for
// the English side's part of speech.
template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_TranslationPartOfSpeech(BSTR* trgPOS)
{
    return Unknown(trgPOS);
}

template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_TranslationSubPartOfSpeech(BSTR* trgSubPOS)
{
    return Unknown(trgSubPOS);
}

// As on the source side, the inflection name plays no part and every form is answered with the
// record's translation text.
template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_TranslationInflection(BSTR, VARIANT* text)
{
    return OneText(record_.TranslationText(), text);
}

template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_TranslationInflectionPattern(BSTR* patternName)
{
    return Unknown(patternName);
}

template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_TranslationGender(BSTR* trgGender)
{
    return Unknown(trgGender);
}

template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_TranslationDialect(BSTR* trgDialect)
{
    return Unknown(trgDialect);
}

template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_SemanticSlot(BSTR, VARIANT* semanticAtoms)
{
    return OneText(u"", semanticAtoms);
}

template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::get_MiscelaneousAttribute(BSTR, BSTR* attributeValue)
{
    return server::EngineMethod([&] { PutText(u"", attributeValue); });
}

// `arg` has to point at a constructed DictionaryLookupResult, since the entry is assigned over it
// and a void pointer lets nothing check the type. RecordOfLocalEntry calls it that way.
template <class Derived, class... Faces>
HRESULT LookupResultEntryBase<Derived, Faces...>::PeekAtLookupResults(void* arg)
{
    if (arg == nullptr)
        return E_POINTER;
    return server::EngineMethod([&] { *static_cast<DictionaryLookupResult*>(arg) = record_.Entry(); });
}

// The member bodies stand in this source file, so other files can link only to the instantiations
// made here. They have to follow the definitions above, and an entry class with another set of
// interfaces needs a line of its own.
template class LookupResultEntryBase<DictionaryBrowsingSingleEntry>;
// The interface list has to equal the one in the class's base clause, order included; a different
// list would be a different base class.
template class LookupResultEntryBase<DictionaryBrowsingUDEntry, IDictionaryLookupResultEntry_UDEntry,
                                     IRerurivDictionaryLookupResultEntry>;

// A record without a proper-noun gender still answers "Unknown", as the base does.
HRESULT DictionaryBrowsingUDEntry::get_SourceGender(BSTR* srcGender)
{
    return server::EngineMethod([&] { PutText(record_.ProperNounGender().value_or(u"Unknown"), srcGender); });
}

// The generic face's attribute and the source attribute are one and the same value, so what is
// written through either face is read back through both.
HRESULT DictionaryBrowsingUDEntry::get_MiscelaneousAttribute(BSTR attributeName, BSTR* attributeValue)
{
    return get_SourceAttribute(attributeName, attributeValue);
}

// The copy is built from the record's present state, changes made by the client included, and has
// a record of its own afterwards. The result is cleared first, so that a failure leaves the caller
// a null pointer.
HRESULT DictionaryBrowsingUDEntry::Clone(IDispatch** result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = nullptr;
    return server::EngineMethod([&] {
        // nothrow covers only the allocation, which the null test answers; copying the record may
        // still throw, and that happens inside the lambda too.
        auto* clone = new (std::nothrow) DictionaryBrowsingUDEntry(record_.Entry());
        if (clone == nullptr)
            throw E_OUTOFMEMORY;
        // This is the reference the caller receives and has to release. The cast below chooses
        // through which of the object's interfaces the IDispatch is handed out.
        clone->AddRef();
        *result = static_cast<IDictionaryLookupResultEntry*>(clone);
    });
}

HRESULT DictionaryBrowsingUDEntry::put_SourcePartOfSpeech(BSTR value)
{
    return server::EngineMethod([&] { record_.SetSourcePartOfSpeech(TextOf(value)); });
}

// Succeeds without storing anything, so a client that sets every property in turn is not stopped
// here; reading back still gives "Unknown".
HRESULT DictionaryBrowsingUDEntry::put_SourceSubPartOfSpeech(BSTR) { return S_OK; }

// Gives the same headword as the base's overload, as a BSTR instead of a VARIANT; the two differ
// only in the result parameter.
HRESULT DictionaryBrowsingUDEntry::get_SourceInflection(BSTR, BSTR* text)
{
    return server::EngineMethod([&] { PutText(record_.Headword(), text); });
}

// There is one headword for all inflections: writing a text under one name and then another under
// a second name leaves only the later one.
HRESULT DictionaryBrowsingUDEntry::put_SourceInflection(BSTR, BSTR value)
{
    return server::EngineMethod([&] { record_.SetHeadword(TextOf(value)); });
}

HRESULT DictionaryBrowsingUDEntry::put_SourceInflectionPattern(BSTR) { return S_OK; }

HRESULT DictionaryBrowsingUDEntry::put_SourceGender(BSTR value)
{
    return server::EngineMethod([&] { record_.SetProperNounGender(TextOf(value)); });
}

HRESULT DictionaryBrowsingUDEntry::put_SourceDialect(BSTR) { return S_OK; }
HRESULT DictionaryBrowsingUDEntry::put_TranslationPartOfSpeech(BSTR) { return S_OK; }
HRESULT DictionaryBrowsingUDEntry::put_TranslationSubPartOfSpeech(BSTR) { return S_OK; }

// Empty here, although the VARIANT overload gives the translation text; a user entry's
// translations are read one by one through get_TranslationTranslation.
HRESULT DictionaryBrowsingUDEntry::get_TranslationInflection(BSTR, BSTR* text)
{
    return server::EngineMethod([&] { PutText(u"", text); });
}

// A text written here is dropped; put_TranslationTranslation is the setter that reaches the
// record.
HRESULT DictionaryBrowsingUDEntry::put_TranslationInflection(BSTR, BSTR) { return S_OK; }
HRESULT DictionaryBrowsingUDEntry::put_TranslationInflectionPattern(BSTR) { return S_OK; }
HRESULT DictionaryBrowsingUDEntry::put_TranslationGender(BSTR) { return S_OK; }
HRESULT DictionaryBrowsingUDEntry::put_TranslationDialect(BSTR) { return S_OK; }
HRESULT DictionaryBrowsingUDEntry::put_SemanticSlot(BSTR, VARIANT) { return S_OK; }

// Writes where get_MiscelaneousAttribute reads, through the source attribute of the same name.
HRESULT DictionaryBrowsingUDEntry::put_MiscelaneousAttribute(BSTR attributeName, BSTR value)
{
    return put_SourceAttribute(attributeName, value);
}

// Always 0: the setter below keeps nothing, so a value written is not read back.
HRESULT DictionaryBrowsingUDEntry::get_PreferredPOS(LONG* PreferredPOS)
{
    if (PreferredPOS == nullptr)
        return E_POINTER;
    *PreferredPOS = 0;
    return S_OK;
}

HRESULT DictionaryBrowsingUDEntry::put_PreferredPOS(LONG) { return S_OK; }

HRESULT DictionaryBrowsingUDEntry::get_SourceAttribute(BSTR bstrName, BSTR* value)
{
    return server::EngineMethod([&] { PutText(record_.SourceAttribute(TextOf(bstrName)), value); });
}

HRESULT DictionaryBrowsingUDEntry::put_SourceAttribute(BSTR bstrName, BSTR value)
{
    return server::EngineMethod([&] { record_.SetSourceAttribute(TextOf(bstrName), TextOf(value)); });
}

// A null result is answered before the record is asked, so it gives E_POINTER whatever the index
// is. The index goes to the record unchanged and is not checked here.
HRESULT DictionaryBrowsingUDEntry::get_TranslationTranslation(LONG Index, BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    return server::EngineMethod([&] { PutText(record_.Translation(Index), value); });
}

HRESULT DictionaryBrowsingUDEntry::put_TranslationTranslation(LONG Index, BSTR value)
{
    return server::EngineMethod([&] { record_.SetTranslation(Index, TextOf(value)); });
}

HRESULT DictionaryBrowsingUDEntry::get_TranslationAttribute(LONG Index, BSTR bstrName, BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    return server::EngineMethod([&] { PutText(record_.TranslationAttribute(Index, TextOf(bstrName)), value); });
}

HRESULT DictionaryBrowsingUDEntry::put_TranslationAttribute(LONG Index, BSTR bstrName, BSTR value)
{
    return server::EngineMethod([&] { record_.SetTranslationAttribute(Index, TextOf(bstrName), TextOf(value)); });
}

HRESULT DictionaryBrowsingUDEntry::ClearSourceAttribute()
{
    return server::EngineMethod([&] { record_.ClearSourceAttributes(); });
}

// Clears the attributes of the one translation named by the index, where ClearSourceAttribute
// takes no index because the entry has one source side.
HRESULT DictionaryBrowsingUDEntry::ClearTranslationAttribute(LONG Index)
{
    return server::EngineMethod([&] { record_.ClearTranslationAttributes(Index); });
}

// An object without the owner face and an owner whose copy fails give the same empty result, so a
// caller cannot tell the two apart.
std::optional<DictionaryLookupResult> RecordOfLocalEntry(IUnknown* entry)
{
    if (entry == nullptr)
        return std::nullopt;
    com::ComPtr<IDictionaryLookupResultOwner> owner;
    // The pointer is tested besides the HRESULT, so that a success without an interface is not
    // called through. ComPtr releases the reference on every return.
    if (FAILED(entry->QueryInterface(IID_IDictionaryLookupResultOwner, owner.ReleaseAndGetVoidAddress())) || !owner)
        return std::nullopt;
    // Constructed before the call because PeekAtLookupResults assigns to an existing object; the
    // record returned stays valid after the entry object is released.
    DictionaryLookupResult record;
    if (FAILED(owner->PeekAtLookupResults(&record)))
        return std::nullopt;
    return record;
}

} // namespace jaen
