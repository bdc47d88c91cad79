/*
 * Carries the engine's entries from its callback to the thread that waits for the look-up.
 * LookupResult passes each item to Take, which judges it under the session's mutex, and turns a
 * null item into Finish, which wakes Wait. Wait closes the session before it lets the mutex go, so
 * the findings no longer change once it has returned.
 */
#include "termextract/TermLookupCallback.h"

#include "common/services/DictionaryLookupResultEntryRef.h"

namespace termextract {

namespace {

// An engine's entry object as the entry judgement reads it.
class EntryObjectView final : public LookupEntryView {
public:
    explicit EntryObjectView(IDispatch* item) : entry_(item) {}

    bool IsEntry() const override { return static_cast<bool>(entry_); }
    std::u16string PartOfSpeech() const override { return entry_.GetSourcePartOfSpeech(); }
    std::u16string SubPartOfSpeech() const override { return entry_.GetSourceSubPartOfSpeech(); }
    std::vector<std::u16string> Forms(std::u16string_view inflectionName) const override
    {
        return entry_.GetSourceInflection(inflectionName);
    }
    std::optional<float> LearningCount(std::u16string_view formsKey) const override
    {
        try {
            return client::GetLearningCount(entry_, formsKey);
        } catch (HRESULT hr) {
            // A missing interface means that the entry has no learning data; other failures go on
            // to LookupResult, which ends the look-up.
            if (hr == E_NOINTERFACE)
                return std::nullopt;
            throw;
        }
    }

private:
    client::DictionaryLookupResultEntryRef entry_;
};

} // namespace

LookupSession::LookupSession(LookupQuestion question, unsigned char nounNumber) : question_(std::move(question))
{
    findings_.nounNumber = nounNumber;
}

bool LookupSession::Take(IDispatch* item)
{
    const std::lock_guard lock(mutex_);
    if (closed_)
        return true;
    const EntryObjectView view(item);
    return AcceptLookupEntry(view, question_.segment, question_.partOfSpeech, *question_.languagePair,
                             question_.learning, question_.stopAtFirst, findings_);
}

void LookupSession::Finish()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so that the change cannot fall between a waiter's test and its
        // sleep, where the notification would be lost.
        finished_.store(true, std::memory_order_release);
    }
    signal_.notify_all();
}

bool LookupSession::Wait(LookupTimer& timer, std::chrono::milliseconds bound, const std::atomic<bool>& stop)
{
    std::unique_lock lock(mutex_);
    timer.Wait(signal_, lock, [&] { return finished_ || stop.load(); }, bound);
    closed_ = true;
    return finished_;
}

void LookupSession::Wake()
{
    // Taking the lock orders the wake after a waiter's test of the stop request.
    { const std::lock_guard lock(mutex_); }
    signal_.notify_all();
}

HRESULT TermLookupCallback::LookupResult(IDispatch* nextItem)
{
    if (nextItem == nullptr) {
        session_->Finish();
        return S_OK;
    }
    try {
        return session_->Take(nextItem) ? E_ABORT : S_OK;
    } catch (...) {
        // No exception may cross into the engine's call; finishing here lets the waiting thread go
        // on at once instead of waiting out its bound.
        session_->Finish();
        return E_ABORT;
    }
}

} // namespace termextract
