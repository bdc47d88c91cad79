// An engine preferences object for tests: named string values in a map, served through
// ITranslationPreferences2, copied whole by Clone, and saved and loaded through IPersistStream
// as "name=value" lines (what follows the last line end is ignored). It tells a dictionary's
// kind by the name's ending and, when asked to, names dictionaries through
// IDictionaryNameInfo as "kind:name:language". When asked to, it also keeps the same lines in
// the stream "CONTENTS" of a storage through IPersistStorage.
// A value can be made to fail its read, and the save can be made to fail. It counts its
// settings, and the changes they make, which it gives as its change count when asked to.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"
#include "platform/com/PersistInterfaces.h"

#include <map>
#include <set>
#include <string>

namespace client::testing {

class TestPreferences final
    : public com::ComObject<TestPreferences, ITranslationPreferences2, IPersistStream, IDictionaryNameInfo,
                            IPersistStorage> {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override;

    ITranslationPreferences2_METHODS
    IPersist_METHODS
    IPersistStream_METHODS
    IDictionaryNameInfo_METHODS
    // IPersistStorage; IsDirty is shared with IPersistStream.
    HRESULT InitNew(IStorage* storage) override;
    HRESULT Load(IStorage* storage) override;
    HRESULT Save(IStorage* storage, BOOL sameAsLoad) override;
    HRESULT SaveCompleted(IStorage* storage) override;
    HRESULT HandsOffStorage() override;

    // The image Save writes.
    std::string Image() const;

    std::map<std::u16string, std::u16string> values;
    std::set<std::u16string> failingReads; // read with E_FAIL
    HRESULT saveResult = S_OK;
    int puts = 0;                 // put_Preference calls
    UINT changeCount = 0;         // put_Preference calls that changed a value
    bool countsChanges = false;   // whether get_ChangeCount answers (E_NOTIMPL otherwise)
    int loads = 0;             // images loaded
    int merges = 0;            // MergeInPreferences calls
    HRESULT mergeResult = S_OK; // what MergeInPreferences answers instead of merging
    HRESULT cloneResult = S_OK; // a failure Clone returns instead of a copy
    bool offersPreferences = true; // whether ITranslationPreferences2 is answered
    // The endings of the seven kinds: ".sys", ".tech", ".user", ".tma", ".sef", ".pre",
    // ".post"; a kind test answers kindResult when that fails.
    HRESULT kindResult = S_OK;
    bool offersNameInfo = false;   // whether IDictionaryNameInfo is answered
    bool offersStorage = false;    // whether IPersistStorage is answered (clones keep it)
    HRESULT validateResult = S_OK;  // what Validate answers
    // ValidateDictionary answers E_FAIL for these (clones keep them), and reports each to an
    // error interface it is given (severity 3, a code of no known message, the name as the summary).
    std::set<std::u16string> refusedDictionaries;
    HRESULT nameInfoResult = S_OK; // what its look-ups answer when that fails
};

} // namespace client::testing
