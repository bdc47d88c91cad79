// The iterators of a user dictionary over the shared file object's iterators: the
// entries that match a looked-up text, the entries whose forms begin with a prefix, all
// entries form by form in both directions, and records in order by their first form, with
// the interface that pages through records by index. Copies share the file's iterator, so
// a copy and its original must not both be moved.
#pragma once

#include "engine/enja/dict/Iterators.h"
#include "engine/enja/dict/Representations.h"
#include "engine/enja/userdict/UDFileRefs.h"

namespace enja {

class DictionaryRep_EX_50UserDict;

// Whether a file iterator stands past its last record (its Current reports
// DISP_E_BADINDEX); any other failure is thrown.
bool FileIteratorAtEnd(IUDEntryIterator& iterator);
// The record at a file iterator's position; every failure is thrown.
com::ComPtr<IUDEntryGroup> FileIteratorCurrent(IUDEntryIterator& iterator);

// What the two searching iterators share: the searched text, the file iterator and the
// form within its record; a step goes to the next form and searches on from there.
template <class FileIterator>
class FormSearchIteratorRep : public ForwardIteratorRep_<Entry_EX> {
public:
    void Advance() override;
    bool Equals(const ForwardIteratorRep_<Entry_EX>& other) const override;
    bool AtEnd() const override { return atEnd_; }

protected:
    FormSearchIteratorRep(DictionaryRep_EX_50UserDict* dictionary, UDFileRefs refs, com::ComPtr<FileIterator> file,
                          std::string_view text);
    // Leaves the position at the next matching form from the current one, or at the end.
    virtual void FindMatch() = 0;

    DictionaryRep_EX_50UserDict* dictionary_;
    UDFileRefs refs_;
    com::ComPtr<FileIterator> file_;
    std::string text_;
    int formIndex_ = 0;
    bool atEnd_ = false;
};

// The entries of records one of whose forms has the looked-up text as its headword.
class MatchingInflectionIteratorRep_Entry_EX_50UserDict : public FormSearchIteratorRep<IUDEntryIterator> {
public:
    MatchingInflectionIteratorRep_Entry_EX_50UserDict(DictionaryRep_EX_50UserDict* dictionary, UDFileRefs refs,
                                                      com::ComPtr<IUDEntryIterator> file, std::string_view text);
    MatchingInflectionIteratorRep_Entry_EX_50UserDict* Clone() const override;
    Entry_EX Current() const override;

private:
    void FindMatch() override;
    void TakeRecord();

    com::ComPtr<IUDEntryGroup> record_;
    int formCount_ = 0;
};

// The entries of forms that begin with a prefix, walking the file's inflected forms.
class LookupPrefixInflectionIteratorRep_Entry_EX_50UserDict
    : public FormSearchIteratorRep<IUDEntryBidirectionalIterator> {
public:
    LookupPrefixInflectionIteratorRep_Entry_EX_50UserDict(DictionaryRep_EX_50UserDict* dictionary, UDFileRefs refs,
                                                          com::ComPtr<IUDEntryBidirectionalIterator> file,
                                                          std::string_view text);
    LookupPrefixInflectionIteratorRep_Entry_EX_50UserDict* Clone() const override;
    Entry_EX Current() const override;

private:
    void SkipInvalidRecords();
    void FindMatch() override;

    bool matched_ = false;
};

// Every entry: the non-empty forms of each record in turn, records in content order.
class EntryIteratorRep_Entry_EX_50UserDict : public BidirectionalIteratorRep_<Entry_EX> {
public:
    enum class Place { Begin, End };
    EntryIteratorRep_Entry_EX_50UserDict(DictionaryRep_EX_50UserDict* dictionary, UDFileRefs refs, Place place);
    EntryIteratorRep_Entry_EX_50UserDict* Clone() const override;
    Entry_EX Current() const override;
    void Next() override;
    void Previous() override;
    // Every position past the last record equals every other.
    bool Equals(const BidirectionalIteratorRep_<Entry_EX>& other) const override;
    bool AtBegin() const override;
    bool AtEnd() const override { return FileIteratorAtEnd(*file_); }

private:
    bool FormIsEmpty(IUDEntryGroup& record, int index) const;
    int LeaderOf(IUDEntryGroup& record) const;

    DictionaryRep_EX_50UserDict* dictionary_;
    UDFileRefs refs_;
    com::ComPtr<IUDEntryBidirectionalIterator> file_;
    int formIndex_ = 0;
};

// Records in content order, each as the entry of its first non-empty form.
class GroupLeaderIteratorRep_Entry_EX_50UserDict : public BidirectionalIteratorRep_<Entry_EX> {
public:
    GroupLeaderIteratorRep_Entry_EX_50UserDict(DictionaryRep_EX_50UserDict* dictionary, UDFileRefs refs,
                                               com::ComPtr<IUDEntryBidirectionalIterator> file);
    GroupLeaderIteratorRep_Entry_EX_50UserDict* Clone() const override;
    Entry_EX Current() const override;
    void Next() override;
    void Previous() override;
    bool Equals(const BidirectionalIteratorRep_<Entry_EX>& other) const override;
    bool AtBegin() const override;
    bool AtEnd() const override { return FileIteratorAtEnd(*file_); }
    // The record index of the position.
    LONG Position() const;

private:
    DictionaryRep_EX_50UserDict* dictionary_;
    UDFileRefs refs_;
    com::ComPtr<IUDEntryBidirectionalIterator> file_;
};

// Paging through a dictionary's records by index.
class InOrderDictionaryIteratorInterface_ : public virtual DictionaryInterface_ {
public:
    virtual BidirectionalIterator<Entry_EX> Begin() = 0;
    virtual BidirectionalIterator<Entry_EX> End() = 0;
    virtual BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) = 0;
    virtual LONG GetCount() = 0;
    virtual BidirectionalIterator<Entry_EX> IteratorAt(LONG index) = 0;
    // The record index of one of this interface's iterators; std::bad_cast for another.
    virtual LONG IndexOf(BidirectionalIterator<Entry_EX>& iterator) = 0;
};

class Dict_UD50_InOrderDictionaryIteratorInterface : public InOrderDictionaryIteratorInterface_ {
public:
    Dict_UD50_InOrderDictionaryIteratorInterface(DictionaryRep_EX_50UserDict* dictionary, UDFileRefs refs)
        : dictionary_(dictionary), refs_(std::move(refs))
    {
    }
    BidirectionalIterator<Entry_EX> Begin() override;
    BidirectionalIterator<Entry_EX> End() override;
    BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) override;
    LONG GetCount() override;
    BidirectionalIterator<Entry_EX> IteratorAt(LONG index) override;
    LONG IndexOf(BidirectionalIterator<Entry_EX>& iterator) override;

private:
    com::ComPtr<IUDEntryBidirectionalIterator> NewFileIterator();
    BidirectionalIterator<Entry_EX> At(com::ComPtr<IUDEntryBidirectionalIterator> file);

    DictionaryRep_EX_50UserDict* dictionary_;
    UDFileRefs refs_;
};

} // namespace enja
