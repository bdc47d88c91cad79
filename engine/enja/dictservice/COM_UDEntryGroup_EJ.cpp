/*
 * Presents one user dictionary record as a COM object whose properties read and write the fields
 * of entry_. Nearly all of them go through four helpers, which check the arguments, take lock_
 * and, when setting, mark the record as touched. Operations on the whole record, such as
 * comparing, cloning and validating, work on a copy from Entry(), so that no lock is held while
 * other objects are called. UDEntryFromGroup and MakeEntryGroup turn a group into a record and
 * back. A null result pointer gives E_POINTER, and an index or number out of range gives E_FAIL.
 */
#include "engine/enja/dictservice/COM_UDEntryGroup_EJ.h"

#include "engine/enja/dictservice/UDValidationErrorDetails.h"
#include "engine/enja/userdict/LearnedWeight.h"
#include "engine/enja/userdict/UDFileRefs.h"
#include "platform/com/Bstr.h"


namespace enja {

namespace {

// These bound both the index checks of the properties and the loops in UDEntryFromGroup, so they
// must not exceed the sizes of the record's arrays.
constexpr int kPostpositions = 2;
constexpr int kSemanticSlots = 3;

// LONG is signed, so a caller can pass -1; the lower bound keeps it away from the arrays.
bool InRange(LONG index, int count) { return index >= 0 && index < count; }

} // namespace

// Copies the whole record under one lock, so the fields of the copy belong together even when
// another thread is setting properties.
UDEntryInOSS_EX COM_UDEntryGroup_EJ::Entry()
{
    std::lock_guard lock(lock_);
    return entry_;
}

// The caller owns the returned string and frees it with SysFreeString. An empty field gives an
// empty string, not null, so a null result means that memory ran out.
HRESULT COM_UDEntryGroup_EJ::GetText(const std::u16string& field, BSTR* text)
{
    if (text == nullptr)
        return E_POINTER;
    // Callers pass a reference to the field without holding the lock; its contents are read only
    // from here on.
    std::lock_guard lock(lock_);
    *text = SysAllocStringLen(field.data(), static_cast<UINT>(field.size()));
    return *text == nullptr ? E_OUTOFMEMORY : S_OK;
}

// A null BSTR is a valid empty string in COM and clears the field. The length comes from
// SysStringLen, which gives 0 for null and keeps text after an embedded zero character.
HRESULT COM_UDEntryGroup_EJ::SetText(std::u16string& field, BSTR text)
{
    std::lock_guard lock(lock_);
    field.assign(text == nullptr ? u"" : text, SysStringLen(text));
    entry_.Touch();
    return S_OK;
}

// The cast to LONG turns a DWORD with its top bit set into a negative number; UDEntryFromGroup
// casts it back to the same bits.
template <class Field>
HRESULT COM_UDEntryGroup_EJ::GetNumber(const Field& field, LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    std::lock_guard lock(lock_);
    *value = static_cast<LONG>(field);
    return S_OK;
}

// Both bounds are allowed values. A number outside them is refused before anything changes, so the
// record keeps its old value and is not touched.
template <class Field>
HRESULT COM_UDEntryGroup_EJ::SetNumber(Field& field, LONG value, LONG lowest, LONG highest)
{
    if (value < lowest || value > highest)
        return E_FAIL;
    std::lock_guard lock(lock_);
    field = static_cast<Field>(value);
    entry_.Touch();
    return S_OK;
}

// The new object starts from a copy of the record, so later changes to one do not show in the
// other.
HRESULT COM_UDEntryGroup_EJ::Clone(IUDEntryGroup** clone)
{
    if (clone == nullptr)
        return E_POINTER;
    return MakeEntryGroup(Entry()).CopyTo(clone);
}

// Gives S_OK for equal and S_FALSE for different. Both are success codes, so a caller must compare
// with S_OK and not use SUCCEEDED.
HRESULT COM_UDEntryGroup_EJ::IsSameEntry(IDispatch* other)
{
    com::ComPtr<IUDEntryGroup> group;
    // An object that is not an entry group gets the same E_POINTER as a null one.
    if (other == nullptr || FAILED(other->QueryInterface(IID_IUDEntryGroup, group.ReleaseAndGetVoidAddress())))
        return E_POINTER;
    try {
        // The other record is read through its interface, with this object's lock free. That also
        // makes it possible to compare a group with itself, since its getters take the lock.
        UDEntryInOSS_EX theirs = UDEntryFromGroup(group.Get());
        UDEntryInOSS_EX mine = Entry();
        bool same = mine.partOfSpeech == theirs.partOfSpeech && mine.verbSubtype == theirs.verbSubtype &&
                    mine.prepositionSubtype == theirs.prepositionSubtype &&
                    mine.adjectiveSubtype == theirs.adjectiveSubtype && mine.preference == theirs.preference &&
                    mine.translation == theirs.translation &&
                    mine.translationInflection == theirs.translationInflection &&
                    mine.postposition == theirs.postposition && mine.semanticSlot == theirs.semanticSlot;
        // Weight and flags are compared by the learned weight they yield together, so two forms
        // whose raw numbers differ can still be equal. The loop stops at the first difference.
        for (int i = 0; same && i < UDEntryInOSS_EX::kMaxForms; ++i)
            same = mine.form[i] == theirs.form[i] &&
                   LearnedWeight(mine.weight[i], mine.flags[i]) == LearnedWeight(theirs.weight[i], theirs.flags[i]);
        return same ? S_OK : S_FALSE;
    } catch (HRESULT hr) {
        return hr;
    }
}

// An invalid entry is reported as S_FALSE, not as a failure code; failures are kept for errors
// while checking.
HRESULT COM_UDEntryGroup_EJ::Validate(IDispatch* errorInterface, IDispatch* entryToName)
{
    try {
        // The helper is declared before the callback that is given it, so it is destroyed after
        // it.
        server::IUDTranslationErrorHelper helper(errorInterface);
        ErrorCallback callback(helper, entryToName);
        // Validation runs on a copy: the callback may call back into this object without meeting a
        // held lock, and nothing done to the copy reaches entry_.
        UDEntryInOSS_EX entry = Entry();
        bool valid = entry.Validate(&callback);
        return valid ? S_OK : S_FALSE;
    } catch (HRESULT hr) {
        return hr;
    } catch (...) {
        // No C++ exception may cross a COM call, so anything that is not an HRESULT becomes
        // E_FAIL.
        return E_FAIL;
    }
}

HRESULT COM_UDEntryGroup_EJ::get_GrossPOS(LONG* value) { return GetNumber(entry_.partOfSpeech, value); }
// Zero is refused: a part of speech can be changed to another one from 1 to 7, but not cleared
// through this property.
HRESULT COM_UDEntryGroup_EJ::put_GrossPOS(LONG value) { return SetNumber(entry_.partOfSpeech, value, 1, 7); }

HRESULT COM_UDEntryGroup_EJ::get_NumberOfInflections(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    std::lock_guard lock(lock_);
    *count = entry_.FormCount();
    return S_OK;
}

// Answers for any part of speech without looking at the record, so it needs no lock.
HRESULT COM_UDEntryGroup_EJ::NumberOfInflectionsForPOS(LONG grossPOS, LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = UDEntryInOSS_EX::FormCountForPOS(grossPOS);
    return S_OK;
}

// The limit is the number of slots in the record, not the number of forms its part of speech uses,
// so slots beyond FormCount can be read and set too. The index is tested before the element is
// named, and therefore a bad index gives E_FAIL even when text is null.
HRESULT COM_UDEntryGroup_EJ::get_Inflection(LONG index, BSTR* text)
{
    return InRange(index, UDEntryInOSS_EX::kMaxForms) ? GetText(entry_.form[index], text) : E_FAIL;
}

HRESULT COM_UDEntryGroup_EJ::put_Inflection(LONG index, BSTR text)
{
    return InRange(index, UDEntryInOSS_EX::kMaxForms) ? SetText(entry_.form[index], text) : E_FAIL;
}

HRESULT COM_UDEntryGroup_EJ::get_LearningCount(LONG index, LONG* value)
{
    return InRange(index, UDEntryInOSS_EX::kMaxForms) ? GetNumber(entry_.weight[index], value) : E_FAIL;
}

// Passes no bounds of its own, unlike the part of speech and subtype setters.
HRESULT COM_UDEntryGroup_EJ::put_LearningCount(LONG index, LONG value)
{
    return InRange(index, UDEntryInOSS_EX::kMaxForms) ? SetNumber(entry_.weight[index], value) : E_FAIL;
}

HRESULT COM_UDEntryGroup_EJ::get_InflectionFlags(LONG index, LONG* value)
{
    return InRange(index, UDEntryInOSS_EX::kMaxForms) ? GetNumber(entry_.flags[index], value) : E_FAIL;
}

HRESULT COM_UDEntryGroup_EJ::put_InflectionFlags(LONG index, LONG value)
{
    return InRange(index, UDEntryInOSS_EX::kMaxForms) ? SetNumber(entry_.flags[index], value) : E_FAIL;
}

HRESULT COM_UDEntryGroup_EJ::get_Translation(BSTR* text) { return GetText(entry_.translation, text); }
HRESULT COM_UDEntryGroup_EJ::put_Translation(BSTR text) { return SetText(entry_.translation, text); }
HRESULT COM_UDEntryGroup_EJ::get_VerbSubtype(LONG* value) { return GetNumber(entry_.verbSubtype, value); }
// 0 to 9 are accepted; 10 gives E_FAIL and leaves the old subtype.
HRESULT COM_UDEntryGroup_EJ::put_VerbSubtype(LONG value) { return SetNumber(entry_.verbSubtype, value, 0, 9); }
HRESULT COM_UDEntryGroup_EJ::get_PrepositionSubtype(LONG* value) { return GetNumber(entry_.prepositionSubtype, value); }
HRESULT COM_UDEntryGroup_EJ::put_PrepositionSubtype(LONG value)
{
    return SetNumber(entry_.prepositionSubtype, value, 0, 2);
}
HRESULT COM_UDEntryGroup_EJ::get_AdjectiveSubtype(LONG* value) { return GetNumber(entry_.adjectiveSubtype, value); }
HRESULT COM_UDEntryGroup_EJ::put_AdjectiveSubtype(LONG value) { return SetNumber(entry_.adjectiveSubtype, value, 0, 2); }

// Members the record has no field for: they give a fixed text and take any text without
// storing it.
HRESULT COM_UDEntryGroup_EJ::get_UnusedText1(BSTR* text) { return GetText(std::u16string(), text); }
HRESULT COM_UDEntryGroup_EJ::put_UnusedText1(BSTR) { return S_OK; }
HRESULT COM_UDEntryGroup_EJ::get_UnusedText2(BSTR* text) { return GetText(std::u16string(), text); }
HRESULT COM_UDEntryGroup_EJ::put_UnusedText2(BSTR) { return S_OK; }

// The leader is worked out from the record and is not a field, so it is copied under the lock
// here, and the string is allocated after the lock is released.
HRESULT COM_UDEntryGroup_EJ::get_Headword(BSTR* text)
{
    if (text == nullptr)
        return E_POINTER;
    std::u16string leader;
    {
        std::lock_guard lock(lock_);
        leader = entry_.Leader();
    }
    *text = SysAllocStringLen(leader.data(), static_cast<UINT>(leader.size()));
    return *text == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT COM_UDEntryGroup_EJ::get_HeadwordIndex(LONG* index)
{
    if (index == nullptr)
        return E_POINTER;
    std::lock_guard lock(lock_);
    *index = entry_.LeaderIndex();
    return S_OK;
}

HRESULT COM_UDEntryGroup_EJ::get_TranslationInflectionPattern(BSTR* text)
{
    return GetText(entry_.translationInflection, text);
}
HRESULT COM_UDEntryGroup_EJ::put_TranslationInflectionPattern(BSTR text)
{
    return SetText(entry_.translationInflection, text);
}

HRESULT COM_UDEntryGroup_EJ::get_Postposition(LONG index, BSTR* text)
{
    return InRange(index, kPostpositions) ? GetText(entry_.postposition[index], text) : E_FAIL;
}
HRESULT COM_UDEntryGroup_EJ::put_Postposition(LONG index, BSTR text)
{
    return InRange(index, kPostpositions) ? SetText(entry_.postposition[index], text) : E_FAIL;
}

// The index is ignored, so even a negative one gives the empty text and no E_FAIL.
HRESULT COM_UDEntryGroup_EJ::get_UnusedIndexedText(LONG, BSTR* text) { return GetText(std::u16string(), text); }
HRESULT COM_UDEntryGroup_EJ::put_UnusedIndexedText(BSTR) { return S_OK; }

HRESULT COM_UDEntryGroup_EJ::get_PreferredPOS(LONG* value) { return GetNumber(entry_.preference, value); }
HRESULT COM_UDEntryGroup_EJ::put_PreferredPOS(LONG value) { return SetNumber(entry_.preference, value, 0, 2); }

HRESULT COM_UDEntryGroup_EJ::get_SemanticText(LONG index, BSTR* text)
{
    return InRange(index, kSemanticSlots) ? GetText(entry_.semanticSlot[index], text) : E_FAIL;
}
HRESULT COM_UDEntryGroup_EJ::put_SemanticText(LONG index, BSTR text)
{
    return InRange(index, kSemanticSlots) ? SetText(entry_.semanticSlot[index], text) : E_FAIL;
}

// Works like the unused texts above, but the fixed answer is "Unknown" instead of an empty text,
// whatever has been put.
HRESULT COM_UDEntryGroup_EJ::get_UnknownText1(BSTR* text) { return GetText(u"Unknown", text); }
HRESULT COM_UDEntryGroup_EJ::put_UnknownText1(BSTR) { return S_OK; }
HRESULT COM_UDEntryGroup_EJ::get_UnknownText2(BSTR* text) { return GetText(u"Unknown", text); }
HRESULT COM_UDEntryGroup_EJ::put_UnknownText2(BSTR) { return S_OK; }

// Uses only the interface, so it works for any implementation of IUDEntryGroup and not just this
// class. A failed call ends the reading with an exception, so callers get a full record or none;
// IsSameEntry turns a thrown HRESULT into its own result.
UDEntryInOSS_EX UDEntryFromGroup(IUDEntryGroup* group)
{
    UDEntryInOSS_EX entry;
    entry.partOfSpeech = RecordNumber(*group, &IUDEntryGroup::get_GrossPOS);
    entry.verbSubtype = static_cast<DWORD>(RecordNumber(*group, &IUDEntryGroup::get_VerbSubtype));
    entry.prepositionSubtype = RecordNumber(*group, &IUDEntryGroup::get_PrepositionSubtype);
    entry.adjectiveSubtype = RecordNumber(*group, &IUDEntryGroup::get_AdjectiveSubtype);
    entry.preference = static_cast<DWORD>(RecordNumber(*group, &IUDEntryGroup::get_PreferredPOS));
    // Copies every slot, including those the part of speech does not use, so that nothing set
    // through the indexed properties is lost.
    for (LONG i = 0; i < UDEntryInOSS_EX::kMaxForms; ++i) {
        LONG value = 0;
        ThrowIfFailed(group->get_InflectionFlags(i, &value));
        // Restores the unsigned value that the getter passed as a LONG: -1 becomes 0xFFFFFFFF
        // again.
        entry.flags[i] = static_cast<DWORD>(value);
        ThrowIfFailed(group->get_LearningCount(i, &value));
        entry.weight[i] = value;
        entry.form[i] = RecordIndexedText(*group, &IUDEntryGroup::get_Inflection, i);
    }
    entry.translation = RecordText(*group, &IUDEntryGroup::get_Translation);
    entry.translationInflection = RecordText(*group, &IUDEntryGroup::get_TranslationInflectionPattern);
    for (LONG i = 0; i < kPostpositions; ++i)
        entry.postposition[i] = RecordIndexedText(*group, &IUDEntryGroup::get_Postposition, i);
    for (LONG i = 0; i < kSemanticSlots; ++i)
        entry.semanticSlot[i] = RecordIndexedText(*group, &IUDEntryGroup::get_SemanticText, i);
    return entry;
}

com::ComPtr<IUDEntryGroup> MakeEntryGroup(const UDEntryInOSS_EX& entry)
{
    return COM_UDEntryGroup_EJ::Create(entry);
}

} // namespace enja
