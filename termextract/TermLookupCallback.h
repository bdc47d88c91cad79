// One dictionary look-up shared between the run's thread, which waits for it, and the
// engine's thread, which hands each entry found to the look-up's callback object and ends
// with a null item. Once the run stops waiting (the look-up ended, was stopped or ran past
// its bound) the callback answers every later item with E_ABORT and records nothing.
#pragma once

#include "termextract/LookupEntry.h"
#include "termextract/LookupTimer.h"

#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/ComObject.h"

#include <atomic>
#include <memory>
#include <string>

namespace termextract {

// What one look-up asks.
struct LookupQuestion {
    std::u16string segment;
    std::u16string partOfSpeech;
    // Shared by the look-ups of a run.
    std::shared_ptr<const std::string> languagePair;
    bool learning = false;
    bool stopAtFirst = true;
};

class LookupSession {
public:
    LookupSession(LookupQuestion question, unsigned char nounNumber);

    // The engine's side: judges one item; true when the look-up should stop.
    bool Take(IDispatch* item);
    void Finish();

    // The run's side: waits until the look-up finished, `stop` is set or `bound` passed;
    // returns whether it finished. The session then takes no more items.
    bool Wait(LookupTimer& timer, std::chrono::milliseconds bound, const std::atomic<bool>& stop);
    // Wakes a waiting Wait to look at the stop request again.
    void Wake();
    // Whether the engine's closing call has come; never waits, so that a thread that serves
    // the engine's calls may ask while another thread judges an item.
    bool Finished() const { return finished_.load(std::memory_order_acquire); }
    const LookupQuestion& Question() const { return question_; }
    // The findings, once Wait has returned.
    const LookupFindings& Findings() const { return findings_; }

private:
    const LookupQuestion question_;
    std::mutex mutex_;
    std::condition_variable signal_;
    std::atomic<bool> finished_ = false;
    bool closed_ = false;
    LookupFindings findings_;
};

class TermLookupCallback final : public com::ComObject<TermLookupCallback, IDictionaryBrowsingLookupResultCallback> {
public:
    explicit TermLookupCallback(std::shared_ptr<LookupSession> session) : session_(std::move(session)) {}

    IDictionaryBrowsingLookupResultCallback_METHODS

private:
    std::shared_ptr<LookupSession> session_;
};

} // namespace termextract
