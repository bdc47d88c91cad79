// The plain-text translation chain of one request: the client's text is read through its
// source (sentence-wise with forced parts of speech when the source offers them), cut into
// sentences, pre-edited, translated sentence by sentence, its part-of-speech settings
// gathered back, and written to the client's sink with progress. Cancel and the consumed
// count may be used from other threads while the chain runs.
#pragma once

#include "engine/enja/core/chains/EJProducerFromITranslationSource.h"
#include "engine/enja/core/chains/POSRetriever.h"
#include "engine/enja/core/chains/RequestPreferences.h"
#include "engine/enja/core/chains/TerminalConsumerFromITranslationSink.h"
#include "engine/enja/front/EnglishSentenceEnder.h"
#include "engine/enja/front/UndefinedWordRecorder.h"
#include "engine/framework/BasicTranslator.h"
#include "engine/framework/PreEditProducer.h"

#include <memory>
#include <optional>

namespace enja {

class XQEJBTranslator : public framework::BasicTranslator {
public:
    // The source, sink and progress objects are the client's; source and progress may be
    // null.
    XQEJBTranslator(const RequestPreferences& preferences, IUnknown* source, IUnknown* sink, IUnknown* progress,
                    const framework::RunSettings& settings,
                    std::shared_ptr<const framework::ChainPartsFactory> parts =
                        framework::RegisteredChainPartsFactory());

    // Safe from any thread: the run stops at its next read or pull.
    void Cancel();
    // Safe from any thread: the input characters written so far.
    std::int32_t ConsumedCharacters() const { return sink_.ConsumedCharacters(); }

    // Applies the settings under the translation lock, as every pull does: the process-wide
    // state they set is never changed while another chain pulls a token.
    void ApplySettings() override;
    // Gives the translator the chain's undefined-word map and makes it translate.
    void Connect() override;
    framework::Producer* BeforeTranslatorHook(framework::Producer* producer) override;
    framework::Producer* BeforeSinkHook(framework::Producer* producer) override;
    // Drops the pre-edited length and the part-of-speech settings kept under the serial too.
    void Forget(std::uint32_t serial) override;

    const UndefinedWordMap& UndefinedWords() const { return undefinedWords_; }
    const POSSettingsBySentence& POSSettings() const { return posSettings_; }
    bool ReadsSentences() const { return readsSentences_; }
    // The sentences of the run so far that the translator passed through untranslated for
    // being over its limits; 0 with a translator stage of another kind.
    std::size_t TooLongSentences() const;

protected:
    EJProducerFromITranslationSource& Source() { return source_; }
    TerminalConsumerFromITranslationSink& Sink() { return sink_; }

private:
    const RequestPreferences& preferences_;
    EJProducerFromITranslationSource source_;
    POSSettingsBySentence posSettings_;
    POSRetriever posRetriever_;
    framework::GuardedMap preEdited_;
    TerminalConsumerFromITranslationSink sink_;
    UndefinedWordMap undefinedWords_;
    // Made only for a source that gives its text sentence by sentence.
    std::optional<EnglishSentenceEnder> ender_;
    framework::PreEditProducer preEdit_;
    bool readsSentences_ = false;
};

} // namespace enja
