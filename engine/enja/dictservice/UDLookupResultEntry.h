// A look-up result from a user dictionary: the result entry of any dictionary (dictionary
// name, the engine's English forms and Japanese conjugations, learning counts of the
// dictionary), which also answers the user-dictionary entry interfaces from a snapshot of
// the stored entry taken when the result was made. It is read-only: every setter refuses,
// and Clone gives an editable copy.
#pragma once

#include "engine/enja/dictservice/DictionaryBrowsingSingleEntry.h"

namespace enja {

class UDBrowsingAndEditingInterface_;

class UD_DictionaryBrowsingSingleEntry final
    : public com::ComObject<UD_DictionaryBrowsingSingleEntry, IDictionaryLookupResultEntry_UDEntry_EJ,
                            IDictionaryLookupResultEntry, IDictionaryLookupResultEntry_LearningData> {
public:
    UD_DictionaryBrowsingSingleEntry(com::ComPtr<DictionaryBrowsingSingleEntry> base,
                                     com::ComPtr<IDispatch> snapshot);

    IDictionaryLookupResultEntry_UDEntry_METHODS
    IDictionaryLookupResultEntry_UDEntry_EJ_METHODS
    IDictionaryLookupResultEntry_LearningData_METHODS
    // The members of IDictionaryLookupResultEntry that the user-dictionary interface does
    // not share; the shared ones answer from the snapshot on both faces.
    HRESULT get_dictionaryName(BSTR* dictionaryName) override;
    HRESULT get_SourceInflection(BSTR inflection, VARIANT* text) override;
    HRESULT get_TranslationInflection(BSTR inflection, VARIANT* text) override;

private:
    IDictionaryLookupResultEntry_UDEntry_EJ& Snapshot() const { return *snapshot_; }

    com::ComPtr<DictionaryBrowsingSingleEntry> base_;
    com::ComPtr<IDictionaryLookupResultEntry_UDEntry_EJ> snapshot_;
};

// The result of a user dictionary's paraphrase, its snapshot filled from the entry group
// the dictionary's browsing interface gives for it. Throws E_FAIL when the dictionary
// gives no entry group.
com::ComPtr<IDispatch> MakeUDLookupResultEntry(std::shared_ptr<const client::DictionaryIDTable> dictionarySet,
                                               const Paraphrase_EX& paraphrase, WORD dictionaryId,
                                               UDBrowsingAndEditingInterface_& browsing);

} // namespace enja
