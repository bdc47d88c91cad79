// Client objects for the pipeline's tests: sinks that record what they are given (with the
// word alignment for the fancy one) and a progress object with a chosen notification
// frequency that records its reports.
#pragma once

#include "common/services/DictSourceArrays.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <string>
#include <vector>

namespace jaen::testing {

// One delivery to a sink. PlainSink fills in the text only, leaving consumed at 0 and entries
// empty.
struct WrittenSentence {
    std::u16string text;
    std::int32_t consumed = 0;
    std::vector<client::DictSourceEntry> entries;
};

class PlainSink final : public com::ComObject<PlainSink, ITranslationSink> {
public:
    HRESULT WriteCharacters(BSTR data) override
    {
        // A null BSTR is recorded as an empty string. The length comes from SysStringLen, so a
        // null character inside the text does not cut it short.
        written.push_back({data ? std::u16string(data, SysStringLen(data)) : u"", 0, {}});
        return result;
    }
    std::vector<WrittenSentence> written;
    // Returned after the text is recorded, so a sink set to fail still shows what it was given.
    HRESULT result = S_OK;
};

// Serves both sink interfaces; only WriteSentence records.
class FancySink final : public com::ComObject<FancySink, IFancyTranslationSink, ITranslationSink> {
public:
    HRESULT WriteSentence(VARIANT d0, VARIANT d1, VARIANT s0, VARIANT s1, VARIANT s2, VARIANT s3, VARIANT t0,
                          VARIANT t1, VARIANT t2, VARIANT t3, INT consumed, BSTR text) override
    {
        WrittenSentence sentence{text ? std::u16string(text, SysStringLen(text)) : u"", consumed, {}};
        // The ten arrays go in by position, the d pair first, then the s and t groups, and come
        // back as one list of entries.
        client::DictSourceEntriesFromArrays(sentence.entries, {&d0, &d1, &s0, &s1, &s2, &s3, &t0, &t1, &t2, &t3});
        written.push_back(std::move(sentence));
        return S_OK;
    }
    HRESULT WriteCharacters(BSTR) override
    {
        // Counted only, so that a test can tell whether a caller used the plain interface on a
        // sink that offers both.
        ++plainWrites;
        return S_OK;
    }
    std::vector<WrittenSentence> written;
    int plainWrites = 0;
};

class Progress final : public com::ComObject<Progress, ISimpleTranslationProgress> {
public:
    explicit Progress(float frequency, HRESULT frequencyResult = S_OK)
        : frequency_(frequency), frequencyResult_(frequencyResult)
    {
    }
    HRESULT get_NotificationFrequency(FLOAT* value) override
    {
        // On failure the caller's value is left untouched, so a helper that read it without
        // looking at the result would be noticed.
        if (SUCCEEDED(frequencyResult_))
            *value = frequency_;
        return frequencyResult_;
    }
    HRESULT NoteBytesProcessed(INT characters) override
    {
        // Keeps the numbers in the order of the calls, also when noteResult is set to a failure.
        reports.push_back(characters);
        return noteResult;
    }
    HRESULT Done(LONG) override { return S_OK; }
    std::vector<INT> reports;
    HRESULT noteResult = S_OK;

private:
    float frequency_;
    HRESULT frequencyResult_;
};

} // namespace jaen::testing
