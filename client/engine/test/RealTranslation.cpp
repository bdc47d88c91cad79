/*
 * Translates one sentence with an engine and records what comes back. A single OneTranslation
 * object is handed to the engine in three roles: the engine reads the sentence from it, writes
 * words and text into it, and reports the end through Done. TranslateOneSentence blocks until that
 * report, so its results may be read once it returns. EntryAt then picks a word out of the
 * recorded entries.
 */
#include "RealTranslation.h"

#include "common/services/DictSourceArrays.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace client::testing {

// The first read takes the sentence out of `source_`; every later read gives an empty text. The
// caller owns the returned string.
HRESULT OneTranslation::ReadCharacters(BSTR* data)
{
    *data = com::Bstr(std::exchange(source_, u"")).Detach();
    return S_OK;
}

HRESULT OneTranslation::WriteSentence(VARIANT dictId, VARIANT dictWordLen, VARIANT srcStart, VARIANT srcLength,
                                      VARIANT srcPOS, VARIANT srcWhich, VARIANT trgStart, VARIANT trgLength,
                                      VARIANT trgPOS, VARIANT trgWhich, INT, BSTR text)
{
    // A C++ exception must not leave a COM method, so the HRESULT is returned instead.
    // `translation` and `sentences` then stay as they were.
    try {
        DictSourceEntriesFromArrays(entries, {&dictId, &dictWordLen, &srcStart, &srcLength, &srcPOS, &srcWhich,
                                              &trgStart, &trgLength, &trgPOS, &trgWhich});
    } catch (HRESULT hr) {
        return hr;
    }
    translation = com::Bstr(text).String();
    ++sentences;
    return S_OK;
}

HRESULT OneTranslation::get_NotificationFrequency(FLOAT* value)
{
    *value = -1.0f;
    return S_OK;
}

HRESULT OneTranslation::Done(LONG terminatedNormally)
{
    // Stored before the event is set, so the waiting thread doesn't read an old value.
    normalEnd = terminatedNormally != 0;
    done.Set();
    return S_OK;
}

// The returned run is never null, but after a recorded failure it may be unfilled.
com::ComPtr<OneTranslation> TranslateOneSentence(IDispatch* engine, const std::u16string& sentence)
{
    com::ComPtr<ITranslationEngine3> translator;
    const HRESULT asked = engine->QueryInterface(IID_ITranslationEngine3, translator.ReleaseAndGetVoidAddress());
    auto run = OneTranslation::Create(sentence);
    if (!translator) {
        ADD_FAILURE() << "the engine offers no ITranslationEngine3: " << std::hex << asked;
        return run;
    }
    com::ComPtr<IDispatch> background;
    EXPECT_EQ(translator->StartTranslation(run->Dispatch(), run->Dispatch(), run->Dispatch(), nullptr,
                                           background.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_TRUE(run->done.Wait(60000)) << "a bound that only guards against a hang";
    EXPECT_TRUE(run->normalEnd);
    EXPECT_EQ(run->sentences, 1);
    return run;
}

// Only an entry's first source range counts: one with ranges at 4 and 10 is found by 4, not by 10.
// The result refers into `entries`, so the vector must outlive it unchanged.
const DictSourceEntry& EntryAt(const std::vector<DictSourceEntry>& entries, std::uint32_t start)
{
    for (const DictSourceEntry& entry : entries) {
        if (!entry.SourceRanges().empty() && entry.SourceRanges()[0].start == start && !entry.TargetRanges().empty())
            return entry;
    }
    throw std::runtime_error("no translated word starts at " + std::to_string(start));
}

} // namespace client::testing
