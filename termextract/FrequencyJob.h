// One term-extraction run on a worker thread of its own: it prepares the engine (the one the
// client handed in, marshalled to the thread, or the one serving the language pair), counts
// the runs of words of the text's sentences, then keeps the recurring runs that the engine's
// dictionary lets it cut into term segments. Other threads read its progress at any time and
// its terms and sentence starts once it finished normally.
#pragma once

#include "termextract/EngineSegmentLookup.h"
#include "termextract/LookupTimer.h"
#include "termextract/TermCounts.h"
#include "termextract/TermPhases.h"
#include "termextract/TermRecord.h"
#include "termextract/TermSettings.h"

#include "client/engine/SimpleOLECallThread.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace termextract {

struct FrequencyJobInputs {
    // Narrow names; an empty pair takes the engine's own.
    std::string languagePair;
    std::string styleName;
    std::vector<std::u16string> dictionaries;
    std::u16string source;
};

class FrequencyJob final : public client::SimpleOLECallThread {
public:
    // `engine` is the client's engine object or null; an object without ITranslationEngine3
    // counts as none, and the run then fails on its thread. Throws a marshalling failure.
    FrequencyJob(FrequencyJobInputs inputs, IUnknown* engine, LookupTimer& timer = SteadyTimer());
    ~FrequencyJob() override;

    // Copies the settings in; before Start.
    void SetOptions(const TermSettings& settings) { settings_ = settings; }

    // Sets the stop and finished flags at once and wakes a look-up in progress.
    bool Abort() override;

    int Phase() const { return progress_.phase.load(); }
    int Step() const { return progress_.step.load(); }
    int Total() const { return progress_.total.load(); }
    // Finished and not stopped or failed.
    bool IsFinishedNormally() const { return IsFinished() && !IsAborted(); }

    // Once finished normally: the terms of `words` words (1 to 8, else null) and the
    // sentence starts.
    const TermMap* Terms(int words) const;
    const std::vector<int>& SentenceStarts() const { return sentenceStarts_; }
    // The look-ups the run made and how long it waited for the engine's answers to them.
    int LookupsMade() const { return lookupsMade_.load(); }
    std::chrono::steady_clock::duration LookupsWaited() const
    {
        return std::chrono::steady_clock::duration(lookupsWaited_.load());
    }

private:
    static LookupTimer& SteadyTimer();

    void Run() override;
    void PrepareEngine();
    bool Extract();

    FrequencyJobInputs inputs_;
    TermSettings settings_;
    LookupTimer& timer_;
    com::ComPtr<IStream> marshalledEngine_;
    com::ComPtr<ITranslationEngine3> engine_;
    JobProgress progress_;
    TermCounts counts_;
    TermMaps maps_;
    std::vector<int> sentenceStarts_;
    std::atomic<int> lookupsMade_{0};
    std::atomic<std::chrono::steady_clock::rep> lookupsWaited_{0};
    std::mutex lookupMutex_;
    EngineSegmentLookup* currentLookup_ = nullptr;
};

} // namespace termextract
