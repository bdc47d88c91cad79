// The last stage of a chain: pulls every token through the chain under the translation
// lock, after re-applying the chain's settings, collects the tokens sentence by sentence,
// applies the post-edit rules and writes each sentence to the client's sink: plain text,
// or with word alignment, parts of speech and dictionaries when the sink serves
// IFancyTranslationSink. A sentence's count of consumed characters and its word ranges
// are in the client's own text, with the line ends the source producer noted (CR LF for
// every line end when there is no source producer). It reports progress and stops when
// cancelled.
#pragma once

#include "common/services/DictSourceEntry.h"
#include "common/services/PrePostTranslateEditor.h"
#include "engine/enja/core/chains/RequestPreferences.h"
#include "engine/framework/BasicTranslator.h"
#include "engine/framework/PreEditProducer.h"
#include "engine/framework/ProducerFromITranslationSource.h"
#include "platform/com/ComPtr.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ITranslationSink;
struct IFancyTranslationSink;
struct ISimpleTranslationProgress;

namespace enja {

class MemoryHitMap;

class TerminalConsumerFromITranslationSink : public framework::TerminalConsumer {
public:
    // Source part-of-speech codes of translation-memory words, and the target code of a
    // sentence written as one block.
    static constexpr std::uint32_t kMemoryWord = 65001;
    static constexpr std::uint32_t kBlockSentence = 65000;

    // Asks the sink for its interfaces and the progress object for its frequency, and
    // loads the post-edit rules the preferences name.
    TerminalConsumerFromITranslationSink(const RequestPreferences& preferences, IUnknown* sink,
                                         framework::Producer* upstream, framework::TokenTextTable* texts,
                                         framework::ProducerFromITranslationSource* source, IUnknown* progress,
                                         framework::BasicTranslator* chain, const framework::GuardedMap* preEdited);
    ~TerminalConsumerFromITranslationSink() override;

    void SetStores(const DictSourceStore* dictSources, const framework::CompoundTokenDatabase* sentences,
                   const MemoryHitMap* memoryHits);
    void SetMarkupStores(const framework::CompoundTokenDatabase* references,
                         const framework::CompoundTokenDatabase* noTranslate);

    // Safe from any thread: the next pull throws UserCanceledException.
    void Cancel() { cancelled_ = true; }
    // Safe from any thread: the characters of the client's text that the sentences written
    // so far consumed (none without a source producer).
    std::int32_t ConsumedCharacters() const { return consumed_; }
    bool HasProgress() const { return progress_ != nullptr; }

    // Pulls up to the next sentence end and writes the sentence; false at the end of input.
    bool Run() override;

private:
    using Tokens = std::vector<framework::TokenCode>;
    // Where each token's text lies in a text built from tokens, by serial.
    using Spans = std::map<std::uint32_t, client::TextRange>;

    framework::TokenCode PullUnderLock();
    Tokens Expanded(const Tokens& tokens) const;
    // The output of a sentence the chain changed, without the blanks that stood between it
    // and the sentence before on the same line (Japanese sentences follow each other without
    // one); its line ends and the blanks that indent its line stay. A sentence written as it
    // was read is returned whole.
    Tokens WithoutBlanksBetweenSentences(const Tokens& output, const Tokens& source) const;
    // The tokens' text; written as read, a substituted character reference shows as it was
    // written. Spans, when given, receive each token's place in the text.
    std::u16string TextOf(const Tokens& tokens, bool asRead, Spans* spans = nullptr) const;
    // Whether the two token lists' texts, end to end, are the same.
    bool SameText(const Tokens& a, const Tokens& b) const;
    std::u16string PostEdited(const Tokens& output, const Tokens& source, bool& changed) const;
    void WritePlain(const Tokens& tokens);
    void WriteFancy(const Tokens& tokens);
    std::vector<client::DictSourceEntry> WordEntries(std::uint32_t serial, const Spans& sourceSpans,
                                                     const Spans& outputSpans) const;
    // The next sentence's source text (as the chain read it) in the client's characters,
    // each CR put back in front of an LF reported to the adjuster.
    std::u16string ClientText(const std::u16string& text, client::TextOffsetAdjuster& adjuster) const;
    // The client's count of the next sentence's `length` characters as the chain read them.
    std::int32_t ClientLength(std::uint32_t length) const;
    // Moves past a sentence of `length` characters as the chain read them.
    void PassSource(std::uint32_t length);
    void WriteEntries(const std::vector<client::DictSourceEntry>& entries, std::int32_t consumed,
                      const std::u16string& output);
    void AfterSentence();

    const RequestPreferences& preferences_;
    std::atomic<std::int32_t> consumed_ = 0;
    com::ComPtr<ITranslationSink> plainSink_;
    com::ComPtr<IFancyTranslationSink> fancySink_;
    const framework::CompoundTokenDatabase* references_ = nullptr;
    const framework::CompoundTokenDatabase* noTranslate_ = nullptr;
    framework::ProducerFromITranslationSource* source_;
    // Where the next sentence's source starts in the characters the source handed on.
    std::uint32_t handedOn_ = 0;
    const DictSourceStore* dictSources_ = nullptr;
    const MemoryHitMap* memoryHits_ = nullptr;
    const framework::CompoundTokenDatabase* sentences_ = nullptr;
    com::ComPtr<ISimpleTranslationProgress> progress_;
    std::int64_t intervalMs_ = 0;
    // None before the first notification, which follows the first sentence.
    std::optional<std::int64_t> lastNotificationMs_;
    std::atomic<bool> cancelled_ = false;
    framework::BasicTranslator* chain_;
    client::PrePostTranslateEditor postEdit_;
    const framework::GuardedMap* preEdited_;
    // Whether the text written so far ends a line (or none is written yet).
    bool atLineStart_ = true;
};

} // namespace enja
