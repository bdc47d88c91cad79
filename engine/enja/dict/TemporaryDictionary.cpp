/*
 * Keeps a dictionary's entries in memory, ordered by headword, and offers look-up, two-way
 * iteration, adding and removing. A look-up by text leaves a cursor at the place it searched, and
 * AddEntry tries that place before searching again. Because the cursor is an iterator into the
 * entries, RemoveEntry has to move it off an entry about to be erased. Look-ups return copies
 * gathered in a vector, while Begin, End and Find return iterators that walk the live entries.
 */
#include "engine/enja/dict/TemporaryDictionary.h"

#include "engine/enja/dict/TemporaryEntry.h"
#include "engine/enja/dict/TemporaryLearning.h"

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace enja {

namespace {

const char* HeadwordOf(const Entry_EX& entry) { return entry.GetHeadwordText(); }

// A place in the entries, stepping both ways.
class EntryIteratorRep_Entry_EX_Temporary : public BidirectionalIteratorRep_<Entry_EX> {
public:
    using Entries = DictionaryRep_EX_Temporary::Entries;

    // Holds a pointer to the dictionary's own container, so the iterator must not be used after
    // the dictionary is gone or after the entry it stands on is removed.
    EntryIteratorRep_Entry_EX_Temporary(const Entries& entries, Entries::const_iterator place)
        : entries_(&entries), place_(place)
    {
    }

    EntryIteratorRep_Entry_EX_Temporary* Clone() const override { return new EntryIteratorRep_Entry_EX_Temporary(*this); }
    Entry_EX Current() const override
    {
        // Reading at the end throws, whereas Next at the end and Previous at the beginning leave
        // the place unchanged.
        if (AtEnd())
            throw std::logic_error("the iterator is past the last entry");
        return *place_;
    }
    void Next() override
    {
        if (!AtEnd())
            ++place_;
    }
    void Previous() override
    {
        if (!AtBegin())
            --place_;
    }
    bool Equals(const BidirectionalIteratorRep_<Entry_EX>& other) const override
    {
        // The type is compared first because the cast below is valid only for this very class.
        return typeid(other) == typeid(*this) &&
               static_cast<const EntryIteratorRep_Entry_EX_Temporary&>(other).place_ == place_;
    }
    bool AtBegin() const override { return place_ == entries_->begin(); }
    bool AtEnd() const override { return place_ == entries_->end(); }

private:
    const Entries* entries_;
    Entries::const_iterator place_;
};

} // namespace

bool DictionaryRep_EX_Temporary::HeadwordOrder::operator()(const Entry_EX& a, const Entry_EX& b) const
{
    return CompareHeadwords(HeadwordOf(a), HeadwordOf(b)) < 0;
}

// This overload and the next let lower_bound and upper_bound take a bare headword, without
// building an entry to compare with.
bool DictionaryRep_EX_Temporary::HeadwordOrder::operator()(const Entry_EX& a, const char* b) const
{
    return CompareHeadwords(HeadwordOf(a), b) < 0;
}

bool DictionaryRep_EX_Temporary::HeadwordOrder::operator()(const char* a, const Entry_EX& b) const
{
    return CompareHeadwords(a, HeadwordOf(b)) < 0;
}

DictionaryRep_EX_Temporary::DictionaryRep_EX_Temporary() : cursor_(entries_.end()) {}

DictionaryRep_EX_Temporary::~DictionaryRep_EX_Temporary()
{
    // Both are released in the destructor's body, while the other members still exist; the entries
    // were made with a pointer to this dictionary.
    learning_.reset();
    entries_.clear();
}

ForwardIterator<Entry_EX> DictionaryRep_EX_Temporary::LookupByText(const char* text, std::size_t length,
                                                                     MaybeAnyLongerCallback* callback)
{
    std::vector<Entry_EX> found;
    CollectByText(text, length, callback, found);
    return MakeIteratorOver(std::move(found));
}

void DictionaryRep_EX_Temporary::CollectByText(const char* text, std::size_t length, MaybeAnyLongerCallback* callback,
                                               std::vector<Entry_EX>& entries)
{
    // Called before the search and whatever it finds, so it tells the caller that longer headwords
    // are possible, not that one exists.
    if (callback)
        callback->MaybeAnyLonger();
    // The copy supplies the terminating NUL that the text itself need not have, and cuts the key
    // to kMaxTextBytes.
    const std::string key(text, std::min(length, kMaxTextBytes));
    // lower_bound gives the first entry not ordered before the key. If the headword is present,
    // the loop collects the run of equal ones from there; if not, the cursor marks where it would
    // go. Found entries are appended, so what the caller's vector already holds is kept.
    cursor_ = entries_.lower_bound(key.c_str());
    for (auto it = cursor_; it != entries_.end() && CompareHeadwords(HeadwordOf(*it), key.c_str()) == 0; ++it)
        entries.push_back(*it);
}

ForwardIterator<Entry_EX> DictionaryRep_EX_Temporary::LookupByPrefix(std::string_view text)
{
    const std::string prefix(text);
    std::vector<Entry_EX> found;
    // Walks all the entries and leaves the cursor alone. The length test comes first, so a
    // headword shorter than the prefix is not compared.
    for (const auto& entry : entries_) {
        const bool longEnough = static_cast<std::size_t>(entry.GetHeadwordLength()) >= prefix.size();
        if (longEnough && CompareHeadwordsN(HeadwordOf(entry), prefix.c_str(), prefix.size()) == 0)
            found.push_back(entry);
    }
    return ForwardIterator<Entry_EX>(new VectorByValueForwardIteratorRep_<Entry_EX>(std::move(found)));
}

DictionaryInterface_* DictionaryRep_EX_Temporary::GetInterface(const char* name)
{
    if (!name || std::strcmp(name, "DictionaryLearningInterface") != 0)
        return nullptr;
    // Made on the first request and owned by the dictionary, so later requests get the same object
    // and the caller must not delete it.
    if (!learning_)
        learning_ = std::make_unique<TempDict_EX_DictionaryLearningInterface>();
    return learning_.get();
}

BidirectionalIterator<Entry_EX> DictionaryRep_EX_Temporary::Begin()
{
    return BidirectionalIterator<Entry_EX>(new EntryIteratorRep_Entry_EX_Temporary(entries_, entries_.begin()));
}

BidirectionalIterator<Entry_EX> DictionaryRep_EX_Temporary::End()
{
    return BidirectionalIterator<Entry_EX>(new EntryIteratorRep_Entry_EX_Temporary(entries_, entries_.end()));
}

BidirectionalIterator<Entry_EX> DictionaryRep_EX_Temporary::Find(const Entry_EX& entry)
{
    // Looks for the entry itself, not its headword, since several entries may share one; this
    // takes a linear walk. An entry not found gives the end iterator.
    auto it = entries_.begin();
    while (it != entries_.end() && !it->IsSameEntry(entry))
        ++it;
    return BidirectionalIterator<Entry_EX>(new EntryIteratorRep_Entry_EX_Temporary(entries_, it));
}

// The look-up cursor is a hint: a look-up followed by adding the looked-up headword
// inserts without a search. Any other case is an ordinary insertion, after the entries
// whose headwords order before or equal to the new one.
DictionaryRep_EX_Temporary::Entries::iterator DictionaryRep_EX_Temporary::InsertionPlace(const char* headword)
{
    const auto before = [](const char* a, const char* b) { return CompareHeadwords(a, b) < 0; };
    // The three tests cover a cursor at the first entry, at the end and in between. Each demands
    // strict order against the neighbours: with "ant" and "cat" stored, looking up "bee" leaves
    // the cursor on "cat", and adding "bee" fits between them. Adding "bee" again fails the test,
    // as the entry before the cursor is now "bee" itself, and upper_bound puts it after its equal.
    if (cursor_ == entries_.begin() && cursor_ != entries_.end() && before(headword, HeadwordOf(*cursor_)))
        return cursor_;
    // The emptiness test must come before std::prev, which has nothing to step back to in an empty
    // container.
    if (cursor_ == entries_.end() && !entries_.empty() && before(HeadwordOf(*std::prev(cursor_)), headword))
        return cursor_;
    if (cursor_ != entries_.begin() && cursor_ != entries_.end() && before(HeadwordOf(*std::prev(cursor_)), headword) &&
        before(headword, HeadwordOf(*cursor_)))
        return cursor_;
    return entries_.upper_bound(headword);
}

Entry_EX DictionaryRep_EX_Temporary::AddEntry(std::string_view headword)
{
    NoteChange();
    Entry_EX entry(new EntryRep_EX_Temporary(this, headword));
    // The place is worked out from the new entry's own text, because the headword passed in is a
    // view and need not end in a NUL.
    entries_.insert(InsertionPlace(entry.GetHeadwordText()), entry);
    return entry;
}

void DictionaryRep_EX_Temporary::RemoveEntry(const Entry_EX& entry)
{
    auto it = entries_.begin();
    while (it != entries_.end() && !it->IsSameEntry(entry))
        ++it;
    // An entry that is not here is ignored without noting a change.
    if (it == entries_.end())
        return;
    NoteChange();
    // Erasing would leave the cursor dangling, and the next AddEntry reads it; the end remains a
    // valid place.
    if (cursor_ == it)
        cursor_ = entries_.end();
    entries_.erase(it);
}

std::optional<std::uint64_t> DictionaryRep_EX_Temporary::ChangeSerial() const
{
    // Adds the learning interface's own count of changes, which is taken as 0 until GetInterface
    // has created it.
    return *changes_ + (learning_ ? learning_->Changes() : 0);
}

Dictionary_EX Dictionary_EX::NewTemporaryDictionary() { return Dictionary_EX(new DictionaryRep_EX_Temporary); }

} // namespace enja
