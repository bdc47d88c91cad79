/*
 * Presents the records of the dictionary file as entries, where a position is a file iterator
 * plus, for most iterators here, a form index inside the record. Entries are built only when
 * Current is called. The end of the file is recognised by DISP_E_BADINDEX from the file iterator,
 * and other failures leave as exceptions. The two searching iterators run FindMatch on
 * construction and after each step, while the in-order interface hands out iterators that move by
 * whole records.
 */
#include "engine/enja/userdict/UserDictionaryIterators.h"

#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/userdict/EntryRep_EX_50UserDict.h"
#include "engine/enja/userdict/UDEntryInOSS_EX.h"
#include "platform/text/Conversion.h"

#include <typeinfo>

namespace enja {

namespace {

// Validate has three outcomes: S_OK is a valid record, another success code such as S_FALSE an
// invalid one, and a failure is thrown.
bool IsValid(IUDEntryGroup& record)
{
    HRESULT hr = record.Validate(nullptr, nullptr);
    ThrowIfFailed(hr);
    return hr == S_OK;
}

UDPOSDescriptor DescriptorOf(IUDEntryGroup& record, int formIndex)
{
    return {static_cast<int>(RecordNumber(record, &IUDEntryGroup::get_GrossPOS)), formIndex,
            static_cast<int>(RecordNumber(record, &IUDEntryGroup::get_VerbSubtype)),
            static_cast<int>(RecordNumber(record, &IUDEntryGroup::get_PrepositionSubtype)),
            static_cast<int>(RecordNumber(record, &IUDEntryGroup::get_AdjectiveSubtype))};
}

std::string UpperForm(IUDEntryGroup& record, int index)
{
    return MakeUpperA(NarrowRecordIndexedText(record, &IUDEntryGroup::get_Inflection, index));
}

// Whether two file iterators stand at the same position.
bool SamePosition(IUDEntryIterator& a, IUDEntryIterator& b)
{
    HRESULT hr = a.IsEqual(&b);
    ThrowIfFailed(hr);
    return hr == S_OK;
}

// Whether a file iterator stands at its first record, found by trying to step back
// (and stepping forward again if that worked); any failure other than DISP_E_BADINDEX
// is thrown.
bool FileIteratorAtFirst(IUDEntryBidirectionalIterator& iterator)
{
    // The trial step moves the file iterator that copies share, so even a const AtBegin moves them
    // for a moment.
    HRESULT hr = iterator.Previous();
    if (hr == S_OK) {
        ThrowIfFailed(iterator.Next());
        return false;
    }
    if (hr != DISP_E_BADINDEX)
        throw hr;
    return true;
}

} // namespace

bool FileIteratorAtEnd(IUDEntryIterator& iterator)
{
    com::ComPtr<IUDEntryGroup> record;
    HRESULT hr = iterator.get_Current(record.ReleaseAndGetAddressOf());
    // STG_E_INVALIDPOINTER means that no record could be delivered, yet the position still counts
    // as inside the file. FileIteratorCurrent throws on that same code.
    if (hr == S_OK || hr == STG_E_INVALIDPOINTER)
        return false;
    if (hr == DISP_E_BADINDEX)
        return true;
    throw hr;
}

com::ComPtr<IUDEntryGroup> FileIteratorCurrent(IUDEntryIterator& iterator)
{
    com::ComPtr<IUDEntryGroup> record;
    ThrowIfFailed(iterator.get_Current(record.ReleaseAndGetAddressOf()));
    return record;
}

// The text is upper-cased here just as UpperForm does with the forms, so a plain comparison
// ignores case. The search itself is left to the derived constructors, because a virtual FindMatch
// called from here would not reach their overrides.
template <class FileIterator>
FormSearchIteratorRep<FileIterator>::FormSearchIteratorRep(DictionaryRep_EX_50UserDict* dictionary, UDFileRefs refs,
                                                           com::ComPtr<FileIterator> file, std::string_view text)
    : dictionary_(dictionary), refs_(std::move(refs)), file_(std::move(file)), text_(MakeUpperA(text))
{
}

template <class FileIterator>
void FormSearchIteratorRep<FileIterator>::Advance()
{
    if (atEnd_)
        return;
    // FindMatch starts with the current form, so without this step it would stop at the same match
    // again.
    ++formIndex_;
    FindMatch();
}

template <class FileIterator>
bool FormSearchIteratorRep<FileIterator>::Equals(const ForwardIteratorRep_<Entry_EX>& other) const
{
    // The exact type check makes the cast below valid. The searched text takes no part in the
    // comparison, so searches for different texts are equal when they stand at the same form.
    if (typeid(other) != typeid(*this))
        return false;
    auto& peer = static_cast<const FormSearchIteratorRep&>(other);
    return peer.formIndex_ == formIndex_ && SamePosition(*file_, *peer.file_);
}

// The member templates are defined in this source file, so a search over another type of file
// iterator needs its own instantiation here.
template class FormSearchIteratorRep<IUDEntryIterator>;
template class FormSearchIteratorRep<IUDEntryBidirectionalIterator>;

MatchingInflectionIteratorRep_Entry_EX_50UserDict::MatchingInflectionIteratorRep_Entry_EX_50UserDict(
    DictionaryRep_EX_50UserDict* dictionary, UDFileRefs refs, com::ComPtr<IUDEntryIterator> file,
    std::string_view text)
    : FormSearchIteratorRep(dictionary, std::move(refs), std::move(file), text)
{
    // FindMatch reads record_ at once, so the record must be taken first. The file iterator passed
    // in must therefore stand on a record; past the last one this throws.
    TakeRecord();
    FindMatch();
}

// record_ and formCount_ describe the record at file_, so this has to follow each move of file_
// that ends on a record.
void MatchingInflectionIteratorRep_Entry_EX_50UserDict::TakeRecord()
{
    record_ = FileIteratorCurrent(*file_);
    formCount_ = static_cast<int>(RecordNumber(*record_, &IUDEntryGroup::get_NumberOfInflections));
}

// Compares the headword derived from a form, not the form itself, and passes over invalid records
// whole. With three forms and a match at form 1 it returns with formIndex_ 1; Advance makes that
// 2, form 2 is tested, and the next record starts again at form 0. At the end record_ still holds
// the last record, so callers must test AtEnd before Current.
void MatchingInflectionIteratorRep_Entry_EX_50UserDict::FindMatch()
{
    for (;;) {
        if (IsValid(*record_)) {
            for (; formIndex_ < formCount_; ++formIndex_) {
                std::string form = UpperForm(*record_, formIndex_);
                if (!form.empty() && UDHeadwordFromForm(form, DescriptorOf(*record_, formIndex_)) == text_)
                    return;
            }
        }
        formIndex_ = 0;
        ThrowIfFailed(file_->Next());
        if (FileIteratorAtEnd(*file_)) {
            atEnd_ = true;
            return;
        }
        TakeRecord();
    }
}

MatchingInflectionIteratorRep_Entry_EX_50UserDict* MatchingInflectionIteratorRep_Entry_EX_50UserDict::Clone() const
{
    return new MatchingInflectionIteratorRep_Entry_EX_50UserDict(*this);
}

Entry_EX MatchingInflectionIteratorRep_Entry_EX_50UserDict::Current() const
{
    return EntryRep_EX_50UserDict::Make(dictionary_, refs_, record_, formIndex_);
}

LookupPrefixInflectionIteratorRep_Entry_EX_50UserDict::LookupPrefixInflectionIteratorRep_Entry_EX_50UserDict(
    DictionaryRep_EX_50UserDict* dictionary, UDFileRefs refs, com::ComPtr<IUDEntryBidirectionalIterator> file,
    std::string_view text)
    : FormSearchIteratorRep(dictionary, std::move(refs), std::move(file), text)
{
    // FindMatch does not check validity itself. It relies on this call here and after each move to
    // the next record.
    SkipInvalidRecords();
    FindMatch();
}

void LookupPrefixInflectionIteratorRep_Entry_EX_50UserDict::SkipInvalidRecords()
{
    while (!FileIteratorAtEnd(*file_) && !IsValid(*FileIteratorCurrent(*file_)))
        ThrowIfFailed(file_->Next());
}

// Ends the search at the first valid record without a matching form, so it depends on the file
// keeping the records that match a prefix next to each other. For the prefix TAK, a record with
// TAKE and TAKES gives two matches, and a following record with only TABLE ends the search even if
// more records come after it.
void LookupPrefixInflectionIteratorRep_Entry_EX_50UserDict::FindMatch()
{
    while (!FileIteratorAtEnd(*file_)) {
        com::ComPtr<IUDEntryGroup> record = FileIteratorCurrent(*file_);
        for (; formIndex_ < UDEntryInOSS_EX::kMaxForms; ++formIndex_) {
            std::string form = UpperForm(*record, formIndex_);
            if (!form.empty() && form.compare(0, text_.size(), text_) == 0 && form.size() >= text_.size()) {
                matched_ = true;
                return;
            }
        }
        // matched_ tells whether the current record has given a match. It survives between calls,
        // so a record whose last match was returned earlier still leads on to the next one instead
        // of ending the search.
        if (!matched_)
            break;
        formIndex_ = 0;
        ThrowIfFailed(file_->Next());
        SkipInvalidRecords();
        matched_ = false;
    }
    atEnd_ = true;
}

LookupPrefixInflectionIteratorRep_Entry_EX_50UserDict*
LookupPrefixInflectionIteratorRep_Entry_EX_50UserDict::Clone() const
{
    return new LookupPrefixInflectionIteratorRep_Entry_EX_50UserDict(*this);
}

Entry_EX LookupPrefixInflectionIteratorRep_Entry_EX_50UserDict::Current() const
{
    return EntryRep_EX_50UserDict::Make(dictionary_, refs_, FileIteratorCurrent(*file_), formIndex_);
}

EntryIteratorRep_Entry_EX_50UserDict::EntryIteratorRep_Entry_EX_50UserDict(DictionaryRep_EX_50UserDict* dictionary,
                                                                           UDFileRefs refs, Place place)
    : dictionary_(dictionary), refs_(std::move(refs))
{
    ThrowIfFailed(refs_.File().get_Entries(file_.ReleaseAndGetAddressOf()));
    if (place == Place::End) {
        // Positions count from 0, so the record count is the position just past the last record.
        // In an empty file Begin stands there too and keeps form index 0.
        LONG count = 0;
        ThrowIfFailed(file_->get_Count(&count));
        ThrowIfFailed(file_->put_Position(count));
    } else if (!FileIteratorAtEnd(*file_)) {
        formIndex_ = LeaderOf(*FileIteratorCurrent(*file_));
    }
}

bool EntryIteratorRep_Entry_EX_50UserDict::FormIsEmpty(IUDEntryGroup& record, int index) const
{
    return RecordIndexedText(record, &IUDEntryGroup::get_Inflection, index).empty();
}

// Begin, Next and Previous treat this index as the record's first form, so slots below it are not
// visited.
int EntryIteratorRep_Entry_EX_50UserDict::LeaderOf(IUDEntryGroup& record) const
{
    return static_cast<int>(RecordNumber(record, &IUDEntryGroup::get_HeadwordIndex));
}

EntryIteratorRep_Entry_EX_50UserDict* EntryIteratorRep_Entry_EX_50UserDict::Clone() const
{
    return new EntryIteratorRep_Entry_EX_50UserDict(*this);
}

Entry_EX EntryIteratorRep_Entry_EX_50UserDict::Current() const
{
    return EntryRep_EX_50UserDict::Make(dictionary_, refs_, FileIteratorCurrent(*file_), formIndex_);
}

// Empty slots are skipped: with leader 0 and forms 0 and 2 filled, the steps go from 0 to 2 and
// then to the next record's leader. After the last record formIndex_ stays at kMaxForms. Calling
// this at the end throws, since there is no current record.
void EntryIteratorRep_Entry_EX_50UserDict::Next()
{
    com::ComPtr<IUDEntryGroup> record = FileIteratorCurrent(*file_);
    for (++formIndex_; formIndex_ < UDEntryInOSS_EX::kMaxForms; ++formIndex_)
        if (!FormIsEmpty(*record, formIndex_))
            return;
    ThrowIfFailed(file_->Next());
    if (!FileIteratorAtEnd(*file_))
        formIndex_ = LeaderOf(*FileIteratorCurrent(*file_));
}

// The end test must come before the leader test, because reading the current record past the end
// throws. Stepping back from the first entry throws as well, before formIndex_ is changed.
void EntryIteratorRep_Entry_EX_50UserDict::Previous()
{
    // From past the last record, or from a record's first form, step back one record and
    // start from its last form.
    if (FileIteratorAtEnd(*file_) || formIndex_ == LeaderOf(*FileIteratorCurrent(*file_))) {
        ThrowIfFailed(file_->Previous());
        // One past the last slot, so that the loop below, which decrements before it tests, begins
        // with the last slot.
        formIndex_ = UDEntryInOSS_EX::kMaxForms;
    }
    com::ComPtr<IUDEntryGroup> record = FileIteratorCurrent(*file_);
    int leader = LeaderOf(*record);
    // The leader stops the loop without being tested for emptiness. With forms 0 and 2 filled and
    // leader 0, a step from 2 passes the empty slot 1 and stops at 0.
    do
        --formIndex_;
    while (formIndex_ > leader && FormIsEmpty(*record, formIndex_));
}

bool EntryIteratorRep_Entry_EX_50UserDict::Equals(const BidirectionalIteratorRep_<Entry_EX>& other) const
{
    if (typeid(other) != typeid(*this))
        return false;
    auto& peer = static_cast<const EntryIteratorRep_Entry_EX_50UserDict&>(other);
    if (!SamePosition(*file_, *peer.file_))
        return false;
    // Past the last record the form index carries no meaning: it is 0 after construction at the
    // end but kMaxForms after Next has run off the last record.
    return peer.formIndex_ == formIndex_ || AtEnd();
}

// Both parts must hold: the first record and its leader form. The end test covers an empty file,
// which has no record to read a leader from.
bool EntryIteratorRep_Entry_EX_50UserDict::AtBegin() const
{
    return FileIteratorAtFirst(*file_) &&
           (FileIteratorAtEnd(*file_) || formIndex_ == LeaderOf(*FileIteratorCurrent(*file_)));
}

GroupLeaderIteratorRep_Entry_EX_50UserDict::GroupLeaderIteratorRep_Entry_EX_50UserDict(
    DictionaryRep_EX_50UserDict* dictionary, UDFileRefs refs, com::ComPtr<IUDEntryBidirectionalIterator> file)
    : dictionary_(dictionary), refs_(std::move(refs)), file_(std::move(file))
{
}

GroupLeaderIteratorRep_Entry_EX_50UserDict* GroupLeaderIteratorRep_Entry_EX_50UserDict::Clone() const
{
    return new GroupLeaderIteratorRep_Entry_EX_50UserDict(*this);
}

// No form index is kept here. The leader is read from the record on each call, so Next and
// Previous only have to move the file iterator.
Entry_EX GroupLeaderIteratorRep_Entry_EX_50UserDict::Current() const
{
    com::ComPtr<IUDEntryGroup> record = FileIteratorCurrent(*file_);
    int leader = static_cast<int>(RecordNumber(*record, &IUDEntryGroup::get_HeadwordIndex));
    return EntryRep_EX_50UserDict::Make(dictionary_, refs_, record, leader);
}

void GroupLeaderIteratorRep_Entry_EX_50UserDict::Next() { ThrowIfFailed(file_->Next()); }
void GroupLeaderIteratorRep_Entry_EX_50UserDict::Previous() { ThrowIfFailed(file_->Previous()); }

bool GroupLeaderIteratorRep_Entry_EX_50UserDict::Equals(const BidirectionalIteratorRep_<Entry_EX>& other) const
{
    return typeid(other) == typeid(*this) &&
           SamePosition(*file_, *static_cast<const GroupLeaderIteratorRep_Entry_EX_50UserDict&>(other).file_);
}

bool GroupLeaderIteratorRep_Entry_EX_50UserDict::AtBegin() const { return FileIteratorAtFirst(*file_); }

LONG GroupLeaderIteratorRep_Entry_EX_50UserDict::Position() const
{
    LONG position = 0;
    ThrowIfFailed(file_->get_Position(&position));
    return position;
}

// End and IteratorAt move the iterator they get, so the file is asked for one on each call instead
// of one being kept in this object.
com::ComPtr<IUDEntryBidirectionalIterator> Dict_UD50_InOrderDictionaryIteratorInterface::NewFileIterator()
{
    com::ComPtr<IUDEntryBidirectionalIterator> file;
    ThrowIfFailed(refs_.File().get_Entries(file.ReleaseAndGetAddressOf()));
    return file;
}

BidirectionalIterator<Entry_EX> Dict_UD50_InOrderDictionaryIteratorInterface::At(
    com::ComPtr<IUDEntryBidirectionalIterator> file)
{
    return BidirectionalIterator<Entry_EX>(
        new GroupLeaderIteratorRep_Entry_EX_50UserDict(dictionary_, refs_, std::move(file)));
}

BidirectionalIterator<Entry_EX> Dict_UD50_InOrderDictionaryIteratorInterface::Begin() { return At(NewFileIterator()); }

BidirectionalIterator<Entry_EX> Dict_UD50_InOrderDictionaryIteratorInterface::End()
{
    com::ComPtr<IUDEntryBidirectionalIterator> file = NewFileIterator();
    LONG count = 0;
    ThrowIfFailed(file->get_Count(&count));
    ThrowIfFailed(file->put_Position(count));
    return At(std::move(file));
}

// FindEntries leads to the first candidate for the headword, and IsSameEntry then tells apart
// records that share it. The walk stops at the first candidate whose headword differs by more than
// case, and an entry that is not found gives End().
BidirectionalIterator<Entry_EX> Dict_UD50_InOrderDictionaryIteratorInterface::Find(const Entry_EX& entry)
{
    std::string headword = entry.GetHeadword();
    com::ComPtr<IUDEntryBidirectionalIterator> file;
    ThrowIfFailed(refs_.File().FindEntries(com::Bstr(text::ToUtf16(headword)).Get(), file.ReleaseAndGetAddressOf()));
    while (!FileIteratorAtEnd(*file)) {
        // This iterator shares the file iterator with the loop, so it has to be returned before
        // the Next below, which would move it too.
        BidirectionalIterator<Entry_EX> here = At(file);
        Entry_EX candidate = here.Current();
        if (entry.IsSameEntry(candidate))
            return here;
        std::string candidateHeadword = candidate.GetHeadword();
        if (CompareNoCaseSjisRange(candidateHeadword.data(), candidateHeadword.data() + candidateHeadword.size(),
                                   headword.data(), headword.data() + headword.size()) != 0)
            break;
        ThrowIfFailed(file->Next());
    }
    return End();
}

LONG Dict_UD50_InOrderDictionaryIteratorInterface::GetCount()
{
    LONG count = 0;
    ThrowIfFailed(NewFileIterator()->get_Count(&count));
    return count;
}

// An index equal to GetCount() gives the same position as End().
BidirectionalIterator<Entry_EX> Dict_UD50_InOrderDictionaryIteratorInterface::IteratorAt(LONG index)
{
    com::ComPtr<IUDEntryBidirectionalIterator> file = NewFileIterator();
    ThrowIfFailed(file->put_Position(index));
    return At(std::move(file));
}

// Reads the index from the file iterator inside the representation, so nothing is searched.
LONG Dict_UD50_InOrderDictionaryIteratorInterface::IndexOf(BidirectionalIterator<Entry_EX>& iterator)
{
    return dynamic_cast<GroupLeaderIteratorRep_Entry_EX_50UserDict&>(iterator.SoleRepresentation()).Position();
}

} // namespace enja
