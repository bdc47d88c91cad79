// The last stage of the markup chains: gathers the chain's output sentence by sentence and
// hands each to the client's sink, with the alignment of its words (the source text rebuilt
// from the sentence's source tokens, character references and no-translate regions
// expanded to the source they stand for) to an IFancyTranslationSink, else as text. A
// sentence's count of consumed characters and its source ranges are in the client's own
// text, with the line ends the source producer noted (CR LF for every line end when there
// is no source producer); the output has CR LF line ends. Tokens left when the input ends
// (markup after the last sentence, such as closing tags) are written as a last piece.
// After each sentence, progress is reported at most once per notification interval.
#pragma once

#include "common/services/TextOffsetAdjuster.h"
#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/PipelineStages.h"
#include "engine/jaen/pipeline/AlignmentMap.h"
#include "engine/jaen/pipeline/ClientSink.h"
#include "platform/com/ComPtr.h"

#include <cstdint>
#include <optional>
#include <vector>

struct ISimpleTranslationProgress;

namespace framework {
class ProducerFromITranslationSource;
}

namespace jaen {

class SGMLTranslationChain;

class TerminalConsumerFromITranslationSink : public framework::TerminalConsumer {
public:
    // `source`, the chain's source producer, may be null.
    TerminalConsumerFromITranslationSink(IUnknown* sink, framework::Producer* upstream,
                                         framework::TokenTextTable* textTable, IUnknown* progress,
                                         framework::ProducerFromITranslationSource* source = nullptr);

    void SetDatabases(const framework::CompoundTokenDatabase* references,
                      const framework::CompoundTokenDatabase* noTranslate, const AlignmentMap* alignments,
                      const framework::CompoundTokenDatabase* sentences);
    // Writes the sentences up to the next end of sentence; false when the input has ended.
    bool Run() override;

protected:
    virtual framework::TokenCode NextInputToken() { return Pull(); }
    virtual std::uint32_t InputPosition() const { return 0; }
    framework::ProducerFromITranslationSource* Source() const { return source_; }

private:
    void WriteSentence(const std::vector<framework::TokenCode>& tokens);
    void WriteFancySentence(const std::vector<framework::TokenCode>& tokens);
    void NoteProgress();
    // The source tokens of the sentence that `end` ends, from the sentence database.
    std::vector<framework::TokenCode> SourceTokens(framework::TokenCode end) const;
    // The source text of a token of the sentence database: a compound token's parts' texts.
    std::u16string SourceTextOf(framework::TokenCode token) const;
    // The next sentence's source text (as the chain read it) in the client's characters,
    // each CR put back in front of an LF reported to the adjuster.
    void ToClientText(std::u16string& text, client::TextOffsetAdjuster& adjuster) const;
    // Moves past a sentence whose source the chain read as `length` characters.
    void PassSource(std::size_t length);

    ClientSink sink_;
    framework::ProducerFromITranslationSource* source_;
    // Where the next sentence's source starts in the characters the source producer handed on.
    std::uint32_t handedOn_ = 0;
    std::uint32_t inputPosition_ = 0;
    const framework::CompoundTokenDatabase* references_ = nullptr;
    const framework::CompoundTokenDatabase* noTranslate_ = nullptr;
    const AlignmentMap* alignments_ = nullptr;
    const framework::CompoundTokenDatabase* sentences_ = nullptr;
    com::ComPtr<ISimpleTranslationProgress> progress_;
    std::uint64_t intervalMs_ = 0;
    std::optional<std::uint64_t> lastNotice_; // none before the first report
};

class SGMLTerminalConsumer : public TerminalConsumerFromITranslationSink {
public:
    SGMLTerminalConsumer(IUnknown* sink, IUnknown* progress, framework::TokenTextTable* textTable,
                         framework::ProducerFromITranslationSource* source);
    void SetChain(SGMLTranslationChain* chain) { chain_ = chain; }

protected:
    framework::TokenCode NextInputToken() override;
    std::uint32_t InputPosition() const override;

private:
    SGMLTranslationChain* chain_ = nullptr;
};

} // namespace jaen
