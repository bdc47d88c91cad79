/*
 * Answers a look-up result's interfaces from two held objects: a snapshot entry, filled once from
 * the stored record, and the general browsing entry. Getters shared with the user-dictionary
 * interface go to the snapshot, while the dictionary name, the VARIANT inflections and the
 * learning counts go to the general entry. The BSTR translation inflection alone chooses between
 * the two, by the inflection name. Learning counts can still be changed here, because their
 * setters forward to the general entry. MakeUDLookupResultEntry builds both halves first and then
 * joins them, as the methods use both pointers without a null test.
 */
#include "engine/enja/dictservice/UDLookupResultEntry.h"

#include "engine/enja/dictservice/GuardedCall.h"
#include "engine/enja/dictservice/ServiceStrings.h"
#include "engine/enja/dictservice/UDStandaloneEntry.h"
#include "engine/enja/userdict/UDBrowsingAndEditingInterface.h"
#include "platform/com/VariantArray.h"

namespace enja {

namespace {

using Snap = IDictionaryLookupResultEntry_UDEntry_EJ;

} // namespace

UD_DictionaryBrowsingSingleEntry::UD_DictionaryBrowsingSingleEntry(com::ComPtr<DictionaryBrowsingSingleEntry> base,
                                                                   com::ComPtr<IDispatch> snapshot)
    : base_(std::move(base))
{
    // A null snapshot skips the query and leaves snapshot_ empty, so it ends in the same throw as
    // an object without the interface. The query's own result is not needed, since a failed one
    // yields a null pointer.
    if (snapshot != nullptr)
        snapshot->QueryInterface(IID_IDictionaryLookupResultEntry_UDEntry_EJ, snapshot_.ReleaseAndGetVoidAddress());
    // Refusing here means that a constructed object has a snapshot, which is what lets Snapshot()
    // dereference the pointer without a test.
    if (snapshot_ == nullptr)
        throw E_NOINTERFACE;
}

// The copy is made by NewUDStandaloneEntry reading this object back through its own interface. The
// cast names one interface because the class inherits IUnknown through several, and a plain
// conversion would be ambiguous.
HRESULT UD_DictionaryBrowsingSingleEntry::Clone(IDispatch** result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = nullptr;
    // Detach gives the caller the only reference. The assignment comes after the copy has
    // succeeded, so a throw leaves *result null.
    return GuardedCall([&] {
        *result = NewUDStandaloneEntry(static_cast<IDictionaryLookupResultEntry_UDEntry_EJ*>(this)).Detach();
    });
}

HRESULT UD_DictionaryBrowsingSingleEntry::get_SourcePartOfSpeech(BSTR* pos) { return Snapshot().get_SourcePartOfSpeech(pos); }
HRESULT UD_DictionaryBrowsingSingleEntry::put_SourcePartOfSpeech(BSTR) { return E_FAIL; }

HRESULT UD_DictionaryBrowsingSingleEntry::get_SourceSubPartOfSpeech(BSTR* subPOS)
{
    return Snapshot().get_SourceSubPartOfSpeech(subPOS);
}

HRESULT UD_DictionaryBrowsingSingleEntry::put_SourceSubPartOfSpeech(BSTR) { return E_FAIL; }

HRESULT UD_DictionaryBrowsingSingleEntry::get_SourceInflection(BSTR inflection, BSTR* text)
{
    return Snapshot().get_SourceInflection(inflection, text);
}

HRESULT UD_DictionaryBrowsingSingleEntry::put_SourceInflection(BSTR, BSTR) { return E_FAIL; }

HRESULT UD_DictionaryBrowsingSingleEntry::get_SourceInflectionPattern(BSTR* patternName)
{
    return Snapshot().get_SourceInflectionPattern(patternName);
}

HRESULT UD_DictionaryBrowsingSingleEntry::put_SourceInflectionPattern(BSTR) { return E_FAIL; }
HRESULT UD_DictionaryBrowsingSingleEntry::get_SourceGender(BSTR* value) { return Snapshot().get_SourceGender(value); }
HRESULT UD_DictionaryBrowsingSingleEntry::put_SourceGender(BSTR) { return E_FAIL; }
HRESULT UD_DictionaryBrowsingSingleEntry::get_SourceDialect(BSTR* value) { return Snapshot().get_SourceDialect(value); }
HRESULT UD_DictionaryBrowsingSingleEntry::put_SourceDialect(BSTR) { return E_FAIL; }

HRESULT UD_DictionaryBrowsingSingleEntry::get_TranslationPartOfSpeech(BSTR* pos)
{
    return Snapshot().get_TranslationPartOfSpeech(pos);
}

HRESULT UD_DictionaryBrowsingSingleEntry::put_TranslationPartOfSpeech(BSTR) { return E_FAIL; }

HRESULT UD_DictionaryBrowsingSingleEntry::get_TranslationSubPartOfSpeech(BSTR* subPOS)
{
    return Snapshot().get_TranslationSubPartOfSpeech(subPOS);
}

HRESULT UD_DictionaryBrowsingSingleEntry::put_TranslationSubPartOfSpeech(BSTR) { return E_FAIL; }

// The stored translation for the base form; the engine's conjugation of it for any other
// inflection.
HRESULT UD_DictionaryBrowsingSingleEntry::get_TranslationInflection(BSTR inflection, BSTR* text)
{
    // The comparison is exact: "Verb Base Form" is answered from the snapshot, while another name,
    // "Noun Base Form" included, goes on to the general entry below.
    if (TextOf(inflection) == u"Verb Base Form")
        return Snapshot().get_TranslationInflection(inflection, text);
    if (text == nullptr)
        return E_POINTER;
    *text = nullptr;
    return GuardedCall([&] {
        // Owns the VARIANT that the general entry fills, so the array is freed on the throwing
        // paths too. Its type also selects the VARIANT overload of the getter.
        com::Variant forms;
        HRESULT hr = base_->get_TranslationInflection(inflection, forms.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
        std::vector<std::u16string> texts;
        hr = com::ReadVariantArray(*forms.Get(), &texts);
        if (FAILED(hr))
            throw hr;
        // A BSTR holds one text, so only the first form is returned: two forms A and B give A. An
        // empty list gives an empty string and success, not an error.
        hr = com::Bstr(texts.empty() ? std::u16string() : texts.front()).CopyTo(text);
        if (FAILED(hr))
            throw hr;
    });
}

HRESULT UD_DictionaryBrowsingSingleEntry::put_TranslationInflection(BSTR, BSTR) { return E_FAIL; }

HRESULT UD_DictionaryBrowsingSingleEntry::get_TranslationInflectionPattern(BSTR* patternName)
{
    return Snapshot().get_TranslationInflectionPattern(patternName);
}

HRESULT UD_DictionaryBrowsingSingleEntry::put_TranslationInflectionPattern(BSTR) { return E_FAIL; }
HRESULT UD_DictionaryBrowsingSingleEntry::get_TranslationGender(BSTR* value) { return Snapshot().get_TranslationGender(value); }
HRESULT UD_DictionaryBrowsingSingleEntry::put_TranslationGender(BSTR) { return E_FAIL; }

HRESULT UD_DictionaryBrowsingSingleEntry::get_TranslationDialect(BSTR* value)
{
    return Snapshot().get_TranslationDialect(value);
}

HRESULT UD_DictionaryBrowsingSingleEntry::put_TranslationDialect(BSTR) { return E_FAIL; }

HRESULT UD_DictionaryBrowsingSingleEntry::get_SemanticSlot(BSTR slotName, VARIANT* semanticAtoms)
{
    return Snapshot().get_SemanticSlot(slotName, semanticAtoms);
}

HRESULT UD_DictionaryBrowsingSingleEntry::put_SemanticSlot(BSTR, VARIANT) { return E_FAIL; }

HRESULT UD_DictionaryBrowsingSingleEntry::get_MiscelaneousAttribute(BSTR attributeName, BSTR* attributeValue)
{
    return Snapshot().get_MiscelaneousAttribute(attributeName, attributeValue);
}

HRESULT UD_DictionaryBrowsingSingleEntry::put_MiscelaneousAttribute(BSTR, BSTR) { return E_FAIL; }
HRESULT UD_DictionaryBrowsingSingleEntry::get_PreferredPOS(LONG* preferred) { return Snapshot().get_PreferredPOS(preferred); }
HRESULT UD_DictionaryBrowsingSingleEntry::put_PreferredPOS(LONG) { return E_FAIL; }
HRESULT UD_DictionaryBrowsingSingleEntry::get_Postposition(UINT i, BSTR* text) { return Snapshot().get_Postposition(i, text); }
HRESULT UD_DictionaryBrowsingSingleEntry::put_Postposition(UINT, BSTR) { return E_FAIL; }

HRESULT UD_DictionaryBrowsingSingleEntry::get_dictionaryName(BSTR* dictionaryName)
{
    return base_->get_dictionaryName(dictionaryName);
}

// For the same name this overload and the BSTR one can differ: this one asks the general entry,
// the other reads the snapshot.
HRESULT UD_DictionaryBrowsingSingleEntry::get_SourceInflection(BSTR inflection, VARIANT* text)
{
    return base_->get_SourceInflection(inflection, text);
}

HRESULT UD_DictionaryBrowsingSingleEntry::get_TranslationInflection(BSTR inflection, VARIANT* text)
{
    return base_->get_TranslationInflection(inflection, text);
}

HRESULT UD_DictionaryBrowsingSingleEntry::get_DefaultLearningCount(BSTR inflectionName, float* count)
{
    return base_->get_DefaultLearningCount(inflectionName, count);
}

HRESULT UD_DictionaryBrowsingSingleEntry::get_LearningCount(BSTR inflectionName, float* count)
{
    return base_->get_LearningCount(inflectionName, count);
}

// The count goes to the general entry. The snapshot made below is an object with learning counts
// of its own, and those are never consulted here.
HRESULT UD_DictionaryBrowsingSingleEntry::put_LearningCount(BSTR inflectionName, float value)
{
    return base_->put_LearningCount(inflectionName, value);
}

HRESULT UD_DictionaryBrowsingSingleEntry::ResetLearningCount(BSTR inflectionName)
{
    return base_->ResetLearningCount(inflectionName);
}

HRESULT UD_DictionaryBrowsingSingleEntry::IsRecorded(BSTR inflectionName, LONG* bRecorded)
{
    return base_->IsRecorded(inflectionName, bRecorded);
}

com::ComPtr<IDispatch> MakeUDLookupResultEntry(std::shared_ptr<const client::DictionaryIDTable> dictionarySet,
                                               const Paraphrase_EX& paraphrase, WORD dictionaryId,
                                               UDBrowsingAndEditingInterface_& browsing)
{
    com::ComPtr<IUDEntryGroup> group;
    // Attach takes over the reference that GetEntryRecord returns without adding another, so the
    // group is released once, when this function ends.
    group.Attach(browsing.GetEntryRecord(paraphrase));
    if (group == nullptr)
        throw E_FAIL;
    com::ComPtr<IDispatch> snapshot = NewUDStandaloneEntry();
    // The fields are copied out of the group here, before the result exists, so the result does
    // not need to keep the group.
    FillFromEntryGroup(snapshot.Get(), group.Get());
    com::ComPtr<DictionaryBrowsingSingleEntry> base = DictionaryBrowsingSingleEntry::Create(
        std::move(dictionarySet), paraphrase.GetFinePOS(), paraphrase, dictionaryId);
    com::ComPtr<UD_DictionaryBrowsingSingleEntry> made =
        UD_DictionaryBrowsingSingleEntry::Create(std::move(base), std::move(snapshot));
    // The new pointer takes its own reference before `made` drops its one on return, so the object
    // survives the hand-over.
    return com::ComPtr<IDispatch>(static_cast<IDictionaryLookupResultEntry_UDEntry_EJ*>(made.Get()));
}

} // namespace enja
