// A rewriting dictionary wraps one dictionary and answers a look-up by passing the text
// through its rewrite rule sets, depth first, and looking every rewritten text up in the
// wrapped dictionary. The acceptors that came with the rewritten texts decide which found
// entries belong to the result and may replace an entry by one they derive in the
// rewriting dictionary's own temporary dictionary. While sources are recorded, every
// derived entry remembers the wrapped dictionary's entry it was made from.
// A look-up that ran to its end is remembered, so that the same text looked up again
// gives the same entries, unchanged, instead of deriving them once more. When the wrapped
// dictionary changes (its entries, learned values or id) or other grammar tables are
// installed, what was remembered is forgotten and later entries are derived in a new
// temporary dictionary; the entries handed out before stay as they were.
#pragma once

#include "engine/enja/dict/RememberedLookUps.h"
#include "engine/enja/dict/Representations.h"
#include "engine/enja/dict/RuleSets.h"
#include "engine/enja/dict/WordLists.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace enja {

// Derived entries and the entries they were made from, by the derived entry's identity.
class EntrySourceMap {
public:
    // Records the source of a derived entry; a second record for the same entry is ignored.
    void Record(const Entry_EX& derived, const Entry_EX& source);
    // The recorded source; null when none.
    const Entry_EX* SourceOf(const Entry_EX& derived) const;

private:
    std::map<const EntryRep_EX*, std::pair<Entry_EX, Entry_EX>> sources_;
};

// What one look-up works in: a walk frame for the text itself and one for each rule set,
// and the entries found for the newest frame's text.
struct RewritingLookUpState {
    std::vector<RuleWalkFrame> frames;
    std::vector<Entry_EX> found;
};

// A look-up being remembered, and the callback it passes on.
struct PendingLookUp;

// The states of finished look-ups, kept for the next ones of the same dictionary so that
// their buffers are reused, and likewise their pending look-ups that were not remembered.
// The dictionary and its look-ups share it; like the dictionary's temporary dictionary,
// it belongs to one thread at a time.
class RuleWalkFramePool {
public:
    RuleWalkFramePool();
    ~RuleWalkFramePool();

    // A state for a look-up, with at least frameCount frames.
    RewritingLookUpState Take(std::size_t frameCount);
    // Keeps the state of a finished look-up (its entries let go), up to a few states.
    void Give(RewritingLookUpState state);
    // An empty pending look-up that tells next.
    std::shared_ptr<PendingLookUp> TakePending(MaybeAnyLongerCallback* next);
    // Keeps a pending look-up that nothing else holds (neither the remembered look-ups nor
    // a copy of its iterator), emptied, up to a few.
    void GivePending(std::shared_ptr<PendingLookUp> pending);

private:
    static constexpr std::size_t kKept = 8;

    std::vector<RewritingLookUpState> free_;
    std::vector<std::shared_ptr<PendingLookUp>> freePending_;
};

// What the look-ups of one rewriting dictionary share, and keep while any of them lives:
// the rule sets (they keep no state between applications, so one copy serves them all and
// is never cloned), the remembered look-ups and the states of finished look-ups. Held
// together, they cost a look-up one count instead of one each.
struct RewritingLookUpShared {
    explicit RewritingLookUpShared(std::vector<RuleSet> sets);

    std::vector<RuleSet> ruleSets;
    // Each rule set's representation, held by its handle alone from the start, so that
    // the walk need not ask the handle for it at every step.
    std::vector<RuleSetRep_*> walkers;
    RememberedLookUps remembered;
    RuleWalkFramePool pool;
};

class RewritingDictionary_EX_Rep : public DictionaryRep_EX {
public:
    // The temporary dictionary takes the wrapped dictionary's id.
    RewritingDictionary_EX_Rep(Dictionary_EX wrapped, std::vector<RuleSet> ruleSets);
    ~RewritingDictionary_EX_Rep() override;

    WORD GetId() const override { return wrapped_.GetId(); }
    void SetId(WORD id) override;
    AttributeBits GetAttributeBits() const override { return wrapped_.GetAttributeBits(); }
    void SetAttributeBits(const AttributeBits& bits) override;
    ForwardIterator<Entry_EX> LookupByText(const char* text, std::size_t length,
                                           MaybeAnyLongerCallback* callback) override;
    ForwardIterator<Entry_EX> LookupByPrefix(std::string_view text) override;
    // The learning interface is none; five word lists are looked up through the
    // rewriting; the other interfaces are the wrapped dictionary's.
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

    const Dictionary_EX& Wrapped() const { return wrapped_; }
    // The temporary dictionary that entries are derived in now.
    const Dictionary_EX& Temporary() const { return temporary_; }
    // Whether the entry comes from the wrapped dictionary or one of the temporary ones.
    bool OwnsEntry(const Entry_EX& entry) const;
    // An entry of the wrapped dictionary itself, else the entry recorded for it;
    // std::logic_error when nothing was recorded.
    Entry_EX GetSourceEntry(const Entry_EX& entry) const;
    // Switching on gives a dictionary without a source map an empty one; switching off
    // discards it. Look-ups made afterwards record into the map there is then.
    void SetRecording(bool on);
    // Whether it remembers as many look-ups as it can keep, or has set a temporary
    // dictionary aside: one kept for long had then better be made anew.
    bool NeedsRenewal() const;

private:
    [[noreturn]] void Refuse();
    // Forgets the remembered look-ups when the stamp is not theirs; a temporary
    // dictionary that entries were derived in is then set aside for a new one.
    void Renew(const LookUpStamp& stamp);
    // The entries of a remembered look-up, with the callback told and the sources
    // recorded as when it was made.
    ForwardIterator<Entry_EX> Replay(std::shared_ptr<const RememberedLookUp> lookUp, MaybeAnyLongerCallback* callback);

    Dictionary_EX wrapped_;
    Dictionary_EX temporary_;
    // Earlier temporary dictionaries, kept for the entries derived in them.
    std::vector<Dictionary_EX> retired_;
    std::shared_ptr<RewritingLookUpShared> shared_;
    std::shared_ptr<EntrySourceMap> sourceMap_;
    std::unique_ptr<LowerCaseWordsInterface_Lookup> lowerCaseWords_;
    std::unique_ptr<CannotBeginSentInterface_Lookup> cannotBeginSent_;
    std::unique_ptr<CannotEndSentInterface_Lookup> cannotEndSent_;
    std::unique_ptr<CanUseUpPeriodInterface_Lookup> canUseUpPeriod_;
    std::unique_ptr<SingleWordsWithPeriodsInterface_Lookup> singleWordsWithPeriods_;
};

// A rewriting dictionary over the dictionary with the given rule sets, and with the rule
// sets that the installed analysis rules give its id.
Dictionary_EX NewRewritingDictionary(const Dictionary_EX& wrapped, std::vector<RuleSet> ruleSets);
Dictionary_EX NewRewritingDictionary(const Dictionary_EX& wrapped);

} // namespace enja
