// The stages and shared state that a translation chain takes from the English analysis
// front end and the translation core: the English tokenizer, the sentence-end finder, the
// sentence database, the English-to-Japanese translator, the translator's option block and
// the maps that those stages share. Those parts of the engine register a factory that
// makes them; what no registered factory makes is a stand-in that refuses to run, except
// that a translator in tokenize-only mode passes sentences on untranslated, which is what
// tokenize-only means.
#pragma once

#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/PipelineStages.h"
#include "engine/framework/RunSettings.h"
#include "engine/framework/TranslationSettings.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace framework {

// A chain was run through a stage that no part of this engine has installed.
class ChainPartMissing : public std::runtime_error {
public:
    explicit ChainPartMissing(const std::string& part)
        : std::runtime_error("the translation chain has no " + part + " installed")
    {
    }
};

// Data that two stages of a chain share; only they know its content.
class ChainSharedMap {
public:
    virtual ~ChainSharedMap() = default;
    // Drops what the map keeps under a serial the chain has released; a map that keeps
    // nothing by serial has nothing to drop.
    virtual void Forget(std::uint32_t /*serial*/) {}
};

// Which map of a chain a factory is asked to make.
enum class ChainSharedMapRole { kFinderToTranslator, kTranslatorToSink, kSecondTranslatorToSink };

// The maps of one chain: between the sentence-end finder and the translator, and the two
// between the translator and the terminal consumer.
struct ChainSharedMaps {
    ChainSharedMap* finderToTranslator;
    ChainSharedMap* translatorToSink;
    ChainSharedMap* secondTranslatorToSink;
};

class SentenceEndFinderStage : public Filter {
public:
    // The run's settings (its sentence-end options and user sentence-end file).
    virtual void SetRunSettings(const RunSettings& settings) = 0;
    virtual void SetSharedMap(ChainSharedMap& finderToTranslator) = 0;
};

class TranslatorStage : public Filter {
public:
    // What the chain lends the translator when it connects: the run's dictionaries (null
    // when it has none; the translator copies what it keeps), the sentence database, the
    // shared maps and a copy of the option block.
    virtual void SetChainContext(const RunDictionaries* dictionaries, CompoundTokenDatabase& sentences,
                                 const ChainSharedMaps& maps, std::unique_ptr<TranslationSettings> settings) = 0;
    virtual void SetPriorityOptions(bool honorPriority, bool honorPriority2, bool technicalText) = 0;
    // Sentences are passed on untranslated.
    virtual void SetTokenizeOnly(bool on) = 0;
    // Drops what the translator keeps under a serial the chain has released; one that
    // keeps nothing by serial has nothing to drop.
    virtual void Forget(std::uint32_t /*serial*/) {}
};

class ChainPartsFactory {
public:
    virtual ~ChainPartsFactory() = default;
    virtual std::unique_ptr<Filter> NewLexTokenizer() const;
    virtual std::unique_ptr<SentenceEndFinderStage> NewEnglishSentenceEndFinder() const;
    virtual std::unique_ptr<CompoundTokenDatabase> NewSentenceTokensDatabase() const;
    virtual std::unique_ptr<TranslatorStage> NewEtoJTranslator() const;
    virtual std::unique_ptr<TranslationSettings> NewTranslationSettings() const;
    virtual std::unique_ptr<ChainSharedMap> NewSharedMap(ChainSharedMapRole role) const;
    // The highest token serial of a chain: every serial a token code holds.
    virtual std::int32_t LastTokenSerial() const;
};

// The factory that new chains use: the last one registered, or the base factory.
void RegisterChainPartsFactory(std::shared_ptr<const ChainPartsFactory> factory);
std::shared_ptr<const ChainPartsFactory> RegisteredChainPartsFactory();

} // namespace framework
