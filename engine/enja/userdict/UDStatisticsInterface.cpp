/*
 * Maps a pair to a record and a form index, then converts between a weight and the two numbers
 * stored for that form, the flags and the count. Changes go through a clone of the record that is
 * handed to the file. The methods that touch these fields hold lock_ from the lookup to the last
 * store, so a read and write of one call cannot interleave with another call on the same object.
 */
#include "engine/enja/userdict/UDStatisticsInterface.h"

#include "engine/enja/userdict/EntryRep_EX_50UserDict.h"
#include "engine/enja/userdict/LearnedWeight.h"
#include "engine/enja/userdict/UDEntryInOSS_EX.h"
#include "engine/enja/userdict/UserDictionaryIterators.h"
#include "platform/com/PersistInterfaces.h"

#include <algorithm>
#include <cmath>

namespace enja {

namespace {

// The record of the pair and the form of its FinePOS.
struct PairPlace {
    IUDEntryGroup* record;
    LONG form;
};

// The record comes from the paraphrase's own entry, but the form index from the finePOS passed in.
// An entry of another kind of dictionary makes the reference cast throw std::bad_cast.
PairPlace PlaceOf(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase)
{
    auto& recordEntry =
        dynamic_cast<EntryRep_EX_50UserDict&>(*paraphrase.GetFinePOS().GetEntry().GetRep());
    auto& formEntry = dynamic_cast<EntryRep_EX_50UserDict&>(*finePOS.GetEntry().GetRep());
    return {recordEntry.Record(), formEntry.FormIndex()};
}

double UnclampedWeight(const PairPlace& place)
{
    LONG flags = 0;
    LONG value = 0;
    ThrowIfFailed(place.record->get_InflectionFlags(place.form, &flags));
    ThrowIfFailed(place.record->get_LearningCount(place.form, &value));
    return LearnedWeight(value, static_cast<DWORD>(flags));
}

// Stores the learning fields of a form in a copy of the record and has the file replace
// the record by the copy; the iterator the file returns is released.
void ReplaceLearning(IUDFile& file, IUDEntryGroup* record, LONG form, LONG value, LONG flags)
{
    com::ComPtr<IUDEntryGroup> changed;
    ThrowIfFailed(record->Clone(changed.ReleaseAndGetAddressOf()));
    ThrowIfFailed(changed->put_InflectionFlags(form, flags));
    ThrowIfFailed(changed->put_LearningCount(form, value));
    com::ComPtr<IUDEntryBidirectionalIterator> at;
    ThrowIfFailed(file.ReplaceEntry(record, changed.Get(), at.ReleaseAndGetAddressOf()));
}

} // namespace

// A null name makes IPersistFile save to its current file. A destructor must not throw, so a
// failed query just skips the save and the result of Save is not reported.
UDStatisticsInterface::~UDStatisticsInterface()
{
    com::ComPtr<IPersistFile> persist;
    if (refs_.dispatch &&
        SUCCEEDED(refs_.dispatch->QueryInterface(IID_IPersistFile, persist.ReleaseAndGetVoidAddress())))
        persist->Save(nullptr, TRUE);
}

bool UDStatisticsInterface::GetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, float* value)
{
    std::lock_guard lock(lock_);
    *value = static_cast<float>(std::clamp(UnclampedWeight(PlaceOf(finePOS, paraphrase)), -1.0, 1.0));
    return true;
}

bool UDStatisticsInterface::HasLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase)
{
    std::lock_guard lock(lock_);
    return UnclampedWeight(PlaceOf(finePOS, paraphrase)) != 0.0;
}

// Takes no lock, because SetLearnedValue does and a std::mutex cannot be locked twice by one
// thread. The form keeps its explicit-weight flags with a count of 0, whereas
// ForgetAllLearnedValues clears both fields.
void UDStatisticsInterface::ForgetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase)
{
    SetLearnedValue(finePOS, paraphrase, 0.0f);
}

void UDStatisticsInterface::SetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, float weight)
{
    std::lock_guard lock(lock_);
    PairPlace place = PlaceOf(finePOS, paraphrase);
    // The weight is stored in steps of 1/2048, rounded down: 0.5 becomes 1024 and -0.0001 becomes
    // -1. It must lie in [-16, 16) for the product to fit a SHORT.
    auto value = static_cast<LONG>(static_cast<SHORT>(std::floor(static_cast<double>(weight) * 2048.0)));
    LONG flags = 0;
    ThrowIfFailed(place.record->get_InflectionFlags(place.form, &flags));
    flags |= static_cast<LONG>(kExplicitWeightFlags);
    ReplaceLearning(refs_.File(), place.record, place.form, value, flags);
    ThrowIfFailed(place.record->put_LearningCount(place.form, value));
    ThrowIfFailed(place.record->put_InflectionFlags(place.form, flags));
}

void UDStatisticsInterface::ForgetAllLearnedValues()
{
    std::lock_guard lock(lock_);
    com::ComPtr<IUDEntryBidirectionalIterator> position;
    ThrowIfFailed(refs_.File().AllEntries(position.ReleaseAndGetAddressOf()));
    while (!FileIteratorAtEnd(*position)) {
        com::ComPtr<IUDEntryGroup> record = FileIteratorCurrent(*position);
        com::ComPtr<IUDEntryGroup> cleared;
        ThrowIfFailed(record->Clone(cleared.ReleaseAndGetAddressOf()));
        for (LONG form = 0; form < UDEntryInOSS_EX::kMaxForms; ++form) {
            ThrowIfFailed(cleared->put_InflectionFlags(form, 0));
            ThrowIfFailed(cleared->put_LearningCount(form, 0));
        }
        // The file's returned iterator takes the place of the old one, so Next continues from the
        // replaced record.
        ThrowIfFailed(refs_.File().ReplaceEntry(record.Get(), cleared.Get(), position.ReleaseAndGetAddressOf()));
        ThrowIfFailed(position->Next());
    }
}

} // namespace enja
