/*
 * Buffers what a translation chain writes and reports, so that it can be delivered to the client's
 * objects later. MakeEngineSideSink picks a recording sink that matches the client's; the chain's
 * calls on it are copied into a SinkRecording, and Replay makes the same calls on the client's
 * sink. RecordedErrors does this for error reports. Each list has its own mutex, held only while
 * the list is touched and not during a call to the client.
 */
#include "engine/enja/server/RecordedSink.h"

#include "platform/com/Bstr.h"

namespace enja {

namespace {

std::u16string TextOf(BSTR text) { return {text == nullptr ? u"" : text, SysStringLen(text)}; }

// Shared by both sinks' WriteCharacters. Exceptions must not cross a COM call, so whatever is
// thrown while copying or storing becomes E_OUTOFMEMORY.
HRESULT RecordCharacters(SinkRecording& recording, BSTR data) noexcept
{
    try {
        RecordedWrite write;
        write.text = TextOf(data);
        recording.Add(std::move(write));
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

// Gives null when the object does not answer the interface, which lets callers test for an
// interface without handling an error.
template <class Interface>
com::ComPtr<Interface> Answer(IDispatch* object, REFIID iid)
{
    com::ComPtr<Interface> answer;
    if (FAILED(object->QueryInterface(iid, answer.ReleaseAndGetVoidAddress())))
        return nullptr;
    return answer;
}

} // namespace

void SinkRecording::Add(RecordedWrite write)
{
    std::lock_guard guard(lock_);
    writes_.push_back(std::move(write));
}

void SinkRecording::Replay(IDispatch* clientSink) const
{
    // Works on a copy so that the lock is free during the client's calls. The recording itself is
    // kept: a second Replay would send the same writes again.
    std::vector<RecordedWrite> writes;
    {
        std::lock_guard guard(lock_);
        writes = writes_;
    }
    const auto fancy = Answer<IFancyTranslationSink>(clientSink, IID_IFancyTranslationSink);
    const auto plain = Answer<ITranslationSink>(clientSink, IID_ITranslationSink);
    for (const RecordedWrite& write : writes) {
        const com::Bstr text(write.text);
        // Stays in force when the client lacks the interface for this kind of write. A plain write
        // for a client that answers only IFancyTranslationSink therefore ends the replay with
        // E_NOINTERFACE, after the earlier writes have been delivered.
        HRESULT hr = E_NOINTERFACE;
        if (write.fancy && fancy != nullptr) {
            const auto& a = write.alignment;
            hr = fancy->WriteSentence(*a[0].Get(), *a[1].Get(), *a[2].Get(), *a[3].Get(), *a[4].Get(), *a[5].Get(),
                                      *a[6].Get(), *a[7].Get(), *a[8].Get(), *a[9].Get(), write.consumed, text.Get());
        } else if (!write.fancy && plain != nullptr) {
            hr = plain->WriteCharacters(text.Get());
        }
        if (FAILED(hr))
            throw hr;
    }
}

HRESULT RecordedFancySink::WriteSentence(VARIANT sharedWordEntryArray_DictID, VARIANT sharedWordEntryArray_DictWordLen,
                                         VARIANT srcWordsArray_Start, VARIANT srcWordsArray_Length,
                                         VARIANT srcWordsArray_PartOfSpeech,
                                         VARIANT srcWordsArray_WhichSharedWordEntry, VARIANT trgWordsArray_Start,
                                         VARIANT trgWordsArray_Length, VARIANT trgWordsArray_PartOfSpeech,
                                         VARIANT trgWordsArray_WhichSharedWordEntry, INT inputTextConsumed,
                                         BSTR outputText)
{
    try {
        RecordedWrite write;
        write.fancy = true;
        // The order here is the order in which SinkRecording::Replay passes a[0] to a[9] back, so
        // the two lists must change together. Index 2, for instance, is srcWordsArray_Start in
        // both.
        const VARIANT* arrays[] = {&sharedWordEntryArray_DictID, &sharedWordEntryArray_DictWordLen,
                                   &srcWordsArray_Start,         &srcWordsArray_Length,
                                   &srcWordsArray_PartOfSpeech,  &srcWordsArray_WhichSharedWordEntry,
                                   &trgWordsArray_Start,         &trgWordsArray_Length,
                                   &trgWordsArray_PartOfSpeech,  &trgWordsArray_WhichSharedWordEntry};
        for (std::size_t i = 0; i < write.alignment.size(); ++i) {
            // The arguments belong to the caller and need last only for this call, so a copy is
            // stored. A failed copy returns before Add, leaving no half-filled write in the
            // recording.
            const HRESULT hr = VariantCopy(write.alignment[i].ReleaseAndGetAddressOf(), arrays[i]);
            if (FAILED(hr))
                return hr;
        }
        write.consumed = inputTextConsumed;
        write.text = TextOf(outputText);
        recording.Add(std::move(write));
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT RecordedFancySink::WriteCharacters(BSTR data) { return RecordCharacters(recording, data); }

HRESULT RecordedPlainSink::WriteCharacters(BSTR data) { return RecordCharacters(recording, data); }

HRESULT RecordedErrors::LogError(LONG severityCode, LONG errorCode, VARIANT arg1, VARIANT arg2, VARIANT arg3,
                                 VARIANT arg4, BSTR messageSummary)
{
    try {
        Report report;
        report.severity = severityCode;
        report.code = errorCode;
        const VARIANT* arguments[] = {&arg1, &arg2, &arg3, &arg4};
        for (std::size_t i = 0; i < report.arguments.size(); ++i) {
            const HRESULT hr = VariantCopy(report.arguments[i].ReleaseAndGetAddressOf(), arguments[i]);
            if (FAILED(hr))
                return hr;
        }
        report.summary = TextOf(messageSummary);
        // Taken only now, so the copying above does not hold up other threads that log or replay.
        std::lock_guard guard(lock_);
        reports_.push_back(std::move(report));
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

void RecordedErrors::Replay(IDispatch* clientErrors) noexcept
{
    try {
        std::vector<Report> reports;
        {
            std::lock_guard guard(lock_);
            // Taking the list also empties it, and this happens before the null check: with no
            // client error object the reports are dropped, not kept for a later Replay.
            reports.swap(reports_);
        }
        if (clientErrors == nullptr)
            return;
        const auto errors = Answer<ITranslationError>(clientErrors, IID_ITranslationError);
        if (errors == nullptr)
            return;
        for (const Report& report : reports) {
            const auto& a = report.arguments;
            errors->LogError(report.severity, report.code, *a[0].Get(), *a[1].Get(), *a[2].Get(), *a[3].Get(),
                             com::Bstr(report.summary).Get());
        }
    } catch (...) {
        // The client cannot be told; the request's outcome stands.
    }
}

EngineSideSink MakeEngineSideSink(IDispatch* clientSink)
{
    // The richer interface is tried first, so a client that answers both gets the sink that can
    // record alignments; that sink accepts plain characters too.
    if (Answer<IFancyTranslationSink>(clientSink, IID_IFancyTranslationSink) != nullptr) {
        com::ComPtr<RecordedFancySink> sink = RecordedFancySink::Create();
        // Points into the sink object, so it is valid only as long as a reference such as the
        // returned `sink` keeps that object alive.
        SinkRecording* recording = &sink->recording;
        return {com::ComPtr<IDispatch>(static_cast<IFancyTranslationSink*>(sink.Get())), recording};
    }
    if (Answer<ITranslationSink>(clientSink, IID_ITranslationSink) != nullptr) {
        com::ComPtr<RecordedPlainSink> sink = RecordedPlainSink::Create();
        SinkRecording* recording = &sink->recording;
        return {com::ComPtr<IDispatch>(static_cast<ITranslationSink*>(sink.Get())), recording};
    }
    throw HRESULT{E_NOINTERFACE};
}

} // namespace enja
