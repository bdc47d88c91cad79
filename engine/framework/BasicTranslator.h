// One English-to-Japanese translation chain: owns the token context that all its stages
// share, creates the standard stages, wires them between a source and a terminal consumer
// that its creator lends it, turns the run settings into the translator's options, and
// runs the chain. Derived chains insert stages through the four hooks:
//
//   source → [AfterSourceHook] → tokenizer → unit splitter → [AfterTokenizerHook] →
//   sentence-end finder → sentence retriever → [BeforeTranslatorHook] → translator →
//   digit converter → [BeforeSinkHook] → terminal consumer
//
// A hook that inserts a filter wires the producer it is given into the filter and returns
// the filter. A chain is built, run and destroyed on the thread of one request.
//
// After each sentence the terminal consumer writes, the chain releases the serials of the
// tokens made well before that sentence's oldest token (kReleaseDistance places, or a
// quarter of the serial space when that is smaller, cover what the stages read ahead),
// and forgets their texts and everything its stores keep under them; so a request of any
// length holds the tokens of the sentences in flight, and serials are handed out again.
#pragma once

#include "engine/framework/ChainPartsFactory.h"
#include "engine/framework/DigitConverter.h"
#include "engine/framework/MeasureUnitSplitter.h"
#include "engine/framework/SentenceRetriever.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <memory>

namespace framework {

class BasicTranslator {
public:
    // Copies the settings and derives the translator's options from them. The source and
    // the terminal consumer stay the creator's.
    BasicTranslator(Producer* source, TerminalConsumer* sink, const RunSettings& settings,
                    std::shared_ptr<const ChainPartsFactory> parts = RegisteredChainPartsFactory());
    virtual ~BasicTranslator();
    BasicTranslator(const BasicTranslator&) = delete;
    BasicTranslator& operator=(const BasicTranslator&) = delete;

    // Install a stage lent by the caller, or with null a default stage the chain owns; the
    // chain connects again before its next run.
    void SetDigitConverter(DigitConverter* converter);
    void SetMeasureUnitSplitter(MeasureUnitSplitter* splitter);
    void SetEtoJTranslator(TranslatorStage* translator);
    void SetSentenceEndFinder(SentenceEndFinderStage* finder);

    // Connects when needed, prepares, and runs the terminal consumer until it is done.
    // The stages' exceptions (cancellation, failures of the source) pass through.
    void Run();
    void ApplySettingsAndRun();

    // Per-run resources of a derived chain.
    virtual void Prepare();
    // Drops what the chain keeps under a released serial: its text, its sentence, and
    // what the shared maps and the translator keep; a derived chain drops what its own
    // stores keep and calls this.
    virtual void Forget(std::uint32_t serial);
    // Passes the run's options to the translator, the digit converter and the
    // translation-memory archive.
    virtual void ApplySettings();
    virtual void Connect();

    virtual Producer* AfterSourceHook(Producer* producer);
    virtual Producer* AfterTokenizerHook(Producer* producer);
    virtual Producer* BeforeTranslatorHook(Producer* producer);
    virtual Producer* BeforeSinkHook(Producer* producer);

    TokenIdGenerator& Generator() { return generator_; }
    TokenTextTable& TextTable() { return textTable_; }
    CompoundTokenDatabase& SentenceTokens() { return *sentences_; }
    const RunSettings& Settings() const { return settings_; }
    const TranslationSettings& GetTranslationSettings() const { return *translationSettings_; }
    ChainSharedMaps SharedMaps() const;

    Filter* Tokenizer() const { return tokenizer_.stage; }
    TranslatorStage* EtoJTranslator() const { return translator_.stage; }
    SentenceEndFinderStage* SentenceEndFinder() const { return sentenceEndFinder_.stage; }
    DigitConverter* GetDigitConverter() const { return digitConverter_.stage; }
    MeasureUnitSplitter* GetMeasureUnitSplitter() const { return unitSplitter_.stage; }
    bool IsConnected() const { return connected_; }

    // How many places before a written sentence's oldest token the chain keeps serials.
    static constexpr std::uint64_t kReleaseDistance = 1u << 16;

private:
    // Releases the serials made well before the oldest token of the sentence just written.
    void ReleaseWrittenSentence();

    // A stage with whether the chain owns it.
    template <class Stage>
    struct Slot {
        Stage* stage = nullptr;
        std::unique_ptr<Stage> owned;
        void Lend(Stage* lent);
        void Own(std::unique_ptr<Stage> made);
        // Lends the stage, or with null owns what `make` makes.
        template <class Make>
        void Install(Stage* lent, Make make);
    };

    RunSettings settings_;
    std::shared_ptr<const ChainPartsFactory> parts_;
    bool connected_ = false;
    Producer* source_;
    TokenIdGenerator generator_;
    TokenTextTable textTable_;
    std::unique_ptr<CompoundTokenDatabase> sentences_;
    std::unique_ptr<ChainSharedMap> finderToTranslator_;
    std::unique_ptr<ChainSharedMap> translatorToSink_;
    std::unique_ptr<TranslationSettings> translationSettings_;
    std::unique_ptr<ChainSharedMap> secondTranslatorToSink_;
    Slot<Filter> tokenizer_;
    Slot<SentenceEndFinderStage> sentenceEndFinder_;
    Slot<SentenceRetriever> sentenceRetriever_;
    Slot<TranslatorStage> translator_;
    Slot<DigitConverter> digitConverter_;
    Slot<MeasureUnitSplitter> unitSplitter_;
    TerminalConsumer* sink_;
};

// The translator's options from the run settings; values outside a setting's list leave
// the option as it was.
void DeriveTranslationSettings(const RunSettings& settings, TranslationSettings& derived);

} // namespace framework
