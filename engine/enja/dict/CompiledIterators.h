// The iterators of compiled dictionaries, reading the mapped file as they go: index rows
// whose keys begin with a prefix, an array of FinePOS or paraphrase locators, a CF chain,
// and the entry table walked both ways.
#pragma once

#include "engine/enja/dict/CompiledDictionary.h"
#include "engine/enja/dict/RecycledBlocks.h"

#include <string>

namespace enja {

// Index rows from a found row on, as long as their keys begin with the prefix (ASCII
// letters folded, second bytes of double-byte characters exact); starts at its end when
// the found row's key does not.
class LookupByPrefixOnDemandIteratorRep_EX_Compiled : public ForwardIteratorRep_<Entry_EX> {
public:
    LookupByPrefixOnDemandIteratorRep_EX_Compiled(DictionaryRep_EX_Compiled* dictionary, std::string prefix,
                                                  DWORD row);

    LookupByPrefixOnDemandIteratorRep_EX_Compiled* Clone() const override;
    Entry_EX Current() const override;
    void Advance() override;
    bool Equals(const ForwardIteratorRep_<Entry_EX>& other) const override;
    bool AtEnd() const override { return row_ == end_; }

private:
    void StopUnlessPrefixed();

    DictionaryRep_EX_Compiled* dictionary_;
    std::string prefix_;
    DWORD row_;
    DWORD end_;
};

using LookupByPrefixOnDemandIteratorRep_EX_40Compiled = LookupByPrefixOnDemandIteratorRep_EX_Compiled;
using LookupByPrefixOnDemandIteratorRep_EX_50Compiled = LookupByPrefixOnDemandIteratorRep_EX_Compiled;

// An array of 32-bit locators in the file, each paired with one entry. One is made for
// every walk of an entry's FinePOSes or a FinePOS's paraphrases, and few live at once:
// their blocks are recycled on the thread.
template <class T>
class CompiledDictArrayBasedForwardIterator : public ForwardIteratorRep_<T>,
                                              public RecycledMemory<CompiledDictArrayBasedForwardIterator<T>, 16> {
public:
    // The dictionary is the entry's, handed to every item made so that none asks the entry.
    CompiledDictArrayBasedForwardIterator(const compiled::CompiledImage& image, DWORD first, DWORD count,
                                          DictionaryRep_EX* dictionary, Entry_EX entry)
        : image_(&image), current_(first), end_(first + 4 * count), dictionary_(dictionary), entry_(std::move(entry))
    {
    }

    CompiledDictArrayBasedForwardIterator* Clone() const override
    {
        return new CompiledDictArrayBasedForwardIterator(*this);
    }
    T Current() const override
    {
        if (AtEnd())
            throw std::logic_error("the iterator is at its end");
        return T(*dictionary_, entry_, image_->Word(current_));
    }
    void Advance() override
    {
        if (!AtEnd())
            current_ += 4;
    }
    bool Equals(const ForwardIteratorRep_<T>& other) const override
    {
        return typeid(other) == typeid(*this) &&
               static_cast<const CompiledDictArrayBasedForwardIterator&>(other).current_ == current_;
    }
    bool AtEnd() const override { return current_ == end_; }

private:
    const compiled::CompiledImage* image_;
    DWORD current_;
    DWORD end_;
    DictionaryRep_EX* dictionary_;
    Entry_EX entry_;
};

using FinePOSesInEntryIteratorRep_EX_Compiled = CompiledDictArrayBasedForwardIterator<FinePOS_EX>;
using ParaphrasesInFinePOSIteratorRep_EX_Compiled = CompiledDictArrayBasedForwardIterator<Paraphrase_EX>;

// A CF chain from its leader; each FinePOS comes with the entry its record names.
class CFIteratorRep_EX_Compiled : public ForwardIteratorRep_<FinePOS_EX> {
public:
    CFIteratorRep_EX_Compiled(DictionaryRep_EX_Compiled* dictionary, DWORD leader)
        : dictionary_(dictionary), current_(leader)
    {
    }

    CFIteratorRep_EX_Compiled* Clone() const override { return new CFIteratorRep_EX_Compiled(*this); }
    FinePOS_EX Current() const override;
    void Advance() override;
    bool Equals(const ForwardIteratorRep_<FinePOS_EX>& other) const override;
    bool AtEnd() const override { return current_ == 0; }

private:
    DictionaryRep_EX_Compiled* dictionary_;
    DWORD current_;
};

// The entry table: from its first word to its closing zero word.
class EntryIteratorRep_Entry_EX_Compiled : public BidirectionalIteratorRep_<Entry_EX> {
public:
    EntryIteratorRep_Entry_EX_Compiled(DictionaryRep_EX_Compiled* dictionary, DWORD current)
        : dictionary_(dictionary), current_(current)
    {
    }

    EntryIteratorRep_Entry_EX_Compiled* Clone() const override { return new EntryIteratorRep_Entry_EX_Compiled(*this); }
    Entry_EX Current() const override;
    // Moving past either end of the table leaves the iterator where it is.
    void Next() override;
    void Previous() override;
    bool Equals(const BidirectionalIteratorRep_<Entry_EX>& other) const override;
    bool AtBegin() const override;
    bool AtEnd() const override;

private:
    DictionaryRep_EX_Compiled* dictionary_;
    DWORD current_;
};

} // namespace enja
