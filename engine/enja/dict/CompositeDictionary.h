// A composite dictionary presents an ordered list of dictionaries as one for text
// look-ups: a look-up yields the entries of the first member, then those of the second,
// and so on, nothing merged. The rewriting composite wraps every member in a rewriting
// dictionary first, so that a look-up also finds affixed, variant, hyphenated and
// case-changed forms, and can tell for every entry that rewriting produced which
// dictionary entry it came from.
#pragma once

#include "engine/enja/dict/CompositeEntryCache.h"
#include "engine/enja/dict/Representations.h"
#include "engine/enja/dict/WordLists.h"

#include <memory>
#include <vector>

namespace enja {

class CompositeDictionaryRep_EX : public DictionaryRep_EX {
public:
    explicit CompositeDictionaryRep_EX(std::vector<Dictionary_EX> members) : members_(std::move(members)) {}
    ~CompositeDictionaryRep_EX() override;

    WORD GetId() const override;
    void SetId(WORD id) override;
    // The bitwise OR of the members' bits.
    AttributeBits GetAttributeBits() const override;
    void SetAttributeBits(const AttributeBits& bits) override;
    ForwardIterator<Entry_EX> LookupByText(const char* text, std::size_t length,
                                           MaybeAnyLongerCallback* callback) override;
    // Nothing: there is no prefix search across members.
    ForwardIterator<Entry_EX> LookupByPrefix(std::string_view text) override;
    // A word list that one member offers is that member's; once two offer it, a list over
    // the whole composite, kept. The idiom interface is the first member's that has one.
    DictionaryInterface_* GetInterface(const char* name) override;
    AlmightyIdiomInterface_* GetAlmightyIdiomInterface() override;
    CannotBeginSentInterface_* GetCannotBeginSentInterface() override;
    CannotEndSentInterface_* GetCannotEndSentInterface() override;
    CannotBeginAndEndSentInterface_* GetCannotBeginAndEndSentInterface() override;
    CanUseUpPeriodInterface_* GetCanUseUpPeriodInterface() override;
    SingleWordsWithPeriodsInterface_* GetSingleWordsWithPeriodsInterface() override;
    LowerCaseWordsInterface_* GetLowerCaseWordsInterface() override;
    GrammaticalFormWordsInterface_* GetGrammaticalFormWordsInterface() override;
    bool IsWritable() const override { return false; }
    BidirectionalIterator<Entry_EX> Begin() override;
    BidirectionalIterator<Entry_EX> End() override;
    BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) override;
    Entry_EX AddEntry(std::string_view headword) override;
    void RemoveEntry(const Entry_EX& entry) override;

    const std::vector<Dictionary_EX>& Members() const { return members_; }
    // From now on, keeps the entries of every look-up, so that the same text gives the
    // same entry objects again.
    void EnableEntryCache();
    // The composite's own copy of an entry found through it: the kept entry that is the
    // same entry, or failing that one of the same dictionary and headword (looked up when
    // none is kept yet); the entry itself when the composite has none.
    Entry_EX CopyOfEntry(const Entry_EX& entry);

protected:
    // Whether a member's look-up keeps alive all that its entries need, so that the
    // composite may hand the last member's out as it stands. A plain member's need not:
    // a compiled dictionary must outlive its entries, which the composite's own iterator
    // sees to by holding the composite.
    virtual bool MemberLookUpsStandAlone() const { return false; }

private:
    // The list as the members offer it (offeredBy): one member's own, or once two offer
    // it, the composite's, kept in cache.
    template <class Interface, class Lookup>
    Interface* WordList(std::unique_ptr<Lookup>& cache, Interface* (DictionaryRep_EX::*offeredBy)());
    [[noreturn]] void Refuse() const;
    ForwardIterator<Entry_EX> CachedLookup(std::string_view text, MaybeAnyLongerCallback* callback);

    std::vector<Dictionary_EX> members_;
    std::unique_ptr<GrammaticalFormWordsInterface_Lookup> grammaticalFormWords_;
    std::unique_ptr<LowerCaseWordsInterface_Lookup> lowerCaseWords_;
    std::unique_ptr<CannotBeginSentInterface_Lookup> cannotBeginSent_;
    std::unique_ptr<CannotEndSentInterface_Lookup> cannotEndSent_;
    std::unique_ptr<CannotBeginAndEndSentInterface_Lookup> cannotBeginAndEndSent_;
    std::unique_ptr<CanUseUpPeriodInterface_Lookup> canUseUpPeriod_;
    std::unique_ptr<SingleWordsWithPeriodsInterface_Lookup> singleWordsWithPeriods_;
    std::unique_ptr<CompositeEntryCache> entryCache_;
};

// A composite whose members are all rewriting dictionaries.
class RewritingCompositeDictionaryRep_XX : public CompositeDictionaryRep_EX {
public:
    using CompositeDictionaryRep_EX::CompositeDictionaryRep_EX;

    bool RecordsSources() const { return recordSources_; }
    void SetRecordSources(bool on);
    Entry_EX GetSourceEntry(const Entry_EX& entry) const;
    // Whether a member remembers as many look-ups as it can keep or has set a temporary
    // dictionary aside.
    bool NeedsRenewal() const;

protected:
    // A rewriting dictionary's look-up holds the dictionaries and rules it reads.
    bool MemberLookUpsStandAlone() const override { return true; }

private:
    bool recordSources_ = false;
};

// A composite over the dictionaries, in the order given.
Dictionary_EX NewComposite(std::vector<Dictionary_EX> dictionaries);
// A composite over a rewriting dictionary for each of the dictionaries, in order, with
// the rule sets the installed analysis rules give each; sources are not recorded.
Dictionary_EX NewRewritingComposite(const std::vector<Dictionary_EX>& dictionaries);

// For a composite only (std::bad_cast for any other dictionary): keeps the entries of its
// look-ups, and the composite's own copy of an entry found through it.
void EnableEntryCache(const Dictionary_EX& composite);
Entry_EX CompositeCopyOfEntry(const Dictionary_EX& composite, const Entry_EX& entry);
// For a rewriting composite only (std::bad_cast for any other dictionary): switches the
// recording of sources by later look-ups on or off.
void SetRecordSources(const Dictionary_EX& composite, bool on);
// For a rewriting composite only (std::bad_cast for any other dictionary): whether a
// composite kept for more look-ups had better be made anew, so that what its members
// remember and derive stays bounded.
bool NeedsRenewal(const Dictionary_EX& composite);
// For a rewriting composite only: the wrapped dictionary's entry an entry found through
// it came from (the entry itself when rewriting did not change it); std::logic_error when
// no member owns the entry or nothing was recorded for it.
Entry_EX GetSourceEntry(const Dictionary_EX& composite, const Entry_EX& entry);

} // namespace enja
