// The parts of the chains that the front end runs for the engine server's questions
// (where a sentence ends, which word is undefined): this front end's English tokenizer and
// sentence-end finder, and every other part (the sentence store, the translator stage, its
// settings and the shared maps) from the factory the chain is given.
#pragma once

#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/LexTokenizer.h"
#include "engine/framework/ChainPartsFactory.h"

#include <memory>

namespace enja {

class FrontEndChainParts : public framework::ChainPartsFactory {
public:
    explicit FrontEndChainParts(std::shared_ptr<const framework::ChainPartsFactory> others);

    std::unique_ptr<framework::Filter> NewLexTokenizer() const override;
    std::unique_ptr<framework::SentenceEndFinderStage> NewEnglishSentenceEndFinder() const override;
    std::unique_ptr<framework::CompoundTokenDatabase> NewSentenceTokensDatabase() const override;
    std::unique_ptr<framework::TranslatorStage> NewEtoJTranslator() const override;
    std::unique_ptr<framework::TranslationSettings> NewTranslationSettings() const override;
    std::unique_ptr<framework::ChainSharedMap> NewSharedMap(framework::ChainSharedMapRole role) const override;

    // The tokenizer and finder made last, which their chain owns; null before one is made.
    // A chain builds its own factory of this kind, so that it can reach its stages.
    LexTokenizer* LastTokenizer() const { return lastTokenizer_; }
    EnglishSentenceEndFinder* LastFinder() const { return lastFinder_; }

private:
    std::shared_ptr<const framework::ChainPartsFactory> others_;
    mutable LexTokenizer* lastTokenizer_ = nullptr;
    mutable EnglishSentenceEndFinder* lastFinder_ = nullptr;
};

} // namespace enja
