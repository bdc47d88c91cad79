#include "engine/enja/dict/RewritingDictionary.h"

#include "engine/enja/dict/AnalysisRules.h"
#include "engine/enja/dict/RecycledBlocks.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace enja {

// A look-up being remembered: what it gave so far, and the callback it tells whether
// longer entries may exist, which it passes on.
struct PendingLookUp : MaybeAnyLongerCallback {
    explicit PendingLookUp(MaybeAnyLongerCallback* next) : next(next) {}
    void MaybeAnyLonger() override
    {
        result.maybeLonger = true;
        if (next)
            next->MaybeAnyLonger();
    }

    MaybeAnyLongerCallback* next;
    RememberedLookUp result;
};

namespace {

// The pending look-up of an iterator. A copy of the iterator shares it, for the rule sets
// that keep the callback, but does not add to it: only the original remembers.
class PendingSlot {
public:
    PendingSlot() = default;
    explicit PendingSlot(std::shared_ptr<PendingLookUp> pending)
        : pending_(std::move(pending)), owner_(pending_ != nullptr)
    {
    }
    PendingSlot(const PendingSlot& other) : pending_(other.pending_) {}
    PendingSlot& operator=(const PendingSlot&) = delete;

    // What the rule sets and the wrapped dictionary tell: the pending look-up, else the
    // caller's callback.
    MaybeAnyLongerCallback* Callback(MaybeAnyLongerCallback* callback) const
    {
        return pending_ ? pending_.get() : callback;
    }
    void Add(const Entry_EX& entry, const Entry_EX& source)
    {
        if (!owner_)
            return;
        pending_->result.entries.push_back(entry);
        pending_->result.sources.push_back(source);
    }
    // The finished look-up to keep, once; null for a copy or a second time.
    std::shared_ptr<const RememberedLookUp> Finish()
    {
        if (!std::exchange(owner_, false))
            return nullptr;
        return std::shared_ptr<const RememberedLookUp>(pending_, &pending_->result);
    }
    // The pending look-up, which the slot no longer holds.
    std::shared_ptr<PendingLookUp> Release()
    {
        owner_ = false;
        return std::move(pending_);
    }

private:
    std::shared_ptr<PendingLookUp> pending_;
    bool owner_ = false;
};

// The entries of a remembered look-up, in order. It keeps the rewriting dictionary, and
// so the dictionaries its entries belong to, alive. One is made for every look-up answered
// from memory, and few live at once: their memory is recycled.
class RememberedIteratorRep : public ForwardIteratorRep_<Entry_EX>, public RecycledMemory<RememberedIteratorRep, 16> {
public:
    RememberedIteratorRep(Dictionary_EX dictionary, std::shared_ptr<const RememberedLookUp> lookUp)
        : dictionary_(std::move(dictionary)), lookUp_(std::move(lookUp))
    {
    }

    RememberedIteratorRep* Clone() const override { return new RememberedIteratorRep(*this); }
    Entry_EX Current() const override
    {
        if (AtEnd())
            throw std::logic_error("the iterator is at its end");
        return lookUp_->entries[next_];
    }
    void Advance() override
    {
        if (!AtEnd())
            ++next_;
    }
    bool Equals(const ForwardIteratorRep_<Entry_EX>&) const override { return false; }
    bool AtEnd() const override { return next_ == lookUp_->entries.size(); }

private:
    Dictionary_EX dictionary_;
    std::shared_ptr<const RememberedLookUp> lookUp_;
    std::size_t next_ = 0;
};

// The entries of one look-up: the text passes through the rule sets depth first, each
// rewritten text of the last rule set is looked up in the wrapped dictionary, and the
// entries found come through the acceptors of the texts that led to them. Frame 0 holds
// the text itself; frame d walks rule set d - 1 over the current text of frame d - 1.
// One is made and let go for every look-up that is not remembered, and only a few live at
// a time: their memory is recycled.
class EntryResultIteratorRep : public ForwardIteratorRep_<Entry_EX>,
                               public RecycledMemory<EntryResultIteratorRep, 16> {
public:
    // A look-up begun under a stamp is remembered when it runs to its end.
    EntryResultIteratorRep(const RewritingDictionary_EX_Rep& dictionary, std::shared_ptr<RewritingLookUpShared> shared,
                           std::shared_ptr<EntrySourceMap> sourceMap, std::string_view text,
                           MaybeAnyLongerCallback* callback, std::optional<LookUpStamp> stamp)
        : wrapped_(dictionary.Wrapped()),
          temporary_(dictionary.Temporary()),
          shared_(std::move(shared)),
          sourceMap_(std::move(sourceMap)),
          callback_(callback),
          stamp_(stamp),
          pending_(stamp_ ? shared_->pool.TakePending(callback) : nullptr),
          state_(shared_->pool.Take(shared_->walkers.size() + 1))
    {
        state_.frames[0].text = text;
        FindNext();
    }
    EntryResultIteratorRep(const EntryResultIteratorRep&) = default;
    EntryResultIteratorRep& operator=(const EntryResultIteratorRep&) = delete;
    ~EntryResultIteratorRep() override
    {
        shared_->pool.GivePending(pending_.Release());
        shared_->pool.Give(std::move(state_));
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
    RuleSetRep_& RuleSetOf(std::size_t frame) { return *shared_->walkers[frame - 1]; }

    // Walks on until an entry is taken or the search is over. Going back to the frame
    // before, the most frequent step, is taken here rather than in a call of its own.
    void FindNext()
    {
        for (;;) {
            if (looking_) {
                if (TakeFound())
                    return;
            } else if (topHasText_) {
                Descend();
            } else if (top_ > 0) {
                --top_;
                topHasText_ = NextText(top_);
            } else {
                Remember();
                return;
            }
        }
    }

    // Keeps the finished look-up when nothing it depends on changed while it ran. Whether
    // it is worth keeping is asked first: it is cheaper than the stamp.
    void Remember()
    {
        std::shared_ptr<const RememberedLookUp> finished = pending_.Finish();
        const std::string& text = state_.frames[0].text;
        if (finished && RememberedLookUps::IsWorthKeeping(text, *finished) && StampOf(wrapped_) == stamp_)
            shared_->remembered.Remember(text, *stamp_, std::move(finished));
    }

    // Offers the entry the look-up shows to the acceptors; true when one was taken.
    bool TakeFound()
    {
        if (nextFound_ == state_.found.size()) {
            looking_ = false;
            topHasText_ = NextText(top_);
            return false;
        }
        const Entry_EX found = state_.found[nextFound_++];
        Entry_EX entry = found;
        bool accepted = true;
        for (std::size_t frame = top_; frame > 0 && accepted; --frame)
            accepted = RuleSetOf(frame).Accept(state_.frames[frame], entry, temporary_);
        if (accepted) {
            for (std::size_t frame = top_; frame > 0; --frame)
                RuleSetOf(frame).NoteAccepted(state_.frames[frame]);
            current_ = entry;
            if (sourceMap_ && !entry.IsSameEntry(found))
                sourceMap_->Record(entry, found);
            pending_.Add(entry, found);
        }
        return accepted;
    }

    // Moves one step along the rule sets from the newest frame's text: looks it up when
    // every rule set has rewritten it, else starts the next rule set's walk over it.
    void Descend()
    {
        if (top_ == shared_->walkers.size()) {
            state_.found.clear();
            nextFound_ = 0;
            wrapped_.CollectByText(state_.frames[top_].text, pending_.Callback(callback_), state_.found);
            looking_ = true;
            return;
        }
        RuleWalkFrame& frame = state_.frames[++top_];
        frame.input = state_.frames[top_ - 1].text;
        frame.position = 0;
        frame.done = false;
        frame.partCount = 0;
        frame.results.reset();
        topHasText_ = RuleSetOf(top_).Start(frame, pending_.Callback(callback_));
    }

    // Moves the frame to its next text; false when it has none (frame 0 has one only).
    bool NextText(std::size_t frame) { return frame > 0 && RuleSetOf(frame).Next(state_.frames[frame]); }

    Dictionary_EX wrapped_;
    Dictionary_EX temporary_;
    // The dictionary's own rule sets (held alone, they are walked without being cloned),
    // where a look-up that runs to its end is remembered, and the states' pool.
    std::shared_ptr<RewritingLookUpShared> shared_;
    std::shared_ptr<EntrySourceMap> sourceMap_;
    MaybeAnyLongerCallback* callback_;
    // The stamp the look-up was begun under; none when the wrapped dictionary cannot tell
    // its changes, and then it is not remembered.
    std::optional<LookUpStamp> stamp_;
    PendingSlot pending_;
    // The frames, and the entries found for the newest frame's text, offered while
    // looking_ from nextFound_ on.
    RewritingLookUpState state_;
    std::size_t nextFound_ = 0;
    bool looking_ = false;
    std::size_t top_ = 0; // the newest frame
    bool topHasText_ = true;
    std::optional<Entry_EX> current_;
};

} // namespace

RewritingLookUpShared::RewritingLookUpShared(std::vector<RuleSet> sets) : ruleSets(std::move(sets))
{
    walkers.reserve(ruleSets.size());
    for (RuleSet& set : ruleSets)
        walkers.push_back(&set.Walker());
}

RuleWalkFramePool::RuleWalkFramePool()
{
    free_.reserve(kKept);
    freePending_.reserve(kKept);
}

RuleWalkFramePool::~RuleWalkFramePool() = default;

RewritingLookUpState RuleWalkFramePool::Take(std::size_t frameCount)
{
    RewritingLookUpState state;
    if (!free_.empty()) {
        state = std::move(free_.back());
        free_.pop_back();
    }
    if (state.frames.size() < frameCount)
        state.frames.resize(frameCount);
    return state;
}

void RuleWalkFramePool::Give(RewritingLookUpState state)
{
    state.found.clear();
    if (!state.frames.empty() && free_.size() < kKept)
        free_.push_back(std::move(state));
}

std::shared_ptr<PendingLookUp> RuleWalkFramePool::TakePending(MaybeAnyLongerCallback* next)
{
    if (freePending_.empty())
        return std::make_shared<PendingLookUp>(next);
    std::shared_ptr<PendingLookUp> pending = std::move(freePending_.back());
    freePending_.pop_back();
    pending->next = next;
    return pending;
}

// A pending look-up held elsewhere too may still be read (a remembered look-up) or told
// (a rule set of an iterator's copy keeps its callback), so only one held here alone is
// emptied and reused.
void RuleWalkFramePool::GivePending(std::shared_ptr<PendingLookUp> pending)
{
    if (!pending || pending.use_count() != 1 || freePending_.size() >= kKept)
        return;
    pending->result.entries.clear();
    pending->result.sources.clear();
    pending->result.maybeLonger = false;
    freePending_.push_back(std::move(pending));
}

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
      shared_(std::make_shared<RewritingLookUpShared>(std::move(ruleSets)))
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
    const std::string_view key(text, length);
    const std::optional<LookUpStamp> stamp = StampOf(wrapped_);
    if (stamp) {
        Renew(*stamp);
        if (std::shared_ptr<const RememberedLookUp> remembered = shared_->remembered.Find(key))
            return Replay(std::move(remembered), callback);
    }
    return ForwardIterator<Entry_EX>(new EntryResultIteratorRep(*this, shared_, sourceMap_, key, callback, stamp));
}

void RewritingDictionary_EX_Rep::Renew(const LookUpStamp& stamp)
{
    if (!shared_->remembered.Renew(stamp) || temporary_.GetRep()->ChangeSerial() == std::uint64_t{0})
        return;
    retired_.push_back(std::exchange(temporary_, Dictionary_EX::NewTemporaryDictionary()));
    temporary_.SetId(wrapped_.GetId());
}

ForwardIterator<Entry_EX> RewritingDictionary_EX_Rep::Replay(std::shared_ptr<const RememberedLookUp> lookUp,
                                                             MaybeAnyLongerCallback* callback)
{
    if (lookUp->maybeLonger && callback)
        callback->MaybeAnyLonger();
    if (sourceMap_) {
        for (std::size_t i = 0; i < lookUp->entries.size(); ++i) {
            if (!lookUp->entries[i].IsSameEntry(lookUp->sources[i]))
                sourceMap_->Record(lookUp->entries[i], lookUp->sources[i]);
        }
    }
    return ForwardIterator<Entry_EX>(new RememberedIteratorRep(Dictionary_EX(this), std::move(lookUp)));
}

ForwardIterator<Entry_EX> RewritingDictionary_EX_Rep::LookupByPrefix(std::string_view) { Refuse(); }

DictionaryInterface_* RewritingDictionary_EX_Rep::GetInterface(const char* name)
{
    const std::string_view wanted(name);
    if (wanted == "DictionaryLearningInterface")
        return nullptr;
    if (wanted == LowerCaseWordsList::kName)
        return GetLowerCaseWordsInterface();
    if (wanted == CannotBeginSentList::kName)
        return GetCannotBeginSentInterface();
    if (wanted == CannotEndSentList::kName)
        return GetCannotEndSentInterface();
    if (wanted == CanUseUpPeriodList::kName)
        return GetCanUseUpPeriodInterface();
    if (wanted == SingleWordsWithPeriodsList::kName)
        return GetSingleWordsWithPeriodsInterface();
    return wrapped_.GetInterface(name);
}

namespace {

// The lookup kept in the slot, made over the dictionary on first request.
template <class Lookup>
Lookup* Kept(std::unique_ptr<Lookup>& slot, DictionaryRep_EX* dictionary)
{
    if (!slot)
        slot = std::make_unique<Lookup>(dictionary);
    return slot.get();
}

} // namespace

AlmightyIdiomInterface_* RewritingDictionary_EX_Rep::GetAlmightyIdiomInterface()
{
    return wrapped_.GetAlmightyIdiomInterface();
}

CannotBeginSentInterface_* RewritingDictionary_EX_Rep::GetCannotBeginSentInterface()
{
    return Kept(cannotBeginSent_, this);
}

CannotEndSentInterface_* RewritingDictionary_EX_Rep::GetCannotEndSentInterface()
{
    return Kept(cannotEndSent_, this);
}

CannotBeginAndEndSentInterface_* RewritingDictionary_EX_Rep::GetCannotBeginAndEndSentInterface()
{
    return wrapped_.GetCannotBeginAndEndSentInterface();
}

CanUseUpPeriodInterface_* RewritingDictionary_EX_Rep::GetCanUseUpPeriodInterface()
{
    return Kept(canUseUpPeriod_, this);
}

SingleWordsWithPeriodsInterface_* RewritingDictionary_EX_Rep::GetSingleWordsWithPeriodsInterface()
{
    return Kept(singleWordsWithPeriods_, this);
}

LowerCaseWordsInterface_* RewritingDictionary_EX_Rep::GetLowerCaseWordsInterface()
{
    return Kept(lowerCaseWords_, this);
}

GrammaticalFormWordsInterface_* RewritingDictionary_EX_Rep::GetGrammaticalFormWordsInterface()
{
    return wrapped_.GetGrammaticalFormWordsInterface();
}

BidirectionalIterator<Entry_EX> RewritingDictionary_EX_Rep::Begin() { Refuse(); }
BidirectionalIterator<Entry_EX> RewritingDictionary_EX_Rep::End() { Refuse(); }
BidirectionalIterator<Entry_EX> RewritingDictionary_EX_Rep::Find(const Entry_EX&) { Refuse(); }
Entry_EX RewritingDictionary_EX_Rep::AddEntry(std::string_view) { Refuse(); }
void RewritingDictionary_EX_Rep::RemoveEntry(const Entry_EX&) { Refuse(); }

bool RewritingDictionary_EX_Rep::OwnsEntry(const Entry_EX& entry) const
{
    const DictionaryRep_EX* holder = entry.GetDictionary().GetRep();
    const auto holds = [holder](const Dictionary_EX& dictionary) { return dictionary.GetRep() == holder; };
    return holds(wrapped_) || holds(temporary_) || std::any_of(retired_.begin(), retired_.end(), holds);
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

bool RewritingDictionary_EX_Rep::NeedsRenewal() const
{
    return shared_->remembered.Size() >= RememberedLookUps::kMostTexts || !retired_.empty();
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
