// The one object an engine gets as the source, the sink and the progress of a quick
// translation: it hands out the source in pieces of at most 64000 characters, passes each
// written sentence (with its word alignment) or piece of text to its receiver, and tells it
// when the engine is done. Once the receiver lets go (SetReceiver(nullptr)) the object's
// callbacks change nothing, so a translation stopped or replaced cannot reach the window.
// The engine's notice of sentences too long to translate reaches the receiver the same way.
#pragma once

#include "common/services/DictSourceEntry.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quick {

class TranslationReceiver {
public:
    virtual ~TranslationReceiver() = default;
    // One written sentence (or, with empty lists and consumed -1, text without sentences).
    virtual void AppendTranslation(const client::FlatDictSources& words, int consumed, std::u16string_view output) = 0;
    virtual void NoteTranslationDone() = 0;
    // A sentence could not be taken; automatic translation should wait.
    virtual void NoteCallbackFailure() = 0;
    // The engine passed `count` sentences through untranslated for being too long.
    virtual void NoteSentencesTooLong(std::uint32_t count) = 0;
};

class MyComboSourceSinkProgressGuy final
    : public com::ComObject<MyComboSourceSinkProgressGuy, ITranslationSource, ITranslationSink, IFancyTranslationSink,
                            ISimpleTranslationProgress> {
public:
    static constexpr std::size_t kPieceLength = 64000;

    MyComboSourceSinkProgressGuy(TranslationReceiver* receiver, std::u16string source)
        : receiver_(receiver), source_(std::move(source))
    {
    }

    void SetReceiver(TranslationReceiver* receiver) { receiver_ = receiver; }
    // Hands the engine's notice of sentences too long to translate to the receiver.
    void NoteSentencesTooLong(std::uint32_t count)
    {
        if (receiver_ != nullptr)
            receiver_->NoteSentencesTooLong(count);
    }
    std::size_t ReadPosition() const { return position_; }

    ITranslationSource_METHODS
    ITranslationSink_METHODS
    IFancyTranslationSink_METHODS
    ISimpleTranslationProgress_METHODS

private:
    template <class Step>
    void RunSinkStep(Step step);

    TranslationReceiver* receiver_;
    std::u16string source_;
    std::size_t position_ = 0;
};

// The alert text of a sentence the quick translator could not take, in the interface language.
std::u16string SinkFailureText();

} // namespace quick
