// The segmenter's look-ups made through an engine's dictionary-browsing service: each asks
// for the exact source text under one part of speech with a callback of its own, and waits
// for the engine's closing call, the run's stop request or the bound, whichever comes first.
// A look-up that cannot be made or does not finish found nothing.
#pragma once

#include "termextract/LookupTimer.h"
#include "termextract/TermLookupCallback.h"
#include "termextract/TermSegmenter.h"

#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace termextract {

class EngineSegmentLookup final : public SegmentLookup {
public:
    static constexpr std::chrono::milliseconds kLookupBound{60000};
    // How often a wait that reads the engine's connection looks at the stop request.
    static constexpr std::chrono::milliseconds kStopSlice{10};

    EngineSegmentLookup(IUnknown* engine, IDispatch* preferences, std::string languagePair, bool learning,
                        const std::atomic<bool>& stop, LookupTimer& timer);

    // How many look-ups under any part of speech are outstanding at once.
    static constexpr std::size_t kLookupsTogether = 128;

    bool LookupSegment(std::u16string_view segment, std::u16string_view partOfSpeech, bool stopAtFirst,
                       LookupFindings& findings) override;
    // Asks the engine several look-ups at a time and waits for them together: the engine
    // answers each on a thread of its own.
    std::vector<std::optional<bool>> FindUnderAnyPartOfSpeech(const std::vector<std::u16string_view>& segments) override;

    // Wakes the look-ups in progress so that they see a stop request; any thread may call it.
    void Interrupt();

    int LookupsMade() const { return lookupsMade_; }
    // The time the look-ups made so far waited for the engine's closing call.
    std::chrono::steady_clock::duration Waited() const { return waited_; }

private:
    com::ComPtr<IDictionaryBrowsing_Lookup> Browsing();
    // Makes the sessions' look-ups and waits for them; which of them finished.
    std::vector<bool> Run(IDictionaryBrowsing_Lookup& browsing, const std::vector<std::shared_ptr<LookupSession>>& sessions);
    bool Start(IDictionaryBrowsing_Lookup& browsing, const std::shared_ptr<LookupSession>& session);

    com::ComPtr<IUnknown> engine_;
    com::ComPtr<IDispatch> preferences_;
    const std::shared_ptr<const std::string> languagePair_;
    bool learning_;
    const std::atomic<bool>& stop_;
    LookupTimer& timer_;
    com::ComPtr<IDictionaryBrowsing_Lookup> browsing_;
    // What every look-up asks for: the exact source text.
    const com::Bstr lookupOn_{u"SourceText"};
    const com::Bstr lookupMode_{u"ExactMatch"};
    // The part of speech most look-ups ask for.
    const com::Bstr anyPartOfSpeech_{u"AnyPOS"};
    // The sessions of the batch being asked, a list kept from one batch to the next.
    std::vector<std::shared_ptr<LookupSession>> batch_;
    std::mutex currentMutex_;
    std::vector<std::shared_ptr<LookupSession>> current_;
    int lookupsMade_ = 0;
    std::chrono::steady_clock::duration waited_{};
};

} // namespace termextract
