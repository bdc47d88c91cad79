#include "engine/enja/dict/RewritingDictionary.h"

#include "engine/enja/dict/AnalysisRules.h"
#include "engine/enja/dict/TrivialAcceptors.h"

#include <optional>
#include <stdexcept>

namespace enja {

namespace {

// The entries of one look-up: the text passes through the rule sets depth first, each
// rewritten text of the last rule set is looked up in the wrapped dictionary, and the
// entries found come through the acceptors of the texts that led to them.
class EntryResultIteratorRep : public ForwardIteratorRep_<Entry_EX> {
public:
    EntryResultIteratorRep(const RewritingDictionary_EX_Rep& dictionary, std::shared_ptr<std::vector<RuleSet>> ruleSets,
                           std::shared_ptr<EntrySourceMap> sourceMap, std::string_view text,
                           MaybeAnyLongerCallback* callback)
        : wrapped_(dictionary.Wrapped()),
          temporary_(dictionary.Temporary()),
          ruleSets_(std::move(ruleSets)),
          sourceMap_(std::move(sourceMap)),
          callback_(callback)
    {
        stack_.reserve(ruleSets_->size() + 1);
        stack_.push_back(ForwardIterator<RuleApplicationResult>(
            new SingleEltForwardIteratorRep_<RuleApplicationResult>(*RuleApplicationResult::Make(text, TrivialEntryAcceptor()))));
        FindNext();
    }

    EntryResultIteratorRep* Clone() const override { return new EntryResultIteratorRep(*this); }
    Entry_EX Current() const override
    {
        if (!current_)
            throw std::logic_error("the iterator is at its end");
        return *current_;
    }
    void Advance() override
    {
        current_.reset();
        FindNext();
    }
    bool Equals(const ForwardIteratorRep_<Entry_EX>&) const override { return false; }
    bool AtEnd() const override { return !current_; }

private:
    EntryResultIteratorRep(const EntryResultIteratorRep&) = default;

    void FindNext()
    {
        for (;;) {
            if (lookup_) {
                if (TakeFound())
                    return;
            } else if (!Descend()) {
                return;
            }
        }
    }

    // Offers the entry the look-up shows to the acceptors; true when one was taken.
    bool TakeFound()
    {
        if (lookup_->AtEnd()) {
            lookup_.reset();
            stack_.back().Advance();
            return false;
        }
        const Entry_EX found = lookup_->Current();
        Entry_EX entry = found;
        bool accepted = true;
        for (auto level = stack_.rbegin(); level != stack_.rend() && accepted; ++level)
            accepted = level->Current().Acceptor().Accept(entry, temporary_);
        if (accepted) {
            for (auto level = stack_.rbegin(); level != stack_.rend(); ++level)
                level->Current().Acceptor().NoteAccepted();
            current_ = entry;
            if (sourceMap_ && !entry.IsSameEntry(found))
                sourceMap_->Record(entry, found);
        }
        lookup_->Advance();
        return accepted;
    }

    // Moves one step along the rule sets; false when the search is over.
    bool Descend()
    {
        ForwardIterator<RuleApplicationResult>& newest = stack_.back();
        if (newest.AtEnd()) {
            if (stack_.size() == 1)
                return false;
            stack_.pop_back();
            stack_.back().Advance();
            return true;
        }
        const RuleApplicationResult result = newest.Current();
        const std::size_t depth = stack_.size() - 1;
        if (depth == ruleSets_->size())
            lookup_.emplace(wrapped_.LookupByText(result.Text(), callback_));
        else
            stack_.push_back((*ruleSets_)[depth].Apply(result.Text().c_str(), callback_));
        return true;
    }

    Dictionary_EX wrapped_;
    Dictionary_EX temporary_;
    // The dictionary's own rule sets: held alone, they are applied without being cloned.
    std::shared_ptr<std::vector<RuleSet>> ruleSets_;
    std::shared_ptr<EntrySourceMap> sourceMap_;
    MaybeAnyLongerCallback* callback_;
    std::vector<ForwardIterator<RuleApplicationResult>> stack_; // newest last
    std::optional<ForwardIterator<Entry_EX>> lookup_;
    std::optional<Entry_EX> current_;
};

} // namespace

void EntrySourceMap::Record(const Entry_EX& derived, const Entry_EX& source)
{
    sources_.try_emplace(derived.GetRep(), derived, source);
}

const Entry_EX* EntrySourceMap::SourceOf(const Entry_EX& derived) const
{
    const auto found = sources_.find(derived.GetRep());
    return found == sources_.end() ? nullptr : &found->second.second;
}

RewritingDictionary_EX_Rep::RewritingDictionary_EX_Rep(Dictionary_EX wrapped, std::vector<RuleSet> ruleSets)
    : wrapped_(std::move(wrapped)),
      temporary_(Dictionary_EX::NewTemporaryDictionary()),
      ruleSets_(std::make_shared<std::vector<RuleSet>>(std::move(ruleSets)))
{
    temporary_.SetId(wrapped_.GetId());
}

RewritingDictionary_EX_Rep::~RewritingDictionary_EX_Rep() = default;

void RewritingDictionary_EX_Rep::Refuse() { throw NotSupportedOnDictionary(Dictionary_EX(this)); }

void RewritingDictionary_EX_Rep::SetId(WORD) { Refuse(); }
void RewritingDictionary_EX_Rep::SetAttributeBits(const AttributeBits&) { Refuse(); }

ForwardIterator<Entry_EX> RewritingDictionary_EX_Rep::LookupByText(const char* text, std::size_t length,
                                                                   MaybeAnyLongerCallback* callback)
{
    return ForwardIterator<Entry_EX>(
        new EntryResultIteratorRep(*this, ruleSets_, sourceMap_, std::string_view(text, length), callback));
}

ForwardIterator<Entry_EX> RewritingDictionary_EX_Rep::LookupByPrefix(std::string_view) { Refuse(); }

DictionaryInterface_* RewritingDictionary_EX_Rep::GetInterface(const char* name)
{
    const std::string_view wanted(name);
    if (wanted == "DictionaryLearningInterface")
        return nullptr;
    auto cached = [this](auto& slot) {
        using Lookup = typename std::decay_t<decltype(slot)>::element_type;
        if (!slot)
            slot = std::make_unique<Lookup>(this);
        return slot.get();
    };
    if (wanted == LowerCaseWordsList::kName)
        return cached(lowerCaseWords_);
    if (wanted == CannotBeginSentList::kName)
        return cached(cannotBeginSent_);
    if (wanted == CannotEndSentList::kName)
        return cached(cannotEndSent_);
    if (wanted == CanUseUpPeriodList::kName)
        return cached(canUseUpPeriod_);
    if (wanted == SingleWordsWithPeriodsList::kName)
        return cached(singleWordsWithPeriods_);
    return wrapped_.GetInterface(name);
}

BidirectionalIterator<Entry_EX> RewritingDictionary_EX_Rep::Begin() { Refuse(); }
BidirectionalIterator<Entry_EX> RewritingDictionary_EX_Rep::End() { Refuse(); }
BidirectionalIterator<Entry_EX> RewritingDictionary_EX_Rep::Find(const Entry_EX&) { Refuse(); }
Entry_EX RewritingDictionary_EX_Rep::AddEntry(std::string_view) { Refuse(); }
void RewritingDictionary_EX_Rep::RemoveEntry(const Entry_EX&) { Refuse(); }

bool RewritingDictionary_EX_Rep::OwnsEntry(const Entry_EX& entry) const
{
    const DictionaryRep_EX* holder = entry.GetDictionary().GetRep();
    return holder == wrapped_.GetRep() || holder == temporary_.GetRep();
}

Entry_EX RewritingDictionary_EX_Rep::GetSourceEntry(const Entry_EX& entry) const
{
    if (entry.GetDictionary().GetRep() == wrapped_.GetRep())
        return entry;
    const Entry_EX* source = sourceMap_ ? sourceMap_->SourceOf(entry) : nullptr;
    if (!source)
        throw std::logic_error("no source was recorded for the entry");
    return *source;
}

void RewritingDictionary_EX_Rep::SetRecording(bool on)
{
    if (!on)
        sourceMap_.reset();
    else if (!sourceMap_)
        sourceMap_ = std::make_shared<EntrySourceMap>();
}

Dictionary_EX NewRewritingDictionary(const Dictionary_EX& wrapped, std::vector<RuleSet> ruleSets)
{
    return Dictionary_EX(new RewritingDictionary_EX_Rep(wrapped, std::move(ruleSets)));
}

Dictionary_EX NewRewritingDictionary(const Dictionary_EX& wrapped)
{
    return NewRewritingDictionary(wrapped, InstalledAnalysisRules().RuleSetsFor(wrapped.GetId()));
}

} // namespace enja
