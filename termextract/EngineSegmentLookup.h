// The segmenter's look-ups made through an engine's dictionary-browsing service: each asks
// for the exact source text under one part of speech with a callback of its own, and waits
// for the engine's closing call, the run's stop request or the bound, whichever comes first.
// A look-up that cannot be made or does not finish found nothing.
#pragma once

#include "termextract/LookupTimer.h"
#include "termextract/TermLookupCallback.h"
#include "termextract/TermSegmenter.h"

#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/ComPtr.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

namespace termextract {

class EngineSegmentLookup final : public SegmentLookup {
public:
    static constexpr std::chrono::milliseconds kLookupBound{60000};
    // How often a wait that reads the engine's connection looks at the stop request.
    static constexpr std::chrono::milliseconds kStopSlice{10};

    EngineSegmentLookup(IUnknown* engine, IDispatch* preferences, std::string languagePair, bool learning,
                        const std::atomic<bool>& stop, LookupTimer& timer);

    bool LookupSegment(std::u16string_view segment, std::u16string_view partOfSpeech, bool stopAtFirst,
                       LookupFindings& findings) override;

    // Wakes the look-up in progress so that it sees a stop request; any thread may call it.
    void Interrupt();

    int LookupsMade() const { return lookupsMade_; }
    // The time the look-ups made so far waited for the engine's closing call.
    std::chrono::steady_clock::duration Waited() const { return waited_; }

private:
    com::ComPtr<IDictionaryBrowsing_Lookup> Browsing();
    bool Run(IDictionaryBrowsing_Lookup& browsing, const std::shared_ptr<LookupSession>& session,
             std::u16string_view segment, std::u16string_view partOfSpeech);

    com::ComPtr<IUnknown> engine_;
    com::ComPtr<IDispatch> preferences_;
    std::string languagePair_;
    bool learning_;
    const std::atomic<bool>& stop_;
    LookupTimer& timer_;
    com::ComPtr<IDictionaryBrowsing_Lookup> browsing_;
    std::mutex currentMutex_;
    std::shared_ptr<LookupSession> current_;
    int lookupsMade_ = 0;
    std::chrono::steady_clock::duration waited_{};
};

} // namespace termextract
