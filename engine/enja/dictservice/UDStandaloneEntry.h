// An editable user-dictionary entry held only in memory: what NewEntry hands a client to
// fill, what Clone of any user-dictionary entry gives, and the snapshot a look-up result
// of a user dictionary keeps. Every field reads and writes freely (genders and dialects
// know only "Unknown"); its learning counts belong to the object. Several client threads
// may call one entry at once, so each member is read and changed under the object's lock.
// Writing the entry into a dictionary is the editing service's UpdateEntry.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"
#include "engine/enja/userdict/UDFileInterfaces.h"
#include "platform/com/ComObject.h"

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace enja {

class UDStandaloneEntry final : public com::ComObject<UDStandaloneEntry, IDictionaryLookupResultEntry_UDEntry_EJ,
                                                      IDictionaryLookupResultEntry_LearningData> {
public:
    IDictionaryLookupResultEntry_UDEntry_METHODS
    IDictionaryLookupResultEntry_UDEntry_EJ_METHODS
    IDictionaryLookupResultEntry_LearningData_METHODS

private:
    friend class com::ComObject<UDStandaloneEntry, IDictionaryLookupResultEntry_UDEntry_EJ,
                                IDictionaryLookupResultEntry_LearningData>;
    UDStandaloneEntry() = default;

    HRESULT GetText(const std::u16string& field, BSTR* text);
    HRESULT SetText(std::u16string& field, BSTR text);
    HRESULT GetNamed(const std::map<std::u16string, std::u16string>& map, BSTR name, BSTR* text);
    HRESULT SetNamed(std::map<std::u16string, std::u16string>& map, BSTR name, BSTR text);

    std::mutex lock_;
    std::u16string sourcePartOfSpeech_;
    std::u16string sourceSubPartOfSpeech_ = u"Unknown";
    std::u16string sourceInflectionPattern_ = u"Unknown";
    std::map<std::u16string, std::u16string> sourceInflections_;
    std::u16string translationPartOfSpeech_ = u"Unknown";
    std::u16string translationSubPartOfSpeech_;
    std::u16string translationInflectionPattern_ = u"Unknown";
    std::map<std::u16string, std::u16string> translationInflections_;
    std::map<std::u16string, std::vector<std::u16string>> semanticSlots_;
    bool preferredPOS_ = false;
    std::array<std::u16string, 2> postpositions_;
    std::map<std::u16string, float> learningCounts_;
};

// A new entry, blank or filled from `source`: another user-dictionary entry (its fields
// read through its interfaces, by the inflection and slot names of its parts of speech) or
// a stored entry group. Throws E_NOINTERFACE for an entry without postpositions, E_FAIL
// for a source that is neither, and the failure of a read.
com::ComPtr<IDispatch> NewUDStandaloneEntry(IUnknown* source = nullptr);

// Writes the stored entry of `group` into `entry` through the entry's interface. Throws
// E_INVALIDARG for a missing entry or group and for a group of no known part of speech.
void FillFromEntryGroup(IUnknown* entry, IUDEntryGroup* group);

} // namespace enja
