// The last stage of the markup chains: gathers the chain's output sentence by sentence and
// hands each to the client's sink, with the alignment of its words (the source text rebuilt
// from the sentence's source tokens, character references and no-translate regions
// expanded to the source they stand for, both sides with CR LF
// line ends) to an IFancyTranslationSink, else as text. Tokens left when the input ends
// (markup after the last sentence, such as closing tags) are written as a last piece.
// After each sentence, progress is reported at most once per notification interval.
#pragma once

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
    TerminalConsumerFromITranslationSink(IUnknown* sink, framework::Producer* upstream,
                                         framework::TokenTextTable* textTable, IUnknown* progress);

    void SetDatabases(const framework::CompoundTokenDatabase* references,
                      const framework::CompoundTokenDatabase* noTranslate, const AlignmentMap* alignments,
                      const framework::CompoundTokenDatabase* sentences);
    // Writes the sentences up to the next end of sentence; false when the input has ended.
    bool Run() override;

protected:
    virtual framework::TokenCode NextInputToken() { return Pull(); }
    virtual std::uint32_t InputPosition() const { return 0; }

private:
    void WriteSentence(const std::vector<framework::TokenCode>& tokens);
    void WriteFancySentence(const std::vector<framework::TokenCode>& tokens);
    void NoteProgress();
    // The source text of a token of the sentence database: a compound token's parts' texts.
    std::u16string SourceTextOf(framework::TokenCode token) const;

    ClientSink sink_;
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
    framework::ProducerFromITranslationSource* source_;
};

} // namespace jaen
