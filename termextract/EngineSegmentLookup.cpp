#include "termextract/EngineSegmentLookup.h"

#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"

#include <algorithm>

namespace termextract {

EngineSegmentLookup::EngineSegmentLookup(IUnknown* engine, IDispatch* preferences, std::string languagePair,
                                         bool learning, const std::atomic<bool>& stop, LookupTimer& timer)
    : engine_(engine), preferences_(preferences), languagePair_(std::move(languagePair)), learning_(learning),
      stop_(stop), timer_(timer)
{
}

com::ComPtr<IDictionaryBrowsing_Lookup> EngineSegmentLookup::Browsing()
{
    // The browsing object serves every look-up of the run: the preferences do not change.
    if (browsing_ || !engine_)
        return browsing_;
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
    const auto session = std::make_shared<LookupSession>(std::move(question), findings.nounNumber);
    {
        const std::lock_guard lock(currentMutex_);
        current_ = session;
    }
    const bool completed = Run(*browsing, session, segment, partOfSpeech);
    {
        const std::lock_guard lock(currentMutex_);
        current_.reset();
    }
    if (!completed)
        return false;
    const LookupFindings& found = session->Findings();
    findings.nounNumber = found.nounNumber;
    findings.entries.insert(findings.entries.end(), found.entries.begin(), found.entries.end());
    return true;
}

bool EngineSegmentLookup::Run(IDictionaryBrowsing_Lookup& browsing, const std::shared_ptr<LookupSession>& session,
                              std::u16string_view segment, std::u16string_view partOfSpeech)
{
    const auto callback = TermLookupCallback::Create(session);
    const com::Bstr text(segment);
    const com::Bstr lookupOn(u"SourceText");
    const com::Bstr lookupMode(u"ExactMatch");
    const com::Bstr lookupPOS(partOfSpeech);
    ++lookupsMade_;
    if (FAILED(browsing.Lookup(text.Get(), lookupOn.Get(), lookupMode.Get(), lookupPOS.Get(),
                               static_cast<IDictionaryBrowsingLookupResultCallback*>(callback.Get()))))
        return false;
    // An engine in another process calls back on its connection: this thread reads it while
    // it waits, so the engine's calls run here rather than being handed over from another
    // thread. A stop request is seen within a slice. Whatever that wait leaves (an engine in
    // this process, another thread reading the connection) the session's own wait covers,
    // with what is left of the bound.
    const auto start = std::chrono::steady_clock::now();
    com::ServeCallsFrom(&browsing, [&] { return session->Finished() || stop_.load(); }, kLookupBound, kStopSlice);
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    const bool finished = session->Wait(timer_, std::max(kLookupBound - spent, std::chrono::milliseconds(0)), stop_);
    waited_ += std::chrono::steady_clock::now() - start;
    return finished;
}

void EngineSegmentLookup::Interrupt()
{
    const std::lock_guard lock(currentMutex_);
    if (current_)
        current_->Wake();
}

} // namespace termextract
