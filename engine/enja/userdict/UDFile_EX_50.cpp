/*
 * Keeps each dictionary entry in a numbered stream of its own, with the header in stream 1, and
 * answers searches from two ordered indexes built by one scan when the file is opened. Index keys
 * carry record numbers, and comparing group-leader keys fetches the entries through the cache, so
 * a cached entry has to stay until its keys are removed. An addition is normalized, validated,
 * checked for a duplicate, written, cached and then indexed; a deletion takes away the stream, the
 * keys and the cache slot in that order. Iterators hold an index position and a reference to the
 * file, and copy entries out.
 */
#include "engine/enja/userdict/UDFile_EX_50.h"

#include "engine/enja/dict/WideStrings.h"
#include "engine/enja/userdict/KeyValueText.h"
#include "engine/enja/userdict/UserDictionaryErrors.h"
#include "platform/base/HResult.h"

#include <unicode/uchar.h>

#include <typeinfo>

namespace enja {

namespace {

// Cache slots are pointers indexed by record number, so a large step costs little memory and
// spares a resize for each new record.
constexpr DWORD kCacheStep = 10000;

const KeyValueMap& UDFileHeaderFields()
{
    // The same table is written into new files and compared on opening, so changing a value here
    // makes files that hold the old value fail to open.
    static const KeyValueMap fields = {
        {"LanguagePair", "English to Japanese"},
        {"FileVersion", "5.2"},
        {"FileType", "Quillmark User Dictionary"},
    };
    return fields;
}

std::string FieldOf(const KeyValueMap& map, const std::string& key)
{
    // A missing field reads as an empty text, which differs from each expected value, so
    // ReadHeader treats it like a wrong one.
    auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

int Sign(int value) { return (value > 0) - (value < 0); }

// Wide comparison of lower-cased units.
int CompareNoCaseW(std::u16string_view a, std::u16string_view b)
{
    // Case is folded one 16-bit unit at a time. Surrogate halves have no lower case, so letters
    // outside the basic plane still differ by case.
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        UChar32 x = u_tolower(a[i]);
        UChar32 y = u_tolower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // After a common beginning the shorter text comes first: "Run" against "runs" gives -1.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int CompareExact(std::u16string_view a, std::u16string_view b) { return Sign(a.compare(b)); }

int CompareText(std::u16string_view a, std::u16string_view b)
{
    // Case decides only between texts that are otherwise equal, so "Polish" and "polish" stay
    // neighbours but distinct: the first comparison gives 0 and the exact one -1, since P has the
    // lower code.
    int noCase = CompareNoCaseW(a, b);
    return noCase != 0 ? noCase : CompareExact(a, b);
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    // A text equal to the prefix passes too, so callers that want longer keys have to rule out
    // equal ones first.
    return text.size() >= prefix.size() && CompareNoCaseW(text.substr(0, prefix.size()), prefix) == 0;
}

// An iterator over one of the file's indexes.
template <class Index>
class UDFile_EX_50_RandomAccessIteratorRep : public RandomAccessIteratorRep_<UDEntryInOSS_EX> {
public:
    UDFile_EX_50_RandomAccessIteratorRep(typename Index::SmartIterator position, UDFile_EX_50& file)
        : position_(std::move(position)), file_(file)
    {
    }

    UDFile_EX_50_RandomAccessIteratorRep* Clone() const override
    {
        return new UDFile_EX_50_RandomAccessIteratorRep(*this);
    }
    UDEntryInOSS_EX Current() const override { return file_.ValidEntryOf((*position_).record); }
    void Next() override { position_.Next(); }
    void Previous() override { position_.Previous(); }
    bool Equals(const BidirectionalIteratorRep_<UDEntryInOSS_EX>& other) const override
    {
        // The type test comes first because the static_cast is valid only for the same
        // instantiation; iterators over different indexes are unequal.
        return typeid(other) == typeid(*this) &&
               static_cast<const UDFile_EX_50_RandomAccessIteratorRep&>(other).position_ == position_;
    }
    bool AtBegin() const override { return position_.AtBegin(); }
    bool AtEnd() const override { return position_.AtEnd(); }
    void SeekFromBegin(std::size_t n) override
    {
        // Walks from the first key, so the cost grows with n; an n beyond the size stops at the
        // end. Begin is not const while the set is reached as const, hence the cast.
        typename Index::SmartIterator start = const_cast<Index&>(position_.Set()).Begin();
        position_ = start;
        for (std::size_t i = 0; i < n && !position_.AtEnd(); ++i)
            position_.Next();
    }
    // Counts index keys. Over the inflection index that is one per non-empty form, so it can
    // exceed the number of entries.
    std::size_t Size() const override { return position_.Set().Size(); }
    std::size_t Offset() const override { return position_.Set().Offset(position_); }

private:
    typename Index::SmartIterator position_;
    UDFile_EX_50& file_;
};

// The entries whose key text equals a text, each once.
class UDFile_EX_50_ForwardIteratorRep_InitialSubstring : public ForwardIteratorRep_<UDEntryInOSS_EX> {
public:
    UDFile_EX_50_ForwardIteratorRep_InitialSubstring(UDFile_EX_50::InflectionIndex::SmartIterator position,
                                                     UDFile_EX_50& file, std::u16string text)
        : position_(std::move(position)), file_(file), text_(std::move(text))
    {
    }

    UDFile_EX_50_ForwardIteratorRep_InitialSubstring* Clone() const override
    {
        return new UDFile_EX_50_ForwardIteratorRep_InitialSubstring(*this);
    }
    UDEntryInOSS_EX Current() const override { return file_.ValidEntryOf((*position_).record); }
    void Advance() override
    {
        // Keys of one text are ordered by record and then form, so repeats of an entry are
        // neighbours. With keys (PUT, 7, 0), (PUT, 7, 1) and (PUT, 9, 0) the walk stops at record
        // 7 once and then at 9.
        DWORD left = (*position_).record;
        position_.Next();
        while (!AtEnd() && (*position_).record == left)
            position_.Next();
    }
    bool Equals(const ForwardIteratorRep_<UDEntryInOSS_EX>& other) const override
    {
        return typeid(other) == typeid(*this) &&
               static_cast<const UDFile_EX_50_ForwardIteratorRep_InitialSubstring&>(other).position_ == position_;
    }
    // The exact comparison works because both the stored keys and text_ are upper-cased by
    // MakeUpperW. The end of the walk is usually not the end of the index.
    bool AtEnd() const override { return position_.AtEnd() || (*position_).text != text_; }

private:
    UDFile_EX_50::InflectionIndex::SmartIterator position_;
    UDFile_EX_50& file_;
    std::u16string text_;
};

using GroupLeaderRep = UDFile_EX_50_RandomAccessIteratorRep<UDFile_EX_50::GroupLeaderIndex>;
using InflectionRep = UDFile_EX_50_RandomAccessIteratorRep<UDFile_EX_50::InflectionIndex>;

} // namespace

// Decides both the group-leader order and what counts as the same key there, so it must remain a
// consistent ordering that gives 0 only when all compared fields agree. The first difference
// settles the result. The order is not stored: the indexes are rebuilt on each opening.
int CompareEntries(const UDEntryInOSS_EX& x, const UDEntryInOSS_EX& y)
{
    if (int c = CompareText(x.Leader(), y.Leader()))
        return c;
    if (x.partOfSpeech != y.partOfSpeech)
        return x.partOfSpeech < y.partOfSpeech ? -1 : 1;
    for (int i = 0; i < UDEntryInOSS_EX::kMaxForms; ++i)
        if (int c = CompareText(x.form[i], y.form[i]))
            return c;
    if (int c = CompareExact(x.translation, y.translation))
        return c;
    for (auto [a, b] : {std::pair<long, long>{x.verbSubtype, y.verbSubtype},
                        {x.prepositionSubtype, y.prepositionSubtype},
                        {x.adjectiveSubtype, y.adjectiveSubtype}})
        if (a != b)
            return a < b ? -1 : 1;
    for (int j = 0; j < x.SemanticSlotCount() && j < 3; ++j)
        if (int c = CompareExact(x.semanticSlot[j], y.semanticSlot[j]))
            return c;
    if (int c = CompareExact(x.translationInflection, y.translationInflection))
        return c;
    for (int k = 0; k < 2; ++k)
        if (int c = CompareExact(x.postposition[k], y.postposition[k]))
            return c;
    return 0;
}

bool UDFile_EX_50::GroupLeaderIndexKey::Pred::operator()(const GroupLeaderIndexKey& a,
                                                         const GroupLeaderIndexKey& b) const
{
    // Fetching the second entry may enlarge the cache, but the slots hold pointers, so the
    // reference to the first entry stays valid.
    return CompareEntries(file->EntryOfKey(a), file->EntryOfKey(b)) < 0;
}

bool UDFile_EX_50::InflectionIndexKey::Pred::operator()(const InflectionIndexKey& a,
                                                        const InflectionIndexKey& b) const
{
    // Record and form break ties, so one text can be indexed for many entries, and for several
    // forms of one entry, without the keys colliding.
    if (int c = a.text.compare(b.text))
        return c < 0;
    if (a.record != b.record)
        return a.record < b.record;
    return a.form < b.form;
}

// The group-leader predicate keeps a pointer to this object, so the index works only while the
// file object stays at its address.
UDFile_EX_50::UDFile_EX_50(const std::filesystem::path& path, bool create, DiskWriteHook hook)
    : MultiStreamFile(kSignature, path, create ? OpenMode::CreateNew : OpenMode::OpenExisting, std::move(hook)),
      groupLeaders_(GroupLeaderIndexKey::Pred{this}),
      inflections_(InflectionIndexKey::Pred{})
{
    if (IsWriting()) {
        // The header is committed at once, so that a new file opens even when nothing
        // else is ever written to it.
        std::string header = FormatKeyValueText(UDFileHeaderFields(), '\n');
        // The extra byte stores the terminating zero with the header text.
        Write(header.c_str(), header.size() + 1);
        CloseStream();
        return;
    }
    ReadHeader();
    BuildIndexes();
}

UDFile_EX_50::~UDFile_EX_50()
{
    // The indexes are detached before the cache is emptied, because ordering group-leader keys
    // reads cached entries. Iterator representations keep a plain reference to this file, so they
    // must not read entries after this point.
    groupLeaders_.DetachAll();
    inflections_.DetachAll();
    cache_.clear();
}

void UDFile_EX_50::ReadHeader()
{
    SelectStream(1);
    KeyValueMap fields = ParseKeyValueText(ReadNarrowString(), '\n');
    const KeyValueMap& expected = UDFileHeaderFields();
    // The type is tested first, so a file of another kind is reported as corrupt and not as a
    // wrong version. A file of the right type with version "5.1" gets as far as WrongFileVersion.
    if (FieldOf(fields, "FileType") != expected.at("FileType"))
        throw CorruptUDFile(Path());
    if (FieldOf(fields, "FileVersion") != expected.at("FileVersion"))
        throw WrongFileVersion(Path());
    if (FieldOf(fields, "LanguagePair") != expected.at("LanguagePair"))
        throw WrongLanguagePair(Path());
}

void UDFile_EX_50::BuildIndexes()
{
    WholeFileCache cache(*this);
    CheckContainer();
    SelectStream(1);
    // Stepping starts from the header and ends on coming back to stream 1, so the header itself is
    // never indexed and a file with no entries skips the loop.
    for (NextStream(); CurrentStream() != 1; NextStream()) {
        DWORD record = CurrentStream();
        groupLeaders_.Insert(GroupLeaderIndexKey{record});
        const UDEntryInOSS_EX& entry = EntryOf(record);
        // The exception leaves through the constructor, so a file with an invalid entry never
        // yields a usable, partly indexed object.
        if (!entry.Validate(nullptr))
            throw InvalidStoredEntry();
        InsertInflectionKeys(record, entry);
        // Inserting and loading may have selected another stream, and NextStream goes on from the
        // current one, so the scan's place is restored here.
        SelectStream(record);
    }
}

void UDFile_EX_50::GrowCacheFor(DWORD record)
{
    // Grows until the record number is a valid index. From an empty cache, record 10000 needs two
    // steps, to 20000 slots, because 10000 slots end at index 9999.
    while (record >= cache_.size())
        cache_.resize(cache_.size() + kCacheStep);
}

UDEntryInOSS_EX& UDFile_EX_50::LoadEntry(DWORD record)
{
    GrowCacheFor(record);
    SelectStream(record);
    // The entry enters the cache only after Read succeeds; a failed read leaves the slot empty and
    // the next request tries again.
    auto entry = std::make_unique<UDEntryInOSS_EX>();
    entry->Read(*this);
    cache_[record] = std::move(entry);
    return *cache_[record];
}

const UDEntryInOSS_EX& UDFile_EX_50::EntryOf(DWORD record)
{
    if (record < cache_.size() && cache_[record])
        return *cache_[record];
    return LoadEntry(record);
}

const UDEntryInOSS_EX& UDFile_EX_50::EntryOfKey(const GroupLeaderIndexKey& key)
{
    // A probe key carries its entry by pointer and its record number is ignored, which lets a
    // search use an entry that has no record yet.
    return key.entry ? *key.entry : EntryOf(key.record);
}

UDEntryInOSS_EX UDFile_EX_50::ValidEntryOf(DWORD record)
{
    const UDEntryInOSS_EX& entry = EntryOf(record);
    if (!entry.Validate(nullptr))
        throw CorruptUDFile(Path());
    return entry;
}

void UDFile_EX_50::InsertInflectionKeys(DWORD record, const UDEntryInOSS_EX& entry)
{
    // Empty forms get no key. RemoveInflectionKeys has to build exactly the same keys, so the two
    // loops must change together.
    for (int i = 0; i < UDEntryInOSS_EX::kMaxForms; ++i)
        if (!entry.form[i].empty())
            inflections_.Insert({MakeUpperW(entry.KeyTextOfForm(i)), record, static_cast<BYTE>(i)});
}

void UDFile_EX_50::RemoveInflectionKeys(DWORD record, const UDEntryInOSS_EX& entry)
{
    for (int i = 0; i < UDEntryInOSS_EX::kMaxForms; ++i)
        if (!entry.form[i].empty())
            inflections_.Remove({MakeUpperW(entry.KeyTextOfForm(i)), record, static_cast<BYTE>(i)});
}

DWORD UDFile_EX_50::WriteNewRecord(const UDEntryInOSS_EX& entry)
{
    DWORD record = NewStream();
    try {
        entry.Write(*this);
        CloseStream();
    } catch (...) {
        // The partly written stream is taken away before the error goes on to the caller.
        try {
            DeleteStream(record);
        } catch (const BadStreamIDException&) {
            // The failed close took the stream away already.
        }
        // The inner handler has ended by now, so this rethrows the original write error and not
        // the one from the deletion.
        throw;
    }
    // The cache takes the entry only once the stream is closed. IndexNewRecord relies on this slot
    // being filled.
    GrowCacheFor(record);
    cache_[record] = std::make_unique<UDEntryInOSS_EX>(entry);
    return record;
}

void UDFile_EX_50::ForgetRecord(DWORD record) noexcept
{
    // Runs inside handlers, where a second exception must not replace the one being reported.
    try {
        DeleteStream(record);
    } catch (...) {
        // A record that cannot be removed stays on the disk; the indexes never name it.
    }
    // Without this, EntryOf would go on answering from the cache for a record that has been given
    // up.
    if (record < cache_.size())
        cache_[record].reset();
}

UDFile_EX_50::EntryIterator UDFile_EX_50::IndexNewRecord(DWORD record)
{
    const UDEntryInOSS_EX& entry = *cache_[record];
    bool leaderInserted = false;
    try {
        InsertInflectionKeys(record, entry);
        auto [position, inserted] = groupLeaders_.Insert(GroupLeaderIndexKey{record});
        leaderInserted = inserted;
        return EntryIterator(new GroupLeaderRep(position, *this));
    } catch (...) {
        // The keys are undone while the entry is still cached, since both the form texts and the
        // group-leader comparison come from it. ForgetRecord clears the slot and therefore comes
        // last.
        RemoveInflectionKeys(record, entry);
        if (leaderInserted)
            groupLeaders_.Remove(GroupLeaderIndexKey{record});
        ForgetRecord(record);
        throw;
    }
}

UDFile_EX_50::EntryIterator UDFile_EX_50::AddEntry(const UDEntryInOSS_EX& entry)
{
    // Validation and the duplicate check work on the normalized copy, which is also what gets
    // written, so the caller's entry stays unchanged.
    UDEntryInOSS_EX copy(entry);
    copy.Normalize();
    if (!copy.Validate(nullptr))
        throw InvalidEntry();
    if (ContainsEntry(copy))
        throw NonUniqueEntry();
    return IndexNewRecord(WriteNewRecord(copy));
}

bool UDFile_EX_50::ContainsEntry(const UDEntryInOSS_EX& entry)
{
    // The entry is compared as given, without Normalize; AddEntry and ReplaceEntry pass normalized
    // copies. Find goes by CompareEntries, and Equals then confirms the match.
    auto found = groupLeaders_.Find(GroupLeaderIndexKey{0, &entry});
    return !found.AtEnd() && entry.Equals(EntryOf((*found).record));
}

// The entry is found in the form in which it was added, so that the entry a client added
// removes it whatever blanks or characters the file does not keep.
UDFile_EX_50::EntryIterator UDFile_EX_50::DeleteEntry(const UDEntryInOSS_EX& entry)
{
    UDEntryInOSS_EX stored(entry);
    stored.Normalize();
    auto found = groupLeaders_.Find(GroupLeaderIndexKey{0, &stored});
    if (found.AtEnd())
        throw E_INVALIDARG;
    DWORD record = (*found).record;
    // If this throws, the indexes and the cache still describe the entry as stored.
    DeleteStream(record);
    // The stream is gone, so the entry now comes from the cache alone. Both removals need it,
    // which is why the slot is cleared only after them.
    RemoveInflectionKeys(record, EntryOf(record));
    auto following = groupLeaders_.Remove(GroupLeaderIndexKey{record});
    cache_[record].reset();
    return EntryIterator(new GroupLeaderRep(following, *this));
}

UDFile_EX_50::EntryIterator UDFile_EX_50::ReplaceEntry(const UDEntryInOSS_EX& oldEntry,
                                                       const UDEntryInOSS_EX& newEntry)
{
    UDEntryInOSS_EX copy(newEntry);
    copy.Normalize();
    if (!copy.Validate(nullptr))
        throw InvalidEntry();
    UDEntryInOSS_EX stored(oldEntry);
    stored.Normalize();
    // When the new content is already stored, the replacement is allowed only if that content is
    // the old entry's own; otherwise it would make a duplicate.
    if (ContainsEntry(copy)) {
        if (!stored.Equals(copy))
            throw NonUniqueEntry();
        return ReplaceSameEntry(stored, copy);
    }
    // The new entry is added first, so a failure here leaves the old one untouched. If the old
    // entry turns out not to exist, the deletion throws and the addition is undone.
    EntryIterator added = AddEntry(copy);
    try {
        DeleteEntry(oldEntry);
    } catch (...) {
        try {
            DeleteEntry(copy);
        } catch (...) {
            // The new entry stays beside the old one rather than losing either.
        }
        throw;
    }
    return added;
}

UDFile_EX_50::EntryIterator UDFile_EX_50::ReplaceSameEntry(const UDEntryInOSS_EX& oldEntry,
                                                           const UDEntryInOSS_EX& newEntry)
{
    auto found = groupLeaders_.Find(GroupLeaderIndexKey{0, &oldEntry});
    if (found.AtEnd())
        throw E_INVALIDARG;
    DWORD oldRecord = (*found).record;
    // The new record is on the disk before the old one goes, so that a crash keeps one.
    DWORD newRecord = WriteNewRecord(newEntry);
    try {
        DeleteStream(oldRecord);
    } catch (...) {
        ForgetRecord(newRecord);
        throw;
    }
    // The old keys go before the new record is indexed, because both records have the same content
    // and the group-leader index would take them for one key.
    RemoveInflectionKeys(oldRecord, EntryOf(oldRecord));
    groupLeaders_.Remove(GroupLeaderIndexKey{oldRecord});
    cache_[oldRecord].reset();
    return IndexNewRecord(newRecord);
}

UDFile_EX_50::InflectionIndex::SmartIterator UDFile_EX_50::InflectionLowerBound(std::u16string_view text)
{
    // Record 0 and form 0 are the lowest values, so the bound falls before all keys with this
    // text.
    return inflections_.LowerBound({MakeUpperW(text), 0, 0});
}

bool UDFile_EX_50::AnyLongerKey(InflectionIndex::SmartIterator position, std::u16string_view text)
{
    // Position is a copy, so the caller's stays put. Texts sharing a beginning are sorted
    // together, so the first key after the equal ones settles the answer: for "run", RUN, RUN,
    // RUNNER gives true, and RUN, RUSH gives false.
    while (!position.AtEnd() && CompareNoCaseW((*position).text, text) == 0)
        position.Next();
    return !position.AtEnd() && StartsWithNoCase((*position).text, text);
}

std::vector<UDEntryInOSS_EX> UDFile_EX_50::Lookup(std::u16string_view text, bool* anyLonger)
{
    // Cleared first so that the caller gets a definite answer even when the index ends before an
    // unequal key is met.
    if (anyLonger)
        *anyLonger = false;
    std::vector<UDEntryInOSS_EX> entries;
    for (auto position = InflectionLowerBound(text); !position.AtEnd(); position.Next()) {
        const std::u16string& key = (*position).text;
        // Equal keys are contiguous from the lower bound, so the first different one ends the
        // search and also shows whether a longer key exists.
        if (CompareNoCaseW(key, text) != 0) {
            if (anyLonger && StartsWithNoCase(key, text))
                *anyLonger = true;
            break;
        }
        entries.push_back(ValidEntryOf((*position).record));
    }
    return entries;
}

ForwardIterator<UDEntryInOSS_EX> UDFile_EX_50::LookupIterator(std::u16string_view text, bool* anyLonger)
{
    auto position = InflectionLowerBound(text);
    if (anyLonger)
        *anyLonger = AnyLongerKey(position, text);
    return ForwardIterator<UDEntryInOSS_EX>(
        new UDFile_EX_50_ForwardIteratorRep_InitialSubstring(position, *this, MakeUpperW(text)));
}

UDFile_EX_50::EntryIterator UDFile_EX_50::SeekInflection(std::u16string_view text, bool* anyLonger)
{
    auto position = InflectionLowerBound(text);
    if (anyLonger)
        *anyLonger = AnyLongerKey(position, text);
    return EntryIterator(new InflectionRep(position, *this));
}

UDFile_EX_50::EntryIterator UDFile_EX_50::SeekGroupLeader(std::u16string_view text)
{
    // The key points at this local probe, which is needed only while LowerBound compares; the
    // returned position refers to stored keys.
    UDEntryInOSS_EX probe;
    probe.form[0] = std::u16string(text);
    return EntryIterator(new GroupLeaderRep(groupLeaders_.LowerBound(GroupLeaderIndexKey{0, &probe}), *this));
}

} // namespace enja
