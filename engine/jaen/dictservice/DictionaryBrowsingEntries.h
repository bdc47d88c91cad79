// The entry objects a look-up hands a client: a read-only DictionaryBrowsingSingleEntry for
// a system or technical dictionary's entry, and a DictionaryBrowsingUDEntry for a user
// dictionary's, which the client may also change (through the generic user-dictionary face
// and through IRerurivDictionaryLookupResultEntry, which reaches the library's attributes
// and translations) and hand back for storing. Both show the library entry in the English
// part-of-speech vocabulary, and both hand the engine a copy of the library entry through
// the local IDictionaryLookupResultOwner.
#pragma once

#include "engine/jaen/dictservice/EntryRecord.h"
#include "engine/jaen/dictservice/LookupResultOwner.h"
#include "engine/jaen/XQJETranslationEngineLib.h"
#include "platform/com/ComObject.h"

namespace jaen {

// What both entry classes answer alike on IDictionaryLookupResultEntry and the owner face.
template <class Derived, class... Faces>
class LookupResultEntryBase : public com::ComObject<Derived, IDictionaryLookupResultEntry, Faces...,
                                                    IDictionaryLookupResultOwner> {
public:
    IDictionaryLookupResultEntry_METHODS
    HRESULT PeekAtLookupResults(void* arg) override;

protected:
    LookupResultEntryBase() = default;
    explicit LookupResultEntryBase(DictionaryLookupResult entry) : record_(std::move(entry)) {}

    EntryRecord record_;
};

class DictionaryBrowsingSingleEntry final : public LookupResultEntryBase<DictionaryBrowsingSingleEntry> {
public:
    explicit DictionaryBrowsingSingleEntry(DictionaryLookupResult entry) : LookupResultEntryBase(std::move(entry)) {}
};

class DictionaryBrowsingUDEntry final
    : public LookupResultEntryBase<DictionaryBrowsingUDEntry, IDictionaryLookupResultEntry_UDEntry,
                                   IRerurivDictionaryLookupResultEntry> {
public:
    // The empty entry that NewEntry hands out.
    DictionaryBrowsingUDEntry() = default;
    explicit DictionaryBrowsingUDEntry(DictionaryLookupResult entry) : LookupResultEntryBase(std::move(entry)) {}

    // The proper-noun gender and the source attributes, where the read-only entry answers
    // "Unknown" and "".
    HRESULT get_SourceGender(BSTR* srcGender) override;
    HRESULT get_MiscelaneousAttribute(BSTR attributeName, BSTR* attributeValue) override;

    // The user-dictionary face's own methods; its getters shared with the generic face
    // answer as there.
    HRESULT Clone(IDispatch** result) override;
    HRESULT put_SourcePartOfSpeech(BSTR value) override;
    HRESULT put_SourceSubPartOfSpeech(BSTR value) override;
    HRESULT get_SourceInflection(BSTR inflection, BSTR* text) override;
    HRESULT put_SourceInflection(BSTR inflection, BSTR value) override;
    HRESULT put_SourceInflectionPattern(BSTR value) override;
    HRESULT put_SourceGender(BSTR value) override;
    HRESULT put_SourceDialect(BSTR value) override;
    HRESULT put_TranslationPartOfSpeech(BSTR value) override;
    HRESULT put_TranslationSubPartOfSpeech(BSTR value) override;
    HRESULT get_TranslationInflection(BSTR inflection, BSTR* text) override;
    HRESULT put_TranslationInflection(BSTR inflection, BSTR value) override;
    HRESULT put_TranslationInflectionPattern(BSTR value) override;
    HRESULT put_TranslationGender(BSTR value) override;
    HRESULT put_TranslationDialect(BSTR value) override;
    HRESULT put_SemanticSlot(BSTR slotName, VARIANT value) override;
    HRESULT put_MiscelaneousAttribute(BSTR attributeName, BSTR value) override;
    HRESULT get_PreferredPOS(LONG* PreferredPOS) override;
    HRESULT put_PreferredPOS(LONG value) override;
    using LookupResultEntryBase::get_SourceInflection;
    using LookupResultEntryBase::get_TranslationInflection;

    IRerurivDictionaryLookupResultEntry_METHODS
};

// The library entry behind one of this engine's own entry objects. Only an object of this
// process answers the local owner face, so an object from another process, another engine's
// entry or a plain dispatch object gives nothing, and a null object too.
std::optional<DictionaryLookupResult> RecordOfLocalEntry(IUnknown* entry);

} // namespace jaen
