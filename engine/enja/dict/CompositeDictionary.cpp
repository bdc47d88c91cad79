/*
 * Chains look-ups over an ordered list of member dictionaries and answers for them as one
 * read-only dictionary. LookupByText finds the first member with entries and, where needed, hands
 * its iterator to a CompositeIteratorRep, which looks the text up in later members only when the
 * caller advances that far. Word lists come straight from a member until a second one offers the
 * same list, when the composite builds and keeps its own. The rewriting composite passes
 * recording, source and renewal questions to its members, and the free functions at the end reach
 * it through a checked cast.
 */
#include "engine/enja/dict/CompositeDictionary.h"

#include "engine/enja/dict/RewritingDictionary.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace enja {

namespace {

// The entries of a look-up in every member in turn: all of the first member's, then the
// second's; members that find nothing are passed over.
class CompositeIteratorRep : public ForwardIteratorRep_<Entry_EX> {
public:
    // Goes on from the entries that the member at position found. The composite is held so
    // that its member list lives as long as the look-up does.
    CompositeIteratorRep(Dictionary_EX composite, const std::vector<Dictionary_EX>& members, std::size_t position,
                         ForwardIterator<Entry_EX> found, std::string_view text, MaybeAnyLongerCallback* callback)
        : composite_(std::move(composite)),
          members_(&members),
          position_(position),
          text_(text),
          callback_(callback),
          result_(std::move(found))
    {
    }

    // A copy shares the composite and so the member list that members_ points into, but has its
    // own position and its own result.
    CompositeIteratorRep* Clone() const override { return new CompositeIteratorRep(*this); }
    Entry_EX Current() const override
    {
        // An empty result_ is the only mark of the end. While it is set it stands on an entry,
        // because Settle drops every result that is already at its end.
        if (!result_)
            throw std::logic_error("the iterator is at its end");
        return result_->Current();
    }
    void Advance() override
    {
        if (!result_)
            return;
        result_->Advance();
        if (result_->AtEnd()) {
            // The used-up member is stepped over before Settle runs, as it would otherwise be
            // looked up again and its entries repeated without end.
            ++position_;
            Settle();
        }
    }
    // Even a clone at the same place does not count as equal, so a loop has to stop on AtEnd
    // rather than on a comparison.
    bool Equals(const ForwardIteratorRep_<Entry_EX>&) const override { return false; }
    bool AtEnd() const override { return !result_; }

private:
    CompositeIteratorRep(const CompositeIteratorRep&) = default;

    // Looks the text up from the current member on until one finds something.
    void Settle()
    {
        result_.reset();
        // If members 1 and 2 of four find nothing, the walk goes from 0 to 3 in one call. When
        // none is left, result_ stays empty and the iterator is at its end.
        for (; position_ < members_->size(); ++position_) {
            result_.emplace((*members_)[position_].LookupByText(text_, callback_));
            if (!result_->AtEnd())
                return;
            result_.reset();
        }
    }

    Dictionary_EX composite_;
    // Points into the member list of composite_, and is valid for as long as that handle is held.
    const std::vector<Dictionary_EX>* members_;
    std::size_t position_ = 0;
    // A copy, because later members are looked up long after the caller's own text may be gone.
    std::string text_;
    // Not owned. It is passed on to look-ups that happen during Advance, so it must outlive the
    // iterator and its clones.
    MaybeAnyLongerCallback* callback_;
    std::optional<ForwardIterator<Entry_EX>> result_;
};

// The cast throws std::bad_cast when the member is of another kind; NewRewritingComposite meets
// the condition by wrapping every dictionary it is given.
RewritingDictionary_EX_Rep& RewritingMember(const Dictionary_EX& member)
{
    return dynamic_cast<RewritingDictionary_EX_Rep&>(*member.GetRep());
}

} // namespace

CompositeDictionaryRep_EX::~CompositeDictionaryRep_EX() = default;

void CompositeDictionaryRep_EX::Refuse() const
{
    // The exception carries a handle to this composite, which takes a non-const pointer; the cast
    // lets const methods such as GetId refuse too.
    throw NotSupportedOnDictionary(Dictionary_EX(const_cast<CompositeDictionaryRep_EX*>(this)));
}

// Refuse never returns, which is why methods with a result can call it without a return statement.
WORD CompositeDictionaryRep_EX::GetId() const { Refuse(); }
void CompositeDictionaryRep_EX::SetId(WORD) { Refuse(); }
void CompositeDictionaryRep_EX::SetAttributeBits(const AttributeBits&) { Refuse(); }

AttributeBits CompositeDictionaryRep_EX::GetAttributeBits() const
{
    AttributeBits bits;
    for (const auto& member : members_) {
        const AttributeBits memberBits = member.GetAttributeBits();
        for (std::size_t i = 0; i < bits.words.size(); ++i)
            bits.words[i] |= memberBits.words[i];
    }
    return bits;
}

// The members are looked up in turn until one finds something. Only entries of a member
// before the last need an iterator that goes on to the members after it; when the
// members' look-ups stand alone, the last member's is the composite's as it stands, which
// spares a look-up that finds its entries there (most look-ups of a composite of one
// member) an iterator of its own.
ForwardIterator<Entry_EX> CompositeDictionaryRep_EX::LookupByText(const char* text, std::size_t length,
                                                                  MaybeAnyLongerCallback* callback)
{
    const std::string_view key(text, length);
    // Once the entry cache is on, it answers every look-up by text, and the walk below is not
    // used.
    if (entryCache_)
        return CachedLookup(key, callback);
    for (std::size_t position = 0; position < members_.size(); ++position) {
        ForwardIterator<Entry_EX> found = members_[position].LookupByText(key, callback);
        // The last member's result is returned here even when it is empty, since no member is left
        // to try.
        if (position + 1 == members_.size() && MemberLookUpsStandAlone())
            return found;
        // With three members of which the second is the first to find something, the iterator
        // starts at position 1 with these entries, and the third is not looked up until they are
        // used up. A plain composite wraps the last member's entries as well, for the sake of the
        // handle the iterator holds.
        if (!found.AtEnd())
            return ForwardIterator<Entry_EX>(
                new CompositeIteratorRep(Dictionary_EX(this), members_, position, std::move(found), key, callback));
    }
    return MakeEmptyIterator<Entry_EX>();
}

ForwardIterator<Entry_EX> CompositeDictionaryRep_EX::LookupByPrefix(std::string_view)
{
    return MakeEmptyIterator<Entry_EX>();
}

// Gives null when no member offers the list. The result belongs to a member or to the composite,
// never to the caller.
template <class Interface, class Lookup>
Interface* CompositeDictionaryRep_EX::WordList(std::unique_ptr<Lookup>& cache,
                                               Interface* (DictionaryRep_EX::*offeredBy)())
{
    // The composite's own list, once built, is returned without asking the members again. A single
    // member's list is not stored, so until then each call goes through the members anew.
    if (cache)
        return cache.get();
    Interface* first = nullptr;
    for (const auto& member : members_) {
        // A call through a pointer to a virtual member function still dispatches on the object, so
        // each member answers with its own override.
        Interface* offered = (member.GetRep()->*offeredBy)();
        if (!offered)
            continue;
        // The second offer settles the matter: the new list works over the whole composite, so
        // members further on need not be asked.
        if (first) {
            cache = std::make_unique<Lookup>(this);
            return cache.get();
        }
        first = offered;
    }
    return first;
}

DictionaryInterface_* CompositeDictionaryRep_EX::GetInterface(const char* name)
{
    // Names are compared by content, not by address, and name must not be null.
    const std::string_view wanted(name);
    if (wanted == GrammaticalFormWordsList::kName)
        return GetGrammaticalFormWordsInterface();
    if (wanted == LowerCaseWordsList::kName)
        return GetLowerCaseWordsInterface();
    if (wanted == CannotBeginSentList::kName)
        return GetCannotBeginSentInterface();
    if (wanted == CannotEndSentList::kName)
        return GetCannotEndSentInterface();
    if (wanted == CannotBeginAndEndSentList::kName)
        return GetCannotBeginAndEndSentInterface();
    if (wanted == CanUseUpPeriodList::kName)
        return GetCanUseUpPeriodInterface();
    if (wanted == SingleWordsWithPeriodsList::kName)
        return GetSingleWordsWithPeriodsInterface();
    if (wanted == "AlmightyIdiomInterface_")
        return GetAlmightyIdiomInterface();
    return nullptr;
}

AlmightyIdiomInterface_* CompositeDictionaryRep_EX::GetAlmightyIdiomInterface()
{
    // Unlike word lists, idiom interfaces are not combined: later members that have one are not
    // reached.
    for (const auto& member : members_) {
        if (AlmightyIdiomInterface_* idioms = member.GetAlmightyIdiomInterface())
            return idioms;
    }
    return nullptr;
}

CannotBeginSentInterface_* CompositeDictionaryRep_EX::GetCannotBeginSentInterface()
{
    return WordList(cannotBeginSent_, &DictionaryRep_EX::GetCannotBeginSentInterface);
}

CannotEndSentInterface_* CompositeDictionaryRep_EX::GetCannotEndSentInterface()
{
    return WordList(cannotEndSent_, &DictionaryRep_EX::GetCannotEndSentInterface);
}

CannotBeginAndEndSentInterface_* CompositeDictionaryRep_EX::GetCannotBeginAndEndSentInterface()
{
    return WordList(cannotBeginAndEndSent_, &DictionaryRep_EX::GetCannotBeginAndEndSentInterface);
}

CanUseUpPeriodInterface_* CompositeDictionaryRep_EX::GetCanUseUpPeriodInterface()
{
    return WordList(canUseUpPeriod_, &DictionaryRep_EX::GetCanUseUpPeriodInterface);
}

SingleWordsWithPeriodsInterface_* CompositeDictionaryRep_EX::GetSingleWordsWithPeriodsInterface()
{
    return WordList(singleWordsWithPeriods_, &DictionaryRep_EX::GetSingleWordsWithPeriodsInterface);
}

LowerCaseWordsInterface_* CompositeDictionaryRep_EX::GetLowerCaseWordsInterface()
{
    return WordList(lowerCaseWords_, &DictionaryRep_EX::GetLowerCaseWordsInterface);
}

GrammaticalFormWordsInterface_* CompositeDictionaryRep_EX::GetGrammaticalFormWordsInterface()
{
    return WordList(grammaticalFormWords_, &DictionaryRep_EX::GetGrammaticalFormWordsInterface);
}

BidirectionalIterator<Entry_EX> CompositeDictionaryRep_EX::Begin() { Refuse(); }
BidirectionalIterator<Entry_EX> CompositeDictionaryRep_EX::End() { Refuse(); }
BidirectionalIterator<Entry_EX> CompositeDictionaryRep_EX::Find(const Entry_EX&) { Refuse(); }
Entry_EX CompositeDictionaryRep_EX::AddEntry(std::string_view) { Refuse(); }
void CompositeDictionaryRep_EX::RemoveEntry(const Entry_EX&) { Refuse(); }

void RewritingCompositeDictionaryRep_XX::SetRecordSources(bool on)
{
    // The flag only answers RecordsSources; the members do the recording, so both must be set
    // together.
    recordSources_ = on;
    for (const auto& member : Members())
        RewritingMember(member).SetRecording(on);
}

Entry_EX RewritingCompositeDictionaryRep_XX::GetSourceEntry(const Entry_EX& entry) const
{
    for (const auto& member : Members()) {
        const RewritingDictionary_EX_Rep& rewriting = RewritingMember(member);
        // Ownership is asked first because only the rewriting dictionary that made an entry can
        // tell its source. An entry that no member owns ends in the exception below.
        if (rewriting.OwnsEntry(entry))
            return rewriting.GetSourceEntry(entry);
    }
    throw std::logic_error("the entry comes from no member of the composite");
}

bool RewritingCompositeDictionaryRep_XX::NeedsRenewal() const
{
    // One member in need is enough, and a composite without members never needs renewal.
    return std::any_of(Members().begin(), Members().end(),
                       [](const Dictionary_EX& member) { return RewritingMember(member).NeedsRenewal(); });
}

Dictionary_EX NewComposite(std::vector<Dictionary_EX> dictionaries)
{
    return Dictionary_EX(new CompositeDictionaryRep_EX(std::move(dictionaries)));
}

Dictionary_EX NewRewritingComposite(const std::vector<Dictionary_EX>& dictionaries)
{
    std::vector<Dictionary_EX> members;
    members.reserve(dictionaries.size());
    // The order of the dictionaries is kept, since it decides whose entries a look-up yields
    // first.
    for (const auto& dictionary : dictionaries)
        members.push_back(NewRewritingDictionary(dictionary));
    return Dictionary_EX(new RewritingCompositeDictionaryRep_XX(std::move(members)));
}

void SetRecordSources(const Dictionary_EX& composite, bool on)
{
    dynamic_cast<RewritingCompositeDictionaryRep_XX&>(*composite.GetRep()).SetRecordSources(on);
}

bool NeedsRenewal(const Dictionary_EX& composite)
{
    return dynamic_cast<const RewritingCompositeDictionaryRep_XX&>(*composite.GetRep()).NeedsRenewal();
}

Entry_EX GetSourceEntry(const Dictionary_EX& composite, const Entry_EX& entry)
{
    return dynamic_cast<const RewritingCompositeDictionaryRep_XX&>(*composite.GetRep()).GetSourceEntry(entry);
}

} // namespace enja
