// One translation by an engine in another program, as a client runs it: the source handed
// over once, each sentence's translation kept with its word alignment, and the run's end
// signalled; and the aligned word of a translation found by where it starts.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/DictSourceEntry.h"

#include "platform/base/Event.h"
#include "platform/com/ComObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace client::testing {

class OneTranslation final
    : public com::ComObject<OneTranslation, ITranslationSource, IFancyTranslationSink, ISimpleTranslationProgress> {
public:
    explicit OneTranslation(std::u16string source) : source_(std::move(source)) {}

    HRESULT ReadCharacters(BSTR* data) override;
    HRESULT WriteSentence(VARIANT dictId, VARIANT dictWordLen, VARIANT srcStart, VARIANT srcLength, VARIANT srcPOS,
                          VARIANT srcWhich, VARIANT trgStart, VARIANT trgLength, VARIANT trgPOS, VARIANT trgWhich,
                          INT, BSTR text) override;
    HRESULT get_NotificationFrequency(FLOAT* value) override;
    HRESULT NoteBytesProcessed(INT) override { return S_OK; }
    HRESULT Done(LONG terminatedNormally) override;
    IDispatch* Dispatch() { return static_cast<ITranslationSource*>(this); }

    std::vector<DictSourceEntry> entries;
    std::u16string translation;
    int sentences = 0;
    bool normalEnd = false;
    base::Event done{base::Event::ResetMode::Manual};

private:
    std::u16string source_;
};

// The sentence translated by `engine` (an ITranslationEngine3), which must end normally
// with one sentence; failures are reported to the running test.
com::ComPtr<OneTranslation> TranslateOneSentence(IDispatch* engine, const std::u16string& sentence);

// The entry whose first source word starts at `start` and that has target words; throws
// std::runtime_error when there is none.
const DictSourceEntry& EntryAt(const std::vector<DictSourceEntry>& entries, std::uint32_t start);

} // namespace client::testing
