// Client objects for tests of background runs: a progress object that counts its Done calls
// and signals an event at each, and a source that hands out one piece per ReadCharacters and
// waits for the test's go-ahead before every piece after the first, so that a test orders
// its calls against the run from its own side. An endless source hands its pieces out round
// and round and never ends the text.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/base/Event.h"
#include "platform/com/ComObject.h"

#include <atomic>
#include <string>
#include <vector>

namespace jaen::testing {

class DoneProgress final : public com::ComObject<DoneProgress, ISimpleTranslationProgress> {
public:
    HRESULT get_NotificationFrequency(FLOAT* value) override
    {
        *value = -1.0F;
        return S_OK;
    }
    HRESULT NoteBytesProcessed(INT) override { return S_OK; }
    HRESULT Done(LONG value) override
    {
        lastValue = value;
        ++doneCalls;
        done.Set();
        return S_OK;
    }
    std::atomic<int> doneCalls{0};
    std::atomic<LONG> lastValue{0};
    base::Event done{base::Event::ResetMode::Manual};
};

class HeldSource final : public com::ComObject<HeldSource, ITranslationSource> {
public:
    explicit HeldSource(std::vector<std::u16string> pieces, bool endless = false)
        : pieces_(std::move(pieces)), endless_(endless)
    {
    }

    HRESULT ReadCharacters(BSTR* data) override
    {
        if (next_ > 0) {
            waiting.Set();
            proceed.Wait();
        }
        const std::size_t index = endless_ ? next_ % pieces_.size() : next_;
        const std::u16string piece = index < pieces_.size() ? pieces_[index] : u"";
        ++next_;
        *data = SysAllocStringLen(piece.data(), static_cast<UINT>(piece.size()));
        return S_OK;
    }

    base::Event waiting{base::Event::ResetMode::Auto}; // set when a read waits for the go-ahead
    base::Event proceed{base::Event::ResetMode::Manual};

private:
    std::vector<std::u16string> pieces_;
    bool endless_ = false;
    std::size_t next_ = 0;
};

} // namespace jaen::testing
