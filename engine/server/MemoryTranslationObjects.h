// The in-memory source, sink and progress objects with which an engine's synchronous
// translation drives a background one and waits for it: the source hands out its whole
// text once, the sink collects what is written, and the progress object signals an event
// when the run is done. None of them keeps the server running.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/base/Event.h"
#include "platform/com/ComObject.h"

#include <mutex>
#include <string>

namespace server {

class MemoryTranslationSource final : public com::ComObject<MemoryTranslationSource, ITranslationSource> {
public:
    ITranslationSource_METHODS

private:
    friend class com::ComObject<MemoryTranslationSource, ITranslationSource>;
    explicit MemoryTranslationSource(std::u16string text) : text_(std::move(text)) {}

    std::mutex lock_;
    std::u16string text_; // what is still to be read
};

class MemoryTranslationSink final : public com::ComObject<MemoryTranslationSink, ITranslationSink> {
public:
    ITranslationSink_METHODS

    // What has been written so far.
    std::u16string Text() const;

private:
    friend class com::ComObject<MemoryTranslationSink, ITranslationSink>;
    MemoryTranslationSink() = default;

    mutable std::mutex lock_;
    std::u16string text_;
};

// Asks for no progress notes; Done signals the event, which the caller owns and must keep
// until the object is released. A null event makes Done fail with E_INVALIDARG.
class TranslationEngineProgress final : public com::ComObject<TranslationEngineProgress, ISimpleTranslationProgress> {
public:
    ISimpleTranslationProgress_METHODS

private:
    friend class com::ComObject<TranslationEngineProgress, ISimpleTranslationProgress>;
    explicit TranslationEngineProgress(base::Event* done) : done_(done) {}

    base::Event* const done_;
};

} // namespace server
