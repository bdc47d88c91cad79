/*
 * Turns dictionary questions into look-ups that the engine answers through callbacks, and gathers
 * the answers into plain results. Both public look-up methods build sessions and hand them to Run,
 * which publishes them for Interrupt, starts them, waits for them against one shared bound and
 * reports which finished. Interrupt may come from another thread, so the list of current sessions
 * is guarded by a mutex.
 */
#include "termextract/EngineSegmentLookup.h"

#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"

#include <algorithm>

namespace termextract {

// The stop flag and the timer are held by reference and must outlive this object.
EngineSegmentLookup::EngineSegmentLookup(IUnknown* engine, IDispatch* preferences, std::string languagePair,
                                         bool learning, const std::atomic<bool>& stop, LookupTimer& timer)
    : engine_(engine), preferences_(preferences), languagePair_(std::make_shared<const std::string>(std::move(languagePair))), learning_(learning),
      stop_(stop), timer_(timer)
{
}

com::ComPtr<IDictionaryBrowsing_Lookup> EngineSegmentLookup::Browsing()
{
    // The browsing object serves every look-up of the run: the preferences do not change.
    if (browsing_ || !engine_)
        return browsing_;
    // A failure on the way leaves browsing_ null, so the next look-up tries again from the start.
    com::ComPtr<IDictionaryBrowsingFinder> finder;
    if (FAILED(engine_.As(&finder)) || !finder)
        return nullptr;
    com::ComPtr<IDispatch> browsing;
    if (FAILED(finder->GetDictionaryBrowsingInterface(preferences_.Get(), browsing.ReleaseAndGetAddressOf())) ||
        !browsing)
        return nullptr;
    if (FAILED(browsing.As(&browsing_)))
        browsing_.Reset();
    return browsing_;
}

bool EngineSegmentLookup::LookupSegment(std::u16string_view segment, std::u16string_view partOfSpeech,
                                        bool stopAtFirst, LookupFindings& findings)
{
    const com::ComPtr<IDictionaryBrowsing_Lookup> browsing = Browsing();
    if (!browsing)
        return false;
    LookupQuestion question{std::u16string(segment), std::u16string(partOfSpeech), languagePair_, learning_,
                            stopAtFirst};
    // The caller's noun number goes into the session and is copied back below, while the entries
    // are appended, so one findings object can gather several look-ups. A look-up that does not
    // finish leaves it untouched.
    const auto session = std::make_shared<LookupSession>(std::move(question), findings.nounNumber);
    if (!Run(*browsing, {session}).front())
        return false;
    const LookupFindings& found = session->Findings();
    findings.nounNumber = found.nounNumber;
    findings.entries.insert(findings.entries.end(), found.entries.begin(), found.entries.end());
    return true;
}

// An empty answer means that the look-up was not made or did not finish; false means that it
// finished without an entry. For 300 segments the batches cover 0 to 127, 128 to 255 and 256 to
// 299, and a stop request between batches leaves the rest empty.
std::vector<std::optional<bool>> EngineSegmentLookup::FindUnderAnyPartOfSpeech(
    const std::vector<std::u16string_view>& segments)
{
    std::vector<std::optional<bool>> answers(segments.size());
    const com::ComPtr<IDictionaryBrowsing_Lookup> browsing = Browsing();
    for (std::size_t first = 0; browsing && first < segments.size() && !stop_.load(); first += kLookupsTogether) {
        const std::size_t end = std::min(segments.size(), first + kLookupsTogether);
        batch_.clear();
        for (std::size_t i = first; i < end; ++i)
            batch_.push_back(
                std::make_shared<LookupSession>(LookupQuestion{std::u16string(segments[i]), u"AnyPOS", languagePair_, learning_, true}, 0));
        const std::vector<bool> finished = Run(*browsing, batch_);
        // Position i of the batch is segment first + i: in the second batch, i = 2 fills answer
        // 130.
        for (std::size_t i = 0; i < batch_.size(); ++i)
            if (finished[i])
                answers[first + i] = !batch_[i]->Findings().entries.empty();
    }
    // Drops the last batch's sessions but keeps the list's storage for the next call.
    batch_.clear();
    return answers;
}

std::vector<bool> EngineSegmentLookup::Run(IDictionaryBrowsing_Lookup& browsing,
                                           const std::vector<std::shared_ptr<LookupSession>>& sessions)
{
    {
        // The sessions are published before the first one starts, so an Interrupt that arrives
        // while others are still being started reaches them all.
        const std::lock_guard lock(currentMutex_);
        current_.assign(sessions.begin(), sessions.end());
    }
    std::vector<bool> started;
    for (const std::shared_ptr<LookupSession>& session : sessions)
        started.push_back(Start(browsing, session));
    // A session whose start failed counts as done, since waiting for its answer would use up the
    // whole bound.
    const auto allFinished = [&] {
        for (std::size_t i = 0; i < sessions.size(); ++i)
            if (started[i] && !sessions[i]->Finished())
                return false;
        return true;
    };
    // An engine in another process calls back on its connection: this thread reads it while
    // it waits, so the engine's calls run here rather than being handed over from another
    // thread. A stop request is seen within a slice. Whatever that wait leaves (an engine in
    // this process, another thread reading the connection) each session's own wait covers,
    // with what is left of the bound.
    const auto begin = std::chrono::steady_clock::now();
    com::ServeCallsFrom(&browsing, [&] { return allFinished() || stop_.load(); }, kLookupBound, kStopSlice);
    std::vector<bool> finished;
    // The sessions share one bound rather than having one each: if 45000 ms are spent, the next
    // wait gets 15000 ms, and once the bound is used up it gets 0, not a negative time.
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
        const std::chrono::milliseconds left = started[i] ? std::max(kLookupBound - spent, std::chrono::milliseconds(0))
                                                          : std::chrono::milliseconds(0);
        // Wait stands first so that it runs for each session, even one that failed to start; the
        // start result then makes that one unfinished.
        finished.push_back(sessions[i]->Wait(timer_, left, stop_) && started[i]);
    }
    waited_ += std::chrono::steady_clock::now() - begin;
    {
        const std::lock_guard lock(currentMutex_);
        current_.clear();
    }
    return finished;
}

// The result tells only whether the engine took the call; the entries arrive through the callback,
// which shares the session.
bool EngineSegmentLookup::Start(IDictionaryBrowsing_Lookup& browsing, const std::shared_ptr<LookupSession>& session)
{
    const auto callback = TermLookupCallback::Create(session);
    const com::Bstr text(session->Question().segment);
    const bool anyPOS = session->Question().partOfSpeech == anyPartOfSpeech_.View();
    std::optional<com::Bstr> otherPOS;
    // Other parts of speech need a string of their own, which lives until the call returns; the
    // common one is reused.
    if (!anyPOS)
        otherPOS.emplace(session->Question().partOfSpeech);
    ++lookupsMade_;
    BSTR lookupPOS = anyPOS ? anyPartOfSpeech_.Get() : otherPOS->Get();
    return SUCCEEDED(browsing.Lookup(text.Get(), lookupOn_.Get(), lookupMode_.Get(), lookupPOS,
                                     static_cast<IDictionaryBrowsingLookupResultCallback*>(callback.Get())));
}

// Waking only makes the waits look at the stop flag again, so the flag has to be set first, as
// FrequencyJob::Abort does.
void EngineSegmentLookup::Interrupt()
{
    const std::lock_guard lock(currentMutex_);
    for (const std::shared_ptr<LookupSession>& session : current_)
        session->Wake();
}

} // namespace termextract
