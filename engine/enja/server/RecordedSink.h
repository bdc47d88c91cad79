// A sink and an error object inside the engine for a chain whose writes and reports must
// reach the client only after the engine has let go of its locks: the sink answers the sink
// interfaces the client's sink answers, and both record every call in order and hand the
// calls to the client's objects afterwards. A client's object that calls back into the
// engine from such a call then finds no lock held.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

namespace enja {

// One recorded write: a sentence with its alignment, or plain characters.
struct RecordedWrite {
    bool fancy = false;
    std::array<com::Variant, 10> alignment;
    INT consumed = 0;
    std::u16string text;
};

// The recording half, shared by the two sink objects.
class SinkRecording {
public:
    void Add(RecordedWrite write);
    // Hands every write to the client's sink in order; throws the first failing call's
    // result.
    void Replay(IDispatch* clientSink) const;

private:
    mutable std::mutex lock_;
    std::vector<RecordedWrite> writes_;
};

// For a client's sink that answers IFancyTranslationSink.
class RecordedFancySink final : public com::ComObject<RecordedFancySink, IFancyTranslationSink, ITranslationSink> {
public:
    IFancyTranslationSink_METHODS
    ITranslationSink_METHODS

    SinkRecording recording;
};

// For a client's sink that answers ITranslationSink only.
class RecordedPlainSink final : public com::ComObject<RecordedPlainSink, ITranslationSink> {
public:
    ITranslationSink_METHODS

    SinkRecording recording;
};

// Records the reports a chain makes; Replay hands them to the client's error object in
// order, ignoring any that it refuses (a report's failure never changes the outcome), and
// forgets them, so that a request that fails after replaying reports each only once.
class RecordedErrors final : public com::ComObject<RecordedErrors, ITranslationError> {
public:
    ITranslationError_METHODS

    void Replay(IDispatch* clientErrors) noexcept;

private:
    struct Report {
        LONG severity = 0;
        LONG code = 0;
        std::array<com::Variant, 4> arguments;
        std::u16string summary;
    };
    std::mutex lock_;
    std::vector<Report> reports_;
};

// The engine's sink for a client's sink and its recording; throws E_NOINTERFACE when the
// client's sink answers neither sink interface.
struct EngineSideSink {
    com::ComPtr<IDispatch> sink;
    SinkRecording* recording = nullptr;
};
EngineSideSink MakeEngineSideSink(IDispatch* clientSink);

} // namespace enja
